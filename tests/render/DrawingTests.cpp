// Image fills, picture-shaped shadows and line ends drawn on a raster target.
#include <gtest/gtest.h>

#include <vector>

#include "SceneTestSupport.h"
#include "geometry/Arrowhead.h"
#include "geometry/CurveMode.h"
#include "geometry/Vertex.h"
#include "gfx/SKCanvas.h"
#include "model/PathLayer.h"
#include "model/RenderConfig.h"
#include "render/drawing/CanvasExtensions.h"
#include "render/drawing/DrawingSession.h"
#include "render/drawing/ShadowRendering.h"
#include "render/imaging/CachedImage.h"
#include "render/renderer/RenderTarget.h"
#include "render/renderer/Renderer.h"
#include "style/VazPattern.h"

using namespace Ostrel;
using namespace Ostrel::Rendering;
using namespace Ostrel::Rendering::Testing;

namespace {

// A picture of width × height pixels, its left half `left` and its right half `right` (unpremultiplied ARGB).
std::shared_ptr<CachedImage> Picture(int width, int height, std::uint32_t left, std::uint32_t right) {
    std::vector<std::uint32_t> pixels(std::size_t(width * height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) pixels[std::size_t(y * width + x)] = x < width / 2 ? left : right;
    gfx::SKImageInfo info(width, height, gfx::SKColorType::Bgra8888, gfx::SKAlphaType::Unpremul);
    auto image = std::make_shared<CachedImage>(ImageSourceType::File, "images/p.png", "p");
    image->SetImage(gfx::SKImage::FromPixels(info, pixels.data(), std::size_t(width) * 4));
    image->SetSize({width, height});
    return image;
}

std::shared_ptr<VazFill> ImageFill(std::shared_ptr<CachedImage> image, PatternFillType type) {
    auto fill = std::make_shared<VazFill>();
    fill->SetFillType(FillType::Pattern);
    fill->Pattern().SetImage(std::move(image));
    fill->Pattern().SetFillType(type);
    return fill;
}

} // namespace

TEST(DrawingTest, ImageFillsArePlacedByTheirPatternType) {
    // A 20 × 10 picture, red left half and blue right half, in a 100 × 100 rectangle at (50, 20).
    struct Case {
        PatternFillType type;
        int x, y;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {PatternFillType::Fit, 60, 70, 0xFFFF0000u},   // 100 × 50, centred: left half red
        {PatternFillType::Fit, 140, 70, 0xFF0000FFu},  // right half blue
        {PatternFillType::Fit, 100, 30, 0xFFFFFFFFu},  // above the fitted picture: the page
        {PatternFillType::Fill, 60, 25, 0xFFFF0000u},  // 200 × 100 centred: columns 0-49 are red
        {PatternFillType::Fill, 102, 25, 0xFF0000FFu}, // past the picture's middle: blue
        {PatternFillType::Fill, 45, 70, 0xFFFFFFFFu},  // clipped to the rectangle
        {PatternFillType::Stretch, 55, 115, 0xFFFF0000u}, {PatternFillType::Stretch, 145, 25, 0xFF0000FFu},
        {PatternFillType::Tile, 55, 25, 0xFFFF0000u}, // tiles of 20 × 10 from the corner
        {PatternFillType::Tile, 65, 25, 0xFF0000FFu},     {PatternFillType::Tile, 75, 35, 0xFFFF0000u}, // the next tile
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.type) << " at " << c.x << "," << c.y);
        Scene scene;
        scene.Add(Shape(50, 20, 100, 100, ImageFill(Picture(20, 10, 0xFFFF0000u, 0xFF0000FFu), c.type)));
        scene.Draw();
        EXPECT_TRUE(Near(scene.At(c.x, c.y), c.expected, 8));
    }
}

TEST(DrawingTest, AnImageFillWithoutItsPictureDrawsNothingButATileShowsWhite) {
    for (const auto type : {PatternFillType::Fit, PatternFillType::Tile}) {
        Scene scene;
        auto missing = std::make_shared<CachedImage>(ImageSourceType::File, "images/m.png", "m");
        auto rect = scene.Add(Shape(10, 10, 50, 50, SolidFill(0xFF00FF00u)));
        scene.Add(Shape(10, 10, 50, 50, ImageFill(missing, type)));
        scene.Draw();
        EXPECT_TRUE(Near(scene.At(30, 30), type == PatternFillType::Tile ? 0xFFFFFFFFu : 0xFF00FF00u)) << int(type);
    }
}

TEST(DrawingTest, FillsAboveAPictureColourOnlyItsPixels) {
    // A picture opaque on its left half, transparent on its right, under a half-transparent green fill.
    struct Case {
        BlendingMode blend;
        std::uint32_t overPicture, overTransparent;
    };
    const Case cases[] = {
        {BlendingMode::Normal, 0xFF808000u, 0xFFFFFFFFu},   // source-atop: green over red, nothing beside it
        {BlendingMode::Multiply, 0xFF000000u, 0xFF00FF00u}, // multiply over the layer's transparent pixels: green
    };
    for (const Case& c : cases) {
        Scene scene;
        auto rect = scene.Add(
            Shape(0, 0, 100, 100, ImageFill(Picture(10, 10, 0xFFFF0000u, 0x00000000u), PatternFillType::Stretch)));
        auto green = SolidFill(c.blend == BlendingMode::Normal ? 0x8000FF00u : 0xFF00FF00u);
        green->SetBlendMode(c.blend);
        rect->Style().AddFill(green);
        scene.Draw();
        EXPECT_TRUE(Near(scene.At(20, 50), c.overPicture, 4)) << int(c.blend);
        EXPECT_TRUE(Near(scene.At(80, 50), c.overTransparent)) << int(c.blend);
    }
}

TEST(DrawingTest, PicturesEnlargedMoreThanTwiceKeepSharpPixels) {
    struct Case {
        float destination;
        bool highQuality;
        gfx::SKFilterQuality expected;
    };
    const Case cases[] = {
        {300, false, gfx::SKFilterQuality::None},
        {150, false, Vaz::RenderConfig::BitmapQuality()},
        {300, true, gfx::SKFilterQuality::High},
    };
    for (const Case& c : cases) {
        CacheRenderTarget target(0, 10, 10, 1.0f);
        target.SetIsHighQuality(c.highQuality);
        DrawingSession session(target);
        auto picture = Picture(100, 100, 0xFFFF0000u, 0xFFFF0000u);
        session.UpdateFilterQualityForImage(picture->Image().get(), c.destination, c.destination);
        EXPECT_EQ(target.Paint().Fill().FilterQuality(), c.expected) << c.destination << " " << c.highQuality;
    }
}

TEST(DrawingTest, ATiledPictureTurnsAboutItsCentreIntoTheTilingOrigin) {
    // 10 × 20 turned a quarter: its centre goes to the origin, is turned and lands on (10, 5), then × 2.
    const gfx::SKMatrix m = DrawingSession::TileMatrix(10, 20, float(M_PI / 2), 2);
    const gfx::SKPoint centre = m.MapPoint({5, 10});
    EXPECT_NEAR(centre.x, 20, 1e-4);
    EXPECT_NEAR(centre.y, 10, 1e-4);
    const gfx::SKPoint corner = m.MapPoint({0, 0}); // the top-left corner turns to the top right
    EXPECT_NEAR(corner.x, 40, 1e-4);
    EXPECT_NEAR(corner.y, 0, 1e-4);
    EXPECT_TRUE(DrawingSession::TileMatrix(10, 20, 0, 1).IsIdentity());
}

TEST(DrawingTest, AnImageRectangleCastsItsShadowFromThePicturesOpaquePixels) {
    // Left half opaque red, right half transparent; a black shadow 10 px down and to the right.
    Scene scene;
    auto rect = scene.Add(
        Shape(20, 20, 100, 100, ImageFill(Picture(10, 10, 0xFFFF0000u, 0x00000000u), PatternFillType::Stretch)));
    rect->Style().AddShadow(Shadow(0xFF000000u, 0, 10, 10));
    scene.Draw();
    EXPECT_TRUE(Near(scene.At(40, 60), 0xFFFF0000u));  // the picture itself
    EXPECT_TRUE(Near(scene.At(75, 60), 0xFF000000u));  // its shadow under the transparent half
    EXPECT_TRUE(Near(scene.At(100, 60), 0xFFFFFFFFu)); // no shadow from the transparent half
    EXPECT_TRUE(Near(scene.At(40, 125), 0xFF000000u)); // below the picture
    EXPECT_TRUE(ShadowRendering::PictureShapeOf(*rect).has_value());
    rect->Style().AddFill(SolidFill(0xFF00FF00u));
    EXPECT_FALSE(ShadowRendering::PictureShapeOf(*rect).has_value()); // a second fill: the outline casts it
}

TEST(DrawingTest, AnImageRectangleTakesItsInnerShadowOnlyWhereThePictureIsOpaque) {
    // Opaque red left half; an inner shadow offset 10 px right darkens the picture's left edge band only.
    Scene scene;
    auto rect = scene.Add(
        Shape(20, 20, 100, 100, ImageFill(Picture(10, 10, 0xFFFF0000u, 0x00000000u), PatternFillType::Stretch)));
    auto shadow = Shadow(0xFF000000u, 0, 10, 0);
    shadow->SetOpacity(1);
    rect->Style().AddInnerShadow(shadow);
    scene.Draw();
    EXPECT_TRUE(Near(scene.At(25, 60), 0xFF000000u));  // the band uncovered by the moved picture
    EXPECT_TRUE(Near(scene.At(50, 60), 0xFFFF0000u));  // the rest of the picture
    EXPECT_TRUE(Near(scene.At(100, 60), 0xFFFFFFFFu)); // the transparent half stays clear
}

TEST(DrawingTest, ArrowheadsAreDrawnSolidAndFilledBeforeTheDashedLine) {
    // A horizontal open line from (20, 50) to (180, 50), 4 wide, dashed 10/10, a filled arrow at its end.
    Scene scene;
    auto line = std::make_shared<Vaz::PathLayer>(std::weak_ptr<Vaz::IDoc>{});
    const auto at = [](float x, float y) {
        return Paths::Vertex({x, y}, {x, y}, {x, y}, 0, Paths::CurveMode::Straight, false, false);
    };
    line->Path().Vertexes() = {at(0, 0.5f), at(1, 0.5f)};
    line->Path().SetIsClosed(false);
    line->Resize(Vaz::ResizeReasons::Default, 160, 10);
    line->SetPos(20, 45);
    auto& style = line->Style();
    style.AddBorder(Border(0xFF000000u, 4, BorderPosition::Center));
    style.SetDash(Vector2(10, 10));
    style.SetEndArrowhead(Paths::Arrowhead::ArrowFilled);
    scene.Add(line);
    scene.Draw();
    EXPECT_TRUE(Near(scene.At(25, 50), 0xFF000000u));  // first dash
    EXPECT_TRUE(Near(scene.At(35, 50), 0xFFFFFFFFu));  // first gap
    EXPECT_TRUE(Near(scene.At(176, 50), 0xFF000000u)); // the arrowhead, solid
    // Filled: the inside of the head, off the line's own stroke, is painted.
    EXPECT_TRUE(Near(scene.At(172, 53), 0xFF000000u, 60));
}

TEST(DrawingTest, PixelPreviewShowsWholeDocumentPixelsAboveZoomTwo) {
    // A black rectangle from x 10.5: at one unit per pixel, pixel 10 is half covered.
    struct Case {
        bool showPixels;
        float zoom;
        int x;                  // device pixel
        std::uint32_t expected; // ~ white, grey or black
    };
    const Case cases[] = {
        {true, 4, 40, 0xFF808080u},  {true, 4, 43, 0xFF808080u},  // one grey document pixel, 4 device pixels wide
        {true, 4, 44, 0xFF000000u},  {false, 4, 40, 0xFFFFFFFFu}, // the edge drawn at full resolution
        {false, 4, 43, 0xFF000000u}, {true, 2, 20, 0xFFFFFFFFu},  // at exactly 2 the page is drawn as usual
        {true, 2, 21, 0xFF000000u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.showPixels << " zoom " << c.zoom << " x " << c.x);
        Scene scene;
        scene.renderer.SetShowPixels(c.showPixels);
        scene.target.ViewPort().SetZoomAndPan(false, c.zoom, c.zoom, 0, 0);
        scene.Add(Shape(10.5f, 0, 20, 20, SolidFill(0xFF000000u)));
        scene.Draw();
        EXPECT_TRUE(Near(scene.At(c.x, 8), c.expected, 8));
    }
}

TEST(DrawingTest, TheCaretInvertsWhatLiesUnderIt) {
    CacheRenderTarget target(0, 40, 40, 1.0f);
    gfx::SKCanvas& canvas = *target.Canvas();
    canvas.Clear(gfx::SKColor(0xFFFFFFFFu));
    canvas.DrawRect(gfx::SKRect(0, 0, 20, 40), gfx::SKPaint()); // black left half
    CanvasExtensions::DrawCaret(canvas, target.Paint(), 0, 5.5f, 40, 5.5f, 1);
    EXPECT_TRUE(Near(PixelAt(*target.Surface(), 10, 5), 0xFFFFFFFFu));
    EXPECT_TRUE(Near(PixelAt(*target.Surface(), 30, 5), 0xFF000000u));
    EXPECT_EQ(target.Paint().Stroke().BlendMode(), gfx::SKBlendMode::SrcOver);
}

TEST(DrawingTest, TheCaretFlagPointsTheTextDirection) {
    // A caret from (10, 10) to (10, 26): the flag is 2 long, at the bottom end.
    struct Case {
        bool pointsLeft;
        int x, y;
        bool inverted;
    };
    const Case cases[] = {
        {false, 11, 26, true}, {false, 8, 26, false}, {true, 8, 26, true},
        {true, 12, 26, false}, {false, 10, 15, true}, // the caret line itself
    };
    for (const Case& c : cases) {
        CacheRenderTarget target(0, 40, 40, 1.0f);
        target.Canvas()->Clear(gfx::SKColor(0xFFFFFFFFu));
        target.Paint().Stroke().SetIsAntialias(false);
        CanvasExtensions::DrawCaretFlag(*target.Canvas(), target.Paint(), c.pointsLeft, 10, 10, 10, 26, 1);
        EXPECT_EQ(PixelAt(*target.Surface(), c.x, c.y) == 0xFF000000u, c.inverted)
            << c.pointsLeft << " " << c.x << "," << c.y;
    }
}
