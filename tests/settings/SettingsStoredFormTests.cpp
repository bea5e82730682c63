#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SettingsTestSupport.h"
#include "settings/Setting.h"
#include "storage/settings/BaseSetting.h"

using namespace Ostrel;
using namespace Ostrel::Settings;
using Ostrel::Testing::SettingsFixture;

namespace {

// Stores a key's default through the service.
template <class T>
std::function<void(Storage::ISettingsService&)> StoreDefault(const Storage::Setting<T>& key) {
    return [&key](Storage::ISettingsService& s) { s.Set(key, key.DefaultValue()); };
}

// Reads a stored text back through a fresh store.
template <class T>
T ReadBack(SettingsFixture& f, const Storage::Setting<T>& key, const std::string& text) {
    std::filesystem::create_directories(f.Folder());
    Testing::WriteAll(f.Folder() / key.Name(), text);
    f.Reopen();
    return f.Service->Get(key);
}

} // namespace

TEST(SettingsStoredFormTests, DefaultsAreWrittenFromAnEmptyFolderByteForByte) {
    SettingsFixture f;
    struct Case {
        const char* key;
        std::function<void(Storage::ISettingsService&)> store;
        const char* text;
    };
    const Case cases[] = {
        {"Canvas", StoreDefault(Setting::Canvas),
         R"({"ShowPixelGrid":true,"ShowRulers":true,"ShowSlices":true,"ShowPixels":false,"ShowPrototyping":true,)"
         R"("ShowTextAlignmentControls":true,"ShowGuides":true,"ShowLayouts":true,"LockGuides":false,)"
         R"("ShowComments":false,"InvertZoom":false,"ShowToolTips":true})"},
        {"Editor", StoreDefault(Setting::Editor), R"({"RecentFontSizes":[]})"},
        {"Export", StoreDefault(Setting::Export), R"({"CodeLanguage":"CSS","ColorFormat":"HEX"})"},
        {"AppStats", StoreDefault(Setting::AppStats),
         R"({"LaunchCount":0,"UserSavesCount":0,"UserLocalSavesCount":0,"FigmaImportsCount":0,"FeedbackMessagesPending":0})"},
        {"AppUpdate", StoreDefault(Setting::AppUpdate),
         R"({"LastInstalledAppVersion":null,"LastShowedWhatsNewVersion":null,"BetaUpdates":false})"},
        {"Flags", StoreDefault(Setting::Flags),
         R"({"AutoRefresh":true,"AutoSave":false,"CreateLocalDocumentByDefault":false,"ComponentEditorNotificationAccepted":false})"},
        {"Panels", StoreDefault(Setting::Panels),
         R"({"WidthLayersPanel":245,"HeightPages":40,"HeightLayersPanel":600,"HeightCodeInspector":245,)"
         R"("SideBarHidden":false,"ToolBarHidden":false,"InspectorsHidden":false,"MainMenuHidden":false,)"
         R"("SmallSideBar":false,"TrackViewportInLayers":true,"ResizingInspectorExpanded":false,"CodeExpanded":false,)"
         R"("ShowUploadToCloudButton":true})"},
        {"Avatars", StoreDefault(Setting::Avatars),
         R"({"AvatarType":0,"AvatarsFilterGender":0,"AvatarsFilterAge":0,"AvatarsFilterEmotion":0,)"
         R"("AvatarsFilterEthnicity":0,"AvatarsFilterHairColor":0,"IsAvatarTransparentBackground":false})"},
        {"Privacy", StoreDefault(Storage::BaseSetting::Privacy),
         R"({"GoogleFonts":true,"Icons":true,"Photos":true,"Illustrations":true,"Upscaler":true,)"
         R"("BackgroundRemove":true,"GeneratedAvatars":true,"FigmaImport":true,"ExportToCloud":true,)"
         R"("AllowConnectionsToRegionalServers":true})"},
        {"SvgTextAsPath", StoreDefault(Setting::SvgTextAsPath), "true"},
        {"AppScale", StoreDefault(Setting::AppScale), "1"},
        {"DarkMode", StoreDefault(Setting::DarkMode), "null"},
        {"Locale", StoreDefault(Setting::Locale), R"("")"},
        {"LastUsedFrameTemplateName", StoreDefault(Setting::LastUsedFrameTemplateName), R"("Full HD")"},
        {"RecordingDevice", StoreDefault(Setting::RecordingDevice), "null"},
        {"NewsViewed", StoreDefault(Setting::NewsViewed), "[]"},
        {"Tabs", StoreDefault(Setting::Tabs), "[]"},
        {"SandboxBookmarks", StoreDefault(Setting::SandboxBookmarks), "{}"},
        {"RecentFonts",
         [](Storage::ISettingsService& s) {
             s.Set(Setting::RecentFonts,
                   std::make_shared<const std::vector<Setting::Text>>(std::vector<Setting::Text>{"Inter", "Roboto"}));
         },
         R"(["Inter","Roboto"])"},
        {"NewsViewed",
         [](Storage::ISettingsService& s) {
             s.Set(Setting::NewsViewed, std::make_shared<const std::vector<Guid>>(std::vector<Guid>{Guid()}));
         },
         R"(["00000000-0000-0000-0000-000000000000"])"},
        {"CustomExportPresets",
         [](Storage::ISettingsService& s) {
             auto option = std::make_shared<Vaz::ExportOption>();
             option->SetNaming(Vaz::ExportNamingScheme::PrimaryPrefix);
             auto preset =
                 std::make_shared<Vaz::ExportPreset>(std::string("Web"), Vaz::ExportPreset::OptionList{option}, true);
             preset->SetId(Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e"));
             s.Set(Setting::CustomExportPresets,
                   std::make_shared<const std::vector<std::shared_ptr<Vaz::ExportPreset>>>(
                       std::vector<std::shared_ptr<Vaz::ExportPreset>>{preset}));
         },
         R"([{"Id":"0f8fad5b-d9cb-469f-a165-70867728950e","Name":"Web","ExportFormats":)"
         R"([{"Size":0,"Format":"png","Name":"","Naming":2,"Scale":1,"Type":0}],"IsCustom":true}])"},
    };
    for (const auto& c : cases) {
        c.store(*f.Service);
        f.Settle();
        EXPECT_EQ(f.FileText(c.key), c.text) << c.key;
    }
    // A window position that was never stored (NaN) cannot be written: no file.
    f.Service->Set(Setting::MainWindow, Setting::MainWindow.DefaultValue());
    f.Settle();
    EXPECT_FALSE(std::filesystem::exists(f.Folder() / "MainWindow"));
}

TEST(SettingsStoredFormTests, KeysNeverWrittenReadTheirDefaultsAndArraysAreNeverNull) {
    SettingsFixture f;
    EXPECT_EQ(*f.Service->Get(Setting::Canvas), CanvasSettings());
    EXPECT_FALSE(f.Service->Get(Setting::DarkMode).has_value());
    EXPECT_EQ(f.Service->Get(Setting::LastUsedFrameTemplateName), "Full HD");
    for (auto array : {f.Service->Get(Setting::NewsViewed) != nullptr, f.Service->Get(Setting::Tabs) != nullptr,
                       f.Service->Get(Setting::RecentLocalDocuments) != nullptr,
                       f.Service->Get(Setting::CustomFramePresets) != nullptr,
                       f.Service->Get(Setting::Editor)->RecentFontSizes != nullptr})
        EXPECT_TRUE(array);
}

TEST(SettingsStoredFormTests, MissingMembersReadAsTheirRecordsSay) {
    SettingsFixture f;
    auto canvas = ReadBack(f, Setting::Canvas, R"({"ShowPixelGrid":true,"Unknown":[1,{"x":2}]})");
    EXPECT_TRUE(canvas->ShowPixelGrid);
    EXPECT_FALSE(canvas->ShowToolTips); // false, although its default is true
    EXPECT_FALSE(ReadBack(f, Setting::Flags, R"({"AutoSave":true})")->AutoRefresh);

    PanelsSettings panels;
    panels.SmallSideBar = true;
    EXPECT_EQ(*ReadBack(f, Setting::Panels, R"({"SmallSideBar":true})"), panels);

    auto window = ReadBack(f, Setting::MainWindow, R"({"Left":10,"Top":20,"Width":800,"Height":600,"State":3})");
    EXPECT_FALSE(window->MonitorName.has_value());
    EXPECT_EQ(static_cast<int>(window->State), 3);
    EXPECT_TRUE(window->RestoresMaximized());
    EXPECT_FALSE(ReadBack(f, Setting::MainWindow, R"({"State":1})")->RestoresMaximized());
    EXPECT_EQ(MainWindowSettings(), MainWindowSettings()); // NaN members compare equal

    auto tabs = ReadBack(f, Setting::Tabs,
                         R"([{"ID":"0f8fad5b-d9cb-469f-a165-70867728950e","ViewOrigin":null},)"
                         R"({"ViewOrigin":[1.5,-2],"ViewZoom":0.5,"VersionId":null}])");
    ASSERT_EQ(tabs->size(), 2u);
    EXPECT_EQ((*tabs)[0]->ViewOrigin, (Vector2{0, 0}));
    EXPECT_FALSE((*tabs)[0]->VersionId);
    EXPECT_EQ((*tabs)[1]->ViewOrigin, (Vector2{1.5f, -2}));

    EXPECT_EQ(ReadBack(f, Setting::Editor, "{}")->RecentFontSizes, nullptr);
    EXPECT_EQ(ReadBack(f, Setting::Editor, R"({"RecentFontSizes":null})")->RecentFontSizes, nullptr);
    EXPECT_EQ(*ReadBack(f, Setting::AppUpdate, "{}"), AppUpdateSettings());
    EXPECT_EQ(ReadBack(f, Setting::Avatars, R"({"AvatarsFilterAge":4})")->AvatarsFilterAge, AvatarsFilterAge::Adult);
    EXPECT_EQ(static_cast<int>(ReadBack(f, Setting::Avatars, R"({"AvatarType":9})")->AvatarType), 9);
    EXPECT_EQ(*ReadBack(f, Setting::AppStats, R"({"LaunchCount":3000000000})"), AppStats()); // out of range: default
    EXPECT_FALSE(ReadBack(f, Setting::DarkMode, "null").has_value());
    EXPECT_EQ(ReadBack(f, Setting::Export, "{}")->CodeLanguage, std::nullopt);
}

TEST(SettingsStoredFormTests, ExportAndFramePresetsFollowTheirConstructors) {
    SettingsFixture f;
    auto options = ReadBack(f, Setting::CustomExportPresets,
                            R"([{"Name":"   ","ExportFormats":[{},{"Scale":1.999,"Format":"jpg"}]}])");
    const auto& preset = options->at(0);
    EXPECT_EQ(preset->Name(), "Custom preset");
    EXPECT_FALSE(preset->IsCustom());
    ASSERT_EQ(preset->ExportFormats().size(), 2u);
    EXPECT_EQ(preset->ExportFormats()[0]->Format(), "png");
    EXPECT_EQ(preset->ExportFormats()[0]->Scale(), 1.0f);
    EXPECT_FLOAT_EQ(preset->ExportFormats()[1]->Scale(), 1.99f);
    Guid first = preset->Id();
    EXPECT_NE(ReadBack(f, Setting::CustomExportPresets, R"([{"Name":"x"}])")->at(0)->Id(), first); // new id per read

    auto frames = ReadBack(f, Setting::CustomFramePresets,
                           R"([{"Category":2,"Name":"Phone","Width":0,"Height":-5},)"
                           R"({"Id":"7c9e6679-7425-40de-944b-e07fc1f90ae7","Width":375,"Height":812}])");
    EXPECT_EQ(frames->at(0)->Width(), 100);
    EXPECT_EQ(frames->at(0)->Height(), 100);
    EXPECT_EQ(frames->at(0)->Category(), Vaz::FramePresetCategory::Phone);
    EXPECT_EQ(frames->at(1)->Id(), Guid::Parse("7c9e6679-7425-40de-944b-e07fc1f90ae7"));
    frames->at(1)->SetName(" ");
    EXPECT_EQ(frames->at(1)->Name(), "Custom Preset");

    auto links = ReadBack(
        f, Setting::PreviousLinks,
        R"([{"Link":"https://cdn/x","Date":"2024-03-05T00:00:00","Id":"7c9e6679-7425-40de-944b-e07fc1f90ae7"}])");
    ASSERT_EQ(links->size(), 1u);
    EXPECT_EQ(links->at(0).Link(), "https://cdn/x");
    f.Service->Set(Setting::PreviousLinks, links);
    f.Settle();
    f.Reopen();
    EXPECT_EQ(*f.Service->Get(Setting::PreviousLinks), *links); // the local date survives a round trip
}

TEST(SettingsStoredFormTests, EditorFontSizesAndUpdateCounters) {
    EditorSettings editor{std::make_shared<const std::vector<double>>()};
    for (double size : {12.0, 14.0, 12.0, 16.0, 18.0, 20.0}) editor = EditorSettings::RecordFontSize(editor, size);
    EXPECT_EQ(*editor.RecentFontSizes, (std::vector<double>{20, 18, 16, 12, 14}));
    EXPECT_EQ(*EditorSettings::RecordFontSize(editor, std::nan("")).RecentFontSizes, *editor.RecentFontSizes);

    AppStats stats;
    stats = stats.CountSave(true).CountSave(false);
    EXPECT_EQ(stats.UserSavesCount, 2);
    EXPECT_EQ(stats.UserLocalSavesCount, 1);

    auto first = AppUpdateMigration::Run(AppUpdateSettings(), "9.10");
    EXPECT_EQ(first.Settings.LastInstalledAppVersion, "9.10");
    EXPECT_EQ(first.Settings.LastShowedWhatsNewVersion, "9.10");
    EXPECT_FALSE(first.WhatsNewDue);
    EXPECT_TRUE(first.VersionChanged);
    auto ordinal = AppUpdateMigration::Run(AppUpdateSettings{"9.9", "9.9", false}, "9.10");
    EXPECT_EQ(ordinal.Settings.LastShowedWhatsNewVersion, "9.9"); // "9.9" orders after "9.10"
    EXPECT_FALSE(ordinal.WhatsNewDue);
    auto due = AppUpdateMigration::Run(AppUpdateSettings{"9.1", "9.1", false}, "9.2");
    EXPECT_TRUE(due.WhatsNewDue);
    EXPECT_FALSE(AppUpdateMigration::Run(AppUpdateSettings{"9.2", "9.1", false}, "9.2").VersionChanged);
}

TEST(SettingsStoredFormTests, TheFigmaTokenIsNeverStoredInTheClear) {
    SettingsFixture f;
    f.Service->Set(Setting::FigmaApiKey, Setting::Text("figd_secret"));
    f.Settle();
    EXPECT_EQ(f.FileText("FigmaApiKey").find("figd_secret"), std::string::npos);
    f.Reopen();
    EXPECT_EQ(f.Service->Get(Setting::FigmaApiKey), "figd_secret");
}
