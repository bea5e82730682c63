#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/json/JsonWriter.h"
#include "style/ColorNames.h"
#include "style/SkColorExtensions.h"
#include "style/SkColorJsonConverter.h"
#include "style/StyleExtensions.h"

using namespace Ostrel;
using gfx::SKColor;

TEST(ColorFunctions, ToLabInTheTableSpace) {
    struct Case {
        uint32_t color;
        LabColor lab;
    };
    for (const Case& c : std::vector<Case>{{0xFF000000u, {152.73f, -658.31f, 263.32f}},
                                           {0xFFFFFFFFu, {100.0f, -25.4f, -91.42f}},
                                           {0xFF808080u, {53.59f, -15.24f, -54.84f}}}) {
        LabColor lab = SkColorExtensions::RoundLab(SkColorExtensions::ToLab(SKColor(c.color)));
        EXPECT_EQ(lab, c.lab) << std::hex << c.color << ": " << lab.L << " " << lab.A << " " << lab.B;
    }
}

TEST(ColorFunctions, TableKeysAreDistinctAndNamed) {
    const auto& entries = ColorNames::Entries();
    ASSERT_EQ(entries.size(), 1566u);
    std::set<std::tuple<float, float, float>> keys;
    std::set<std::string_view> names;
    for (const auto& e : entries) {
        keys.insert({e.Key.L, e.Key.A, e.Key.B});
        names.insert(e.Name);
        EXPECT_FALSE(e.Name.empty());
    }
    EXPECT_EQ(keys.size(), 1566u);
    EXPECT_EQ(names.size(), 1566u);
    EXPECT_EQ(entries[0].Name, "Black");
    EXPECT_EQ(entries[1434].Name, "Red");
    EXPECT_EQ(entries[1565].Name, "White");
    EXPECT_EQ(entries[3].Key, (LabColor{32.3f, 64.59f, -195.22f}));
}

TEST(ColorFunctions, ColorNames) {
    struct Case {
        uint32_t color;
        bool withOpacity;
        const char* name;
    };
    const Case cases[] = {
        // exact keys
        {0xFF000000u, false, "Black"},
        {0xFFFFFFFFu, false, "White"},
        {0xFF000080u, false, "Navy Blue"},
        {0xFF808080u, false, "Gray"},
        {0xFFFF0000u, false, "Red"},
        {0xFF00FF00u, false, "Green"},
        // nearest keys
        {0xFF010101u, false, "Black"},
        {0xFF0A0A0Au, false, "Cod Gray"},
        {0xFF0000FEu, false, "Blue"},
        {0xFF7F7F7Fu, false, "Gray"},
        {0xFF123456u, false, "Prussian Blue"},
        {0xFFFFFFFEu, false, "Romance"},
        // opacity
        {0x80000000u, true, "Black 50%"},
        {0x80000000u, false, "Black"},
        {0x00FFFFFFu, true, "White 0%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SkColorExtensions::ToColorName(SKColor(c.color), c.withOpacity), c.name) << std::hex << c.color;
}

TEST(ColorFunctions, AverageFadeAndLerp) {
    std::vector<SKColor> colors{SKColor(0xFF000000u), SKColor(0xFFFFFFFFu)};
    EXPECT_EQ(SkColorExtensions::GetAverageColor(colors), SKColor(0xFFB4B4B4u));
    EXPECT_EQ(SkColorExtensions::GetAverageColor({}), SKColor(0u));

    EXPECT_EQ(SkColorExtensions::MultiplyAlpha(SKColor(0x80FF0000u), 0.5f), SKColor(0x40FF0000u));
    EXPECT_EQ(SkColorExtensions::MultiplyAlpha(SKColor(0x81FF0000u), 1.00005f), SKColor(0x81FF0000u));
    EXPECT_EQ(SkColorExtensions::MultiplyAlpha(SKColor(0x80FF0000u), 3.0f), SKColor(0xFFFF0000u));

    SKColor from(0x00000000u), to(0xFFFFFFFFu);
    EXPECT_EQ(SkColorExtensions::Lerp(from, to, 0), from);
    EXPECT_EQ(SkColorExtensions::Lerp(from, to, 1), to);
    EXPECT_EQ(SkColorExtensions::Lerp(from, to, 0.5f), SKColor(0x7F7F7F7Fu));
}

TEST(ColorFunctions, ContrastTests) {
    EXPECT_TRUE(StyleExtensions::IsTooWhite(SKColor(0xFFFFFFFFu)));
    EXPECT_TRUE(StyleExtensions::IsTooBlack(SKColor(0xFF000000u)));
    EXPECT_TRUE(StyleExtensions::IsTooWhite(SKColor(0x00FFFFFFu)));
    EXPECT_FALSE(StyleExtensions::IsTooBlack(SKColor(0x00000000u)));
    EXPECT_FALSE(StyleExtensions::IsTooWhite(SKColor(0xFFC0C0C0u)));
    EXPECT_TRUE(StyleExtensions::IsTooWhite(SKColor(0xFFC1C1C1u)));
    EXPECT_TRUE(StyleExtensions::IsVisibleOnBackground(SKColor(0xFF808080u), SKColor(0xFF4D4D4Du)));
    EXPECT_FALSE(StyleExtensions::IsVisibleOnBackground(SKColor(0xFF808080u), SKColor(0xFF4E4E4Eu)));
}

TEST(ColorFunctions, JsonText) {
    auto written = [](uint32_t c) {
        JsonWriter w;
        SkColorJsonConverter::Write(w, SKColor(c));
        return w.Str();
    };
    EXPECT_EQ(written(0xFF336699u), "\"#336699\"");
    EXPECT_EQ(written(0x80336699u), "\"#33669980\"");

    struct Case {
        std::optional<std::string_view> text;
        uint32_t color;
    };
    const Case cases[] = {{"#33669980", 0x80336699u}, {"#369", 0xFF336699u}, {" ##336699 ", 0xFF336699u},
                          {"8369", 0x88336699u},      {"not a colour", 0u},  {"#12345", 0u},
                          {std::nullopt, 0u}};
    for (const Case& c : cases)
        EXPECT_EQ(SkColorJsonConverter::Read(c.text), SKColor(c.color)) << (c.text ? *c.text : "null");
}
