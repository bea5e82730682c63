// The records of a text layer's content and attributes.
#include <cmath>

#include "formats/native/states/StateRecordKinds.h"
#include "undo/TextStates.h"

namespace Ostrel::Formats {

namespace {

using N = EncodedName;
using UndoBase::StatePtr;
using namespace Undo;

// "text" is JSON null for no text; a missing one is the empty text.
OSTREL_ONE_VALUE_STATE(TextValueState, Text, Text, WriteNullableString, r.GetNullableString(),
                       std::optional<std::string>(std::string()))
OSTREL_ONE_VALUE_STATE(TextTruncateState, Truncate, Truncate, WriteBool, r.GetBoolean(), false)
OSTREL_ONE_VALUE_STATE(DrawTextOnPathState, DrawOnPath, DrawOnPath, WriteBool, r.GetBoolean(), false)
OSTREL_ONE_VALUE_STATE(TextWarpGlyphsState, WarpGlyphs, WarpGlyphs, WriteBool, r.GetBoolean(), false)

// "maxLines" is a byte: outside 0..255 is an error, not wrapped.
std::uint8_t ReadMaxLines(VuruReader& r) {
    auto value = r.GetInt32();
    if (value < 0 || value > 255) throw FormatException("maxLines is not a byte");
    return static_cast<std::uint8_t>(value);
}
OSTREL_ONE_VALUE_STATE(TextMaxLinesState, MaxLines, MaxLines, WriteInt, ReadMaxLines(r), std::uint8_t{0})

// A size that is not finite is written as 1.
void WriteTextBehaviorState(VuruWriter& w, const TextBehaviorState& s) {
    w.WriteId(N::Id, s.Id);
    w.WriteEnum(N::Behavior, s.Behavior);
    auto finite = [](float v) { return std::isfinite(v) ? v : 1.0f; };
    w.WritePoint(N::Size, gfx::SKSize{finite(s.Width), finite(s.Height)});
}
StatePtr ReadTextBehaviorState(StateReadContext& c) {
    auto& r = c.R;
    Guid id;
    auto behavior = TextBehavior::Flexible;
    gfx::SKSize size{0, 0};
    ReadStateFields(r, [&](std::string_view name) {
        if (name == "id")
            id = r.ReadGuid();
        else if (name == "behavior")
            behavior = r.GetEnum<TextBehavior>();
        else if (name == "size")
            size = r.ReadSKSize();
        else
            return false;
        return true;
    });
    return std::make_shared<const TextBehaviorState>(id, behavior, size.width, size.height);
}

} // namespace

void AddTextStateKinds(StateKindTable& table) {
    table.push_back(Kind<TextValueState, WriteTextValueState, ReadTextValueState>(StateName::TextValue));
    table.push_back(Kind<TextTruncateState, WriteTextTruncateState, ReadTextTruncateState>(StateName::TextTruncate));
    table.push_back(Kind<TextMaxLinesState, WriteTextMaxLinesState, ReadTextMaxLinesState>(StateName::TextMaxLines));
    table.push_back(
        Kind<DrawTextOnPathState, WriteDrawTextOnPathState, ReadDrawTextOnPathState>(StateName::DrawTextOnPath));
    table.push_back(
        Kind<TextWarpGlyphsState, WriteTextWarpGlyphsState, ReadTextWarpGlyphsState>(StateName::TextWarpGlyphs));
    table.push_back(Kind<TextBehaviorState, WriteTextBehaviorState, ReadTextBehaviorState>(StateName::TextBehavior));
}

} // namespace Ostrel::Formats
