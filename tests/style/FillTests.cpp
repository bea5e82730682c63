#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "StyleTestDoubles.h"
#include "style/SkiaBlendingModeExtensions.h"
#include "style/VazBorder.h"
#include "style/VazFill.h"
#include "style/VazPatternExtensions.h"
#include "style/VazStyle.h"

using namespace Ostrel;
using gfx::SKColor;
using Maths::Matrix;

using StyleTest::Var;

namespace {
std::shared_ptr<VazGradientStop> Stop(float position, uint32_t color) {
    return std::make_shared<VazGradientStop>(position, SKColor(color));
}
} // namespace

TEST(VazFill, DefaultsAndVisibility) {
    VazFill fill;
    EXPECT_TRUE(fill.IsVisible());
    EXPECT_EQ(fill.Color(), SKColor(0xFF808080u));
    EXPECT_EQ(fill.FillType(), FillType::Color);
    EXPECT_EQ(fill.Opacity(), 1.0f);
    EXPECT_TRUE(fill.IsEnabled());
    EXPECT_EQ(fill.BlendMode(), BlendingMode::Normal);
    EXPECT_FALSE(fill.HasGradient());
    EXPECT_FALSE(fill.HasPattern());

    VazFill transparent(SKColor(0x00FF0000u));
    EXPECT_FALSE(transparent.IsVisible());
    transparent.SetFillType(FillType::Gradient);
    EXPECT_TRUE(transparent.IsVisible());

    for (float opacity : {0.0f, -0.5f}) {
        VazFill f;
        f.SetOpacity(opacity);
        EXPECT_FALSE(f.IsVisible()) << opacity;
    }
    VazFill disabled;
    disabled.SetIsEnabled(false);
    EXPECT_FALSE(disabled.IsVisible());
}

TEST(VazFill, CopyEqualityAndHash) {
    VazFill source(SKColor(0xFF112233u));
    source.SetFillType(FillType::Gradient);
    source.SetOpacity(0.5f);
    source.SetBlendMode(BlendingMode::Multiply);
    source.Gradient().SetType(GradientType::Radial);
    source.Gradient().Stops() = {Stop(0, 0xFFFF0000u), Stop(1, 0x800000FFu)};
    source.Pattern().SetTileScale(2);

    VazFill copy(source);
    EXPECT_TRUE(copy.Equals(source));
    EXPECT_EQ(copy.GetHashCode(), source.GetHashCode());
    EXPECT_NE(copy.Gradient().Stops()[0], source.Gradient().Stops()[0]); // own stop objects
    EXPECT_EQ(source.ToString(), "Radial (#FF0000, #0000FF80)");

    copy.SetOpacity(0.25f);
    EXPECT_FALSE(copy.Equals(source));

    // A missing gradient compares (and hashes) as a default one, and is created by the comparison.
    VazFill plain, withGradient;
    withGradient.Gradient();
    EXPECT_EQ(plain.GetHashCode(), withGradient.GetHashCode());
    EXPECT_TRUE(plain.Equals(withGradient));
    EXPECT_TRUE(plain.HasGradient());

    // Zero opacities of either sign are equal and hash alike.
    VazFill positive, negative;
    positive.SetOpacity(0.0f);
    negative.SetOpacity(-0.0f);
    EXPECT_TRUE(positive.Equals(negative));
    EXPECT_EQ(positive.GetHashCode(), negative.GetHashCode());

    // Copying from a fill without gradient or pattern drops them.
    copy.ApplyPropertiesFrom(VazFill());
    EXPECT_FALSE(copy.HasGradient());
    EXPECT_FALSE(copy.HasPattern());

    EXPECT_EQ(VazFill(SKColor(0x80FF0000u)).ToString(), "#FF000080");
    VazFill pattern;
    pattern.SetFillType(FillType::Pattern);
    EXPECT_EQ(pattern.ToString(), "Pattern");
}

TEST(VazFill, FillEqualsBorderButNotTheOtherWayRound) {
    VazFill fill;
    VazBorder border;
    EXPECT_TRUE(fill.Equals(border));
    EXPECT_FALSE(border.Equals(fill));
}

TEST(VazFill, FollowsLinkedVariableUntilUnlinked) {
    auto style = std::make_shared<VazStyle>();
    StyleTest::CountingParent owner;
    style->SetParent(&owner);
    VazFill fill;
    fill.SetParent(style.get());

    auto a = Var(0xFF00FF00u);
    fill.SetColorVariable(a);
    EXPECT_EQ(fill.Color(), SKColor(0xFF00FF00u));

    a->SetValue(SKColor(0x00000000u)); // transparent: the solid fill turns invisible
    EXPECT_EQ(fill.Color(), SKColor(0x00000000u));
    EXPECT_FALSE(fill.IsVisible());
    EXPECT_EQ(owner.Updates, 1);

    // Linking the same variable again does not re-read it.
    fill.SetColor(SKColor(0xFF123456u));
    fill.SetColorVariable(a);
    EXPECT_EQ(fill.Color(), SKColor(0xFF123456u));

    // Relinking to another variable leaves the old one behind.
    auto b = Var(0xFFABCDEFu);
    fill.SetColorVariable(b);
    a->SetValue(SKColor(0xFF000001u));
    EXPECT_EQ(fill.Color(), SKColor(0xFFABCDEFu));
    EXPECT_EQ(a->ValueChanged().HandlerCount(), 0u);

    // Unlinking keeps the last colour and stops following.
    fill.SetColorVariable(nullptr);
    b->SetValue(SKColor(0xFF000002u));
    EXPECT_EQ(fill.Color(), SKColor(0xFFABCDEFu));
    EXPECT_EQ(owner.Updates, 1);
}

TEST(VazFill, DestroyedFillLeavesNoHandlerBehind) {
    auto v = Var(0xFF00FF00u);
    {
        VazFill fill;
        fill.SetColorVariable(v);
        auto copy = std::make_unique<VazFill>(fill); // the copy links itself
        EXPECT_EQ(v->ValueChanged().HandlerCount(), 2u);
    }
    EXPECT_EQ(v->ValueChanged().HandlerCount(), 0u);
    v->SetValue(SKColor(0xFF0000FFu)); // would call freed fills if anything dangled

    // A fill without a style only takes the colour.
    VazFill loose;
    loose.SetColorVariable(v);
    v->SetValue(SKColor(0xFF111111u));
    EXPECT_EQ(loose.Color(), SKColor(0xFF111111u));
}

TEST(VazGradient, StopsEqualityAndCopies) {
    EXPECT_TRUE(VazGradientStop(0.5f, SKColor(0xFFFF0000u)).Equals(VazGradientStop(0.50005f, SKColor(0xFFFF0000u))));
    EXPECT_FALSE(VazGradientStop(0.5f, SKColor(0xFFFF0000u)).Equals(VazGradientStop(0.5002f, SKColor(0xFFFF0000u))));
    EXPECT_EQ(VazGradientStop(0.5f, SKColor(0xFFFF0000u)).GetHashCode(),
              VazGradientStop(0.50005f, SKColor(0xFFFF0000u)).GetHashCode());

    VazGradient gradient;
    gradient.Stops() = {Stop(0, 0xFF000000u), Stop(1, 0xFFFFFFFFu)};
    auto first = gradient.Stops()[0];
    auto second = gradient.Stops()[1];
    gradient.ApplyStops({Stop(0, 1u), Stop(0.5f, 2u), Stop(1, 3u)});
    ASSERT_EQ(gradient.Stops().size(), 3u);
    EXPECT_EQ(gradient.Stops()[0], first);
    EXPECT_EQ(gradient.Stops()[1], second);
    EXPECT_EQ(gradient.Stops()[1]->Color(), SKColor(2u));

    gradient.ApplyStops({});
    EXPECT_TRUE(gradient.Stops().empty());

    VazGradient unordered;
    unordered.Stops() = {Stop(0.7f, 1u), Stop(std::nanf(""), 2u), Stop(0.2f, 3u)};
    unordered.OrderStops();
    EXPECT_EQ(unordered.Stops()[0]->Color(), SKColor(2u));
    EXPECT_EQ(unordered.Stops()[1]->Color(), SKColor(3u));
    auto held = unordered.Stops()[2];
    unordered.ReCreateStops();
    EXPECT_NE(unordered.Stops()[2], held);
    EXPECT_TRUE(unordered.Stops()[2]->Equals(*held));
}

TEST(VazGradient, AspectRatio) {
    VazGradient g; // From (0.5, 0), To (0.5, 1)
    g.SetAspectRatio(0, 100, 100);
    EXPECT_EQ(g.Side(), (Vector2{-0.5f, 0}));
    EXPECT_FLOAT_EQ(g.GetAspectRatio(100, 100), 1);

    g.SetAspectRatio(0.5f, 200, 100);
    EXPECT_EQ(g.Side(), (Vector2{0.25f, 0}));
    EXPECT_FLOAT_EQ(g.GetAspectRatio(200, 100), 0.5f);
    EXPECT_FLOAT_EQ(g.GetAspectRatio(), 0.25f);

    g.SetAspectRatio(0.5f, 0.1f, 100); // too narrow: ratio 1
    EXPECT_FLOAT_EQ(g.GetAspectRatio(0.1f, 500), 1);
    EXPECT_FLOAT_EQ(g.Side().X, -999.5f); // a unit ratio on the layer's own scale
    VazGradient flat;
    flat.SetTo(flat.From());
    flat.SetAspectRatio(2, 100, 100);
    EXPECT_EQ(flat.Side(), (Vector2{0, 0}));
    EXPECT_FLOAT_EQ(flat.GetAspectRatio(), 1);
}

TEST(VazPattern, ImageLoadNotifiesTheOwnerOnTheRenderPipe) {
    StyleTest::ScopedPipe pipe;
    auto style = std::make_shared<VazStyle>();
    StyleTest::CountingParent owner;
    style->SetParent(&owner);
    VazFill fill;
    fill.SetParent(style.get());

    auto image = std::make_shared<StyleTest::ManualImage>(10, 10);
    fill.Pattern().SetImage(image);
    fill.Pattern().SetImage(image); // the same image starts no second wait
    EXPECT_FALSE(fill.HasImage());
    image->FinishLoading();
    EXPECT_TRUE(fill.HasImage());
    EXPECT_EQ(owner.Updates, 0); // posted, not run inline
    EXPECT_EQ(pipe.Pipe->Drain(), 1);
    EXPECT_EQ(owner.Updates, 1);

    // A failed load tells nobody; a style gone before the load is not reached.
    auto failing = std::make_shared<StyleTest::ManualImage>(1, 1);
    fill.Pattern().SetImage(failing);
    failing->FailLoading();
    auto late = std::make_shared<StyleTest::ManualImage>(1, 1);
    fill.Pattern().SetImage(late);
    fill.SetParent(nullptr);
    style.reset();
    late->FinishLoading();
    pipe.Pipe->Drain();
    EXPECT_EQ(owner.Updates, 1);
}

TEST(VazPattern, AWaitForAnImageThatNeverLoadsIsFreedWithTheImage) {
    auto image = std::make_shared<StyleTest::ManualImage>(1, 1);
    std::weak_ptr<void> loadState = image->Loaded().StatePtr();
    {
        VazPattern pattern;
        pattern.SetImage(image);
    }
    image.reset();
    EXPECT_TRUE(loadState.expired());
}

TEST(VazPattern, CopyEqualityAndText) {
    auto image = std::make_shared<StyleTest::ManualImage>(1, 1);
    VazPattern a;
    a.SetImage(image);
    a.SetFillType(PatternFillType::Tile);
    a.SetTransform(Matrix(2, 0, 1, 0, 2, 1));
    VazPattern b;
    b.ApplyPropertiesFrom(a);
    EXPECT_TRUE(a.Equals(b));
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    EXPECT_EQ(a.ToString(), "Tile image.png");
    b.SetRotation(0.1f);
    EXPECT_FALSE(a.Equals(b));
    EXPECT_EQ(VazPattern().ToString(), "Fill ");
}

TEST(VazPatternExtensions, CorrectTransformDataByPatternType) {
    auto image = std::make_shared<StyleTest::ManualImage>(200, 100);
    VazFill fill;
    fill.Pattern().SetImage(image);

    struct Case {
        PatternFillType type;
        gfx::SKSize size;
        Matrix transform;
    };
    const Case cases[] = {
        {PatternFillType::Tile, {100, 100}, Matrix::Identity()},
        {PatternFillType::Stretch, {100, 100}, Matrix::Identity()},
        {PatternFillType::Crop, {100, 100}, Matrix::Identity()},
        {PatternFillType::Fill, {200, 100}, Matrix(1, 0, -50, 0, 1, 0)},
        {PatternFillType::Fit, {100, 50}, Matrix(1, 0, 0, 0, 1, 25)},
    };
    for (const Case& c : cases) {
        gfx::SKSize size{100, 100};
        Matrix transform = Matrix::Identity();
        VazPatternExtensions::CorrectTransformDataByPatternType(c.type, &fill, size, transform);
        EXPECT_EQ(size.width, c.size.width) << ToString(c.type);
        EXPECT_EQ(size.height, c.size.height) << ToString(c.type);
        EXPECT_EQ(transform, c.transform) << ToString(c.type) << " " << transform.ToString();
    }

    // A quarter turn is folded into the transform.
    fill.Pattern().SetRotation(static_cast<float>(M_PI / 2));
    gfx::SKSize size{100, 50};
    Matrix transform = Matrix::Identity();
    VazPatternExtensions::CorrectTransformDataByPatternType(PatternFillType::Fit, &fill, size, transform);
    EXPECT_EQ(fill.Pattern().Rotation(), 0);
    EXPECT_FLOAT_EQ(size.width, 50);
    EXPECT_FLOAT_EQ(size.height, 25);
    EXPECT_FLOAT_EQ(transform.SkewY(), 1);
}

TEST(VazPatternExtensions, ImageTransformsRoundTrip) {
    Matrix node(1, 0, 10, 0, 1, 20); // image node at (10, 20), 50×50
    Matrix layer(1, 0, 0, 0, 1, 0);  // layer at the origin, 100×100
    Matrix pattern = VazPatternExtensions::GetImageTransformInternal(node, layer, {50, 50}, {100, 100});
    // The layer's unit square in the image's unit square: scale 2, corner at (-0.2, -0.4).
    EXPECT_FLOAT_EQ(pattern.ScaleX(), 2);
    EXPECT_FLOAT_EQ(pattern.ScaleY(), 2);
    EXPECT_FLOAT_EQ(pattern.TransX(), -0.2f);
    EXPECT_FLOAT_EQ(pattern.TransY(), -0.4f);
    EXPECT_EQ(VazPatternExtensions::GetImageTransformInvert(node, layer, {50, 50}, {100, 100}), pattern.Invert());

    auto placed = VazPatternExtensions::ApplyImageTransform(pattern, layer, 100, 100);
    EXPECT_NEAR(placed.Transform.ScaleX(), 0.5f, 1e-6);
    EXPECT_NEAR(placed.Transform.TransX(), 10, 1e-4);
    EXPECT_NEAR(placed.Transform.TransY(), 20, 1e-4);

    auto data = VazPatternExtensions::GetTransformDataFromImageTransform(pattern, layer, 100, 100);
    EXPECT_NEAR(data.Width, 50, 1e-4);
    EXPECT_NEAR(data.Height, 50, 1e-4);
    EXPECT_NEAR(data.Transform.ScaleX(), 1, 1e-6);
    EXPECT_NEAR(data.Transform.TransX(), 10, 1e-4);
}

TEST(SkiaBlendingModeExtensions, ToSKBlendMode) {
    EXPECT_EQ(SkiaBlendingModeExtensions::ToSKBlendMode(BlendingMode::Normal), gfx::SKBlendMode::SrcOver);
    EXPECT_EQ(SkiaBlendingModeExtensions::ToSKBlendMode(BlendingMode::Multiply), gfx::SKBlendMode::Multiply);
    EXPECT_EQ(SkiaBlendingModeExtensions::ToSKBlendMode(BlendingMode::PlusDarker), gfx::SKBlendMode::ColorBurn);
    EXPECT_EQ(SkiaBlendingModeExtensions::ToSKBlendMode(BlendingMode::PlusLighter), gfx::SKBlendMode::Screen);
    EXPECT_EQ(SkiaBlendingModeExtensions::ToSKBlendMode(static_cast<BlendingMode>(99)), gfx::SKBlendMode::SrcOver);
}
