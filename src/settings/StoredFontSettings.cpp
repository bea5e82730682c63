#include "settings/StoredFontSettings.h"

#include "storage/json/JsonContracts.h"
#include "storage/settings/BaseSetting.h"
#include "storage/settings/ISettingsService.h"

namespace Ostrel::Settings {

const Storage::Setting<Fonts::EmojiType> StoredFontSettings::EmojiType(
    Fonts::FontSetting::EmojiTypeKey, false, Fonts::FontSetting::EmojiTypeDefault,
    Storage::JsonContracts::Enum<Fonts::EmojiType>());

StoredFontSettings::StoredFontSettings(std::shared_ptr<Storage::ISettingsService> settings)
    : m_settings(std::move(settings)) {
    m_settings->SettingChanged().Subscribe(OstrelHandler<std::string>(this, &StoredFontSettings::OnSettingChanged));
}

StoredFontSettings::~StoredFontSettings() {
    m_settings->SettingChanged().Unsubscribe(OstrelHandler<std::string>(this, &StoredFontSettings::OnSettingChanged));
}

Fonts::EmojiType StoredFontSettings::GetEmojiType() const { return m_settings->Get(EmojiType); }

bool StoredFontSettings::IsWebFontsAllowed() const {
    auto privacy = m_settings->Get(Storage::BaseSetting::Privacy);
    return !privacy || privacy->GoogleFonts();
}

void StoredFontSettings::OnSettingChanged(std::string key) {
    if (key == EmojiType.Name() || key == Storage::BaseSetting::Privacy.Name()) m_changed.Raise();
}

} // namespace Ostrel::Settings
