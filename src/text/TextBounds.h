#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gfx/SKRect.h"
#include "text/FlowDirection.h"

namespace Ostrel::Text {

class TextRun;

// The covered part of one run in a selection rectangle.
struct TextRunBounds {
    std::int32_t TextSourceCharacterIndex = 0;
    std::int32_t Length = 0;
    gfx::SKRect Rectangle;
    std::shared_ptr<Text::TextRun> TextRun;

    bool operator==(const TextRunBounds& other) const;
    std::size_t GetHashCode() const;
    // "TextRunBounds { TextSourceCharacterIndex = 3, Length = 2, Rectangle = {...}, TextRun = lo }".
    std::string ToString() const;
};

// One rectangle of a selection on one line, in line coordinates (x includes the line's start; top 0, bottom the
// line's height), with the runs it covers.
struct TextBounds {
    gfx::SKRect Rectangle;
    Text::FlowDirection FlowDirection = Text::FlowDirection::LeftToRight;
    std::vector<Text::TextRunBounds> TextRunBounds;
};

} // namespace Ostrel::Text
