#include "model/ExportOption.h"

#include <cmath>
#include <functional>
#include <limits>

#include "model/detail/ExportJson.h"
#include "platform/base/Exceptions.h"
#include "platform/base/HashCombine.h"
#include "platform/json/JsonWriter.h"

namespace Ostrel::Vaz {

namespace {
bool SameFloat(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }

std::size_t FloatHash(float v) {
    if (std::isnan(v)) return 0x7FC00000u;
    return std::hash<float>()(v == 0 ? 0.0f : v);
}
} // namespace

void ExportOption::SetScale(float value) { m_scale = std::trunc(value * 100.0f) / 100.0f; }

void ExportOption::ApplyPropertiesFrom(const ExportOption& other) {
    m_size = other.m_size;
    m_format = other.m_format;
    m_name = other.m_name;
    m_naming = other.m_naming;
    SetScale(other.m_scale);
    m_type = other.m_type;
}

bool ExportOption::Equals(const ExportOption& other) const {
    if (this == &other) return true;
    return SameFloat(m_size, other.m_size) && m_format == other.m_format && m_name == other.m_name &&
           m_naming == other.m_naming && SameFloat(m_scale, other.m_scale) && m_type == other.m_type;
}

std::size_t ExportOption::Hash() const {
    std::size_t seed = std::hash<std::string>()(m_format);
    HashCombine(seed, std::hash<std::string>()(m_name));
    HashCombine(seed, static_cast<std::size_t>(m_naming));
    HashCombine(seed, static_cast<std::size_t>(m_type));
    HashCombine(seed, FloatHash(m_size));
    HashCombine(seed, FloatHash(m_scale));
    return seed;
}

void ExportOption::WriteJson(JsonWriter& writer) const {
    writer.StartObject();
    writer.PropertyName("Size").Float(m_size);
    writer.PropertyName("Format").String(m_format);
    writer.PropertyName("Name").String(m_name);
    writer.PropertyName("Naming").Int(static_cast<int>(m_naming));
    writer.PropertyName("Scale").Float(m_scale);
    writer.PropertyName("Type").Int(static_cast<int>(m_type));
    writer.EndObject();
}

std::string ExportOption::ToJson() const {
    JsonWriter writer;
    WriteJson(writer);
    return writer.TakeString();
}

std::shared_ptr<ExportOption> ExportOption::FromJson(std::string_view json) {
    rapidjson::Document doc = ExportJson::Parse(json, "ExportOption");
    return ExportJson::ReadOption(doc);
}

namespace ExportJson {

rapidjson::Document Parse(std::string_view json, const char* what) {
    rapidjson::Document doc;
    // Iterative: deeply nested input costs heap, never the stack. Text that is not UTF-8 is not JSON.
    doc.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(json.data(), json.size());
    if (doc.HasParseError()) throw FormatException(std::string(what) + ": not valid JSON");
    return doc;
}

const rapidjson::Value& RequireObject(const rapidjson::Value& value, const char* what) {
    if (!value.IsObject()) throw FormatException(std::string(what) + ": expected an object");
    return value;
}

const rapidjson::Value* Member(const rapidjson::Value& object, const char* key) {
    auto it = object.FindMember(key);
    if (it == object.MemberEnd() || it->value.IsNull()) return nullptr;
    return &it->value;
}

std::string String(const rapidjson::Value& value, const char* key) {
    if (!value.IsString()) throw FormatException(std::string(key) + ": expected a string");
    std::string text(value.GetString(), value.GetStringLength());
    // The parser lets a lone low surrogate escape (\udc00) through as bytes that are not UTF-8.
    if (!JsonWriter::IsWellFormedUtf8(text)) throw FormatException(std::string(key) + ": the text is not UTF-8");
    return text;
}

float Float(const rapidjson::Value& value, const char* key) {
    if (!value.IsNumber()) throw FormatException(std::string(key) + ": expected a number");
    // A value beyond single precision would read as infinity, which the stored form cannot hold. Values up
    // to half a step past the largest float still round to it.
    constexpr double limit = double(std::numeric_limits<float>::max()) + 0x1p103;
    const double number = value.GetDouble();
    if (!(std::fabs(number) < limit)) throw FormatException(std::string(key) + ": the number is out of range");
    return static_cast<float>(number);
}

int Int(const rapidjson::Value& value, const char* key) {
    if (!value.IsInt()) throw FormatException(std::string(key) + ": expected an integer");
    return value.GetInt();
}

bool Bool(const rapidjson::Value& value, const char* key) {
    if (!value.IsBool()) throw FormatException(std::string(key) + ": expected true or false");
    return value.GetBool();
}

namespace {
template <class E>
E Enum(const rapidjson::Value& value, const char* key, int max) {
    int v = Int(value, key);
    if (v < 0 || v > max) throw FormatException(std::string(key) + ": value out of range");
    return static_cast<E>(v);
}
} // namespace

std::shared_ptr<ExportOption> ReadOption(const rapidjson::Value& value) {
    RequireObject(value, "ExportOption");
    auto option = std::make_shared<ExportOption>();
    if (auto* v = Member(value, "Size")) option->SetSize(Float(*v, "Size"));
    if (auto* v = Member(value, "Format")) option->SetFormat(String(*v, "Format"));
    if (auto* v = Member(value, "Name")) option->SetName(String(*v, "Name"));
    if (auto* v = Member(value, "Naming")) option->SetNaming(Enum<ExportNamingScheme>(*v, "Naming", 2));
    if (auto* v = Member(value, "Scale")) option->SetScale(Float(*v, "Scale"));
    if (auto* v = Member(value, "Type")) option->SetType(Enum<ExportVisibleScaleType>(*v, "Type", 2));
    return option;
}

} // namespace ExportJson
} // namespace Ostrel::Vaz
