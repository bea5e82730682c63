#pragma once

#include <cstdint>
#include <string>

namespace Ostrel {

// The role of a colour variable: Custom for an ordinary one, otherwise its palette role.
enum class ColorVariableType : std::uint8_t {
    Custom = 0,
    Primary = 10,
    LightPrimary = 11,
    DarkPrimary = 12,
    Secondary = 20,
    LightSecondary = 21,
    DarkSecondary = 22,
    Accent = 30,
    LightAccent = 31,
    DarkAccent = 32,
    Background = 40,
    LightBackground = 41,
    DarkBackground = 42,
    PrimaryText = 100,
    SecondaryText = 110,
    Divider = 200,
};

// The member's name; the decimal value for a value that names no member.
std::string ToString(ColorVariableType type);

} // namespace Ostrel
