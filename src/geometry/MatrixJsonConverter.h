#pragma once

#include <string_view>

#include "geometry/Matrix.h"

namespace Ostrel {
class JsonWriter;
}

namespace Ostrel::Maths {

// The JSON form of a Matrix: an array of six numbers in field order,
// [ScaleX, SkewX, TransX, SkewY, ScaleY, TransY], each the shortest text of the single-precision value.
class MatrixJsonConverter {
public:
    // Parses a JSON text holding exactly that array. Throws FormatException for anything else
    // (another type, null or string elements, five or seven numbers, a number beyond single precision).
    static Matrix Read(std::string_view json);
    // Writes the array as the writer's next value. A NaN or infinite field throws ArgumentException.
    static void Write(JsonWriter& writer, const Matrix& value);
};

} // namespace Ostrel::Maths
