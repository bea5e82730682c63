// Fuzzes the reading of settings files: the input is read with every settings key's contract and, as a stored
// secret, through the key-file protector. Any input either reads or fails with an exception the settings store
// catches; nothing crashes.
// Links: ostrel_settings, ostrel_storage (and what they depend on). Seeds: fuzz/corpus/settings_file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "settings/Setting.h"
#include "storage/settings/BaseSetting.h"
#include "storage/settings/SecretProtector.h"

using namespace Ostrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const Storage::SettingBase* keys[] = {
        &Settings::Setting::LastUsedFrameTemplateName, &Settings::Setting::Avatars, &Settings::Setting::Canvas,
        &Settings::Setting::Editor, &Settings::Setting::Export, &Settings::Setting::Flags, &Settings::Setting::DarkMode,
        &Settings::Setting::NewsViewed, &Settings::Setting::RecentColors, &Settings::Setting::PreviousLinks,
        &Settings::Setting::CustomFramePresets, &Settings::Setting::CustomExportPresets, &Settings::Setting::AppStats,
        &Settings::Setting::AppScale, &Settings::Setting::RecentFonts, &Settings::Setting::AppUpdate,
        &Settings::Setting::MainWindow, &Settings::Setting::Panels, &Settings::Setting::SandboxBookmarks,
        &Settings::Setting::RecentLocalDocuments, &Settings::Setting::RecentCloudDocuments, &Settings::Setting::Tabs,
        &Settings::Setting::SvgTextAsPath, &Storage::BaseSetting::DeviceId, &Storage::BaseSetting::Privacy,
    };
    for (const auto* key : keys) {
        try {
            std::any value = key->DeserializeAny(text);
            (void)key->SerializeAny(value);
        } catch (const std::exception&) {
        }
    }
    static Storage::KeyFileSecretProtector protector(std::filesystem::temp_directory_path() / "ostrel-fuzz-secret.key");
    try {
        (void)protector.Unprotect(text, "FigmaApiKey");
    } catch (const std::exception&) {
    }
    return 0;
}
