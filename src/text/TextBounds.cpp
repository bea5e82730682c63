#include "text/TextBounds.h"

#include <charconv>

#include "platform/base/HashCombine.h"
#include "text/TextRun.h"

namespace Ostrel::Text {

namespace {

std::string ShortestNumber(float value) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

// The drawing library's text form of a rectangle.
std::string RectangleText(const gfx::SKRect& r) {
    return "{Left=" + ShortestNumber(r.left) + ",Top=" + ShortestNumber(r.top) +
           ",Width=" + ShortestNumber(r.right - r.left) + ",Height=" + ShortestNumber(r.bottom - r.top) + "}";
}

} // namespace

bool TextRunBounds::operator==(const TextRunBounds& other) const {
    return TextSourceCharacterIndex == other.TextSourceCharacterIndex && Length == other.Length &&
           Rectangle == other.Rectangle && TextRun == other.TextRun;
}

std::size_t TextRunBounds::GetHashCode() const {
    return HashOf(TextSourceCharacterIndex, Length, Rectangle.left, Rectangle.top, Rectangle.right, Rectangle.bottom,
                  TextRun.get());
}

std::string TextRunBounds::ToString() const {
    return "TextRunBounds { TextSourceCharacterIndex = " + std::to_string(TextSourceCharacterIndex) +
           ", Length = " + std::to_string(Length) + ", Rectangle = " + RectangleText(Rectangle) +
           ", TextRun = " + (TextRun ? TextRun->ToString() : std::string()) + " }";
}

} // namespace Ostrel::Text
