#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "style/ColorVariable.h"
#include "style/ColorVariablePaletteFactory.h"
#include "style/LegacyPaletteSupport.h"

using namespace Ostrel;
using gfx::SKColor;

namespace {
Guid IdOf(const char* text) { return Guid::Parse(text); }
} // namespace

TEST(ColorVariable, RenameStoresSeparatorAndReportsGivenText) {
    auto v = ColorVariable::Create(Guid::NewGuid(), "a/b", SKColor(0xFF112233u));
    EXPECT_EQ(v->Name(), "a/b"); // creation stores the name unchanged

    std::vector<NameChangedEventArgs> seen;
    auto sub = v->NameChanged().Subscribe([&](ColorVariable&, const NameChangedEventArgs& e) { seen.push_back(e); });

    v->SetName("Brand/Primary");
    EXPECT_EQ(v->Name(), "Brand / Primary");
    v->SetName("Brand / Primary/Dark");
    EXPECT_EQ(v->Name(), "Brand / Primary/Dark");
    v->SetName("Brand / Primary/Dark"); // equal to the stored name: silent
    v->SetName("x/y");
    v->SetName("x/y"); // stored "x / y" differs from the text, so it is reported again

    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], (NameChangedEventArgs{"Brand/Primary", "a/b"}));
    EXPECT_EQ(seen[1], (NameChangedEventArgs{"Brand / Primary/Dark", "Brand / Primary"}));
    EXPECT_EQ(seen[3], (NameChangedEventArgs{"x/y", "x / y"}));
    EXPECT_EQ(seen[0].ToString(), "NameChangedEventArgs { NewName = Brand/Primary, OldName = a/b }");
}

TEST(ColorVariable, SameValueStillNotifiesInSubscriptionOrder) {
    auto v = ColorVariable::Create(Guid::NewGuid(), "v", SKColor(0xFF000000u));
    std::string order;
    auto a = v->ValueChanged().Subscribe([&](ColorVariable&) { order += "a"; });
    auto b = v->ValueChanged().Subscribe([&](ColorVariable&) { order += "b"; });
    v->SetValue(SKColor(0xFF000000u));
    EXPECT_EQ(order, "ab");
}

TEST(ColorVariable, EqualityAndHash) {
    Guid id = Guid::NewGuid();
    auto palette = ColorVariable::Create(id, "n", SKColor(0xFF3F51B5u), ColorVariableType::Primary, 3);
    auto custom = ColorVariable::Create(id, "n", SKColor(0xFF3F51B5u));
    auto recoloured = ColorVariable::Create(id, "n", SKColor(0xFF000000u));
    EXPECT_TRUE(palette->Equals(*custom));
    EXPECT_FALSE(palette->Equals(*recoloured));
    EXPECT_EQ(palette->GetHashCode(), recoloured->GetHashCode());
    EXPECT_TRUE(ColorVariable::Same(nullptr, nullptr));
    EXPECT_FALSE(ColorVariable::Same(palette, nullptr));
}

TEST(ColorVariable, TextForms) {
    Guid id = IdOf("691199d5-73bd-4f04-a6dc-b4de8580e73d");
    auto v = ColorVariable::Create(id, "Brand", SKColor(0x80FF0000u), ColorVariableType::Primary, 2);
    EXPECT_EQ(v->ToString().substr(0, 16), "Brand #80ff0000 ");
    EXPECT_EQ(v->ToString().size(), 16u + 22u);
    ColorVariableData data = v->ToData();
    EXPECT_EQ(data, (ColorVariableData{id, "Brand", SKColor(0x80FF0000u), ColorVariableType::Primary, 2}));
    EXPECT_EQ(data.ToString(),
              "ColorVariableData { Id = 691199d5-73bd-4f04-a6dc-b4de8580e73d, Name = Brand, "
              "Value = #80ff0000, Type = Primary, Version = 2 }");
}

TEST(LegacyPaletteSupport, StoredTypes) {
    Guid background = IdOf("AE9DE791-06EC-48D7-9CCB-FB9E7CEE529B");
    EXPECT_EQ(LegacyPaletteSupport::ResolveStoredType(background, std::nullopt), ColorVariableType::Background);
    EXPECT_EQ(LegacyPaletteSupport::ResolveStoredType(background, ColorVariableType::Custom),
              ColorVariableType::Background);
    EXPECT_EQ(LegacyPaletteSupport::ResolveStoredType(background, ColorVariableType::Accent),
              ColorVariableType::Accent);
    EXPECT_EQ(LegacyPaletteSupport::ResolveStoredType(Guid::NewGuid(), std::nullopt), ColorVariableType::Custom);
    EXPECT_EQ(LegacyPaletteSupport::GetType(IdOf("AFA9C7EC-BA2E-412F-A2AD-D4BEE1A2C75F")), ColorVariableType::Divider);
}

TEST(ColorVariablePaletteFactory, Palettes) {
    const auto& all = ColorVariablePaletteFactory::Palettes();
    const auto& eighth = all[7];
    ASSERT_EQ(eighth.size(), 10u);
    EXPECT_EQ(eighth[0].Name, "Primary");
    EXPECT_EQ(eighth[0].Value, SKColor(0xFFFFC107u));
    EXPECT_EQ(eighth[5].Type, ColorVariableType::Accent);
    EXPECT_EQ(all[5][5].Value, eighth[5].Value);
    EXPECT_EQ(eighth[5].Value, SKColor(0xFF536DFEu));
    for (const auto& palette : all)
        for (std::size_t i = 6; i < 10; ++i) EXPECT_EQ(palette[i].Value, all[0][i].Value) << palette[i].Name;
    EXPECT_EQ(eighth[9].Type, ColorVariableType::Divider);
    EXPECT_NE(all[0][0].Id, all[1][0].Id);
    EXPECT_EQ(all[0][0].Version, 0);
    // The same records on every use: documents given a palette during one run share its ids.
    EXPECT_EQ(&ColorVariablePaletteFactory::Palettes(), &all);
    EXPECT_EQ(ColorVariablePaletteFactory::Palettes()[3][2].Id, all[3][2].Id);

    auto made = ColorVariablePaletteFactory::Make(SKColor(0xFF010203u), SKColor(0xFF020304u), SKColor(0xFF030405u),
                                                  SKColor(0xFF040506u), SKColor(0xFF050607u), SKColor(0xFF060708u));
    ASSERT_EQ(made.size(), 10u);
    EXPECT_EQ(made[4].Value, SKColor(0xFF050607u));
    EXPECT_EQ(made[4].Type, ColorVariableType::LightPrimary);
    EXPECT_EQ(made[7].Value, SKColor(0xFF000000u));
    auto again = ColorVariablePaletteFactory::Make(made[0].Value, made[1].Value, made[2].Value, made[3].Value,
                                                   made[4].Value, made[5].Value);
    EXPECT_NE(again[0].Id, made[0].Id);
}
