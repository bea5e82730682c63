#include <cmath>
#include <map>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestFonts.h"
#include "VuruTestSupport.h"
#include "app/base/ShortGuid.h"
#include "fonts/MissingFontsService.h"
#include "formats/native/records/TextStyleRecords.h"
#include "style/InlineStyle.h"
#include "style/TextStyle.h"

using namespace Ostrel;
using namespace Ostrel::Formats;
using namespace Ostrel::Testing;

namespace {

std::string StyleJson(const TextStyle& style) {
    return Written([&](VuruWriter& w) { WriteTextStyle(w, EncodedName::Empty, &style); });
}

// The record without its "font", which depends on the application's default face.
std::string WithoutFont(std::string json) {
    const auto at = json.find("\"font\":");
    if (at == std::string::npos) return json;
    auto end = json.find_first_of(",}", json[at + 7] == '"' ? json.find('"', at + 8) : at + 7);
    if (json[end] == ',') ++end;
    json.erase(at, end - at);
    if (json.size() > 1 && json[json.size() - 2] == ',') json.erase(json.size() - 2, 1);
    return json;
}

std::shared_ptr<TextStyle> ReadFrom(const std::string& json, std::shared_ptr<TestVariables> variables = nullptr) {
    JsonText text(json);
    text.Reader().SetVariables(std::move(variables));
    auto style = std::make_shared<TextStyle>();
    ReadTextStyle(text.Reader(), *style);
    return style;
}

} // namespace

TEST(TextStyleRecordsTests, ValuesAreWrittenOnlyWhenTheyDifferFromTheDefaults) {
    TextStyle style;
    EXPECT_EQ(WithoutFont(StyleJson(style)), "{}");
    EXPECT_NE(StyleJson(style).find("\"font\":"), std::string::npos); // the face is always named
    style.SetIsAutoLineHeight(false);                                 // the height then in use is stored
    style.SetFontFace(nullptr); // none to ask (or one that failed to load): the fallback, not a failed save
    EXPECT_EQ(StyleJson(style), R"({"font":null,"lineHeight":20})");

    TextStyle rich;
    rich.SetFlags(TextStyleFlags::Wrap | TextStyleFlags::Underline | TextStyleFlags::Strikethrough |
                  TextStyleFlags::RTL);
    rich.SetCasing(CharacterCasing::TitleCase);
    rich.SetBaselinePosition(BaselinePosition::Subscript);
    rich.SetFontSize(18);
    rich.SetVariations(std::make_shared<TextStyle::VariationMap>(TextStyle::VariationMap{{"wght", 700}, {"wdth", 90}}));
    rich.SetColor(gfx::SKColor(0xFF336699));
    rich.SetHorizontalAlignment(TextHorizontalAlignment::Justify);
    rich.SetVerticalAlignment(TextVerticalAlignment::Bottom);
    rich.SetParagraphSpacing(0.02f);
    rich.SetListMarkerType(ListMarkerType::Numbered);
    rich.SetLineHeight(24);
    rich.SetKerning(-0.5f);
    EXPECT_EQ(WithoutFont(StyleJson(rich)),
              R"({"underline":true,"strikethrough":true,"casing":3,"baselinePos":-1,"size":18,)"
              R"("variation":{"wdth":90,"wght":700},"color":"369","align":3,"valign":2,"paragraphSpacing":0.02,)"
              R"("list":2,"lineHeight":24,"kerning":-0.5,"rtl":true})");
    auto read = ReadFrom(StyleJson(rich));
    EXPECT_TRUE(read->EqualsByProperties(&rich));
    EXPECT_EQ(StyleJson(*read), StyleJson(rich));

    rich.SetParagraphSpacing(0.005f);
    rich.SetVariations(std::make_shared<TextStyle::VariationMap>());
    const auto json = StyleJson(rich);
    EXPECT_EQ(json.find("paragraphSpacing"), std::string::npos);
    EXPECT_EQ(json.find("variation"), std::string::npos);
    EXPECT_EQ(ReadFrom(json)->ParagraphSpacing(), 0);
    TextStyle nanSize;
    nanSize.SetFontSize(std::nanf(""));
    EXPECT_EQ(WithoutFont(StyleJson(nanSize)), "{}"); // left out, where writing it would fail the save
    EXPECT_EQ(Written([](VuruWriter& w) {
                  w.StartObject();
                  WriteTextStyle(w, EncodedName::TextStyle, nullptr);
                  w.EndObject();
              }),
              "{}");
}

TEST(TextStyleRecordsTests, ReadValuesAreNormalised) {
    struct Case {
        const char* json;
        std::function<void(const TextStyle&)> check;
    };
    const Case cases[] = {
        {R"({"size":0.5})", [](const TextStyle& s) { EXPECT_EQ(s.FontSize(), 1); }},
        {R"({"size":20000})", [](const TextStyle& s) { EXPECT_EQ(s.FontSize(), 9999); }},
        {R"({"align":4})",
         [](const TextStyle& s) { EXPECT_EQ(s.HorizontalAlignment(), TextHorizontalAlignment::Left); }},
        {R"({"align":6})",
         [](const TextStyle& s) { EXPECT_EQ(s.HorizontalAlignment(), TextHorizontalAlignment::End); }},
        {R"({"baselinePos":-1})",
         [](const TextStyle& s) { EXPECT_EQ(s.BaselinePosition(), BaselinePosition::Subscript); }},
        {R"({"baselinePos":1})",
         [](const TextStyle& s) { EXPECT_EQ(s.BaselinePosition(), BaselinePosition::Superscript); }},
        {R"({"baselinePos":2})", [](const TextStyle& s) { EXPECT_EQ(s.BaselinePosition(), BaselinePosition::Normal); }},
        {R"({"baselinePos":255})",
         [](const TextStyle& s) { EXPECT_EQ(s.BaselinePosition(), BaselinePosition::Normal); }},
        {R"({"lineHeight":0.5})",
         [](const TextStyle& s) {
             EXPECT_FALSE(s.IsAutoLineHeight());
             EXPECT_EQ(s.LineHeight(), std::nullopt);
         }},
        {R"({"lineHeight":24})", [](const TextStyle& s) { EXPECT_EQ(s.GetLineHeight(), 24); }},
        {R"({"underline":true,"underline":false,"rtl":true})",
         [](const TextStyle& s) {
             EXPECT_FALSE(HasFlag(s.Flags(), TextStyleFlags::Underline));
             EXPECT_TRUE(HasFlag(s.Flags(), TextStyleFlags::RTL));
             EXPECT_TRUE(HasFlag(s.Flags(), TextStyleFlags::Wrap)); // not stored: kept
         }},
        {R"({"color":"0","valign":1,"casing":258})",
         [](const TextStyle& s) {
             EXPECT_EQ(s.Color().value, 0xFF000000u);
             EXPECT_EQ(s.VerticalAlignment(), TextVerticalAlignment::Middle);
             EXPECT_EQ(s.Casing(), CharacterCasing::LowerCase); // the low byte of the stored number
         }},
        {R"({"variation":{"wght":700,"wght":400}})",
         [](const TextStyle& s) {
             ASSERT_TRUE(s.Variations());
             EXPECT_EQ(*s.Variations(), (TextStyle::VariationMap{{"wght", 400}}));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        c.check(*ReadFrom(c.json));
    }
    for (const char* bad : {R"({"size":"12"})", R"({"underline":1})", R"({"casing":1.5})", R"({"font":3})",
                            R"({"variation":[]})", R"({"lineHeight":null})", R"({"list":"1"})"}) {
        EXPECT_ANY_THROW(ReadFrom(bad)) << bad;
    }
}

TEST(TextStyleRecordsTests, ColourVariablesLinkTheTextColour) {
    auto variables = std::make_shared<TestVariables>();
    auto accent = variables->Add("Accent", gfx::SKColor(0xFFFF8800));
    TextStyle style;
    style.SetColorVariable(accent);
    const auto json = WithoutFont(StyleJson(style));
    EXPECT_EQ(json, R"({"colorId":")" + ShortGuid::ToShortGuid(accent->Id()) + R"("})");
    auto read = ReadFrom(json, variables);
    EXPECT_EQ(read->ColorVariable(), accent);
    EXPECT_EQ(read->Color().value, 0xFFFF8800u);

    // A placeholder takes the colour read before it and is not written as a link.
    auto missing =
        ReadFrom(R"({"color":"F00","colorId":")" + ShortGuid::ToShortGuid(Guid::NewGuid()) + R"("})", variables);
    ASSERT_TRUE(missing->ColorVariable());
    EXPECT_EQ(missing->ColorVariable()->Value().value, 0xFFFF0000u);
    EXPECT_EQ(WithoutFont(StyleJson(*missing)), R"({"color":"F00"})");
}

TEST(TextStyleRecordsTests, FacesAreFoundByNameOrRecordedAsMissing) {
    Fonts::Testing::TestCatalogue catalogue(nullptr, Fonts::Testing::TestFontManager());
    auto missing = std::make_shared<Fonts::MissingFontsService>();
    auto read = [&](const std::string& json) {
        JsonText text(json);
        text.Reader().SetFontsService(catalogue.Service);
        text.Reader().SetMissingFonts(missing);
        auto style = std::make_shared<TextStyle>();
        ReadTextStyle(text.Reader(), *style);
        return style;
    };
    auto known = read(R"({"font":"DejaVuSans-Bold"})");
    ASSERT_TRUE(known->FontFace());
    EXPECT_EQ(known->FontFace()->FamilyName(), "DejaVu Sans");
    EXPECT_EQ(StyleJson(*known), R"({"font":"DejaVuSans-Bold"})");

    auto unknown = read(R"({"font":"NoSuchFace-Heavy"})");
    EXPECT_EQ(StyleJson(*unknown), R"({"font":"NoSuchFace-Heavy"})"); // the name survives a save
    EXPECT_EQ(missing->GetOrCreateMissingFace("NoSuchFace-Heavy"), unknown->FontFace());

    auto none = read(R"({"font":null})");
    EXPECT_EQ(none->FontFace(), IFontFace::DefaultFace());
}

namespace {

// The document's missing fonts, counting how often a name is asked for.
class CountingMissingFonts final : public Fonts::IMissingFontsService {
public:
    std::shared_ptr<Fonts::MissingFontFace> GetOrCreateMissingFace(std::string_view name) override {
        ++Asked[std::string(name)];
        return m_fonts.GetOrCreateMissingFace(name);
    }
    void RemoveMissingFonts(std::span<const std::string> names) override { m_fonts.RemoveMissingFonts(names); }
    std::vector<std::shared_ptr<Fonts::MissingFontFace>> MissingFonts() const override {
        return m_fonts.MissingFonts();
    }
    bool HasMissingFonts() const override { return m_fonts.HasMissingFonts(); }
    Event<>& MissingFontsChanged() override { return m_fonts.MissingFontsChanged(); }

    std::map<std::string, int> Asked;

private:
    Fonts::MissingFontsService m_fonts;
};

} // namespace

TEST(TextStyleRecordsTests, EachFontNameIsResolvedOncePerRead) {
    Fonts::Testing::TestCatalogue catalogue(nullptr, Fonts::Testing::TestFontManager());
    auto missing = std::make_shared<CountingMissingFonts>();
    JsonText text(
        R"([{"font":"NoSuchFace-Heavy"},{"font":"DejaVuSans-Bold"},{"font":"Other-Light"},)"
        R"({"font":"NoSuchFace-Heavy"},{"font":"DejaVuSans-Bold"},{"font":null},{"font":"NoSuchFace-Heavy"}])");
    auto& reader = text.Reader();
    reader.SetFontsService(catalogue.Service);
    reader.SetMissingFonts(missing);
    std::vector<std::shared_ptr<TextStyle>> styles;
    while (reader.ArrayRead()) {
        styles.push_back(std::make_shared<TextStyle>());
        ReadTextStyle(reader, *styles.back());
    }
    ASSERT_EQ(styles.size(), 7u);
    EXPECT_EQ(missing->Asked, (std::map<std::string, int>{{"NoSuchFace-Heavy", 1}, {"Other-Light", 1}}));
    EXPECT_EQ(styles[0]->FontFace(), styles[3]->FontFace());
    EXPECT_EQ(styles[0]->FontFace(), styles[6]->FontFace());
    EXPECT_EQ(styles[0]->FontFace(), missing->GetOrCreateMissingFace("NoSuchFace-Heavy"));
    ASSERT_TRUE(styles[1]->FontFace());
    EXPECT_EQ(styles[1]->FontFace()->FamilyName(), "DejaVu Sans");
    EXPECT_EQ(styles[1]->FontFace(), styles[4]->FontFace());
    EXPECT_NE(styles[2]->FontFace(), styles[0]->FontFace());
    EXPECT_EQ(styles[5]->FontFace(), IFontFace::DefaultFace());
}

TEST(TextStyleRecordsTests, InlineRangesRoundTripAndDamagedOnesReadSafely) {
    TextStyle bold;
    bold.SetFontSize(20);
    std::vector<std::shared_ptr<InlineStyle>> inlines{std::make_shared<InlineStyle>(3, 4, bold, nullptr),
                                                      std::make_shared<InlineStyle>(7, 0, bold, nullptr)};
    const auto json = Written([&](VuruWriter& w) {
        w.StartObject();
        WriteInlines(w, inlines);
        w.EndObject();
    });
    EXPECT_NE(json.find(R"({"inlines":[{"range":[3,6],)"), std::string::npos) << json;
    EXPECT_NE(json.find(R"({"range":[7,6],)"), std::string::npos) << json;
    EXPECT_EQ(Written([](VuruWriter& w) {
                  w.StartObject();
                  WriteInlines(w, {});
                  w.EndObject();
              }),
              R"({"inlines":[]})");

    JsonText text(json);
    std::vector<std::shared_ptr<InlineStyle>> read;
    ReadInlines(text.AtFirstValue(), nullptr, read);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_TRUE(read[0]->Equals(*inlines[0]));
    EXPECT_TRUE(read[1]->Equals(*inlines[1]));

    struct Case {
        const char* json;
        std::int32_t start, length;
    };
    const Case cases[] = {
        {R"({"range":[3.7,6.2]})", 3, 4},
        {R"({"range":[6,3]})", 6, 0},  // reversed: empty
        {R"({"range":[-5,2]})", 0, 3}, // starts before the text
        {R"({"range":[0,1e30]})", 0, 2147483647},
        {R"({"range":[-1e30,-1e30]})", 0, 0},
        {R"({"size":14})", 0, 0}, // no range
    };
    for (const auto& c : cases) {
        JsonText one(c.json);
        InlineStyle style(nullptr);
        ReadInline(one.Reader(), style);
        EXPECT_EQ(style.Start(), c.start) << c.json;
        EXPECT_EQ(style.Length(), c.length) << c.json;
    }
    for (const char* bad : {R"({"range":[1]})", R"({"range":[1,2,3]})", R"({"range":"1,2"})"}) {
        JsonText one(bad);
        InlineStyle style(nullptr);
        EXPECT_ANY_THROW(ReadInline(one.Reader(), style)) << bad;
    }
}
