#include "geometry/Vector2JsonConverter.h"

#include "geometry/JsonFloatArray.h"
#include "platform/json/JsonWriter.h"

namespace Ostrel::Maths {

namespace {

std::string_view Trim(std::string_view text)
{
    constexpr std::string_view blanks = " \t\r\n";
    auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    auto last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

} // namespace

Vector2 Vector2JsonConverter::Read(std::string_view json)
{
    if (Trim(json) == "null")
        return {};
    std::vector<float> v = JsonFloatArray::Read(json, 2, "Vector2");
    return {v[0], v[1]};
}

void Vector2JsonConverter::Write(JsonWriter& writer, Vector2 value)
{
    writer.StartArray();
    writer.Float(value.X);
    writer.Float(value.Y);
    writer.EndArray();
}

} // namespace Ostrel::Maths
