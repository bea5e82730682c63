#pragma once
#include <memory>
#include <string>

#include "fonts/IFontSettings.h"
#include "storage/settings/Setting.h"

namespace Ostrel::Storage {
class ISettingsService;
}

namespace Ostrel::Settings {

// The font catalogue's settings kept by the settings service: the emoji font set ("EmojiType", local) and
// the web-font flag of the privacy settings. Changed is raised, on the changing thread, after either key is
// stored.
class StoredFontSettings final : public Fonts::IFontSettings {
public:
    static const Storage::Setting<Fonts::EmojiType> EmojiType;

    explicit StoredFontSettings(std::shared_ptr<Storage::ISettingsService> settings);
    ~StoredFontSettings() override;
    StoredFontSettings(const StoredFontSettings&) = delete;
    StoredFontSettings& operator=(const StoredFontSettings&) = delete;

    Fonts::EmojiType GetEmojiType() const override;
    bool IsWebFontsAllowed() const override;
    Event<>& Changed() override { return m_changed; }

private:
    void OnSettingChanged(std::string key);

    std::shared_ptr<Storage::ISettingsService> m_settings;
    Event<> m_changed;
};

} // namespace Ostrel::Settings
