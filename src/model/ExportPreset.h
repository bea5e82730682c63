#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Guid.h"

namespace Ostrel {
class JsonWriter;
}

namespace Ostrel::Vaz {

class ExportOption;

// A named list of export options kept in the settings. The predefined presets are not custom.
class ExportPreset {
public:
    using OptionList = std::vector<std::shared_ptr<ExportOption>>;

    static constexpr std::string_view DefaultName = "Custom preset";

    // A missing name becomes "Custom preset" (an empty one is kept as given); the id is new.
    ExportPreset(std::optional<std::string> name, OptionList formats, bool isCustom);

    const std::string& Name() const { return m_name; }
    // An empty or white-space name stores "Custom preset".
    void SetName(std::string value);
    const OptionList& ExportFormats() const { return m_exportFormats; }
    void SetExportFormats(OptionList value) { m_exportFormats = std::move(value); }
    bool IsCustom() const { return m_isCustom; }
    void SetIsCustom(bool value) { m_isCustom = value; }
    const Guid& Id() const { return m_id; }
    void SetId(const Guid& value) { m_id = value; }

    // The stored form: {"Id", "Name", "ExportFormats", "IsCustom"} in that order, the id in its
    // hyphenated form.
    void WriteJson(JsonWriter& writer) const;
    std::string ToJson() const;
    // FormatException for anything but such an object (a missing id gets a new one, a missing name the
    // default, missing formats an empty list).
    static std::shared_ptr<ExportPreset> FromJson(std::string_view json);
    // The stored list of presets: a JSON array of preset objects.
    static std::string ListToJson(const std::vector<std::shared_ptr<ExportPreset>>& presets);
    static std::vector<std::shared_ptr<ExportPreset>> ListFromJson(std::string_view json);

private:
    std::string m_name;
    OptionList m_exportFormats;
    bool m_isCustom;
    Guid m_id;
};

} // namespace Ostrel::Vaz
