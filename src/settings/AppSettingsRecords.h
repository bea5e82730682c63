#pragma once
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace Ostrel::Settings {

// Code-export defaults (key "Export").
struct ExportSettings {
    std::optional<std::string> CodeLanguage = "CSS";
    std::optional<std::string> ColorFormat = "HEX";

    bool operator==(const ExportSettings&) const = default;
};

// Usage counters (key "AppStats").
struct AppStats {
    std::int32_t LaunchCount = 0;
    std::int32_t UserSavesCount = 0;
    std::int32_t UserLocalSavesCount = 0;
    std::int32_t FigmaImportsCount = 0;
    std::int32_t FeedbackMessagesPending = 0;

    bool operator==(const AppStats&) const = default;

    // After a save by the user: both counters for a local save, the first only for a cloud save.
    AppStats CountSave(bool isLocal) const;
};

// The installed version and the update channel (key "AppUpdate").
struct AppUpdateSettings {
    std::optional<std::string> LastInstalledAppVersion;
    std::optional<std::string> LastShowedWhatsNewVersion;
    bool BetaUpdates = false;

    bool operator==(const AppUpdateSettings&) const = default;
};

// What start-up does with the running version: the record to store, whether the what's-new notice is due and
// whether the version changed (then caches are cleared). Versions compare ordinally.
struct AppUpdateMigration {
    AppUpdateSettings Settings;
    bool WhatsNewDue = false;
    bool VersionChanged = false;

    static AppUpdateMigration Run(const AppUpdateSettings& stored, const std::string& runningVersion);
};

// The behaviour switches (key "Flags"); a stored text that lacks a member reads it as false.
struct FlagsSettings {
    bool AutoRefresh = true;
    bool AutoSave = false;
    bool CreateLocalDocumentByDefault = false;
    bool ComponentEditorNotificationAccepted = false;

    bool operator==(const FlagsSettings&) const = default;
};

// The window state as the UI framework numbers it (stored values 1 and 3 occur and stay as they are).
enum class WindowStates : std::uint8_t { Normal = 0, Maximized = 2 };

// The main window's placement (key "MainWindow"). NaN in Left or Top: nothing stored. Two records with NaN in the
// same members are equal.
struct MainWindowSettings {
    double Left = std::numeric_limits<double>::quiet_NaN();
    double Top = std::numeric_limits<double>::quiet_NaN();
    double Width = std::numeric_limits<double>::quiet_NaN();
    double Height = std::numeric_limits<double>::quiet_NaN();
    WindowStates State = WindowStates::Normal;
    std::optional<std::string> MonitorName = std::string();

    bool operator==(const MainWindowSettings& other) const;
    // Whether the stored state restores a maximized window (2 maximized, 3 full screen).
    bool RestoresMaximized() const;
};

// Panel sizes and visibility (key "Panels"); a missing member reads as these defaults.
struct PanelsSettings {
    double WidthLayersPanel = 245;
    double HeightPages = 40;
    double HeightLayersPanel = 600;
    double HeightCodeInspector = 245;
    bool SideBarHidden = false;
    bool ToolBarHidden = false;
    bool InspectorsHidden = false;
    bool MainMenuHidden = false;
    bool SmallSideBar = false;
    bool TrackViewportInLayers = true;
    bool ResizingInspectorExpanded = false;
    bool CodeExpanded = false;
    bool ShowUploadToCloudButton = true;

    bool operator==(const PanelsSettings&) const = default;
};

} // namespace Ostrel::Settings
