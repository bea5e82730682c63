#pragma once

#include <string_view>

#include "geometry/Vector2.h"

namespace Ostrel {
class JsonWriter;
}

namespace Ostrel::Maths {

// The JSON form of a Vector2: an array of its two numbers, x first, each the shortest text that reads
// back to the same single-precision value: (1.5, -2) is [1.5,-2].
class Vector2JsonConverter {
public:
    // A JSON null gives (0, 0); otherwise exactly an array of two numbers. Throws FormatException for
    // anything else.
    static Vector2 Read(std::string_view json);
    static void Write(JsonWriter& writer, Vector2 value);
};

} // namespace Ostrel::Maths
