#pragma once

#include <string_view>

#include "geometry/Thickness.h"

namespace Ostrel {
class JsonWriter;
}

namespace Ostrel::Maths {

// The JSON form of a Thickness: [Left, Top, Right, Bottom], shortest single-precision numbers; the uniform
// flag is not stored and is recomputed from the sides on reading.
class ThicknessJsonConverter {
public:
    // Parses a JSON text holding exactly that array; throws FormatException for anything else.
    static Thickness Read(std::string_view json);
    // Writes the array as the writer's next value. A NaN or infinite side throws ArgumentException.
    static void Write(JsonWriter& writer, const Thickness& value);
};

} // namespace Ostrel::Maths
