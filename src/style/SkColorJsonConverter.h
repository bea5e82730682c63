#pragma once

#include <optional>
#include <string_view>

#include "gfx/SKColor.h"

namespace Ostrel {

class JsonWriter;

// The JSON text of a colour: "#RRGGBB", with "AA" after blue when not opaque.
class SkColorJsonConverter {
public:
    SkColorJsonConverter() = delete;

    static void Write(JsonWriter& writer, gfx::SKColor color);
    // Reads the text of a JSON string token (nothing for a null or a token that is not a string).
    // Blanks and leading '#' are ignored; 6 digits RRGGBB, 8 RRGGBBAA, 3 RGB and 4 ARGB (digits doubled).
    // Anything else reads as 0x00000000; never fails.
    static gfx::SKColor Read(std::optional<std::string_view> text);
};

} // namespace Ostrel
