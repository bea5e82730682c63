#include "settings/SettingsJsonContext.h"

#include <cctype>

#include "geometry/Vector2JsonConverter.h"
#include "storage/json/JsonRecord.h"

namespace Ostrel::Settings {

using namespace Ostrel::Storage;

namespace {

template <class T>
const JsonTypeInfo<SharedArray<T>>& ArrayInfo(const JsonTypeInfo<T>& element) {
    static const auto info = JsonContracts::ArrayOf(element);
    return info;
}

// A string member of a class without a null state: null reads as empty.
std::string Text(Utf8JsonReader& reader) { return JsonContracts::String().Read(reader).value_or(""); }

bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

const JsonTypeInfo<Vector2>& ViewOriginInfo() {
    static const JsonTypeInfo<Vector2> info(
        [](JsonWriter& w, const Vector2& v) { Maths::Vector2JsonConverter::Write(w, v); },
        [](Utf8JsonReader& r) {
            if (r.TokenType() == JsonTokenType::Null) return Vector2{0, 0};
            JsonRead::ExpectArray(r, "Vector2");
            r.Read();
            float x = r.GetSingle();
            r.Read();
            float y = r.GetSingle();
            r.Read();
            if (r.TokenType() != JsonTokenType::EndArray) throw JsonException("A Vector2 holds more than two numbers.");
            return Vector2{x, y};
        });
    return info;
}

const JsonTypeInfo<Shared<TabInfo>>& TabInfoInfo() {
    static const auto info =
        RecordContract<TabInfo>("TabInfo",
                                {Field("ID", &TabInfo::ID, JsonContracts::Guid()),
                                 Field("VersionId", &TabInfo::VersionId, JsonContracts::NullableGuid()),
                                 Field("FilePath", &TabInfo::FilePath, JsonContracts::String()),
                                 Field("Name", &TabInfo::Name, JsonContracts::String()),
                                 Field("SelectedPageId", &TabInfo::SelectedPageId, JsonContracts::Guid()),
                                 Field("ViewOrigin", &TabInfo::ViewOrigin, ViewOriginInfo()),
                                 Field("ViewZoom", &TabInfo::ViewZoom, JsonContracts::Single()),
                                 Field("IsSelected", &TabInfo::IsSelected, JsonContracts::Boolean()),
                                 Field("IsTemplate", &TabInfo::IsTemplate, JsonContracts::Boolean())},
                                [] { return TabInfo{}; });
    return info;
}

// CdnLink keeps a local calendar time without a zone; stored as a local date and time.
DateTime ToDateTime(Vaz::CdnLink::LocalTime time) {
    auto seconds = time.time_since_epoch().count();
    return DateTime(DateTime::UnixEpochTicks + static_cast<std::int64_t>(seconds) * DateTime::TicksPerSecond,
                    DateTimeKind::Local);
}

Vaz::CdnLink::LocalTime ToLocalTime(const DateTime& value) {
    DateTime local = value.Kind() == DateTimeKind::Utc ? value.ToLocalTime() : value;
    return Vaz::CdnLink::LocalTime(
        std::chrono::seconds((local.Ticks() - DateTime::UnixEpochTicks) / DateTime::TicksPerSecond));
}

} // namespace

const JsonTypeInfo<Shared<Settings::CanvasSettings>>& SettingsJsonContext::CanvasSettings() {
    using C = Settings::CanvasSettings;
    static const auto info = RecordContract<C>(
        "CanvasSettings",
        {Field("ShowPixelGrid", &C::ShowPixelGrid, JsonContracts::Boolean()),
         Field("ShowRulers", &C::ShowRulers, JsonContracts::Boolean()),
         Field("ShowSlices", &C::ShowSlices, JsonContracts::Boolean()),
         Field("ShowPixels", &C::ShowPixels, JsonContracts::Boolean()),
         Field("ShowPrototyping", &C::ShowPrototyping, JsonContracts::Boolean()),
         Field("ShowTextAlignmentControls", &C::ShowTextAlignmentControls, JsonContracts::Boolean()),
         Field("ShowGuides", &C::ShowGuides, JsonContracts::Boolean()),
         Field("ShowLayouts", &C::ShowLayouts, JsonContracts::Boolean()),
         Field("LockGuides", &C::LockGuides, JsonContracts::Boolean()),
         Field("ShowComments", &C::ShowComments, JsonContracts::Boolean()),
         Field("InvertZoom", &C::InvertZoom, JsonContracts::Boolean()),
         Field("ShowToolTips", &C::ShowToolTips, JsonContracts::Boolean())},
        [] { return C{false, false, false, false, false, false, false, false, false, false, false, false}; });
    return info;
}

const JsonTypeInfo<Shared<Settings::EditorSettings>>& SettingsJsonContext::EditorSettings() {
    using E = Settings::EditorSettings;
    static const auto info = RecordContract<E>(
        "EditorSettings", {Field("RecentFontSizes", &E::RecentFontSizes, JsonContracts::DoubleArray())},
        [] { return E{}; });
    return info;
}

const JsonTypeInfo<Shared<Settings::ExportSettings>>& SettingsJsonContext::ExportSettings() {
    using E = Settings::ExportSettings;
    static const auto info = RecordContract<E>("ExportSettings",
                                               {Field("CodeLanguage", &E::CodeLanguage, JsonContracts::String()),
                                                Field("ColorFormat", &E::ColorFormat, JsonContracts::String())},
                                               [] {
                                                   return E{std::nullopt, std::nullopt};
                                               });
    return info;
}

const JsonTypeInfo<Shared<Settings::AppStats>>& SettingsJsonContext::AppStats() {
    using A = Settings::AppStats;
    static const auto info =
        RecordContract<A>("AppStats",
                          {Field("LaunchCount", &A::LaunchCount, JsonContracts::Int32()),
                           Field("UserSavesCount", &A::UserSavesCount, JsonContracts::Int32()),
                           Field("UserLocalSavesCount", &A::UserLocalSavesCount, JsonContracts::Int32()),
                           Field("FigmaImportsCount", &A::FigmaImportsCount, JsonContracts::Int32()),
                           Field("FeedbackMessagesPending", &A::FeedbackMessagesPending, JsonContracts::Int32())},
                          [] { return A{}; });
    return info;
}

const JsonTypeInfo<Shared<Settings::AppUpdateSettings>>& SettingsJsonContext::AppUpdateSettings() {
    using A = Settings::AppUpdateSettings;
    static const auto info =
        RecordContract<A>("AppUpdateSettings",
                          {Field("LastInstalledAppVersion", &A::LastInstalledAppVersion, JsonContracts::String()),
                           Field("LastShowedWhatsNewVersion", &A::LastShowedWhatsNewVersion, JsonContracts::String()),
                           Field("BetaUpdates", &A::BetaUpdates, JsonContracts::Boolean())},
                          [] { return A{}; });
    return info;
}

const JsonTypeInfo<Shared<Settings::FlagsSettings>>& SettingsJsonContext::FlagsSettings() {
    using F = Settings::FlagsSettings;
    static const auto info = RecordContract<F>(
        "FlagsSettings",
        {Field("AutoRefresh", &F::AutoRefresh, JsonContracts::Boolean()),
         Field("AutoSave", &F::AutoSave, JsonContracts::Boolean()),
         Field("CreateLocalDocumentByDefault", &F::CreateLocalDocumentByDefault, JsonContracts::Boolean()),
         Field("ComponentEditorNotificationAccepted", &F::ComponentEditorNotificationAccepted,
               JsonContracts::Boolean())},
        [] {
            return F{false, false, false, false};
        });
    return info;
}

const JsonTypeInfo<Shared<Settings::MainWindowSettings>>& SettingsJsonContext::MainWindowSettings() {
    using M = Settings::MainWindowSettings;
    static const auto info = RecordContract<M>(
        "MainWindowSettings",
        {Field("Left", &M::Left, JsonContracts::Double()), Field("Top", &M::Top, JsonContracts::Double()),
         Field("Width", &M::Width, JsonContracts::Double()), Field("Height", &M::Height, JsonContracts::Double()),
         Field("State", &M::State, JsonContracts::Enum<WindowStates>()),
         Field("MonitorName", &M::MonitorName, JsonContracts::String())},
        [] { return M{0, 0, 0, 0, WindowStates::Normal, std::nullopt}; });
    return info;
}

const JsonTypeInfo<Shared<Settings::PanelsSettings>>& SettingsJsonContext::PanelsSettings() {
    using P = Settings::PanelsSettings;
    static const auto info =
        RecordContract<P>("PanelsSettings",
                          {Field("WidthLayersPanel", &P::WidthLayersPanel, JsonContracts::Double()),
                           Field("HeightPages", &P::HeightPages, JsonContracts::Double()),
                           Field("HeightLayersPanel", &P::HeightLayersPanel, JsonContracts::Double()),
                           Field("HeightCodeInspector", &P::HeightCodeInspector, JsonContracts::Double()),
                           Field("SideBarHidden", &P::SideBarHidden, JsonContracts::Boolean()),
                           Field("ToolBarHidden", &P::ToolBarHidden, JsonContracts::Boolean()),
                           Field("InspectorsHidden", &P::InspectorsHidden, JsonContracts::Boolean()),
                           Field("MainMenuHidden", &P::MainMenuHidden, JsonContracts::Boolean()),
                           Field("SmallSideBar", &P::SmallSideBar, JsonContracts::Boolean()),
                           Field("TrackViewportInLayers", &P::TrackViewportInLayers, JsonContracts::Boolean()),
                           Field("ResizingInspectorExpanded", &P::ResizingInspectorExpanded, JsonContracts::Boolean()),
                           Field("CodeExpanded", &P::CodeExpanded, JsonContracts::Boolean()),
                           Field("ShowUploadToCloudButton", &P::ShowUploadToCloudButton, JsonContracts::Boolean())},
                          [] { return P{}; });
    return info;
}

const JsonTypeInfo<Shared<Settings::AvatarsSettings>>& SettingsJsonContext::AvatarsSettings() {
    using A = Settings::AvatarsSettings;
    static const auto info = RecordContract<A>(
        "AvatarsSettings",
        {Field("AvatarType", &A::AvatarType, JsonContracts::Enum<AvatarType>()),
         Field("AvatarsFilterGender", &A::AvatarsFilterGender, JsonContracts::Enum<AvatarsFilterGender>()),
         Field("AvatarsFilterAge", &A::AvatarsFilterAge, JsonContracts::Enum<AvatarsFilterAge>()),
         Field("AvatarsFilterEmotion", &A::AvatarsFilterEmotion, JsonContracts::Enum<AvatarsFilterEmotion>()),
         Field("AvatarsFilterEthnicity", &A::AvatarsFilterEthnicity, JsonContracts::Enum<AvatarsFilterEthnicity>()),
         Field("AvatarsFilterHairColor", &A::AvatarsFilterHairColor, JsonContracts::Enum<AvatarsFilterHairColor>()),
         Field("IsAvatarTransparentBackground", &A::IsAvatarTransparentBackground, JsonContracts::Boolean())},
        [] { return A{}; });
    return info;
}

const JsonTypeInfo<SharedArray<Shared<TabInfo>>>& SettingsJsonContext::TabInfoArray() {
    return ArrayInfo(TabInfoInfo());
}

const JsonTypeInfo<std::shared_ptr<Vaz::ExportOption>>& SettingsJsonContext::ExportOption() {
    static const JsonTypeInfo<std::shared_ptr<Vaz::ExportOption>> info(
        [](JsonWriter& w, const std::shared_ptr<Vaz::ExportOption>& option) {
            if (option)
                option->WriteJson(w);
            else
                w.Null();
        },
        [](Utf8JsonReader& r) -> std::shared_ptr<Vaz::ExportOption> {
            if (r.TokenType() == JsonTokenType::Null) return nullptr;
            auto option = std::make_shared<Vaz::ExportOption>();
            JsonRead::Members(r, "ExportOption", [&](std::string_view name, Utf8JsonReader& v) {
                if (name == "Size")
                    option->SetSize(v.GetSingle());
                else if (name == "Format")
                    option->SetFormat(Text(v));
                else if (name == "Name")
                    option->SetName(Text(v));
                else if (name == "Naming")
                    option->SetNaming(JsonContracts::Enum<Vaz::ExportNamingScheme>().Read(v));
                else if (name == "Scale")
                    option->SetScale(v.GetSingle());
                else if (name == "Type")
                    option->SetType(JsonContracts::Enum<Vaz::ExportVisibleScaleType>().Read(v));
                else
                    return false;
                return true;
            });
            return option;
        });
    return info;
}

const JsonTypeInfo<std::shared_ptr<Vaz::ExportPreset>>& SettingsJsonContext::ExportPreset() {
    static const JsonTypeInfo<std::shared_ptr<Vaz::ExportPreset>> info(
        [](JsonWriter& w, const std::shared_ptr<Vaz::ExportPreset>& preset) {
            if (preset)
                preset->WriteJson(w);
            else
                w.Null();
        },
        [](Utf8JsonReader& r) -> std::shared_ptr<Vaz::ExportPreset> {
            if (r.TokenType() == JsonTokenType::Null) return nullptr;
            std::optional<std::string> name;
            Vaz::ExportPreset::OptionList formats;
            bool isCustom = false;
            std::optional<Guid> id;
            JsonRead::Members(r, "ExportPreset", [&](std::string_view member, Utf8JsonReader& v) {
                if (member == "Id") {
                    id = v.GetGuid();
                } else if (member == "Name") {
                    name = JsonContracts::String().Read(v);
                } else if (member == "ExportFormats") {
                    if (v.TokenType() != JsonTokenType::Null)
                        JsonRead::Elements(v, "ExportFormats",
                                           [&](Utf8JsonReader& e) { formats.push_back(ExportOption().Read(e)); });
                } else if (member == "IsCustom") {
                    isCustom = v.GetBoolean();
                } else {
                    return false;
                }
                return true;
            });
            auto preset = std::make_shared<Vaz::ExportPreset>(std::nullopt, std::move(formats), isCustom);
            if (name && !IsBlank(*name)) preset->SetName(*name);
            if (id) preset->SetId(*id);
            return preset;
        });
    return info;
}

const JsonTypeInfo<SharedArray<std::shared_ptr<Vaz::ExportPreset>>>& SettingsJsonContext::ExportPresetArray() {
    return ArrayInfo(ExportPreset());
}

const JsonTypeInfo<Vaz::CdnLink>& SettingsJsonContext::CdnLink() {
    static const JsonTypeInfo<Vaz::CdnLink> info(
        [](JsonWriter& w, const Vaz::CdnLink& link) {
            w.StartObject();
            w.PropertyName("Link").String(link.Link());
            w.PropertyName("Date").String(ToDateTime(link.Date()).ToIsoString());
            w.PropertyName("Id").String(link.Id().ToString());
            w.EndObject();
        },
        [](Utf8JsonReader& r) {
            std::string link;
            DateTime date;
            Guid id;
            JsonRead::Members(r, "CdnLink", [&](std::string_view name, Utf8JsonReader& v) {
                if (name == "Link")
                    link = Text(v);
                else if (name == "Date")
                    date = JsonContracts::DateTime().Read(v);
                else if (name == "Id")
                    id = v.GetGuid();
                else
                    return false;
                return true;
            });
            return Vaz::CdnLink(std::move(link), ToLocalTime(date), id);
        });
    return info;
}

const JsonTypeInfo<SharedArray<Vaz::CdnLink>>& SettingsJsonContext::CdnLinkArray() { return ArrayInfo(CdnLink()); }

const JsonTypeInfo<std::shared_ptr<Vaz::FramePreset>>& SettingsJsonContext::FramePreset() {
    static const JsonTypeInfo<std::shared_ptr<Vaz::FramePreset>> info(
        [](JsonWriter& w, const std::shared_ptr<Vaz::FramePreset>& preset) {
            if (!preset) {
                w.Null();
                return;
            }
            w.StartObject();
            w.PropertyName("Id").String(preset->Id().ToString());
            w.PropertyName("Category").UInt(static_cast<std::uint8_t>(preset->Category()));
            w.PropertyName("Name").String(preset->Name());
            w.PropertyName("Width").Int(preset->Width());
            w.PropertyName("Height").Int(preset->Height());
            w.EndObject();
        },
        [](Utf8JsonReader& r) -> std::shared_ptr<Vaz::FramePreset> {
            if (r.TokenType() == JsonTokenType::Null) return nullptr;
            auto category = Vaz::FramePresetCategory::Custom;
            std::string name;
            std::int32_t width = 0, height = 0;
            std::optional<Guid> id;
            JsonRead::Members(r, "FramePreset", [&](std::string_view member, Utf8JsonReader& v) {
                if (member == "Id")
                    id = v.GetGuid();
                else if (member == "Category")
                    category = JsonContracts::Enum<Vaz::FramePresetCategory>().Read(v);
                else if (member == "Name")
                    name = Text(v);
                else if (member == "Width")
                    width = v.GetInt32();
                else if (member == "Height")
                    height = v.GetInt32();
                else
                    return false;
                return true;
            });
            auto preset = std::make_shared<Vaz::FramePreset>(category, std::move(name), width, height);
            if (id) preset->SetId(*id);
            return preset;
        });
    return info;
}

const JsonTypeInfo<SharedArray<std::shared_ptr<Vaz::FramePreset>>>& SettingsJsonContext::FramePresetArray() {
    return ArrayInfo(FramePreset());
}

const JsonTypeInfo<Settings::RecentLocalDocument>& SettingsJsonContext::RecentLocalDocument() {
    using L = Settings::RecentLocalDocument;
    static const JsonTypeInfo<L> info(
        [](JsonWriter& w, const L& entry) {
            w.StartObject();
            w.PropertyName("OpenedAt").String(entry.OpenedAt().ToIsoString());
            w.PropertyName("FilePath");
            JsonContracts::String().Write(w, entry.FilePath());
            w.EndObject();
        },
        [](Utf8JsonReader& r) {
            L entry;
            JsonRead::Members(r, "RecentLocalDocument", [&](std::string_view name, Utf8JsonReader& v) {
                if (name == "OpenedAt")
                    entry.SetOpenedAt(JsonContracts::DateTime().Read(v));
                else if (name == "FilePath")
                    entry.SetFilePath(JsonContracts::String().Read(v));
                else
                    return false;
                return true;
            });
            return entry;
        });
    return info;
}

const JsonTypeInfo<SharedArray<Settings::RecentLocalDocument>>& SettingsJsonContext::RecentLocalDocumentArray() {
    return ArrayInfo(RecentLocalDocument());
}

const JsonTypeInfo<Settings::RecentCloudDocument>& SettingsJsonContext::RecentCloudDocument() {
    using C = Settings::RecentCloudDocument;
    static const JsonTypeInfo<C> info(
        [](JsonWriter& w, const C& entry) {
            w.StartObject();
            w.PropertyName("DocumentInfo");
            Cloud::CloudJson::DocumentInfoInfo().Write(w, entry.DocumentInfo());
            w.PropertyName("OpenedAt").String(entry.OpenedAt().ToIsoString());
            w.PropertyName("FilePath");
            JsonContracts::String().Write(w, entry.FilePath());
            w.EndObject();
        },
        [](Utf8JsonReader& r) {
            std::shared_ptr<const Cloud::DocumentInfo> document;
            std::optional<std::string> filePath;
            std::optional<DateTime> openedAt;
            JsonRead::Members(r, "RecentCloudDocument", [&](std::string_view name, Utf8JsonReader& v) {
                if (name == "DocumentInfo")
                    document = Cloud::CloudJson::DocumentInfoInfo().Read(v);
                else if (name == "OpenedAt")
                    openedAt = JsonContracts::DateTime().Read(v);
                else if (name == "FilePath")
                    filePath = JsonContracts::String().Read(v);
                else
                    return false;
                return true;
            });
            if (!document) throw JsonException("A recent cloud document has no document info.");
            C entry(std::move(document), std::move(filePath));
            if (openedAt) entry.SetOpenedAt(*openedAt);
            return entry;
        });
    return info;
}

const JsonTypeInfo<SharedArray<Settings::RecentCloudDocument>>& SettingsJsonContext::RecentCloudDocumentArray() {
    return ArrayInfo(RecentCloudDocument());
}

} // namespace Ostrel::Settings
