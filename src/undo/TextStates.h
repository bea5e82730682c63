#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/TextBehavior.h"
#include "platform/base/Guid.h"
#include "undo/base/IState.h"

namespace Ostrel::Undo {

// Records of a text layer's content and attributes. Applying one refreshes the layer's text.
#define OSTREL_TEXT_STATE(Name, Type, Field)                           \
    struct Name : UndoBase::StateRecord<Name> {                        \
        Name(Guid id, Type value) : Id(id), Field(std::move(value)) {} \
        Guid Id;                                                       \
        Type Field;                                                    \
        bool operator==(const Name&) const = default;                  \
    };

// The characters; none applies as the empty text.
OSTREL_TEXT_STATE(TextValueState, std::optional<std::string>, Text)
OSTREL_TEXT_STATE(TextTruncateState, bool, Truncate)
OSTREL_TEXT_STATE(TextMaxLinesState, std::uint8_t, MaxLines)
OSTREL_TEXT_STATE(DrawTextOnPathState, bool, DrawOnPath)
OSTREL_TEXT_STATE(TextWarpGlyphsState, bool, WarpGlyphs)

#undef OSTREL_TEXT_STATE

// How the layer sizes itself, with the size it had.
struct TextBehaviorState : UndoBase::StateRecord<TextBehaviorState> {
    TextBehaviorState(Guid id, Ostrel::TextBehavior behavior, float width, float height)
        : Id(id), Behavior(behavior), Width(width), Height(height) {}
    Guid Id;
    Ostrel::TextBehavior Behavior;
    float Width;
    float Height;
    bool operator==(const TextBehaviorState&) const = default;
};

} // namespace Ostrel::Undo
