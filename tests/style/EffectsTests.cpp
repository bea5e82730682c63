#include <gtest/gtest.h>

#include <memory>

#include "StyleTestDoubles.h"
#include "style/ImageFilters.h"
#include "style/VazBlurEffect.h"
#include "style/VazBorder.h"
#include "style/VazShadowEffect.h"
#include "style/VazStyle.h"
#include "support/RectExpect.h"

using namespace Ostrel;
using gfx::SKColor;
using gfx::SKRect;
using Maths::Thickness;

using Ostrel::Testing::ExpectRectEq;

namespace {} // namespace

TEST(VazBorder, Visibility) {
    VazBorder border;
    EXPECT_EQ(border.Thickness(), Thickness(1));
    EXPECT_EQ(border.Position(), BorderPosition::Center);
    EXPECT_TRUE(border.IsVisible());
    border.SetThickness(Thickness(0));
    EXPECT_FALSE(border.IsVisible());
    border.SetThickness(Thickness(0, 0, 0, 1));
    EXPECT_TRUE(border.IsVisible());

    VazBorder transparent(SKColor(0x00FF0000u), 2);
    EXPECT_FALSE(transparent.IsVisible());
    transparent.SetFillType(FillType::Gradient); // the base setter re-evaluates with the border's rule
    EXPECT_TRUE(transparent.IsVisible());
    transparent.SetThickness(Thickness(0));
    transparent.SetOpacity(0.5f);
    EXPECT_FALSE(transparent.IsVisible());
}

TEST(VazBorder, CopyEqualityAndHash) {
    VazBorder source(SKColor(0xFF0000FFu), 4);
    source.SetPosition(BorderPosition::Outside);
    source.Gradient().Stops() = {std::make_shared<VazGradientStop>(0.0f, SKColor(0xFFFFFFFFu))};

    VazBorder copy(source);
    EXPECT_TRUE(copy.Equals(source));
    EXPECT_EQ(copy.GetHashCode(), source.GetHashCode());
    EXPECT_EQ(copy.Position(), BorderPosition::Outside);

    // Borders neither copy nor drop a pattern.
    VazBorder patterned;
    patterned.Pattern().SetTileScale(3);
    patterned.ApplyPropertiesFrom(source);
    EXPECT_EQ(patterned.Pattern().TileScale(), 3);
    VazBorder fromPatterned(patterned);
    EXPECT_FALSE(fromPatterned.HasPattern());

    // Thickness compares within 0.0001 and does not split the hash.
    VazBorder near(source);
    near.SetThickness(Thickness(4.00005f));
    EXPECT_TRUE(near.Equals(source));
    EXPECT_EQ(near.GetHashCode(), source.GetHashCode());

    VazBorder half(source);
    half.SetThickness(Thickness(2));
    EXPECT_FALSE(source.Equals(half));
    EXPECT_TRUE(source.EqualsSkipColorVariable(half, 2));

    auto v = ColorVariable::Create(Guid::NewGuid(), "v", SKColor(0xFF0000FFu));
    half.SetThickness(Thickness(4));
    half.SetColorVariable(v);
    EXPECT_FALSE(half.Equals(source));
    EXPECT_TRUE(half.EqualsSkipColorVariable(source));
}

TEST(VazShadowEffect, VisibilityAndBounds) {
    VazShadowEffect shadow;
    EXPECT_TRUE(shadow.IsEnabled());
    EXPECT_EQ(shadow.Color(), SKColor(0u));
    EXPECT_FALSE(shadow.IsVisible());
    shadow.SetColor(SKColor(0x40000000u));
    EXPECT_TRUE(shadow.IsVisible()); // opacity 0 plays no part
    shadow.SetIsEnabled(false);
    EXPECT_FALSE(shadow.IsVisible());

    shadow.SetRadius(4);
    shadow.SetSpread(2);
    shadow.SetOffset({3, 5});
    ExpectRectEq(shadow.ExpandBounds({0, 0, 100, 100}), -5, -3, 111, 113);
    ExpectRectEq(shadow.ExpandBounds(true, false, {0, 0, 100, 100}), -11, -3, 105, 113);
    ExpectRectEq(shadow.ExpandBounds(false, true, {0, 0, 100, 100}), -5, -13, 111, 103);
}

TEST(VazShadowEffect, CopyEqualityAndHash) {
    VazShadowEffect a;
    a.SetColor(SKColor(0x80000000u));
    a.SetRadius(4);
    a.SetOffset({2, 2});
    a.SetOpacity(0.5f);
    a.SetIsOpen(true);

    VazShadowEffect b(a);
    EXPECT_TRUE(b.IsOpen());
    b.SetIsOpen(false);
    EXPECT_TRUE(a.Equals(b));

    b.SetRadius(4.00005f);
    EXPECT_TRUE(a.Equals(b));
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    b.SetRadius(4.001f);
    EXPECT_FALSE(a.Equals(b));

    VazShadowEffect doubled(a);
    doubled.SetRadius(8);
    doubled.SetOffset({4, 4});
    EXPECT_TRUE(doubled.EqualsSkipColorVariable(a, 2));
}

TEST(VazShadowEffect, FollowsVariableAndTellsTheStyleOwner) {
    auto style = std::make_shared<VazStyle>();
    StyleTest::CountingParent owner;
    style->SetParent(&owner);
    auto v = ColorVariable::Create(Guid::NewGuid(), "v", SKColor(0xFF00FF00u));
    {
        VazShadowEffect shadow;
        shadow.SetParent(style.get());
        shadow.SetColorVariable(v);
        EXPECT_EQ(shadow.Color(), SKColor(0xFF00FF00u));
        v->SetValue(SKColor(0x80FF0000u));
        EXPECT_EQ(shadow.Color(), SKColor(0x80FF0000u));
        EXPECT_EQ(owner.Updates, 1);

        VazShadowEffect copy(shadow); // linked through the setter
        EXPECT_EQ(v->ValueChanged().HandlerCount(), 2u);
        copy.SetColorVariable(nullptr);
        v->SetValue(SKColor(0xFF0000FFu));
        EXPECT_EQ(copy.Color(), SKColor(0x80FF0000u));
        EXPECT_EQ(shadow.Color(), SKColor(0xFF0000FFu));
    }
    EXPECT_EQ(v->ValueChanged().HandlerCount(), 0u);
    v->SetValue(SKColor(0xFF000000u));
    EXPECT_EQ(owner.Updates, 2);
}

TEST(VazBlurEffect, DefaultsBoundsAndEquality) {
    VazBlurEffect blur;
    EXPECT_TRUE(blur.IsDefault());
    EXPECT_TRUE(blur.Equals(VazBlurEffect::Default()));
    ExpectRectEq(blur.ExpandBounds({0, 0, 100, 100}), -15, -15, 115, 115);

    blur.SetDefaults();
    EXPECT_EQ(blur.Radius(), 5);
    EXPECT_FALSE(blur.IsDefault());

    VazBlurEffect enabled;
    enabled.SetIsEnabled(true);
    EXPECT_FALSE(enabled.IsDefault());

    VazBlurEffect copy;
    copy.ApplyPropertiesFrom(enabled);
    copy.SetIsOpen(true);
    EXPECT_TRUE(copy.Equals(enabled));
    copy.SetRadius(10.00005f);
    EXPECT_TRUE(copy.Equals(enabled));
    EXPECT_EQ(copy.GetHashCode(), enabled.GetHashCode());
    copy.SetRadius(20);
    EXPECT_TRUE(copy.Equals(enabled, 2));
}

TEST(ImageFilters, DefaultsClearAndEquality) {
    ImageFilters filters;
    filters.SetIsEnabled(true);
    EXPECT_TRUE(filters.IsDefault());
    filters.SetHue(0.5f);
    EXPECT_FALSE(filters.IsDefault());
    EXPECT_FALSE(filters.Equals(ImageFilters::Default()));

    ImageFilters copy;
    copy.ApplyPropertiesFrom(filters);
    EXPECT_TRUE(copy.Equals(filters));
    EXPECT_EQ(copy.GetHashCode(), filters.GetHashCode());

    filters.Clear();
    EXPECT_FALSE(filters.IsEnabled());
    EXPECT_TRUE(filters.Equals(ImageFilters::Default()));
}
