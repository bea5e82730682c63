#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "SceneTestSupport.h"
#include "gfx/SKCanvas.h"
#include "gfx/SKDocument.h"
#include "gfx/SKShader.h"
#include "render/ViewPort.h"
#include "render/drawing/ChequerScript.h"
#include "render/drawing/GradientShaders.h"
#include "render/drawing/ShadowRendering.h"
#include "render/renderer/RenderTarget.h"
#include "render/renderer/Renderer.h"
#include "support/TempDir.h"

using namespace Ostrel;
using namespace Ostrel::Rendering;
using namespace Ostrel::Rendering::Testing;

TEST(RendererTest, TheCheckerboardShowsUnderATranslucentPageColourOnly) {
    struct Case {
        std::uint32_t background;
        std::uint32_t dark, light; // pixels (0, 0) and (8, 0): a dark and a light square
    };
    const Case cases[] = {
        {0x80FF0000u, 0xFFF87979u, 0xFFFF7F7Fu}, // half-transparent red over F2F2F2 and over FFFFFF
        {0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u}, // opaque: the colour alone
        {0x00000000u, ChequerScript::Dark.value, ChequerScript::Light.value},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.background);
        Scene scene;
        scene.target.ViewPort().ChangePan(-37, -11); // squares stay on the device pixels when panned
        scene.Draw(gfx::SKColor(c.background));
        EXPECT_TRUE(Near(scene.At(0, 0), c.dark));
        EXPECT_TRUE(Near(scene.At(7, 7), c.dark));
        EXPECT_TRUE(Near(scene.At(8, 0), c.light));
        EXPECT_TRUE(Near(scene.At(16, 16), c.dark));
        EXPECT_TRUE(Near(scene.At(16, 8), c.light));
    }
}

TEST(RendererTest, ShadowsBelowHalfADevicePixelOfReachAreSkipped) {
    struct Case {
        float radius, dx, dy, spread, zoom;
        bool skipped;
    };
    const Case cases[] = {
        {0, 0, 0.25f, 0, 1, true}, {0, 0, 0.25f, 0, 4, false}, {0.2f, 0, 0, 0, 1, true},
        {1.2f, 0, 0, 0, 1, false}, {0, 0, 0, 0.6f, 1, false},  {0, 0, 0, 0, 256, true},
    };
    for (const Case& c : cases) {
        auto shadow = Shadow(0xFF000000u, c.radius, c.dx, c.dy, c.spread);
        EXPECT_EQ(ShadowRendering::IsSkipped(*shadow, c.zoom), c.skipped)
            << c.radius << " " << c.dy << " " << c.spread << " at zoom " << c.zoom;
    }
    auto invisible = Shadow(0x00000000u, 10, 5, 5);
    EXPECT_TRUE(ShadowRendering::IsSkipped(*invisible, 1));
}

TEST(RendererTest, DropShadowsAreClippedOutOfFilledLayersOnly) {
    struct Case {
        bool filled;
        std::uint32_t insideWhereShadowIs; // (55, 55): inside the layer and inside its shadow
    };
    for (const Case& c : {Case{true, 0xFF808080u}, Case{false, 0xFF000000u}}) {
        Scene scene;
        auto rect = scene.Add(Shape(20, 20, 40, 40, c.filled ? SolidFill(0x80000000u) : nullptr));
        if (!c.filled) rect->Style().AddBorder(Border(0xFF0000FFu, 2, BorderPosition::Inside));
        rect->Style().AddShadow(Shadow(0xFF000000u, 0, 10, 10));
        scene.Draw();
        EXPECT_TRUE(Near(scene.At(55, 55), c.insideWhereShadowIs, 2)) << c.filled;
        EXPECT_TRUE(Near(scene.At(65, 65), 0xFF000000u)); // the shadow beyond the layer
        EXPECT_TRUE(Near(scene.At(25, 65), 0xFFFFFFFFu)); // left of the shadow
    }
}

TEST(RendererTest, BordersSitInsideAcrossOrOutsideTheOutline) {
    struct Case {
        BorderPosition position;
        int firstRed, lastRed; // columns of the left border band, outline at x 50
    };
    const Case cases[] = {
        {BorderPosition::Inside, 50, 59},
        {BorderPosition::Center, 45, 54},
        {BorderPosition::Outside, 40, 49},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.position));
        Scene scene;
        auto rect = scene.Add(Shape(50, 20, 100, 100));
        rect->Style().AddBorder(Border(0xFFFF0000u, 10, c.position));
        scene.Draw();
        EXPECT_TRUE(Near(scene.At(c.firstRed - 1, 70), 0xFFFFFFFFu));
        EXPECT_TRUE(Near(scene.At(c.firstRed, 70), 0xFFFF0000u));
        EXPECT_TRUE(Near(scene.At(c.lastRed, 70), 0xFFFF0000u));
        EXPECT_TRUE(Near(scene.At(c.lastRed + 1, 70), 0xFFFFFFFFu));
    }
}

TEST(RendererTest, AGradientShaderIsMadeAgainWhenSizeTintOrOpacityChange) {
    auto fill = LinearFill(0xFFFF0000u, 0xFF0000FFu);
    VazGradient& gradient = fill->Gradient();
    auto first = GradientShaders::MakeGradient(gradient, std::nullopt, 100, 50, 1);
    EXPECT_EQ(GradientShaders::MakeGradient(gradient, std::nullopt, 100, 50, 1), first);
    const long made = GradientShaders::CreatedCount();
    EXPECT_NE(GradientShaders::MakeGradient(gradient, std::nullopt, 200, 50, 1), first);
    EXPECT_NE(GradientShaders::MakeGradient(gradient, gfx::SKColor(0xFF00FF00u), 200, 50, 1), first);
    EXPECT_NE(GradientShaders::MakeGradient(gradient, gfx::SKColor(0xFF00FF00u), 200, 50, 0.5f), first);
    EXPECT_EQ(GradientShaders::CreatedCount(), made + 3);

    // Drawn: after a resize the gradient spans the new width (the old shader would be blue from x 100 on).
    Scene scene(220, 60);
    auto rect = scene.Add(Shape(0, 0, 100, 50, LinearFill(0xFFFF0000u, 0xFF0000FFu)));
    scene.Draw();
    EXPECT_TRUE(Near(scene.At(99, 25), 0xFF0000FFu, 8));
    rect->Resize(Vaz::ResizeReasons::Default, 200, 50);
    scene.Draw();
    EXPECT_TRUE(Near(scene.At(100, 25), 0xFF7F0080u, 8));
}

TEST(RendererTest, AGroupWithOpacityIsCompositedOnceAndATintColoursItsSubtree) {
    Scene scene;
    auto group = std::make_shared<Vaz::GroupLayer>(std::weak_ptr<Vaz::IDoc>{});
    group->Layers().Add(Shape(10, 10, 60, 60, SolidFill(0xFF000000u)));
    group->Layers().Add(Shape(40, 40, 60, 60, SolidFill(0xFF000000u)));
    group->UpdateBounds();
    group->Style().SetOpacity(0.5f);
    scene.Add(group);
    // A lone rectangle at half opacity draws directly.
    auto lone = scene.Add(Shape(120, 10, 40, 40, SolidFill(0xFF000000u)));
    lone->Style().SetOpacity(0.5f);
    scene.Draw();
    EXPECT_TRUE(Near(scene.At(20, 20), 0xFF808080u, 2));
    EXPECT_TRUE(Near(scene.At(50, 50), 0xFF808080u, 2)); // the overlap is no darker
    EXPECT_TRUE(Near(scene.At(130, 20), 0xFF808080u, 2));

    Scene tinted;
    auto outer = std::make_shared<Vaz::GroupLayer>(std::weak_ptr<Vaz::IDoc>{});
    auto inner = std::make_shared<Vaz::GroupLayer>(std::weak_ptr<Vaz::IDoc>{});
    inner->Layers().Add(Shape(10, 10, 40, 40, SolidFill(0x800000FFu)));
    inner->UpdateBounds();
    inner->Style().SetTint(SolidFill(0xFFFF0000u));
    outer->Layers().Add(inner);
    outer->UpdateBounds();
    outer->Style().SetTint(SolidFill(0xFF00FF00u));
    tinted.Add(outer);
    tinted.Draw();
    // The outer tint wins; the fill keeps its own alpha.
    EXPECT_TRUE(Near(tinted.At(20, 20), 0xFF80FF80u, 2));
}

TEST(RendererTest, AnAlphaMaskMasksItsLaterSiblingsUntilOneIgnoresIt) {
    Scene scene;
    auto group = std::make_shared<Vaz::GroupLayer>(std::weak_ptr<Vaz::IDoc>{});
    auto mask = Shape(0, 0, 50, 50, SolidFill(0xFF000000u));
    mask->SetIsMask(true);
    mask->SetMaskType(Vaz::MaskType::Alpha);
    group->Layers().Add(mask);
    group->Layers().Add(Shape(0, 0, 100, 100, SolidFill(0xFFFF0000u)));
    group->Layers().Add(Shape(25, 0, 10, 100, SolidFill(0xFF00FF00u)));
    auto free = Shape(60, 60, 30, 30, SolidFill(0xFF0000FFu));
    free->SetIgnoreMask(true);
    group->Layers().Add(free);
    group->UpdateBounds();
    scene.Add(group);
    scene.Draw();
    EXPECT_TRUE(Near(scene.At(10, 10), 0xFFFF0000u)); // masked sibling inside the mask
    EXPECT_TRUE(Near(scene.At(30, 10), 0xFF00FF00u)); // the second masked sibling
    EXPECT_TRUE(Near(scene.At(75, 10), 0xFFFFFFFFu)); // outside the mask: nothing
    EXPECT_TRUE(Near(scene.At(30, 75), 0xFFFFFFFFu)); // the second sibling is masked too
    EXPECT_TRUE(Near(scene.At(75, 75), 0xFF0000FFu)); // ignores the mask
}

TEST(RendererTest, NormalFramesOverAnUnchangedViewAreDrawnFromTheSavedFrame) {
    Scene scene;
    for (int i = 0; i < 24; ++i) scene.Add(Shape(float(i % 6) * 30, float(i / 6) * 30, 20, 20, SolidFill(0xFF2050A0u)));
    scene.target.ViewPort().SetRenderMode(RenderMode::Progressive);
    scene.Draw();
    ASSERT_TRUE(scene.renderer.Frame().HasImage());
    EXPECT_EQ(scene.renderer.Frame().GetState(scene.target.ViewPort().VisibleArea()), FrameOverlap::Same);

    struct Case {
        RenderMode mode;
        float panX;
        bool fromSavedFrame;
    };
    const Case cases[] = {
        {RenderMode::Normal, 0, true},      // hover over a still view
        {RenderMode::Navigation, 0, false}, // navigation draws the layers
        {RenderMode::Normal, 10, false},    // the view moved: part of it is not in the saved frame
    };
    for (const Case& c : cases) {
        scene.target.ViewPort().SetRenderMode(c.mode);
        if (c.panX != 0) scene.target.ViewPort().ChangePan(c.panX, 0);
        scene.Draw();
        EXPECT_EQ(scene.renderer.LastScene().FromSavedFrame, c.fromSavedFrame) << int(c.mode) << " " << c.panX;
        EXPECT_TRUE(Near(scene.At(int(10 - c.panX) + 5, 10), 0xFF2050A0u));
    }
    scene.renderer.ClearFrameCache();
    EXPECT_FALSE(scene.renderer.Frame().HasImage());
}

TEST(RendererTest, APageRenderedToPdfRastersLikeTheRasterTarget) {
    if (std::system("command -v pdftoppm >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftoppm is not installed";
    auto page = std::make_shared<TestPage>();
    page->Layers().Add(Shape(10, 10, 80, 60, SolidFill(0xFF3366CCu)));
    auto oval = Shape<Vaz::OvalLayer>(100, 20, 80, 80, SolidFill(0xFFE04020u));
    oval->Style().AddBorder(Border(0xFF202020u, 4, BorderPosition::Center));
    page->Layers().Add(oval);
    page->Layers().Add(Shape(20, 90, 60, 40, LinearFill(0xFF00A000u, 0xFFFFFF00u)));

    Renderer renderer;
    CacheRenderTarget raster(0, 200, 150, 1);
    raster.ViewPort().SetRenderMode(RenderMode::Export);
    raster.Canvas()->SetMatrix(raster.ViewPort().Matrix());
    renderer.RenderScene(raster, *page, gfx::SKColor(0xFFFFFFFFu), false);

    Ostrel::Testing::TempDir dir;
    const auto pdfPath = dir.Path() / "page.pdf";
    {
        auto document = gfx::SKDocument::CreatePdf(pdfPath.string());
        ASSERT_TRUE(document);
        PdfRenderTarget pdf(*document, 200, 150);
        renderer.RenderScene(pdf, *page, gfx::SKColor(0xFFFFFFFFu), false);
        pdf.EndPage();
        ASSERT_TRUE(document->Close());
    }
    const auto pngBase = dir.Path() / "page";
    const std::string command =
        "pdftoppm -png -r 72 -singlefile '" + pdfPath.string() + "' '" + pngBase.string() + "' 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(pngBase.string() + ".png", std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto rastered = gfx::SKImage::FromEncodedData(bytes);
    ASSERT_TRUE(rastered);
    ASSERT_EQ(rastered->Width(), 200);
    ASSERT_EQ(rastered->Height(), 150);

    auto expected = raster.Snapshot();
    gfx::SKImageInfo info(200, 150, gfx::SKColorType::Bgra8888, gfx::SKAlphaType::Unpremul);
    std::vector<std::uint32_t> a(200 * 150), b(200 * 150);
    ASSERT_TRUE(expected->ReadPixels(info, a.data(), 200 * 4));
    ASSERT_TRUE(rastered->ReadPixels(info, b.data(), 200 * 4));
    int differing = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!Near(a[i], b[i], 24)) ++differing;
    // Edges are antialiased differently; the shapes, colours and gradient agree.
    EXPECT_LT(differing, 200 * 150 / 50) << differing << " pixels differ";
    EXPECT_TRUE(Near(b[40 * 200 + 50], 0xFF3366CCu, 6));
    EXPECT_TRUE(Near(b[60 * 200 + 140], 0xFFE04020u, 6));
}
