#include "storage/settings/PrivacySettings.h"

#include <array>
#include <typeinfo>

#include "platform/base/HashCombine.h"

namespace Ostrel::Storage {

namespace {

constexpr std::array<const char*, 10> s_privacyNames{
    "GoogleFonts",      "Icons",
    "Photos",           "Illustrations",
    "Upscaler",         "BackgroundRemove",
    "GeneratedAvatars", "FigmaImport",
    "ExportToCloud",    "AllowConnectionsToRegionalServers",
};

std::array<bool, 10> Values(const PrivacySettings& p) {
    return {p.GoogleFonts(),      p.Icons(),
            p.Photos(),           p.Illustrations(),
            p.Upscaler(),         p.BackgroundRemove(),
            p.GeneratedAvatars(), p.FigmaImport(),
            p.ExportToCloud(),    p.AllowConnectionsToRegionalServers()};
}

} // namespace

PrivacySettings::PrivacySettings(bool googleFonts, bool icons, bool photos, bool illustrations, bool upscaler,
                                 bool backgroundRemove, bool generatedAvatars, bool figmaImport, bool exportToCloud,
                                 bool allowConnectionsToRegionalServers)
    : m_googleFonts(googleFonts),
      m_icons(icons),
      m_photos(photos),
      m_illustrations(illustrations),
      m_upscaler(upscaler),
      m_backgroundRemove(backgroundRemove),
      m_generatedAvatars(generatedAvatars),
      m_figmaImport(figmaImport),
      m_exportToCloud(exportToCloud),
      m_allowConnectionsToRegionalServers(allowConnectionsToRegionalServers) {}

std::size_t PrivacySettings::Hash() const {
    std::size_t hash = typeid(PrivacySettings).hash_code();
    for (bool value : Values(*this)) HashCombine(hash, value);
    return hash;
}

std::string PrivacySettings::ToString() const {
    std::string text = "PrivacySettings { ";
    auto values = Values(*this);
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) text += ", ";
        text += s_privacyNames[i];
        text += values[i] ? " = True" : " = False";
    }
    return text + " }";
}

const JsonTypeInfo<std::shared_ptr<const PrivacySettings>>& PrivacySettings::Json() {
    static const JsonTypeInfo<std::shared_ptr<const PrivacySettings>> info(
        [](JsonWriter& writer, const std::shared_ptr<const PrivacySettings>& value) {
            if (!value) {
                writer.Null();
                return;
            }
            writer.StartObject();
            auto values = Values(*value);
            for (std::size_t i = 0; i < values.size(); ++i) writer.PropertyName(s_privacyNames[i]).Bool(values[i]);
            writer.EndObject();
        },
        [](Utf8JsonReader& reader) -> std::shared_ptr<const PrivacySettings> {
            if (reader.TokenType() == JsonTokenType::Null) return nullptr;
            std::array<bool, 10> v;
            v.fill(true);
            JsonRead::Members(reader, "PrivacySettings", [&](std::string_view name, Utf8JsonReader& r) {
                for (std::size_t i = 0; i < s_privacyNames.size(); ++i) {
                    if (name == s_privacyNames[i]) {
                        v[i] = r.GetBoolean();
                        return true;
                    }
                }
                return false;
            });
            return std::make_shared<const PrivacySettings>(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9]);
        });
    return info;
}

} // namespace Ostrel::Storage
