#include "settings/Setting.h"

namespace Ostrel::Settings {

using Storage::JsonContracts;

namespace {

template <class T>
SharedArray<T> Empty() {
    return std::make_shared<const std::vector<T>>();
}

} // namespace

const Setting::Key<Setting::Text> Setting::LastUsedFrameTemplateName("LastUsedFrameTemplateName", true,
                                                                     std::string("Full HD"), JsonContracts::String());
const Setting::Key<Shared<AvatarsSettings>> Setting::Avatars("Avatars", true, std::make_shared<const AvatarsSettings>(),
                                                             SettingsJsonContext::AvatarsSettings());
const Setting::Key<Shared<CanvasSettings>> Setting::Canvas("Canvas", true, std::make_shared<const CanvasSettings>(),
                                                           SettingsJsonContext::CanvasSettings());
const Setting::Key<Shared<EditorSettings>> Setting::Editor(
    "Editor", true, std::make_shared<const EditorSettings>(EditorSettings{Empty<double>()}),
    SettingsJsonContext::EditorSettings());
const Setting::Key<Shared<ExportSettings>> Setting::Export("Export", true, std::make_shared<const ExportSettings>(),
                                                           SettingsJsonContext::ExportSettings());
const Setting::Key<Shared<FlagsSettings>> Setting::Flags("Flags", true, std::make_shared<const FlagsSettings>(),
                                                         SettingsJsonContext::FlagsSettings());
const Setting::Key<std::optional<bool>> Setting::DarkMode("DarkMode", true, std::nullopt,
                                                          JsonContracts::NullableBoolean());
const Setting::Key<SharedArray<Guid>> Setting::NewsViewed("NewsViewed", true, Empty<Guid>(),
                                                          JsonContracts::GuidArray());
const Setting::Key<SharedArray<std::uint32_t>> Setting::RecentColors("RecentColors", true, Empty<std::uint32_t>(),
                                                                     JsonContracts::UInt32Array());
const Setting::Key<SharedArray<Vaz::CdnLink>> Setting::PreviousLinks("PreviousLinks", true, Empty<Vaz::CdnLink>(),
                                                                     SettingsJsonContext::CdnLinkArray());
const Setting::Key<SharedArray<std::shared_ptr<Vaz::FramePreset>>> Setting::CustomFramePresets(
    "CustomFramePresets", true, Empty<std::shared_ptr<Vaz::FramePreset>>(), SettingsJsonContext::FramePresetArray());
const Setting::Key<SharedArray<std::shared_ptr<Vaz::ExportPreset>>> Setting::CustomExportPresets(
    "CustomExportPresets", true, Empty<std::shared_ptr<Vaz::ExportPreset>>(), SettingsJsonContext::ExportPresetArray());
const Setting::Key<Setting::Text> Setting::Locale("Locale", true, std::string(), JsonContracts::String());
const Setting::Key<Setting::Text> Setting::RecordingDevice("RecordingDevice", false, std::nullopt,
                                                           JsonContracts::String());
const Setting::Key<Setting::Text> Setting::FigmaApiKey("FigmaApiKey", false, std::string(), JsonContracts::String(),
                                                       true);
const Setting::Key<Shared<AppStats>> Setting::AppStats("AppStats", false, std::make_shared<const Settings::AppStats>(),
                                                       SettingsJsonContext::AppStats());
const Setting::Key<Setting::Text> Setting::AccountEmail("AccountEmail", false, std::nullopt, JsonContracts::String());
const Setting::Key<float> Setting::AppScale("AppScale", false, 1.0f, JsonContracts::Single());
const Setting::Key<SharedArray<Setting::Text>> Setting::RecentFonts("RecentFonts", false, Empty<Text>(),
                                                                    JsonContracts::StringArray());
const Setting::Key<Shared<AppUpdateSettings>> Setting::AppUpdate("AppUpdate", false,
                                                                 std::make_shared<const AppUpdateSettings>(),
                                                                 SettingsJsonContext::AppUpdateSettings());
const Setting::Key<Shared<MainWindowSettings>> Setting::MainWindow("MainWindow", false,
                                                                   std::make_shared<const MainWindowSettings>(),
                                                                   SettingsJsonContext::MainWindowSettings());
const Setting::Key<Shared<PanelsSettings>> Setting::Panels("Panels", false, std::make_shared<const PanelsSettings>(),
                                                           SettingsJsonContext::PanelsSettings());
const Setting::Key<Storage::SharedMap<Setting::Text>> Setting::SandboxBookmarks(
    "SandboxBookmarks", false, std::make_shared<const std::map<std::string, Text>>(),
    JsonContracts::DictionaryStringString());
const Setting::Key<SharedArray<RecentLocalDocument>> Setting::RecentLocalDocuments(
    "RecentLocalDocuments", false, Empty<RecentLocalDocument>(), SettingsJsonContext::RecentLocalDocumentArray());
const Setting::Key<SharedArray<RecentCloudDocument>> Setting::RecentCloudDocuments(
    "RecentCloudDocuments", false, Empty<RecentCloudDocument>(), SettingsJsonContext::RecentCloudDocumentArray());
const Setting::Key<SharedArray<Shared<TabInfo>>> Setting::Tabs("Tabs", false, Empty<Shared<TabInfo>>(),
                                                               SettingsJsonContext::TabInfoArray());
const Setting::Key<bool> Setting::SvgTextAsPath("SvgTextAsPath", false, true, JsonContracts::Boolean());

} // namespace Ostrel::Settings
