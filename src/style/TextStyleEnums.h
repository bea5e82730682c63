// The text style's enumerations.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/EnumFlags.h"

namespace Ostrel {

enum class TextStyleFlags : std::uint8_t {
    None = 0,
    Wrap = 1,
    RTL = 2,
    AutoLineHeight = 4,
    Underline = 8,
    Strikethrough = 16,
    Superscript = 32,
    Subscript = 64,
};

OSTREL_ENUM_FLAGS(TextStyleFlags)
constexpr bool HasFlag(TextStyleFlags value, TextStyleFlags flag) { return (value & flag) == flag; }

// "None", or the set flags' names joined by ", " (an unnamed bit as its number).
std::string ToString(TextStyleFlags flags);

enum class BaselinePosition : std::int8_t { Normal = 0, Superscript = 1, Subscript = -1 };

enum class CharacterCasing : std::uint8_t { Normal = 0, UpperCase = 1, LowerCase = 2, TitleCase = 3 };

enum class TextHorizontalAlignment : std::uint8_t {
    Left = 0,
    Right = 1,
    Center = 2,
    Justify = 3,
    None = 4,
    Start = 5,
    End = 6,
    DetectFromContent = 7,
};

enum class TextVerticalAlignment : std::uint8_t { Top = 0, Middle = 1, Bottom = 2, None = 3 };

enum class ListMarkerType : std::uint8_t { None = 0, Bullet = 1, Numbered = 2 };

} // namespace Ostrel
