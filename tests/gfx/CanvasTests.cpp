#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gfx/SKCanvas.h"
#include "gfx/SKColorFilter.h"
#include "gfx/SKImage.h"
#include "gfx/SKImageFilter.h"
#include "gfx/SKMaskFilter.h"
#include "gfx/SKShader.h"
#include "gfx/SKSurface.h"

using namespace gfx;

namespace {

SKSurface::Ptr MakeSurface(int w = 16, int h = 16, SKColor background = SKColor(0xFFFFFFFF)) {
    auto surface = SKSurface::Create(SKImageInfo(w, h));
    surface->Canvas()->Clear(background);
    return surface;
}

SKColor Pixel(SKSurface& surface, int x, int y) { return surface.PeekPixels().GetPixelColor(x, y); }

// Channels within tolerance of each other.
::testing::AssertionResult Near(SKColor actual, SKColor expected, int tolerance = 1) {
    auto d = [](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)); };
    if (d(actual.Alpha(), expected.Alpha()) <= tolerance && d(actual.Red(), expected.Red()) <= tolerance &&
        d(actual.Green(), expected.Green()) <= tolerance && d(actual.Blue(), expected.Blue()) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual.ToString() << " is not " << expected.ToString();
}

} // namespace

TEST(SurfaceTests, CreateRefusesUnusableInfos) {
    EXPECT_TRUE(SKSurface::Create(SKImageInfo(4, 4)));
    EXPECT_TRUE(SKSurface::Create(SKImageInfo(4, 4, SKColorType::Rgba8888)));
    const SKImageInfo bad[] = {
        SKImageInfo(0, 4),
        SKImageInfo(4, -1),
        SKImageInfo(4, 4, SKColorType::Alpha8),
        SKImageInfo(4, 4, SKColorType::Unknown),
        SKImageInfo(SKImageInfo::MaxDecodedSide + 1, 1),
    };
    for (const SKImageInfo& info : bad) EXPECT_FALSE(SKSurface::Create(info)) << info.width << "x" << info.height;
}

TEST(SurfaceTests, ReadPixelsGivesStraightColourAndSnapshotsDoNotChange) {
    auto surface = SKSurface::Create(SKImageInfo(4, 2));
    surface->Canvas()->Clear(SKColor(0x80FF0000));
    auto snapshot = surface->Snapshot();
    surface->Canvas()->Clear(SKColor(0xFF00FF00));

    uint8_t rgba[4 * 4 * 2];
    ASSERT_TRUE(surface->ReadPixels(SKImageInfo(4, 2, SKColorType::Rgba8888, SKAlphaType::Unpremul), rgba));
    EXPECT_EQ((std::vector<uint8_t>{rgba, rgba + 4}), (std::vector<uint8_t>{0, 255, 0, 255}));
    ASSERT_TRUE(snapshot->ReadPixels(SKImageInfo(1, 1, SKColorType::Rgba8888, SKAlphaType::Unpremul), rgba, 4, 3, 1));
    EXPECT_EQ((std::vector<uint8_t>{rgba, rgba + 4}), (std::vector<uint8_t>{255, 0, 0, 128}));
    EXPECT_FALSE(surface->ReadPixels(SKImageInfo(4, 2, SKColorType::Rgba8888, SKAlphaType::Unpremul), rgba, 0, 1, 0));
}

TEST(CanvasStateTests, SaveRestoreKeepsMatrixAndCount) {
    auto surface = MakeSurface();
    SKCanvas& c = *surface->Canvas();
    EXPECT_EQ(c.SaveCount(), 1);
    c.Restore(); // nothing saved: no effect
    EXPECT_EQ(c.SaveCount(), 1);
    EXPECT_EQ(c.Save(), 1);
    c.Translate(5, 6);
    c.Scale(2, 2);
    EXPECT_EQ(c.TotalMatrix(), SKMatrix(2, 0, 5, 0, 2, 6));
    EXPECT_EQ(c.SaveLayer(), 2);
    c.RotateDegrees(90);
    EXPECT_EQ(c.SaveCount(), 3);
    c.RestoreToCount(1);
    EXPECT_EQ(c.SaveCount(), 1);
    EXPECT_TRUE(c.TotalMatrix().IsIdentity());
    c.RestoreToCount(-3);
    EXPECT_EQ(c.SaveCount(), 1);
}

TEST(CanvasStateTests, ClipsNarrowTheDrawingAndComeBackOnRestore) {
    auto surface = MakeSurface(20, 20);
    SKCanvas& c = *surface->Canvas();
    c.Save();
    c.ClipRect(SKRect(2, 2, 10, 10));
    EXPECT_EQ(c.DeviceClipBounds(), SKRectI(2, 2, 10, 10));
    c.DrawColor(SKColor(0xFF0000FF));
    c.Restore();
    EXPECT_EQ(c.DeviceClipBounds(), SKRectI(0, 0, 20, 20));
    EXPECT_EQ(Pixel(*surface, 5, 5), SKColor(0xFF0000FF));
    EXPECT_EQ(Pixel(*surface, 12, 5), SKColor(0xFFFFFFFF));
    c.ClipRect(SKRect(30, 30, 40, 40));
    EXPECT_TRUE(c.IsClipEmpty());
}

TEST(CanvasStateTests, ClipOutOfOverlappingContoursKeepsBothOut) {
    // Two overlapping squares in one winding path: where they overlap the path still counts as inside,
    // so clipping it out must leave the overlap untouched as well.
    SKPath twoSquares;
    twoSquares.AddRect(SKRect(2, 2, 10, 10));
    twoSquares.AddRect(SKRect(6, 6, 14, 14));
    auto surface = MakeSurface();
    SKCanvas& c = *surface->Canvas();
    c.ClipPath(twoSquares, SKClipOperation::Difference);
    c.DrawColor(SKColor(0xFFFF0000));
    EXPECT_EQ(Pixel(*surface, 4, 4), SKColor(0xFFFFFFFF));
    EXPECT_EQ(Pixel(*surface, 8, 8), SKColor(0xFFFFFFFF));
    EXPECT_EQ(Pixel(*surface, 12, 12), SKColor(0xFFFFFFFF));
    EXPECT_EQ(Pixel(*surface, 1, 14), SKColor(0xFFFF0000));
}

TEST(CanvasDrawTests, InverseFillCoversTheOutside) {
    SKPath path;
    path.AddRect(SKRect(4, 4, 12, 12));
    path.SetFillType(SKPathFillType::InverseWinding);
    auto surface = MakeSurface();
    surface->Canvas()->DrawPath(path, SKPaint(SKColor(0xFF000000)));
    EXPECT_EQ(Pixel(*surface, 8, 8), SKColor(0xFFFFFFFF));
    EXPECT_EQ(Pixel(*surface, 1, 1), SKColor(0xFF000000));
}

TEST(CanvasDrawTests, ZeroWidthStrokeIsOnePixelHairline) {
    auto surface = MakeSurface();
    SKPaint paint(SKColor(0xFF000000));
    paint.SetStyle(SKPaintStyle::Stroke);
    surface->Canvas()->Scale(4, 4); // hairlines ignore the scale
    surface->Canvas()->DrawLine(0.5f, 1.125f, 3.5f, 1.125f, paint);
    EXPECT_EQ(Pixel(*surface, 8, 4), SKColor(0xFF000000));
    EXPECT_EQ(Pixel(*surface, 8, 3), SKColor(0xFFFFFFFF));
    EXPECT_EQ(Pixel(*surface, 8, 5), SKColor(0xFFFFFFFF));
}

TEST(CanvasDrawTests, NonFiniteOrEmptyGeometryDrawsNothing) {
    auto surface = MakeSurface();
    SKCanvas& c = *surface->Canvas();
    SKPaint paint(SKColor(0xFF000000));
    SKPath nan;
    nan.MoveTo(0, 0);
    nan.LineTo(NAN, 4);
    nan.LineTo(4, 4);
    c.DrawPath(nan, paint);
    c.DrawCircle(8, 8, -2, paint);
    c.DrawRect(SKRect(5, 5, 5, 9), paint);
    c.DrawImage(nullptr, 0, 0);
    c.Save();
    c.Scale(NAN, 1);
    c.DrawRect(SKRect(0, 0, 4, 4), paint);
    c.Restore();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(Pixel(*surface, x, y), SKColor(0xFFFFFFFF)) << x << "," << y;
    // The canvas still draws afterwards.
    c.DrawRect(SKRect(0, 0, 4, 4), paint);
    EXPECT_EQ(Pixel(*surface, 2, 2), SKColor(0xFF000000));
}

// Porter-Duff modes that change pixels where the source is transparent must still touch only what
// the shape covers.
TEST(BlendModeTests, ModesOnlyAffectPixelsUnderTheShape) {
    const SKBlendMode modes[] = {SKBlendMode::Clear,    SKBlendMode::Src,    SKBlendMode::SrcIn,
                                 SKBlendMode::DstIn,    SKBlendMode::SrcOut, SKBlendMode::DstATop,
                                 SKBlendMode::Modulate, SKBlendMode::Xor,    SKBlendMode::Hue};
    for (SKBlendMode mode : modes) {
        auto surface = MakeSurface(16, 16, SKColor(0xFF336699));
        SKPaint paint(SKColor(0x80FF0000));
        paint.SetBlendMode(mode);
        paint.SetIsAntialias(true);
        surface->Canvas()->DrawCircle(8, 8, 4, paint);
        EXPECT_EQ(Pixel(*surface, 1, 1), SKColor(0xFF336699)) << SKBlendModeName(mode);
        EXPECT_EQ(Pixel(*surface, 14, 8), SKColor(0xFF336699)) << SKBlendModeName(mode);
    }
}

TEST(BlendModeTests, ResultsUnderTheShape) {
    struct Case {
        SKBlendMode mode;
        SKColor src, dst, expected;
    };
    const Case cases[] = {
        {SKBlendMode::SrcOver, SKColor(0x80FF0000), SKColor(0xFF0000FF), SKColor(0xFF80007F)},
        {SKBlendMode::Src, SKColor(0x80FF0000), SKColor(0xFF0000FF), SKColor(0x80FF0000)},
        {SKBlendMode::DstIn, SKColor(0x80000000), SKColor(0xFF0000FF), SKColor(0x800000FF)},
        {SKBlendMode::Modulate, SKColor(0xFF808080), SKColor(0xFF40FF20), SKColor(0xFF208010)},
        {SKBlendMode::Multiply, SKColor(0xFF808080), SKColor(0xFF40FF20), SKColor(0xFF208010)},
        {SKBlendMode::Screen, SKColor(0xFF808080), SKColor(0xFF000000), SKColor(0xFF808080)},
        {SKBlendMode::Plus, SKColor(0xFFC00000), SKColor(0xFF800000), SKColor(0xFFFF0000)},
        {SKBlendMode::Difference, SKColor(0xFFFFFFFF), SKColor(0xFF2040C0), SKColor(0xFFDFBF3F)},
        {SKBlendMode::Darken, SKColor(0xFF808080), SKColor(0xFF40FF20), SKColor(0xFF408020)},
        {SKBlendMode::Luminosity, SKColor(0xFFFFFFFF), SKColor(0xFFFF0000), SKColor(0xFFFFFFFF)},
    };
    for (const Case& k : cases) {
        auto surface = MakeSurface(4, 4, k.dst);
        SKPaint paint(k.src);
        paint.SetBlendMode(k.mode);
        surface->Canvas()->DrawRect(SKRect(0, 0, 4, 4), paint);
        EXPECT_TRUE(Near(Pixel(*surface, 2, 2), k.expected)) << SKBlendModeName(k.mode);
    }
}

TEST(LayerTests, OpacityAndColourFilterApplyToTheWholeLayer) {
    auto surface = MakeSurface(8, 8);
    SKCanvas& c = *surface->Canvas();
    SKPaint layer(SKColor(0x80000000));
    c.SaveLayer(layer);
    c.DrawRect(SKRect(0, 0, 6, 8), SKPaint(SKColor(0xFF0000FF)));
    c.DrawRect(SKRect(2, 0, 8, 8), SKPaint(SKColor(0xFFFF0000))); // overlap: one layer, one alpha
    c.Restore();
    EXPECT_TRUE(Near(Pixel(*surface, 1, 1), SKColor(0xFF7F7FFF)));
    EXPECT_TRUE(Near(Pixel(*surface, 4, 1), SKColor(0xFFFF7F7F)));

    SKPaint grey;
    const float toRed[20] = {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0};
    grey.SetColorFilter(SKColorFilter::CreateColorMatrix(toRed));
    c.SaveLayer(grey);
    c.DrawColor(SKColor(0xFF0000FF));
    c.Restore();
    EXPECT_EQ(Pixel(*surface, 3, 3), SKColor(0xFFFF0000));
}

TEST(FactoryTests, InvalidArgumentsGiveNull) {
    const SKColor two[] = {SKColor(0xFFFF0000), SKColor(0xFF0000FF)};
    const float onePosition[] = {0.5f};
    EXPECT_FALSE(SKShader::CreateLinearGradient({0, 0}, {1, 0}, {}, {}, SKShaderTileMode::Clamp));
    EXPECT_FALSE(SKShader::CreateLinearGradient({0, 0}, {1, 0}, two, onePosition, SKShaderTileMode::Clamp));
    EXPECT_FALSE(SKShader::CreateLinearGradient({0, NAN}, {1, 0}, two, {}, SKShaderTileMode::Clamp));
    EXPECT_FALSE(SKShader::CreateRadialGradient({0, 0}, -1, two, {}, SKShaderTileMode::Clamp));
    EXPECT_FALSE(SKShader::CreateSweepGradient({0, 0}, two, {}, SKShaderTileMode::Clamp, 90, 90));
    EXPECT_FALSE(SKShader::CreateImage(nullptr, SKShaderTileMode::Clamp, SKShaderTileMode::Clamp));
    EXPECT_FALSE(SKColorFilter::CreateColorMatrix(std::vector<float>(19, 0.0f)));
    EXPECT_FALSE(SKImageFilter::CreateBlur(-1, 2));
    EXPECT_FALSE(SKImageFilter::CreateColorFilter(nullptr));
    EXPECT_FALSE(SKMaskFilter::CreateBlur(SKBlurStyle::Normal, 0));
    auto blur = SKImageFilter::CreateBlur(1, 1);
    EXPECT_EQ(SKImageFilter::CreateCompose(nullptr, blur), blur);
    // A single colour is a plain colour shader.
    auto single =
        SKShader::CreateLinearGradient({0, 0}, {1, 0}, std::span<const SKColor>(two, 1), {}, SKShaderTileMode::Clamp);
    ASSERT_TRUE(single);
    auto surface = MakeSurface(4, 4);
    SKPaint paint;
    paint.SetShader(single);
    surface->Canvas()->DrawPaint(paint);
    EXPECT_EQ(Pixel(*surface, 3, 3), SKColor(0xFFFF0000));
}

TEST(ColorFilterTests, FilterColor) {
    const float halfRed[20] = {0, 0, 0, 0, 0.5f, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
    EXPECT_TRUE(Near(SKColorFilter::CreateColorMatrix(halfRed)->FilterColor(SKColor(0xFF00FF00)), SKColor(0xFF80FF00)));
    EXPECT_EQ(SKColorFilter::CreateLumaColor()->FilterColor(SKColor(0xFFFFFFFF)), SKColor(0xFF000000));
    EXPECT_EQ(SKColorFilter::CreateLumaColor()->FilterColor(SKColor(0xFF000000)), SKColor(0));
    EXPECT_TRUE(
        Near(SKColorFilter::CreateBlendMode(SKColor(0xFF0000FF), SKBlendMode::SrcIn)->FilterColor(SKColor(0x80FF0000)),
             SKColor(0x800000FF)));
}

TEST(ImageFilterTests, BlurSpreadsAndShadowFollowsTheMatrix) {
    auto surface = MakeSurface(40, 40);
    SKCanvas& c = *surface->Canvas();
    SKPaint paint(SKColor(0xFF000000));
    paint.SetImageFilter(SKImageFilter::CreateDropShadowOnly(5, 0, 0, 0, SKColor(0xFFFF0000)));
    c.Scale(2, 2);
    c.DrawRect(SKRect(2, 2, 6, 6), paint); // device 4..12, shadow moved by 10 device pixels
    EXPECT_EQ(Pixel(*surface, 8, 8), SKColor(0xFFFFFFFF));
    EXPECT_EQ(Pixel(*surface, 18, 8), SKColor(0xFFFF0000));

    auto blurred = MakeSurface(40, 40);
    SKPaint blur(SKColor(0xFF000000));
    blur.SetImageFilter(SKImageFilter::CreateBlur(3, 3));
    blurred->Canvas()->DrawRect(SKRect(10, 10, 30, 30), blur);
    SKColor edge = Pixel(*blurred, 10, 20), inside = Pixel(*blurred, 20, 20), outside = Pixel(*blurred, 6, 20);
    // The pixel centre lies half a pixel inside: Φ(0.5 / 3) ≈ 57 % black.
    EXPECT_TRUE(Near(edge, SKColor(0xFF6F6F6F), 6)) << edge.ToString();
    EXPECT_EQ(inside, SKColor(0xFF000000));
    EXPECT_GT(outside.Red(), 200);
    EXPECT_LT(outside.Red(), 255);
}

TEST(ImageFilterTests, CropRectLimitsTheResult) {
    auto surface = MakeSurface(40, 40);
    SKPaint paint(SKColor(0xFF000000));
    SKRect crop(0, 0, 20, 40);
    paint.SetImageFilter(SKImageFilter::CreateBlur(2, 2, SKShaderTileMode::Decal, nullptr, &crop));
    surface->Canvas()->DrawRect(SKRect(10, 10, 30, 30), paint);
    EXPECT_TRUE(Near(Pixel(*surface, 15, 20), SKColor(0xFF000000), 8));
    EXPECT_EQ(Pixel(*surface, 25, 20), SKColor(0xFFFFFFFF)); // drawn, but outside the crop
    EXPECT_LT(Pixel(*surface, 9, 20).Red(), 255);            // the blur spreads inside it
}

TEST(ImageFilterTests, ExtremeSigmasAndOffsetsStayBounded) {
    auto surface = MakeSurface(32, 32);
    SKPaint paint(SKColor(0xFF000000));
    paint.SetImageFilter(SKImageFilter::CreateDropShadow(1e9f, -1e9f, 1e6f, 1e6f, SKColor(0xFFFF0000)));
    surface->Canvas()->DrawRect(SKRect(8, 8, 24, 24), paint);
    EXPECT_EQ(Pixel(*surface, 16, 16), SKColor(0xFF000000));
    SKPaint blurred(SKColor(0xFF000000));
    blurred.SetMaskFilter(SKMaskFilter::CreateBlur(SKBlurStyle::Normal, 1e7f));
    surface->Canvas()->DrawRect(SKRect(8, 8, 24, 24), blurred); // spread so thin it all but vanishes
    EXPECT_GT(Pixel(*surface, 2, 2).Red(), 250);
}

TEST(MaskFilterTests, BlurredRectangleEdgeIsTheGaussianOfItsSigma) {
    for (float sigma : {5.0f, 10.0f, 20.0f}) {
        SCOPED_TRACE(sigma);
        auto surface = MakeSurface(300, 300, SKColor(0));
        SKPaint paint(SKColor(0xFF000000));
        for (auto style : {SKBlurStyle::Normal, SKBlurStyle::Solid}) {
            paint.SetMaskFilter(SKMaskFilter::CreateBlur(style, sigma));
            surface->Canvas()->Clear();
            surface->Canvas()->DrawRect(SKRect(50, 50, 250, 250), paint);
            for (int x = 50 - int(3 * sigma); x < 50; x += 2) {
                double expected = 255 * 0.5 * std::erfc(-(x + 0.5 - 50) / (sigma * std::sqrt(2.0)));
                EXPECT_NEAR(Pixel(*surface, x, 150).Alpha(), expected, 1.5) << x;
            }
        }
    }
}

TEST(ImageDrawTests, FractionalSourceRectanglesMapTexelsExactly) {
    // Four columns of distinct colours; src starts half-way into the first.
    const uint32_t texels[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    auto image = SKImage::FromPixels(SKImageInfo(4, 1), texels);
    auto surface = MakeSurface(40, 10);
    surface->Canvas()->DrawImage(image, SKRect(0.5f, 0, 2.5f, 1), SKRect(0, 0, 40, 10));
    // Twenty device pixels per texel, the first column showing for its remaining half only.
    EXPECT_EQ(Pixel(*surface, 9, 5), SKColor(0xFFFF0000));
    EXPECT_EQ(Pixel(*surface, 10, 5), SKColor(0xFF00FF00));
    EXPECT_EQ(Pixel(*surface, 29, 5), SKColor(0xFF00FF00));
    EXPECT_EQ(Pixel(*surface, 30, 5), SKColor(0xFF0000FF));
    EXPECT_EQ(Pixel(*surface, 39, 5), SKColor(0xFF0000FF));
}

TEST(ImageDrawTests, StrictSamplingStaysInsideTheSourceRectangleAndFastMayNot) {
    const uint32_t texels[3] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
    auto image = SKImage::FromPixels(SKImageInfo(3, 1), texels);
    SKPaint linear;
    linear.SetFilterQuality(SKFilterQuality::Low);
    auto strict = MakeSurface(30, 10), fast = MakeSurface(30, 10);
    // The middle texel only, magnified.
    strict->Canvas()->DrawImage(image, SKRect(1, 0, 2, 1), SKRect(0, 0, 30, 10), &linear, SKSrcRectConstraint::Strict);
    fast->Canvas()->DrawImage(image, SKRect(1, 0, 2, 1), SKRect(0, 0, 30, 10), &linear);
    for (int x : {0, 15, 29}) EXPECT_EQ(Pixel(*strict, x, 5), SKColor(0xFF00FF00)) << x;
    EXPECT_GT(Pixel(*fast, 0, 5).Red(), 100);
    EXPECT_TRUE(Near(Pixel(*fast, 15, 5), SKColor(0xFF00FF00), 4));
    EXPECT_GT(Pixel(*fast, 29, 5).Blue(), 100);
}

TEST(ImageDrawTests, StraightColoursAreFilteredBeforeTheyArePremultiplied) {
    // Opaque red beside a fully transparent blue: between them the blue stored with no alpha shows, as
    // when the library filters an unpremultiplied image.
    const uint8_t rgba[8] = {255, 0, 0, 255, 0, 0, 255, 0};
    auto straight = SKImage::FromPixels(SKImageInfo(2, 1, SKColorType::Rgba8888, SKAlphaType::Unpremul), rgba);
    SKPaint linear;
    linear.SetFilterQuality(SKFilterQuality::Low);
    auto surface = MakeSurface(20, 10, SKColor(0));
    surface->Canvas()->DrawImage(straight, SKRect(0, 0, 20, 10), &linear);
    SKPaint shaded;
    shaded.SetFilterQuality(SKFilterQuality::Low);
    shaded.SetShader(SKShader::CreateImage(straight, SKShaderTileMode::Clamp, SKShaderTileMode::Clamp,
                                           SKMatrix::CreateScale(10, 10)));
    auto shader = MakeSurface(20, 10, SKColor(0));
    shader->Canvas()->DrawRect(SKRect(0, 0, 20, 10), shaded);
    for (auto* s : {surface.get(), shader.get()}) {
        // 0.55 of the way to the blue: straight (115, 0, 140) at alpha 115.
        SKColor mid = Pixel(*s, 10, 5);
        EXPECT_TRUE(Near(mid, SKColor(0x7373008C), 3)) << mid.ToString();
        EXPECT_EQ(Pixel(*s, 0, 5), SKColor(0xFFFF0000));
    }
    // Premultiplied images mix premultiplied colours: no blue appears.
    const uint32_t premul[2] = {0xFFFF0000, 0x00000000};
    auto surface2 = MakeSurface(20, 10, SKColor(0));
    surface2->Canvas()->DrawImage(SKImage::FromPixels(SKImageInfo(2, 1), premul), SKRect(0, 0, 20, 10), &linear);
    EXPECT_EQ(Pixel(*surface2, 10, 5).Blue(), 0);
}
