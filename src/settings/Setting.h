#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "settings/SettingsJsonContext.h"
#include "storage/settings/Setting.h"

namespace Ostrel::Settings {

// The settings keys of the application, each with its storage class (roaming keys travel with the account),
// its default and its JSON contract. Made once, in this order, at start-up.
class Setting {
public:
    Setting() = delete;

    template <class T>
    using Key = Storage::Setting<T>;
    using Text = std::optional<std::string>;

    static const Key<Text> LastUsedFrameTemplateName;
    static const Key<Shared<Settings::AvatarsSettings>> Avatars;
    static const Key<Shared<Settings::CanvasSettings>> Canvas;
    static const Key<Shared<Settings::EditorSettings>> Editor;
    static const Key<Shared<Settings::ExportSettings>> Export;
    static const Key<Shared<Settings::FlagsSettings>> Flags;
    // Unset means dark.
    static const Key<std::optional<bool>> DarkMode;
    static const Key<SharedArray<Guid>> NewsViewed;
    static const Key<SharedArray<std::uint32_t>> RecentColors;
    static const Key<SharedArray<Vaz::CdnLink>> PreviousLinks;
    static const Key<SharedArray<std::shared_ptr<Vaz::FramePreset>>> CustomFramePresets;
    static const Key<SharedArray<std::shared_ptr<Vaz::ExportPreset>>> CustomExportPresets;
    static const Key<Text> Locale;
    static const Key<Text> RecordingDevice;
    // A secret: kept encrypted for the current user.
    static const Key<Text> FigmaApiKey;
    static const Key<Shared<Settings::AppStats>> AppStats;
    static const Key<Text> AccountEmail;
    static const Key<float> AppScale;
    static const Key<SharedArray<Text>> RecentFonts;
    static const Key<Shared<Settings::AppUpdateSettings>> AppUpdate;
    static const Key<Shared<Settings::MainWindowSettings>> MainWindow;
    static const Key<Shared<Settings::PanelsSettings>> Panels;
    static const Key<Storage::SharedMap<Text>> SandboxBookmarks;
    static const Key<SharedArray<Settings::RecentLocalDocument>> RecentLocalDocuments;
    static const Key<SharedArray<Settings::RecentCloudDocument>> RecentCloudDocuments;
    static const Key<SharedArray<Shared<TabInfo>>> Tabs;
    static const Key<bool> SvgTextAsPath;
};

} // namespace Ostrel::Settings
