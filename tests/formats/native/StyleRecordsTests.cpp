#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "VuruTestSupport.h"
#include "app/base/ShortGuid.h"
#include "formats/native/records/StyleRecords.h"
#include "render/imaging/CachedImage.h"
#include "style/ImageFilters.h"
#include "style/VazBlurEffect.h"
#include "style/VazBorder.h"
#include "style/VazFill.h"
#include "style/VazGradient.h"
#include "style/VazGradientStop.h"
#include "style/VazPattern.h"
#include "style/VazShadowEffect.h"
#include "style/VazStyle.h"

using namespace Ostrel;
using namespace Ostrel::Formats;
using namespace Ostrel::Testing;

namespace {

std::string FillJson(const VazFill& fill) {
    return Written([&](VuruWriter& w) { WriteFill(w, EncodedName::Empty, fill); });
}

std::string BorderJson(const VazBorder& border) {
    return Written([&](VuruWriter& w) { WriteBorder(w, border); });
}

std::string StyleJson(const VazStyle& style) {
    return Written([&](VuruWriter& w) { WriteStyle(w, EncodedName::Empty, style); });
}

std::shared_ptr<VazFill> ReadFillFrom(const std::string& json, std::shared_ptr<TestVariables> variables = nullptr) {
    JsonText text(json);
    text.Reader().SetVariables(std::move(variables));
    auto fill = std::make_shared<VazFill>();
    ReadFill(text.Reader(), *fill);
    return fill;
}

std::shared_ptr<VazStyle> ReadStyleFrom(const std::string& json) {
    JsonText text(json);
    auto style = std::make_shared<VazStyle>();
    ReadStyle(text.Reader(), *style);
    return style;
}

} // namespace

TEST(StyleRecordsTests, FillsAreWrittenWithoutTheirDefaults) {
    VazFill plain;
    EXPECT_EQ(FillJson(plain), R"({"color":"80"})");
    VazFill disabled;
    disabled.SetIsEnabled(false);
    EXPECT_EQ(FillJson(disabled), R"({"enabled":false,"color":"80"})");
    VazFill gradient;
    gradient.SetFillType(FillType::Gradient);
    EXPECT_EQ(FillJson(gradient), R"({"type":1,"color":"80","gradient":{"from":[0.5,0],"to":[0.5,1],"stops":[]}})");
    gradient.Gradient().SetSide(Vector2(1, 0));
    gradient.Gradient().SetType(GradientType::Radial);
    gradient.SetBlendMode(BlendingMode::Multiply);
    EXPECT_EQ(FillJson(gradient), R"({"type":1,"color":"80","blendMode":2,"gradient":{"type":1,"from":[0.5,0],)"
                                  R"("to":[0.5,1],"side":[1,0],"stops":[]}})");

    auto image =
        std::make_shared<Rendering::CachedImage>(Rendering::ImageSourceType::OstrelFile, "images/abc.png", "abc");
    image->RaiseLoaded();
    VazFill pattern;
    pattern.SetFillType(FillType::Pattern);
    pattern.Pattern().SetImage(image);
    pattern.Pattern().SetRotation(0);
    pattern.Pattern().SetTileScale(1);
    EXPECT_EQ(FillJson(pattern), R"({"type":4,"color":"80","pattern":{"type":1,"image":"abc.png"}})");
    pattern.Pattern().SetFillType(PatternFillType::Tile);
    pattern.Pattern().SetTileScale(0.5f);
    pattern.Pattern().SetRotation(90);
    pattern.Pattern().SetTransform(Maths::Matrix(1, 0, 3, 0, 1, 4));
    pattern.SetOpacity(0.25f);
    EXPECT_EQ(FillJson(pattern), R"({"type":4,"color":"80","opacity":0.25,"pattern":{"type":0,"tileScale":0.5,)"
                                 R"("rotation":90,"transform":[3,4],"image":"abc.png"}})");
    auto read = ReadFillFrom(FillJson(pattern));
    EXPECT_EQ(read->FillType(), FillType::Pattern);
    EXPECT_EQ(read->Opacity(), 0.25f);
    EXPECT_EQ(read->Pattern().FillType(), PatternFillType::Tile);
    EXPECT_EQ(read->Pattern().TileScale(), 0.5f);
    EXPECT_EQ(read->Pattern().Rotation(), 90);
    EXPECT_EQ(read->Pattern().Transform(), Maths::Matrix(1, 0, 3, 0, 1, 4));
    EXPECT_EQ(read->Pattern().Image(), nullptr); // no image cache to link to
}

// A colour fill's opacity used to be left out, so a half-transparent fill came back opaque.
TEST(StyleRecordsTests, ColourFillOpacityRoundTrips) {
    VazFill fill(gfx::SKColor(0xFF112233));
    fill.SetOpacity(0.5f);
    EXPECT_EQ(FillJson(fill), R"({"color":"123","opacity":0.5})");
    auto read = ReadFillFrom(FillJson(fill));
    EXPECT_EQ(read->Opacity(), 0.5f);
    EXPECT_EQ(read->Color().value, 0xFF112233u);
    EXPECT_TRUE(read->IsVisible());
    fill.SetOpacity(std::numeric_limits<float>::quiet_NaN()); // never differs from a default: not written
    EXPECT_EQ(FillJson(fill), R"({"color":"123"})");
    // Files that left it out still read as opaque.
    EXPECT_EQ(ReadFillFrom(R"({"color":"123"})")->Opacity(), 1);
}

TEST(StyleRecordsTests, FillTypesOfOlderFilesMapOntoTheThreeKinds) {
    struct Case {
        int stored;
        FillType fill;
    };
    for (auto c : {Case{0, FillType::Color}, Case{1, FillType::Gradient}, Case{2, FillType::Gradient},
                   Case{3, FillType::Gradient}, Case{4, FillType::Pattern}, Case{5, FillType::Pattern},
                   Case{-1, FillType::Pattern}}) {
        EXPECT_EQ(ReadFillFrom("{\"type\":" + std::to_string(c.stored) + "}")->FillType(), c.fill) << c.stored;
    }
    JsonText border(R"({"type":2})");
    VazBorder read;
    ReadBorder(border.Reader(), read);
    EXPECT_EQ(static_cast<int>(read.FillType()), 2); // borders keep the stored number
    auto invisible = ReadFillFrom(R"({"color":"0000"})");
    EXPECT_FALSE(invisible->IsVisible());
}

TEST(StyleRecordsTests, GradientStopsAreOrderedAndNaNPositionsWrittenAsZero) {
    JsonText text(R"({"stops":[{"pos":1,"color":"F"},{"color":"0"}],"unknown":{"a":[1,{}]}})");
    VazGradient gradient;
    ReadGradient(text.Reader(), gradient);
    ASSERT_EQ(gradient.Stops().size(), 2u);
    EXPECT_EQ(gradient.Stops()[0]->Position(), 0);
    EXPECT_EQ(gradient.Stops()[0]->Color().value, 0xFF000000u);
    EXPECT_EQ(gradient.Stops()[1]->Position(), 1);
    EXPECT_EQ(gradient.Stops()[1]->Color().value, 0xFFFFFFFFu);

    VazGradient odd;
    odd.Stops().push_back(std::make_shared<VazGradientStop>(std::nanf(""), gfx::SKColor(0xFF102030)));
    odd.Stops().push_back(std::make_shared<VazGradientStop>(0.25f, gfx::SKColor(0x80FF0000)));
    auto json = Written([&](VuruWriter& w) { WriteGradient(w, EncodedName::Empty, odd); });
    EXPECT_EQ(json,
              R"({"from":[0.5,0],"to":[0.5,1],"stops":[{"pos":0,"color":"102030"},{"pos":0.25,"color":"80FF0000"}]})");
}

TEST(StyleRecordsTests, BorderThicknessIsWrittenInItsShortestForm) {
    VazBorder border;
    EXPECT_EQ(BorderJson(border), R"({"color":"80"})");
    border.SetThickness(Maths::Thickness(2));
    border.SetPosition(BorderPosition::Inside);
    EXPECT_EQ(BorderJson(border), R"({"color":"80","pos":1,"thickness":2})");
    border.SetThickness(Maths::Thickness(1, 2, 1, 2));
    border.SetOpacity(0.5f);
    border.SetFillType(FillType::Gradient);
    EXPECT_EQ(BorderJson(border), R"({"type":1,"color":"80","opacity":0.5,"gradient":{"from":[0.5,0],"to":[0.5,1],)"
                                  R"("stops":[]},"pos":1,"customThickness":[1,2,1,2]})");

    JsonText text(BorderJson(border));
    VazBorder read;
    ReadBorder(text.Reader(), read);
    EXPECT_FALSE(read.Thickness().IsUniform());
    EXPECT_EQ(read.Thickness(), Maths::Thickness(1, 2, 1, 2));
    EXPECT_EQ(read.Position(), BorderPosition::Inside);
    EXPECT_EQ(read.Opacity(), 0.5f);
    EXPECT_TRUE(read.Equals(border));

    JsonText zero(R"({"thickness":0})");
    VazBorder hidden;
    ReadBorder(zero.Reader(), hidden);
    EXPECT_FALSE(hidden.IsVisible()); // visibility follows the thickness read
    for (const char* bad :
         {R"({"customThickness":[1,2,3]})", R"({"customThickness":[1,2,3,4,5]})", R"({"thickness":"2"})"}) {
        JsonText badText(bad);
        VazBorder target;
        EXPECT_ANY_THROW(ReadBorder(badText.Reader(), target)) << bad;
    }
}

TEST(StyleRecordsTests, StyleOptionsAndEffects) {
    auto style = std::make_shared<VazStyle>();
    EXPECT_EQ(StyleJson(*style), "{}");
    EXPECT_EQ(Written([&](VuruWriter& w) {
                  w.StartObject();
                  WriteStyleProperties(w, *style);
                  w.EndObject();
              }),
              "{}");
    // Effects that exist but change nothing are not stored.
    style->Blur().SetRadius(4);
    style->ImageFilters().SetIsEnabled(true);
    EXPECT_EQ(StyleJson(*style), "{}");

    style->SetMiterLimit(4);
    style->SetDash(Vector2(4, 2));
    EXPECT_EQ(StyleJson(*style), R"({"miterLimit":4,"borderOptions":{"dash":[4,2]}})");
    style->SetDash(Vector2(0, 0));
    style->SetLineJoin(LineJoin::Round);
    style->SetMiterLimit(10);
    EXPECT_EQ(StyleJson(*style), R"({"borderOptions":{"lineJoin":1}})");

    style->ImageFilters().SetHue(0.5f);
    style->Blur().SetIsEnabled(true);
    style->Blur().SetType(BlurType::Motion);
    style->Blur().SetMotionAngle(-30);
    auto shadow = std::make_shared<VazShadowEffect>();
    shadow->SetOpacity(1);
    shadow->SetColor(gfx::SKColor(0x40000000));
    shadow->SetOffset(Vector2(0, 2));
    style->AddShadow(shadow);
    EXPECT_EQ(StyleJson(*style), R"({"imageFilters":{"enabled":true,"brightness":0,"contrast":1,"hue":0.5,)"
                                 R"("saturation":1},"borderOptions":{"lineJoin":1},"shadows":[{"offset":[0,2],)"
                                 R"("color":"40000000"}],"blur":{"type":1,"motionAngle":-30,"radius":4}})");
    auto read = ReadStyleFrom(StyleJson(*style));
    EXPECT_TRUE(read->EqualsByProperties(*style));
    EXPECT_EQ(read->Blur().MotionAngle(), -30); // a blur turned the other way keeps its direction

    // A stored blur is on unless it says otherwise; a stored shadow starts enabled, opaque, all else 0.
    auto minimal = ReadStyleFrom(R"({"blur":{},"innerShadows":[{}],"imageFilters":{"hue":1}})");
    EXPECT_TRUE(minimal->HasBlur());
    ASSERT_EQ(minimal->InnerShadows().size(), 1u);
    const auto& inner = *minimal->InnerShadows()[0];
    EXPECT_TRUE(inner.IsEnabled());
    EXPECT_EQ(inner.Opacity(), 1);
    EXPECT_EQ(inner.Color().value, 0u);
    EXPECT_EQ(inner.Radius(), 0);
    EXPECT_EQ(inner.Offset(), Vector2(0, 0));
    EXPECT_FALSE(minimal->ImageFilters().IsEnabled());
    EXPECT_EQ(minimal->ImageFilters().Hue(), 1);
}

TEST(StyleRecordsTests, RichStyleRoundTripsToTheSameText) {
    auto style = std::make_shared<VazStyle>();
    style->SetStartArrowhead(Paths::Arrowhead::Arrow);
    style->SetEndArrowhead(Paths::Arrowhead::CircleFilled);
    style->SetWindingRule(gfx::SKPathFillType::Winding);
    style->SetBlendMode(BlendingMode::Screen);
    style->SetOpacity(0.75f);
    style->SetLineCap(LineCap::Round);
    style->SetTint(std::make_shared<VazFill>(gfx::SKColor(0xFFFF0000)));
    auto gradientFill = std::make_shared<VazFill>();
    gradientFill->SetFillType(FillType::Gradient);
    gradientFill->Gradient().Stops().push_back(std::make_shared<VazGradientStop>(0, gfx::SKColor(0xFF000000)));
    gradientFill->Gradient().Stops().push_back(std::make_shared<VazGradientStop>(1, gfx::SKColor(0x00FFFFFF)));
    style->AddFill(gradientFill);
    style->AddFill(std::make_shared<VazFill>(gfx::SKColor(0xFF123456)));
    auto border = std::make_shared<VazBorder>(gfx::SKColor(0xFF00FF00), 3);
    border->SetPosition(BorderPosition::Outside);
    style->AddBorder(border);
    auto inner = std::make_shared<VazShadowEffect>();
    inner->SetRadius(5);
    inner->SetSpread(-1);
    inner->SetIsEnabled(false);
    inner->SetBlendMode(BlendingMode::Overlay);
    style->AddInnerShadow(inner);

    const auto json = StyleJson(*style);
    auto read = ReadStyleFrom(json);
    EXPECT_TRUE(read->EqualsByProperties(*style)) << json;
    EXPECT_EQ(StyleJson(*read), json);
    EXPECT_EQ(read->Opacity(), 0.75f);
    EXPECT_EQ(read->WindingRule(), gfx::SKPathFillType::Winding);
    ASSERT_EQ(read->Fills().size(), 2u);
    EXPECT_EQ(read->Fills()[0]->Parent(), read.get());

    // The same reader takes the properties inline, as a layer record holds them.
    JsonText layer(R"({"name":"x","opacity":0.5,"fills":[{"color":"F"}],"hidden":true})");
    auto& r = layer.Reader();
    VazStyle inlineStyle;
    std::vector<std::string> others;
    while (r.Read()) {
        auto name = r.ReadNameValue();
        std::string copy(name);
        if (!ReadStyleProperty(r, inlineStyle, name)) {
            others.push_back(copy);
            r.SkipProperty();
        }
    }
    EXPECT_EQ(inlineStyle.Opacity(), 0.5f);
    EXPECT_EQ(inlineStyle.Fills().size(), 1u);
    EXPECT_EQ(others, (std::vector<std::string>{"name", "hidden"}));
}

TEST(StyleRecordsTests, ColourVariablesLinkByIdUnlessTheyArePlaceholders) {
    auto variables = std::make_shared<TestVariables>();
    auto brand = variables->Add("Brand", gfx::SKColor(0xFF3366FF));
    VazFill linked;
    linked.SetColorVariable(brand);
    const std::string id = ShortGuid::ToShortGuid(brand->Id());
    EXPECT_EQ(FillJson(linked), R"({"colorId":")" + id + R"("})");
    auto read = ReadFillFrom(FillJson(linked), variables);
    EXPECT_EQ(read->ColorVariable(), brand);
    EXPECT_EQ(read->Color().value, 0xFF3366FFu);
    brand->SetValue(gfx::SKColor(0xFF000000));
    EXPECT_EQ(read->Color().value, 0xFF000000u); // it follows the variable

    // An id the document does not hold: one placeholder, with the fill's colour at that moment.
    const std::string unknown = ShortGuid::ToShortGuid(Guid::NewGuid());
    auto first = ReadFillFrom(R"({"colorId":")" + unknown + R"("})", variables);
    auto second = ReadFillFrom(R"({"color":"F","colorId":")" + unknown + R"("})", variables);
    ASSERT_TRUE(first->ColorVariable());
    EXPECT_EQ(first->ColorVariable(), second->ColorVariable());
    EXPECT_TRUE(first->ColorVariable()->IsDeleted());
    EXPECT_EQ(first->ColorVariable()->Value().value, 0xFF808080u);
    // A placeholder is no link on save: the fill's own colour is written.
    EXPECT_EQ(FillJson(*first), R"({"color":"80"})");

    auto empty = ReadFillFrom(R"({"color":"F","colorId":"AAAAAAAAAAAAAAAAAAAAAA"})", variables);
    EXPECT_EQ(empty->ColorVariable(), nullptr);
    EXPECT_EQ(empty->Color().value, 0xFFFFFFFFu);

    auto shadow = std::make_shared<VazShadowEffect>();
    shadow->SetColorVariable(brand);
    EXPECT_EQ(Written([&](VuruWriter& w) { WriteShadow(w, *shadow); }), R"({"colorId":")" + id + R"(","opacity":0})");
}

TEST(StyleRecordsTests, ValuesOfTheWrongKindStopTheRead) {
    for (const char* bad :
         {R"({"opacity":"1"})", R"({"miterLimit":1.5})", R"({"fills":{}})", R"({"fills":[1]})", R"({"blur":[]})",
          R"({"winding":true})", R"({"shadows":[{"offset":[1]}]})", R"({"borderOptions":{"dash":[1,2,3]}})",
          R"({"tint":{"color":7}})", R"({"fills":[{"gradient":{"stops":[{"pos":"0"}]}}]})", R"([])"}) {
        EXPECT_ANY_THROW(ReadStyleFrom(bad)) << bad;
    }
    // Unknown properties of any shape are skipped.
    auto style = ReadStyleFrom(R"({"future":{"deep":[[{"x":1}]]},"opacity":0.5,"later":null})");
    EXPECT_EQ(style->Opacity(), 0.5f);
}

TEST(StyleRecordsTests, ArrayReadersAppendNewElements) {
    JsonText text(R"([{"color":"F"},{"enabled":false}])");
    std::vector<std::shared_ptr<VazFill>> fills{std::make_shared<VazFill>()};
    ReadVazFills(text.Reader(), fills);
    ASSERT_EQ(fills.size(), 3u);
    EXPECT_EQ(fills[1]->Color().value, 0xFFFFFFFFu);
    EXPECT_FALSE(fills[2]->IsEnabled());
    JsonText shadows(R"([{"radius":3}])");
    std::vector<std::shared_ptr<VazShadowEffect>> list;
    ReadVazShadows(shadows.Reader(), list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->Opacity(), 1);
    EXPECT_EQ(list[0]->Radius(), 3);
    JsonText borders(R"([{"thickness":4}])");
    std::vector<std::shared_ptr<VazBorder>> borderList;
    ReadVazBorders(borders.Reader(), borderList);
    ASSERT_EQ(borderList.size(), 1u);
    EXPECT_EQ(borderList[0]->Thickness(), Maths::Thickness(4));
}
