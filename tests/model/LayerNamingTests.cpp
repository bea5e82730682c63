// Default names through the localization service, unique names, file names and the layer's text form.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/localization/ILocalizationService.h"
#include "model/DefaultNodeNames.h"
#include "model/GroupLayer.h"
#include "model/ILayersCollection.h"
#include "model/ObjectNameHelper.h"
#include "model/PageLayer.h"
#include "model/RectangleLayer.h"

namespace Ostrel::Vaz {
namespace {

// A service whose texts the test sets; raises CultureChanged like the real one.
class NamingFakeLocalization : public ILocalizationService {
public:
    std::string GetString(LocKey key) const override {
        if (key == LocKey::LayerName_Rectangle) return culture == "de" ? "Rechteck" : "Rectangle";
        if (key == LocKey::LayerName_CopySuffix) return culture == "de" ? "Kopie" : "Copy";
        return {}; // an empty text keeps the English default
    }
    void SetCulture(const std::string& code) override {
        culture = code;
        changed.InvokeForAllTabs();
    }
    void ResetToSystemCulture() override {}
    bool IsRTL() const override { return false; }
    std::string CurrentCultureCode() const override { return culture; }
    OstrelEvent<>& CultureChanged() override { return changed; }

    std::string culture = "en";
    OstrelEvent<> changed;
};

TEST(DefaultNodeNamesTest, NamesFollowTheCulture) {
    NamingFakeLocalization localization;
    DefaultNodeNames::Initialize(localization);
    EXPECT_EQ(DefaultNodeNames::Rectangle(), "Rectangle");
    localization.SetCulture("de");
    EXPECT_EQ(DefaultNodeNames::Rectangle(), "Rechteck");
    EXPECT_EQ(DefaultNodeNames::CopySuffix(), " Kopie");
    EXPECT_EQ(DefaultNodeNames::Group(), "Group"); // no text: the English default
    EXPECT_EQ(std::make_shared<RectangleLayer>(std::weak_ptr<IDoc>{})->Name(), "Rechteck");
    DefaultNodeNames::Reset();
    localization.SetCulture("en");
    EXPECT_EQ(DefaultNodeNames::Rectangle(), "Rectangle");
    EXPECT_EQ(DefaultNodeNames::Oval(), "Ellipse");
    EXPECT_EQ(DefaultNodeNames::CopySuffix(), " Copy");
}

TEST(ObjectNameHelperTest, UniqueNames) {
    DefaultNodeNames::Reset();
    struct NamingCase {
        std::vector<std::string> existing;
        std::string name;
        bool copy;
        std::string expect;
    } cases[] = {
        {{"Rectangle", "Rectangle 2"}, "Rectangle", false, "Rectangle 3"},
        {{"Rect 5", "rect 9"}, "Rect", false, "Rect 10"},
        {{"Group"}, "Group", false, "Group 2"},
        {{"Group 2"}, "Group", false, "Group 3"},
        {{}, "Page", true, "Page"},
        {{"Page 1"}, "Page", true, "Page Copy"},
        {{"Page Copy"}, "Page", true, "Page Copy 2"},
        {{"Page Copy", "Page Copy 2"}, "Page", true, "Page Copy 3"},
        {{"Oval"}, "Star", false, "Star"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + " -> " + c.expect);
        EXPECT_EQ(ObjectNameHelper::GetNameExcludingDuplication(c.existing, c.name, c.copy), c.expect);
    }
    EXPECT_EQ(ObjectNameHelper::RemoveCounter("Icon 12"), "Icon");
    EXPECT_EQ(ObjectNameHelper::RemoveCounter("Icon x"), "Icon x");
}

TEST(ObjectNameHelperTest, TextLayerNames) {
    EXPECT_EQ(ObjectNameHelper::CleanTextLayerName("Hello\nworld"), "Hello world");
    std::string fifty(50, 'a');
    EXPECT_EQ(ObjectNameHelper::CleanTextLayerName(fifty), std::string(30, 'a'));
    std::string link = "https://example.com/" + fifty;
    EXPECT_EQ(ObjectNameHelper::CleanTextLayerName(link), link);
}

// Export file names are one safe path component whatever the layer is called.
TEST(ObjectNameHelperTest, FileNamesAreSinglePathComponents) {
    struct NamingCase {
        std::string name;
        std::string expect;
    } cases[] = {
        {"Icons/Home", "Icons Home"},
        {"A & B", "A - B"},
        {"..", ""},
        {".", ""},
        {"../../etc/passwd", ".. .. etc passwd"},
        {std::string("a\0b", 3), "ab"},
        {"C:\\Windows\\x", "C Windows x"},
        {"ok?*<>|\"name", "okname"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string got = ObjectNameHelper::FixFilePathString(c.name);
        EXPECT_EQ(got, c.expect);
        EXPECT_EQ(got.find('/'), std::string::npos);
        EXPECT_EQ(got.find('\\'), std::string::npos);
        EXPECT_EQ(got.find('\0'), std::string::npos);
    }
    EXPECT_EQ(ObjectNameHelper::FixExportPathString(".."), "Asset");
    EXPECT_EQ(ObjectNameHelper::GetFileName("..", "", "Node", ""), "Node");
    EXPECT_EQ(ObjectNameHelper::GetFileName("", "", "Node", "@2x"), "Node@2x");
    EXPECT_EQ(ObjectNameHelper::GetFileName(std::string(300, 'x'), "", "Node", "").size(), 240u);
}

TEST(ObjectNameHelperTest, DuplicateFileNamesGetCounters) {
    std::vector<std::pair<std::shared_ptr<Layer>, std::string>> files;
    for (int i = 0; i < 3; ++i) {
        auto layer = std::make_shared<RectangleLayer>(std::weak_ptr<IDoc>{});
        layer->SetName("Icon");
        files.emplace_back(layer, "Icon");
    }
    ObjectNameHelper::FixDuplicateNames(files);
    EXPECT_EQ(files[0].second, "Icon");
    EXPECT_EQ(files[1].second, "Icon_2");
    EXPECT_EQ(files[2].second, "Icon_3");
}

TEST(StringExtensionsTest, TruncateAndSuffixes) {
    EXPECT_EQ(StringExtensions::SmartTruncate(std::string(30, 'a'), 22).size(), 21u);
    EXPECT_EQ(StringExtensions::SmartTruncate("short", 22), "short");
    EXPECT_THROW(StringExtensions::SmartTruncate("abcdef", 3), std::out_of_range);
    EXPECT_TRUE(StringExtensions::EndsWithSkipWhiteSpace("<svg></svg> \n", "</svg>"));
    EXPECT_TRUE(StringExtensions::EndsWithSkipWhiteSpace("", "</svg>"));
    EXPECT_TRUE(StringExtensions::EndsWithSkipWhiteSpace("g>", "</svg>"));
    EXPECT_FALSE(StringExtensions::EndsWithSkipWhiteSpace("</svgx>", "</svg>"));
    EXPECT_TRUE(StringExtensions::ContainsMacOsSupportFileNameSelection("/tmp/._photo.png"));
    EXPECT_FALSE(StringExtensions::ContainsMacOsSupportFileNameSelection(""));
}

TEST(LayerToStringTest, TreeTextAndBudget) {
    auto page = std::make_shared<PageLayer>(std::weak_ptr<IDoc>{});
    page->SetName("Home");
    auto a = std::make_shared<RectangleLayer>(std::weak_ptr<IDoc>{});
    auto b = std::make_shared<RectangleLayer>(std::weak_ptr<IDoc>{});
    b->SetName("B");
    page->Layers().Add(a);
    page->Layers().Add(b);
    std::string text;
    LayerToStringExtensions::ToDebugString(*page, text, false);
    EXPECT_EQ(text, "PageLayer [Home]{RectangleLayer [Rectangle], RectangleLayer [B]}");

    std::string full(5000, 'x');
    LayerToStringExtensions::ToDebugString(*page, full, false);
    EXPECT_EQ(full.substr(5000), "...");
}

} // namespace
} // namespace Ostrel::Vaz
