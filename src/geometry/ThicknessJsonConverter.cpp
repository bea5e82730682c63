#include "geometry/ThicknessJsonConverter.h"

#include "geometry/JsonFloatArray.h"
#include "platform/json/JsonWriter.h"

namespace Ostrel::Maths {

Thickness ThicknessJsonConverter::Read(std::string_view json) {
    std::vector<float> v = JsonFloatArray::Read(json, 4, "Thickness");
    return {v[0], v[1], v[2], v[3]};
}

void ThicknessJsonConverter::Write(JsonWriter& writer, const Thickness& value) {
    writer.StartArray();
    for (float v : {value.Left(), value.Top(), value.Right(), value.Bottom()}) writer.Float(v);
    writer.EndArray();
}

} // namespace Ostrel::Maths
