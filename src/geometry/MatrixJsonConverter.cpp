#include "geometry/MatrixJsonConverter.h"

#include "geometry/JsonFloatArray.h"
#include "platform/json/JsonWriter.h"

namespace Ostrel::Maths {

Matrix MatrixJsonConverter::Read(std::string_view json) {
    std::vector<float> v = JsonFloatArray::Read(json, 6, "Matrix");
    return {v[0], v[1], v[2], v[3], v[4], v[5]};
}

void MatrixJsonConverter::Write(JsonWriter& writer, const Matrix& value) {
    writer.StartArray();
    for (float v : {value.ScaleX(), value.SkewX(), value.TransX(), value.SkewY(), value.ScaleY(), value.TransY()})
        writer.Float(v);
    writer.EndArray();
}

} // namespace Ostrel::Maths
