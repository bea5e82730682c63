#pragma once
#include <memory>
#include <optional>
#include <string>

#include "model/CdnLink.h"
#include "model/ExportOption.h"
#include "model/ExportPreset.h"
#include "model/FramePreset.h"
#include "settings/AppSettingsRecords.h"
#include "settings/AvatarsSettings.h"
#include "settings/CanvasSettings.h"
#include "settings/RecentDocuments.h"
#include "settings/TabInfo.h"
#include "storage/json/JsonContracts.h"

namespace Ostrel::Settings {

template <class T>
using Shared = std::shared_ptr<const T>;
using Storage::JsonTypeInfo;
using Storage::SharedArray;

// The JSON contracts of the settings values: each record an object with every member in declaration order under
// its exact name, enumerations as numbers, compact; reading matches names exactly, skips unknown members and
// gives a missing member the value its record's reading rule says (zero, or the constructor's default).
class SettingsJsonContext {
public:
    SettingsJsonContext() = delete;

    static const JsonTypeInfo<Shared<Settings::CanvasSettings>>& CanvasSettings();
    static const JsonTypeInfo<Shared<Settings::EditorSettings>>& EditorSettings();
    static const JsonTypeInfo<Shared<Settings::ExportSettings>>& ExportSettings();
    static const JsonTypeInfo<Shared<Settings::AppStats>>& AppStats();
    static const JsonTypeInfo<Shared<Settings::AppUpdateSettings>>& AppUpdateSettings();
    static const JsonTypeInfo<Shared<Settings::FlagsSettings>>& FlagsSettings();
    static const JsonTypeInfo<Shared<Settings::MainWindowSettings>>& MainWindowSettings();
    static const JsonTypeInfo<Shared<Settings::PanelsSettings>>& PanelsSettings();
    static const JsonTypeInfo<Shared<Settings::AvatarsSettings>>& AvatarsSettings();
    static const JsonTypeInfo<SharedArray<Shared<Settings::TabInfo>>>& TabInfoArray();
    static const JsonTypeInfo<std::shared_ptr<Vaz::ExportOption>>& ExportOption();
    static const JsonTypeInfo<std::shared_ptr<Vaz::ExportPreset>>& ExportPreset();
    static const JsonTypeInfo<SharedArray<std::shared_ptr<Vaz::ExportPreset>>>& ExportPresetArray();
    static const JsonTypeInfo<Vaz::CdnLink>& CdnLink();
    static const JsonTypeInfo<SharedArray<Vaz::CdnLink>>& CdnLinkArray();
    static const JsonTypeInfo<std::shared_ptr<Vaz::FramePreset>>& FramePreset();
    static const JsonTypeInfo<SharedArray<std::shared_ptr<Vaz::FramePreset>>>& FramePresetArray();
    static const JsonTypeInfo<Settings::RecentLocalDocument>& RecentLocalDocument();
    static const JsonTypeInfo<SharedArray<Settings::RecentLocalDocument>>& RecentLocalDocumentArray();
    static const JsonTypeInfo<Settings::RecentCloudDocument>& RecentCloudDocument();
    static const JsonTypeInfo<SharedArray<Settings::RecentCloudDocument>>& RecentCloudDocumentArray();
};

} // namespace Ostrel::Settings
