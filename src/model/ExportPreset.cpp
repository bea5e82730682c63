#include "model/ExportPreset.h"

#include <algorithm>
#include <cctype>

#include "model/ExportOption.h"
#include "model/detail/ExportJson.h"
#include "platform/base/Exceptions.h"
#include "platform/json/JsonWriter.h"

namespace Ostrel::Vaz {

namespace {

bool IsBlank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

std::shared_ptr<ExportPreset> ReadPreset(const rapidjson::Value& value) {
    ExportJson::RequireObject(value, "ExportPreset");
    std::optional<std::string> name;
    if (auto* v = ExportJson::Member(value, "Name")) name = ExportJson::String(*v, "Name");
    ExportPreset::OptionList formats;
    if (auto* v = ExportJson::Member(value, "ExportFormats")) {
        if (!v->IsArray()) throw FormatException("ExportFormats: expected an array");
        for (const auto& item : v->GetArray()) formats.push_back(ExportJson::ReadOption(item));
    }
    bool custom = false;
    if (auto* v = ExportJson::Member(value, "IsCustom")) custom = ExportJson::Bool(*v, "IsCustom");
    auto preset = std::make_shared<ExportPreset>(std::move(name), std::move(formats), custom);
    if (auto* v = ExportJson::Member(value, "Id")) preset->SetId(Guid::Parse(ExportJson::String(*v, "Id")));
    return preset;
}

} // namespace

ExportPreset::ExportPreset(std::optional<std::string> name, OptionList formats, bool isCustom)
    : m_name(name ? std::move(*name) : std::string(DefaultName)),
      m_exportFormats(std::move(formats)),
      m_isCustom(isCustom),
      m_id(Guid::NewGuid()) {}

void ExportPreset::SetName(std::string value) { m_name = IsBlank(value) ? std::string(DefaultName) : std::move(value); }

void ExportPreset::WriteJson(JsonWriter& writer) const {
    writer.StartObject();
    writer.PropertyName("Id").String(m_id.ToString());
    writer.PropertyName("Name").String(m_name);
    writer.PropertyName("ExportFormats").StartArray();
    for (const auto& option : m_exportFormats)
        if (option) option->WriteJson(writer);
    writer.EndArray();
    writer.PropertyName("IsCustom").Bool(m_isCustom);
    writer.EndObject();
}

std::string ExportPreset::ToJson() const {
    JsonWriter writer;
    WriteJson(writer);
    return writer.TakeString();
}

std::shared_ptr<ExportPreset> ExportPreset::FromJson(std::string_view json) {
    rapidjson::Document doc = ExportJson::Parse(json, "ExportPreset");
    return ReadPreset(doc);
}

std::string ExportPreset::ListToJson(const std::vector<std::shared_ptr<ExportPreset>>& presets) {
    JsonWriter writer;
    writer.StartArray();
    for (const auto& preset : presets)
        if (preset) preset->WriteJson(writer);
    writer.EndArray();
    return writer.TakeString();
}

std::vector<std::shared_ptr<ExportPreset>> ExportPreset::ListFromJson(std::string_view json) {
    rapidjson::Document doc = ExportJson::Parse(json, "ExportPreset list");
    if (!doc.IsArray()) throw FormatException("ExportPreset list: expected an array");
    std::vector<std::shared_ptr<ExportPreset>> presets;
    for (const auto& item : doc.GetArray()) presets.push_back(ReadPreset(item));
    return presets;
}

} // namespace Ostrel::Vaz
