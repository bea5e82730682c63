#include "geometry/Vector2JsonConverter.h"

#include "geometry/JsonFloatArray.h"
#include "platform/base/AsciiText.h"
#include "platform/json/JsonWriter.h"

namespace Ostrel::Maths {

Vector2 Vector2JsonConverter::Read(std::string_view json) {
    if (TrimAsciiSpace(json) == "null") return {};
    std::vector<float> v = JsonFloatArray::Read(json, 2, "Vector2");
    return {v[0], v[1]};
}

void Vector2JsonConverter::Write(JsonWriter& writer, Vector2 value) {
    writer.StartArray();
    writer.Float(value.X);
    writer.Float(value.Y);
    writer.EndArray();
}

} // namespace Ostrel::Maths
