#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "StyleTestDoubles.h"
#include "platform/base/Exceptions.h"
#include "style/ImageFilters.h"
#include "style/StyleExtensions.h"
#include "style/VazBlurEffect.h"
#include "style/VazBorder.h"
#include "style/VazFill.h"
#include "style/VazShadowEffect.h"
#include "style/VazStyle.h"
#include "style/VazStyleExtensions.h"
#include "support/RectExpect.h"

using namespace Ostrel;
using gfx::SKColor;
using gfx::SKRect;
using Maths::Thickness;

using Ostrel::Testing::ExpectRectEq;

using StyleTest::Var;

namespace {

constexpr float Inf = std::numeric_limits<float>::infinity();

std::shared_ptr<VazFill> Fill(uint32_t color) { return std::make_shared<VazFill>(SKColor(color)); }

std::shared_ptr<VazBorder> Border(float width, BorderPosition position = BorderPosition::Center,
                                  uint32_t color = 0xFF000000u) {
    auto border = std::make_shared<VazBorder>(SKColor(color), width);
    border->SetPosition(position);
    return border;
}

std::shared_ptr<VazShadowEffect> Shadow(uint32_t color, float radius = 0, Vector2 offset = {}) {
    auto shadow = std::make_shared<VazShadowEffect>();
    shadow->SetColor(SKColor(color));
    shadow->SetRadius(radius);
    shadow->SetOffset(offset);
    return shadow;
}

std::shared_ptr<VazFill> PatternFill(bool enabled) {
    auto fill = std::make_shared<VazFill>();
    fill->SetFillType(FillType::Pattern);
    fill->SetIsEnabled(enabled);
    return fill;
}

// A style with something of every kind, all differing from the defaults.
void Populate(VazStyle& s) {
    s.AddFill(Fill(0xFF112233u));
    s.AddFill(PatternFill(true));
    s.AddBorder(Border(2, BorderPosition::Outside));
    s.AddShadow(Shadow(0x80000000u, 4, {1, 2}));
    s.AddInnerShadow(Shadow(0x40FFFFFFu, 2));
    s.SetTint(Fill(0xFFFF0000u));
    s.Blur().SetIsEnabled(true);
    s.Blur().SetRadius(6);
    s.ImageFilters().SetIsEnabled(true);
    s.ImageFilters().SetHue(0.5f);
    s.SetOpacity(0.5f);
    s.SetBlendMode(BlendingMode::Multiply);
    s.SetStartArrowhead(Paths::Arrowhead::Arrow);
    s.SetEndArrowhead(Paths::Arrowhead::CircleFilled);
    s.SetDash({4, 2});
    s.SetLineCap(LineCap::Round);
    s.SetLineJoin(LineJoin::Bevel);
    s.SetMiterLimit(4);
    s.SetWindingRule(gfx::SKPathFillType::Winding);
}

} // namespace

TEST(VazStyle, NewStyleHasTheDefaults) {
    VazStyle s;
    EXPECT_TRUE(s.Fills().empty());
    EXPECT_TRUE(s.Borders().empty());
    EXPECT_TRUE(s.Shadows().empty());
    EXPECT_TRUE(s.InnerShadows().empty());
    EXPECT_EQ(s.Tint(), nullptr);
    EXPECT_FALSE(s.HasBlur());
    EXPECT_FALSE(s.HasImageFilters());
    EXPECT_EQ(s.Opacity(), 1.0f);
    EXPECT_EQ(s.MiterLimit(), 10);
    EXPECT_EQ(s.WindingRule(), gfx::SKPathFillType::EvenOdd);
    EXPECT_EQ(s.BlendMode(), BlendingMode::Normal);
    EXPECT_EQ(s.StartArrowhead(), Paths::Arrowhead::None);
    EXPECT_EQ(s.EndArrowhead(), Paths::Arrowhead::None);
    EXPECT_EQ(s.Dash(), (Vector2{0, 0}));
    EXPECT_EQ(s.LineCap(), LineCap::Butt);
    EXPECT_EQ(s.LineJoin(), LineJoin::Miter);
    EXPECT_EQ(s.ToString(), "");

    // A blur and filters appear on first read: disabled, radius 10, neutral.
    EXPECT_EQ(s.Blur().Radius(), 10.0f);
    EXPECT_FALSE(s.Blur().IsEnabled());
    EXPECT_TRUE(s.ImageFilters().IsDefault());
    EXPECT_FALSE(s.ImageFilters().IsEnabled());

    StyleTest::CountingParent owner;
    EXPECT_EQ(VazStyle(&owner).Parent(), &owner);
}

TEST(VazStyle, SingleItemConstructorsAdoptTheItem) {
    auto fill = Fill(0xFF00FF00u);
    VazStyle filled(fill);
    ASSERT_EQ(filled.Fills().size(), 1u);
    EXPECT_EQ(filled.Fills()[0], fill);
    EXPECT_EQ(fill->Parent(), &filled);
    EXPECT_TRUE(filled.Borders().empty());

    auto border = Border(3);
    VazStyle bordered(border);
    ASSERT_EQ(bordered.Borders().size(), 1u);
    EXPECT_EQ(border->Parent(), &bordered);
    EXPECT_TRUE(bordered.Fills().empty());

    EXPECT_THROW({ VazStyle none{std::shared_ptr<VazFill>()}; }, ArgumentNullException);
}

TEST(VazStyle, CopyIsDeepAndIndependent) {
    StyleTest::CountingParent owner;
    VazStyle original(&owner);
    Populate(original);

    VazStyle copy(original);
    EXPECT_TRUE(copy.Equals(original));
    EXPECT_EQ(copy.GetHashCode(), original.GetHashCode());
    EXPECT_EQ(copy.Parent(), nullptr);
    EXPECT_EQ(copy.ToString(), "1tint,2fills,1borders,blur,1shadows,1inner-shadows,color-controls,");

    // Every item is a separate object that names the copy as its parent.
    ASSERT_EQ(copy.Fills().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_NE(copy.Fills()[i], original.Fills()[i]);
        EXPECT_EQ(copy.Fills()[i]->Parent(), &copy);
    }
    EXPECT_NE(copy.Borders()[0], original.Borders()[0]);
    EXPECT_EQ(copy.Borders()[0]->Parent(), &copy);
    EXPECT_EQ(copy.Shadows()[0]->Parent(), &copy);
    EXPECT_EQ(copy.InnerShadows()[0]->Parent(), &copy);
    EXPECT_NE(copy.Tint(), original.Tint());
    EXPECT_EQ(copy.Tint()->Parent(), &copy);
    EXPECT_EQ(copy.Blur().Radius(), 6.0f);
    EXPECT_EQ(copy.ImageFilters().Hue(), 0.5f);
    EXPECT_EQ(copy.Dash(), (Vector2{4, 2}));
    EXPECT_EQ(copy.WindingRule(), gfx::SKPathFillType::Winding);

    // Changing the copy leaves the original alone.
    copy.Fills()[0]->SetColor(SKColor(0xFF0000FFu));
    copy.Borders()[0]->SetThickness(Thickness(9));
    copy.Shadows()[0]->SetRadius(20);
    copy.Tint()->SetOpacity(0.1f);
    copy.Blur().SetRadius(1);
    copy.ImageFilters().SetHue(0);
    EXPECT_EQ(original.Fills()[0]->Color(), SKColor(0xFF112233u));
    EXPECT_EQ(original.Borders()[0]->Thickness(), Thickness(2));
    EXPECT_EQ(original.Shadows()[0]->Radius(), 4.0f);
    EXPECT_EQ(original.Tint()->Opacity(), 1.0f);
    EXPECT_EQ(original.Blur().Radius(), 6.0f);
    EXPECT_EQ(original.ImageFilters().Hue(), 0.5f);
    EXPECT_FALSE(copy.Equals(original));
}

TEST(VazStyle, CopyDropsWhatTheSourceLacksOrHasDisabled) {
    VazStyle target;
    Populate(target);
    VazStyle source;
    source.Blur().SetRadius(30);     // exists, disabled
    source.ImageFilters().SetHue(1); // exists, disabled

    VazStyle keepTint;
    keepTint.SetTint(Fill(0xFF00FF00u));
    auto tint = keepTint.Tint();
    keepTint.ApplyPropertiesFromSkipTint(source);
    EXPECT_EQ(keepTint.Tint(), tint);

    target.ApplyPropertiesFrom(source);
    EXPECT_EQ(target.Tint(), nullptr);
    EXPECT_FALSE(target.HasBlur());
    EXPECT_EQ(target.Blur().Radius(), 10.0f); // a fresh blur: the old one was dropped, not disabled
    EXPECT_FALSE(target.HasImageFilters());
    EXPECT_TRUE(target.ImageFilters().IsDefault());
    EXPECT_TRUE(target.Fills().empty());
    EXPECT_TRUE(target.Borders().empty());
    EXPECT_TRUE(target.Shadows().empty());
    EXPECT_TRUE(target.InnerShadows().empty());
    EXPECT_EQ(target.MiterLimit(), 10);
    EXPECT_TRUE(target.Equals(VazStyle()));
}

TEST(VazStyle, EqualityCountsAMissingBlurOrFilterAsTheDefault) {
    VazStyle a, b;
    EXPECT_TRUE(a.Equals(b));
    b.Blur();
    b.ImageFilters();
    EXPECT_TRUE(a.Equals(b));
    EXPECT_TRUE(b.Equals(a));
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());

    b.Blur().SetIsEnabled(true);
    EXPECT_FALSE(a.Equals(b));
    b.Blur().SetIsEnabled(false);
    b.ImageFilters().SetSaturation(2);
    EXPECT_FALSE(a.Equals(b));
}

TEST(VazStyle, EqualityComparesEveryPartAndHashesAgree) {
    struct Case {
        const char* name;
        void (*change)(VazStyle&);
    };
    const Case cases[] = {
        {"fill colour", [](VazStyle& s) { s.Fills()[0]->SetColor(SKColor(0xFF000001u)); }},
        {"extra fill", [](VazStyle& s) { s.AddFill(Fill(0xFF000000u)); }},
        {"border position", [](VazStyle& s) { s.Borders()[0]->SetPosition(BorderPosition::Inside); }},
        {"shadow radius", [](VazStyle& s) { s.Shadows()[0]->SetRadius(4.01f); }},
        {"inner shadow", [](VazStyle& s) { s.RemoveInnerShadowAt(0); }},
        {"tint", [](VazStyle& s) { s.SetTint(nullptr); }},
        {"tint colour", [](VazStyle& s) { s.Tint()->SetColor(SKColor(0xFF000000u)); }},
        {"opacity", [](VazStyle& s) { s.SetOpacity(0.6f); }},
        {"blending", [](VazStyle& s) { s.SetBlendMode(BlendingMode::Screen); }},
        {"start arrowhead", [](VazStyle& s) { s.SetStartArrowhead(Paths::Arrowhead::Line); }},
        {"end arrowhead", [](VazStyle& s) { s.SetEndArrowhead(Paths::Arrowhead::None); }},
        {"dash gap",
         [](VazStyle& s) {
             s.SetDash({4, 3});
         }},
        {"cap", [](VazStyle& s) { s.SetLineCap(LineCap::Square); }},
        {"join", [](VazStyle& s) { s.SetLineJoin(LineJoin::Round); }},
        {"miter", [](VazStyle& s) { s.SetMiterLimit(5); }},
        {"winding", [](VazStyle& s) { s.SetWindingRule(gfx::SKPathFillType::InverseEvenOdd); }},
        {"blur radius", [](VazStyle& s) { s.Blur().SetRadius(7); }},
        {"filters", [](VazStyle& s) { s.ImageFilters().SetBrightness(0.2f); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VazStyle a, b;
        Populate(a);
        Populate(b);
        c.change(b);
        EXPECT_FALSE(a.Equals(b));
        EXPECT_FALSE(b.Equals(a));
    }

    // What equality ignores or tolerates leaves the hash alone too.
    VazStyle a, b;
    Populate(a);
    Populate(b);
    StyleTest::CountingParent owner;
    b.SetParent(&owner);
    b.Shadows()[0]->SetRadius(4.00005f);
    b.Shadows()[0]->SetIsOpen(true);
    b.Blur().SetRadius(6.00005f);
    b.SetOpacity(std::nanf(""));
    a.SetOpacity(std::nanf(""));
    b.SetDash({-0.0f, 2});
    a.SetDash({0.0f, 2});
    EXPECT_TRUE(a.Equals(b));
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
}

TEST(VazStyle, ListOperationsPublishNewArrays) {
    VazStyle s;
    auto bottom = Fill(0xFF000001u);
    auto top = Fill(0xFF000002u);
    s.AddFill(bottom);
    auto snapshot = s.Fills();
    s.AddFill(top);
    EXPECT_EQ(snapshot.size(), 1u); // the reader's array stays as it was
    EXPECT_FALSE(snapshot.SameAs(s.Fills()));

    auto middle = Fill(0xFF000003u);
    s.InsertFill(1, middle);
    ASSERT_EQ(s.Fills().size(), 3u);
    EXPECT_EQ(s.Fills()[0], bottom);
    EXPECT_EQ(s.Fills()[1], middle);
    EXPECT_EQ(s.Fills()[2], top);
    EXPECT_EQ(middle->Parent(), &s);

    // Iterating a snapshot while adding to the style is safe and sees only the old items.
    int seen = 0;
    for (const auto& fill : s.Fills()) {
        s.AddFill(Fill(fill->Color().value));
        ++seen;
    }
    EXPECT_EQ(seen, 3);
    EXPECT_EQ(s.Fills().size(), 6u);

    // Out of range: an error, nothing changed, the item not adopted.
    auto stray = Fill(0xFF000004u);
    auto before = s.Fills();
    EXPECT_THROW(s.InsertFill(7, stray), ArgumentOutOfRangeException);
    EXPECT_THROW(s.RemoveFillAt(6), ArgumentOutOfRangeException);
    EXPECT_THROW(s.RemoveBorderAt(0), ArgumentOutOfRangeException);
    EXPECT_THROW(s.RemoveShadowAt(0), ArgumentOutOfRangeException);
    EXPECT_THROW(s.RemoveInnerShadowAt(0), ArgumentOutOfRangeException);
    EXPECT_THROW(s.AddFill(nullptr), ArgumentNullException);
    EXPECT_TRUE(before.SameAs(s.Fills()));
    EXPECT_EQ(stray->Parent(), nullptr);

    // Inserting at the count appends; borders and shadows behave alike.
    auto border = Border(1);
    s.InsertBorder(0, border);
    s.InsertBorder(1, Border(2));
    EXPECT_EQ(s.Borders()[0], border);
    EXPECT_EQ(s.Borders()[1]->Thickness(), Thickness(2));
    s.AddShadow(Shadow(0xFF000000u));
    s.AddInnerShadow(Shadow(0xFF000000u));
    EXPECT_EQ(s.Shadows()[0]->Parent(), &s);
    EXPECT_EQ(s.InnerShadows()[0]->Parent(), &s);
}

TEST(VazStyle, RemovedItemKeepsItsParentAndLink) {
    StyleTest::CountingParent owner;
    auto style = std::make_shared<VazStyle>(&owner);
    auto fill = Fill(0xFF000000u);
    auto variable = Var(0xFF00FF00u);
    fill->SetColorVariable(variable);
    style->AddFill(fill);

    style->RemoveFillAt(0);
    EXPECT_TRUE(style->Fills().empty());
    EXPECT_EQ(fill->Parent(), style.get());
    variable->SetValue(SKColor(0xFF0000FFu));
    EXPECT_EQ(fill->Color(), SKColor(0xFF0000FFu));
    EXPECT_EQ(owner.Updates, 1);
}

TEST(VazStyle, ApplyListsReuseItemsByPosition) {
    VazStyle s;
    auto first = Fill(0xFF000001u);
    auto second = Fill(0xFF000002u);
    s.AddFill(first);
    s.AddFill(second);
    auto array = s.Fills();

    // The same count: copied in place, same array, same objects; the source items are not taken.
    std::vector<std::shared_ptr<VazFill>> two{Fill(0xFF0000AAu), Fill(0xFF0000BBu)};
    s.ApplyFills(two);
    EXPECT_TRUE(array.SameAs(s.Fills()));
    EXPECT_EQ(s.Fills()[0], first);
    EXPECT_EQ(first->Color(), SKColor(0xFF0000AAu));
    EXPECT_EQ(second->Color(), SKColor(0xFF0000BBu));
    EXPECT_EQ(two[0]->Parent(), nullptr);

    // A different count: the first object kept, the rest made new with this style as parent.
    VazStyle one(Fill(0xFF000009u));
    auto kept = one.Fills()[0];
    one.ApplyFills(two);
    ASSERT_EQ(one.Fills().size(), 2u);
    EXPECT_EQ(one.Fills()[0], kept);
    EXPECT_NE(one.Fills()[1], two[1]);
    EXPECT_EQ(one.Fills()[1]->Parent(), &one);
    EXPECT_TRUE(one.Fills()[1]->Equals(*two[1]));

    // Shrinking and emptying.
    one.ApplyFills(std::vector<std::shared_ptr<VazFill>>{Fill(0xFF000005u)});
    ASSERT_EQ(one.Fills().size(), 1u);
    EXPECT_EQ(one.Fills()[0], kept);
    one.ApplyFills({});
    EXPECT_TRUE(one.Fills().empty());

    // New shadows start enabled; borders copy thickness and position.
    VazStyle target;
    target.ApplyShadows(std::vector<std::shared_ptr<VazShadowEffect>>{Shadow(0xFF000000u, 3)});
    EXPECT_TRUE(target.Shadows()[0]->IsEnabled());
    EXPECT_EQ(target.Shadows()[0]->Radius(), 3.0f);
    target.ApplyBorders(std::vector<std::shared_ptr<VazBorder>>{Border(5, BorderPosition::Inside)});
    EXPECT_EQ(target.Borders()[0]->Thickness(), Thickness(5));
    EXPECT_EQ(target.Borders()[0]->Position(), BorderPosition::Inside);

    // A source with a none item is refused before anything changes.
    auto bordersBefore = target.Borders();
    EXPECT_THROW(target.ApplyBorders(std::vector<std::shared_ptr<VazBorder>>{Border(1), nullptr}),
                 ArgumentNullException);
    EXPECT_TRUE(bordersBefore.SameAs(target.Borders()));
}

TEST(VazStyle, ApplyingAReorderedListOfItsOwnItemsKeepsEveryValue) {
    VazStyle s;
    s.AddFill(Fill(0xFF0000AAu));
    s.AddFill(Fill(0xFF0000BBu));
    s.AddFill(Fill(0xFF0000CCu));
    auto items = s.Fills();
    std::vector<std::shared_ptr<VazFill>> reversed{items[2], items[1], items[0]};
    s.ApplyFills(reversed);
    EXPECT_EQ(s.Fills()[0]->Color(), SKColor(0xFF0000CCu));
    EXPECT_EQ(s.Fills()[1]->Color(), SKColor(0xFF0000BBu));
    EXPECT_EQ(s.Fills()[2]->Color(), SKColor(0xFF0000AAu));
}

TEST(VazStyle, OuterThicknessAndOutline) {
    VazStyle s;
    s.AddBorder(Border(2, BorderPosition::Center));
    s.AddBorder(Border(3, BorderPosition::Outside));
    s.AddBorder(Border(10, BorderPosition::Inside));
    auto hidden = Border(40, BorderPosition::Outside);
    hidden->SetIsEnabled(false);
    s.AddBorder(hidden);

    EXPECT_EQ(s.GetOuterThickness(), Thickness(3));
    EXPECT_TRUE(s.GetOuterThickness().IsUniform());
    ExpectRectEq(s.Outline(100, 50), -3, -3, 103, 53);

    // Per side: the largest share of each border.
    VazStyle sides;
    auto individual = Border(1, BorderPosition::Center);
    individual->SetThickness(Thickness(8, 0, 2, 4));
    sides.AddBorder(individual);
    sides.AddBorder(Border(1, BorderPosition::Outside));
    auto t = sides.GetOuterThickness();
    EXPECT_FLOAT_EQ(t.Left(), 4);
    EXPECT_FLOAT_EQ(t.Top(), 1);
    EXPECT_FLOAT_EQ(t.Right(), 1);
    EXPECT_FLOAT_EQ(t.Bottom(), 2);
    EXPECT_FALSE(t.IsUniform());
    EXPECT_TRUE(sides.HasIndividualThickness());
    EXPECT_FALSE(s.HasIndividualThickness());
    EXPECT_FLOAT_EQ(sides.OutlineWidth(false, 100), 105);
    EXPECT_FLOAT_EQ(sides.OutlineHeight(false, 100), 103);

    EXPECT_EQ(VazStyle().GetOuterThickness(), Thickness(0));
    ExpectRectEq(VazStyle().Outline(10, 20), 0, 0, 10, 20);
}

TEST(VazStyle, OutlineWidthKeepsUnboundedAndEmptyLimits) {
    VazStyle s(Border(4, BorderPosition::Center));
    struct Case {
        bool isMaximum;
        float width;
        float expected;
    };
    const Case cases[] = {
        {false, 0, 0}, {false, 0.00005f, 0.00005f}, {true, Inf, Inf}, {false, 100, 104}, {true, 100, 104},
        {true, 0, 4},  {false, Inf, Inf},           {false, -10, -6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.isMaximum << " " << c.width);
        EXPECT_EQ(s.OutlineWidth(c.isMaximum, c.width), c.expected);
        EXPECT_EQ(s.OutlineHeight(c.isMaximum, c.width), c.expected);
    }
}

TEST(VazStyle, MaxStrokeThicknessOfVisibleBorders) {
    VazStyle s;
    EXPECT_EQ(s.MaxStrokeThickness(), 0);
    auto invisible = Border(5);
    invisible->SetIsEnabled(false);
    s.AddBorder(invisible);
    EXPECT_EQ(s.MaxStrokeThickness(), 0);
    s.AddBorder(Border(2));
    EXPECT_EQ(s.MaxStrokeThickness(), 2);

    auto individual = Border(1);
    individual->SetThickness(Thickness(3, 4, 5, 6));
    EXPECT_EQ(VazStyle(individual).MaxStrokeThickness(), 1);
}

TEST(VazStyle, OutlineEffectGrowsByShadowsThenBlur) {
    auto withShadows = [](std::vector<uint32_t> colors) {
        auto s = std::make_unique<VazStyle>();
        for (auto c : colors) s->AddShadow(Shadow(c, 0, {10, 0}));
        return s;
    };
    ExpectRectEq(withShadows({0xFF000000u})->OutlineEffect(100, 100), 0, 0, 110, 100);
    ExpectRectEq(withShadows({0xFF000000u, 0xFF000000u})->OutlineEffect(100, 100), 0, 0, 120, 100);
    ExpectRectEq(withShadows({0x00000000u})->OutlineEffect(100, 100), 0, 0, 100, 100);
    // Once one shadow shows, an enabled transparent one counts too; a disabled one does not.
    ExpectRectEq(withShadows({0x00000000u, 0xFF000000u})->OutlineEffect(100, 100), 0, 0, 120, 100);
    auto s = withShadows({0xFF000000u, 0xFF000000u});
    s->Shadows()[1]->SetIsEnabled(false);
    ExpectRectEq(s->OutlineEffect(100, 100), 0, 0, 110, 100);

    // Inner shadows do not count; a visible blur grows what the borders and shadows reached.
    VazStyle blurred(Border(2, BorderPosition::Outside));
    blurred.AddInnerShadow(Shadow(0xFF000000u, 10, {50, 50}));
    ExpectRectEq(blurred.OutlineEffect(100, 100), -2, -2, 102, 102);
    blurred.Blur().SetIsEnabled(true); // radius 10
    ExpectRectEq(blurred.OutlineEffect(100, 100), -17, -17, 117, 117);
    blurred.Blur().SetRadius(0.1f); // not visible
    ExpectRectEq(blurred.OutlineEffect(100, 100), -2, -2, 102, 102);
}

TEST(VazStyle, BlurAndFilterVisibility) {
    VazStyle s;
    s.Blur().SetIsEnabled(true);
    s.Blur().SetRadius(0.1f);
    EXPECT_TRUE(s.HasBlur());
    EXPECT_FALSE(s.HasVisibleBlur());
    s.Blur().SetRadius(0.11f);
    EXPECT_TRUE(s.HasVisibleBlur());

    s.ImageFilters().SetIsEnabled(true);
    EXPECT_TRUE(s.HasImageFilters());
    EXPECT_FALSE(s.HasVisibleImageFilters());
    s.ImageFilters().SetContrast(2);
    EXPECT_TRUE(s.HasVisibleImageFilters());
}

TEST(VazStyle, ImageFillIsTheTopmostEnabledPatternFill) {
    VazStyle s;
    EXPECT_EQ(s.GetImageFill(), nullptr);
    EXPECT_EQ(s.Image(), nullptr);

    auto below = PatternFill(true);
    below->SetOpacity(0); // invisible, still the image fill
    auto image = std::make_shared<StyleTest::ManualImage>(4, 4);
    below->Pattern().SetImage(image);
    s.AddFill(below);
    s.AddFill(Fill(0xFFFFFFFFu));
    s.AddFill(PatternFill(false));
    EXPECT_EQ(s.GetImageFill(), below);
    EXPECT_EQ(s.Image(), image);
}

TEST(VazStyle, TextFormCountsThePartsPresent) {
    VazStyle s;
    s.AddFill(Fill(0xFF000000u));
    s.AddFill(Fill(0xFF000000u));
    s.AddBorder(Border(1));
    EXPECT_EQ(s.ToString(), "2fills,1borders,");
    s.Blur(); // exists but disabled
    s.AddInnerShadow(Shadow(0));
    EXPECT_EQ(s.ToString(), "2fills,1borders,1inner-shadows,");
}

TEST(VazStyle, OwnerIsToldOfVariableChangesAndImageLoadsOnly) {
    StyleTest::ScopedPipe pipe;
    StyleTest::CountingParent owner;
    auto style = std::make_shared<VazStyle>(&owner);
    auto variable = Var(0xFF00FF00u);

    auto fill = Fill(0xFF000000u);
    fill->SetColorVariable(variable);
    style->AddFill(fill);
    auto border = Border(1);
    border->SetColorVariable(variable);
    style->AddBorder(border);
    auto shadow = Shadow(0xFF000000u);
    shadow->SetColorVariable(variable);
    style->AddShadow(shadow);
    auto inner = Shadow(0xFF000000u);
    inner->SetColorVariable(variable);
    style->AddInnerShadow(inner);
    auto tint = Fill(0);
    tint->SetColorVariable(variable);
    style->SetTint(tint);

    // Explicit edits tell nobody.
    style->SetOpacity(0.3f);
    style->Fills()[0]->SetOpacity(0.5f);
    EXPECT_EQ(owner.Updates, 0);

    variable->SetValue(SKColor(0xFF0000FFu));
    EXPECT_EQ(owner.Updates, 5); // fill, border, shadow, inner shadow, tint
    EXPECT_EQ(tint->Color(), SKColor(0xFF0000FFu));

    // A copied style follows the same variable on its own behalf.
    StyleTest::CountingParent copyOwner;
    auto copy = std::make_shared<VazStyle>(&copyOwner);
    copy->ApplyPropertiesFrom(*style);
    variable->SetValue(SKColor(0xFFFF0000u));
    EXPECT_EQ(copyOwner.Updates, 5);
    EXPECT_EQ(copy->Fills()[0]->Color(), SKColor(0xFFFF0000u));

    // An image fill added to the style reports its image's load through the render pipe.
    auto image = std::make_shared<StyleTest::ManualImage>(2, 2);
    auto pattern = PatternFill(true);
    pattern->Pattern().SetImage(image); // before adoption: no owner to tell yet
    style->AddFill(pattern);
    auto later = std::make_shared<StyleTest::ManualImage>(2, 2);
    pattern->Pattern().SetImage(later);
    image->FinishLoading();
    later->FinishLoading();
    int before = owner.Updates;
    EXPECT_EQ(pipe.Pipe->Drain(), 1);
    EXPECT_EQ(owner.Updates, before + 1);
}

TEST(VazStyle, DestroyedStyleLeavesNothingDangling) {
    StyleTest::CountingParent owner;
    auto variable = Var(0xFF00FF00u);
    auto removed = Fill(0xFF000000u);
    auto keptBorder = Border(1);
    VazStyle::FillArray snapshot;
    {
        auto style = std::make_shared<VazStyle>(&owner);
        for (int i = 0; i < 3; ++i) {
            auto fill = Fill(0xFF000000u);
            fill->SetColorVariable(variable);
            style->AddFill(fill);
        }
        removed->SetColorVariable(variable);
        style->AddFill(removed);
        style->RemoveFillAt(3);
        keptBorder->SetColorVariable(variable);
        style->AddBorder(keptBorder);
        auto shadow = Shadow(0xFF000000u);
        shadow->SetColorVariable(variable);
        style->AddShadow(shadow);
        snapshot = style->Fills(); // a reader keeps the items alive past the style
        EXPECT_EQ(variable->ValueChanged().HandlerCount(), 6u);
    }
    // Items only the style held are gone with their subscriptions; survivors forget the dead style.
    EXPECT_EQ(variable->ValueChanged().HandlerCount(), 5u);
    EXPECT_EQ(removed->Parent(), nullptr);
    EXPECT_EQ(keptBorder->Parent(), nullptr);
    for (const auto& fill : snapshot) EXPECT_EQ(fill->Parent(), nullptr);
    variable->SetValue(SKColor(0xFF0000FFu));
    EXPECT_EQ(owner.Updates, 0);
    EXPECT_EQ(snapshot[0]->Color(), SKColor(0xFF0000FFu));

    snapshot = {};
    removed.reset();
    keptBorder.reset();
    EXPECT_EQ(variable->ValueChanged().HandlerCount(), 0u);
}

TEST(VazStyle, ItemMovedToAnotherStyleIsNotDetachedByTheFirst) {
    auto fill = Fill(0xFF000000u);
    VazStyle second;
    {
        VazStyle first(fill);
        first.RemoveFillAt(0);
        second.AddFill(fill);
    }
    EXPECT_EQ(fill->Parent(), &second);
}

TEST(VazStyleExtensions, TestsSkipNoneItems) {
    auto disabled = Fill(0xFF000000u);
    disabled->SetIsEnabled(false);
    auto transparent = Fill(0x00000000u);
    std::vector<std::shared_ptr<VazFill>> fills{nullptr, disabled};
    EXPECT_FALSE(VazStyleExtensions::HasEnabled(fills));
    EXPECT_FALSE(VazStyleExtensions::HasVisible(fills));
    fills.push_back(transparent);
    EXPECT_TRUE(VazStyleExtensions::HasEnabled(fills));
    EXPECT_FALSE(VazStyleExtensions::HasVisible(fills));

    std::vector<std::shared_ptr<VazBorder>> borders{nullptr, Border(0)};
    EXPECT_FALSE(VazStyleExtensions::HasVisible(borders));
    borders.push_back(Border(1));
    EXPECT_TRUE(VazStyleExtensions::HasVisible(borders));

    std::vector<std::shared_ptr<VazShadowEffect>> shadows{nullptr, Shadow(0x00000000u)};
    EXPECT_FALSE(VazStyleExtensions::HasVisible(shadows));
    shadows.push_back(Shadow(0x01000000u));
    EXPECT_TRUE(VazStyleExtensions::HasVisible(shadows));
}

TEST(StyleExtensions, StyleTooWhiteOrTooBlack) {
    VazStyle empty;
    auto hidden = Fill(0xFFFFFFFFu);
    hidden->SetIsEnabled(false);
    empty.AddFill(hidden);
    EXPECT_FALSE(StyleExtensions::IsTooWhite(empty));
    EXPECT_FALSE(StyleExtensions::IsTooBlack(empty));

    VazStyle white(Fill(0xFFFFFFFFu));
    EXPECT_TRUE(StyleExtensions::IsTooWhite(white));
    EXPECT_FALSE(StyleExtensions::IsTooBlack(white));
    VazStyle withBlackBorder(white);
    withBlackBorder.AddBorder(Border(1, BorderPosition::Center, 0xFF000000u));
    EXPECT_FALSE(StyleExtensions::IsTooWhite(withBlackBorder));

    // A gradient border is never judged white, whatever its colours.
    VazStyle withGradientBorder(white);
    auto gradient = Border(1, BorderPosition::Center, 0xFFFFFFFFu);
    gradient->SetFillType(FillType::Gradient);
    withGradientBorder.AddBorder(gradient);
    EXPECT_FALSE(StyleExtensions::IsTooWhite(withGradientBorder));

    // A gradient fill is judged by its stored solid colour.
    auto gradientFill = Fill(0xFF000000u);
    gradientFill->SetFillType(FillType::Gradient);
    EXPECT_TRUE(StyleExtensions::IsTooBlack(VazStyle(gradientFill)));

    // Shadows count; invisible ones do not.
    VazStyle shadowed(Fill(0xFFFFFFFFu));
    shadowed.AddInnerShadow(Shadow(0xFF000000u));
    EXPECT_FALSE(StyleExtensions::IsTooWhite(shadowed));
    shadowed.InnerShadows()[0]->SetIsEnabled(false);
    EXPECT_TRUE(StyleExtensions::IsTooWhite(shadowed));
    VazStyle onlyShadow;
    onlyShadow.AddShadow(Shadow(0xFF000000u));
    EXPECT_TRUE(StyleExtensions::IsTooBlack(onlyShadow));

    // A tint decides alone.
    VazStyle tinted(Fill(0xFF000000u));
    tinted.SetTint(Fill(0xFFFFFFFFu));
    EXPECT_TRUE(StyleExtensions::IsTooWhite(tinted));
    EXPECT_FALSE(StyleExtensions::IsTooBlack(tinted));
}
