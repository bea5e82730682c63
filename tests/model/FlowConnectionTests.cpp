// The connection arrows of prototype links: where they start and end, their curve, end mark and drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "TextTestSupport.h"
#include "gfx/SKCanvas.h"
#include "gfx/SKPaint.h"
#include "gfx/SKSurface.h"
#include "model/Flow.h"
#include "model/FlowConnectionBuilder.h"
#include "model/ILayersCollection.h"
#include "model/INavigationService.h"
#include "model/IThemeService.h"
#include "model/RectangleLayer.h"
#include "model/RenderContext.h"

namespace Ostrel::Vaz {
namespace {

class TestNavigation : public INavigationService {
public:
    std::shared_ptr<PageLayer> SelectedPage() const override { return page; }
    std::shared_ptr<PageLayer> page;
};

class TestTheme : public IThemeService {
public:
    gfx::SKColor GetColor(std::string_view key) const override {
        return key == "AccentBlueColor" ? gfx::SKColor(0xFFFF0000u) : gfx::SKColor(0x00FFFFFFu);
    }
};

// A link whose target has been resolved.
class ResolvedLink : public IFlowAction {
public:
    explicit ResolvedLink(Layer* target) : m_target(target) {}
    Layer* Target() const override { return m_target; }
    std::optional<Guid> TargetId() const override { return m_target->Id(); }
    std::optional<std::string> ToText() const override { return std::nullopt; }

private:
    Layer* m_target;
};

struct FlowScene {
    std::shared_ptr<Testing::TestDocument> doc = Testing::TestDocument::Make();
    std::shared_ptr<PageLayer> shown = doc->NewPage();
    std::shared_ptr<PageLayer> other = doc->NewPage();
    TestNavigation navigation;
    FlowConnectionBuilder builder{std::make_shared<TestTheme>()};

    FlowScene() { navigation.page = shown; }

    std::shared_ptr<RectangleLayer> Rect(PageLayer& page, float x, float y, float w, float h) {
        auto rect = std::make_shared<RectangleLayer>(doc->Self());
        rect->Resize(ResizeReasons::Initialization, w, h);
        rect->UpdatePaths();
        rect->SetPos(x, y);
        page.Layers().Add(rect);
        return rect;
    }
};

void ExpectPoint(gfx::SKPoint actual, gfx::SKPoint expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}

TEST(FlowConnectionTest, SideBySideTargetsConnectSideToSideWithHorizontalPulls) {
    FlowScene scene;
    auto source = scene.Rect(*scene.shown, 0, 0, 100, 50);
    auto target = scene.Rect(*scene.shown, 300, 0, 100, 50);
    ResolvedLink link(target.get());

    scene.builder.Build(*source, link, &scene.navigation, nullptr);
    EXPECT_EQ(scene.builder.EndKind(), FlowEndKind::Ordinary);
    ExpectPoint(scene.builder.Start(), {100, 25}, "start: right middle of the source");
    ExpectPoint(scene.builder.End(), {300, 25}, "end: left middle of the target");
    // The end lies left of the target's centre: the arrow points right into it.
    EXPECT_EQ(scene.builder.ArrowIndex(), FlowArrows::PointingRight);

    // dy = 0, so both control points are pulled by dx / 3 along the horizontal.
    const auto& points = scene.builder.Path().Points();
    ASSERT_EQ(points.size(), 4u);
    ExpectPoint(points[1], {100 + 200.0f / 3, 25}, "first control point");
    ExpectPoint(points[2], {300 - 200.0f / 3, 25}, "second control point");
}

TEST(FlowConnectionTest, TopAndBottomOnlyWhenTheSideDetourCostsMore) {
    struct Case {
        const char* name;
        float sourceWidth, targetY;
        gfx::SKPoint start, end;
        int arrow;
    };
    const Case cases[] = {
        // Narrow: right-to-right costs 200, bottom-to-top 180 plus two quarter widths of 5.
        {"narrow source straight above", 20, 200, {10, 20}, {10, 200}, FlowArrows::PointingDown},
        // Wide: bottom-to-top costs 60 plus 50 and 50, right-to-right 80.
        {"wide source close above", 200, 80, {200, 10}, {200, 90}, FlowArrows::PointingLeft},
    };
    for (const auto& c : cases) {
        FlowScene scene;
        auto source = scene.Rect(*scene.shown, 0, 0, c.sourceWidth, 20);
        auto target = scene.Rect(*scene.shown, 0, c.targetY, c.sourceWidth, 20);
        ResolvedLink link(target.get());
        scene.builder.Build(*source, link, &scene.navigation, nullptr);
        ExpectPoint(scene.builder.Start(), c.start, c.name);
        ExpectPoint(scene.builder.End(), c.end, c.name);
        EXPECT_EQ(scene.builder.ArrowIndex(), c.arrow) << c.name;
    }
}

TEST(FlowConnectionTest, EndKindsAndTheirMarks) {
    FlowScene scene;
    auto source = scene.Rect(*scene.shown, 40, 30, 100, 50);
    auto away = scene.Rect(*scene.other, 300, 30, 100, 50);
    ResolvedLink toOtherPage(away.get());
    UnresolvedFlowLink unresolved(Guid::NewGuid());

    struct Case {
        const char* name;
        const IFlowAction& action;
        const Layer* explicitTarget;
        FlowEndKind kind;
        gfx::SKPoint start, end;
        int arrow;
    };
    const Case cases[] = {
        {"back link", *BackFlowLink::Instance(), nullptr, FlowEndKind::Back, {40, 55}, {32, 42}, FlowArrows::BackIcon},
        {"target on another page",
         toOtherPage,
         nullptr,
         FlowEndKind::Elsewhere,
         {140, 55},
         {148, 42},
         FlowArrows::OtherPageIcon},
        {"no target yet", unresolved, nullptr, FlowEndKind::Elsewhere, {140, 55}, {148, 42}, FlowArrows::OtherPageIcon},
        {"automatic link without a next frame",
         *AutoFlowLink::Instance(),
         nullptr,
         FlowEndKind::Elsewhere,
         {140, 55},
         {148, 42},
         FlowArrows::OtherPageIcon},
        // An explicit target is always drawn as shown, wherever it lies.
        {"explicit target",
         unresolved,
         away.get(),
         FlowEndKind::Ordinary,
         {140, 55},
         {300, 55},
         FlowArrows::PointingRight},
    };
    for (const auto& c : cases) {
        // A previous connection must not leak into the next one.
        scene.builder.Build(*source, 900, 900);
        scene.builder.Build(*source, c.action, &scene.navigation, c.explicitTarget);
        EXPECT_EQ(scene.builder.EndKind(), c.kind) << c.name;
        EXPECT_FALSE(scene.builder.ToPoint()) << c.name;
        ExpectPoint(scene.builder.Start(), c.start, c.name);
        ExpectPoint(scene.builder.End(), c.end, c.name);
        EXPECT_EQ(scene.builder.ArrowIndex(), c.arrow) << c.name;
    }
    // Without a navigation service no page is shown.
    scene.builder.Build(*source, toOtherPage, nullptr, nullptr);
    EXPECT_EQ(scene.builder.EndKind(), FlowEndKind::Elsewhere);
}

TEST(FlowConnectionTest, DraggedToAPointOfTheCanvas) {
    FlowScene scene;
    auto source = scene.Rect(*scene.shown, 0, 0, 100, 50);
    scene.builder.Build(*source, 400, 25);
    EXPECT_TRUE(scene.builder.ToPoint());
    EXPECT_EQ(scene.builder.EndKind(), FlowEndKind::Ordinary);
    ExpectPoint(scene.builder.Start(), {100, 25}, "start");
    ExpectPoint(scene.builder.End(), {400, 25}, "end");
    EXPECT_EQ(scene.builder.ArrowIndex(), FlowArrows::PointingRight);
    scene.builder.Build(*source, -50, 25);
    EXPECT_EQ(scene.builder.ArrowIndex(), FlowArrows::PointingLeft);
}

TEST(FlowConnectionTest, ArrowShapes) {
    EXPECT_EQ(FlowArrows::Get(FlowArrows::PointingLeft).Points(), (std::vector<gfx::SKPoint>{{6, -4}, {0, 0}, {6, 4}}));
    EXPECT_EQ(FlowArrows::Get(FlowArrows::PointingUp).Points(), (std::vector<gfx::SKPoint>{{-4, 6}, {0, 0}, {4, 6}}));
    // The back icon lies left of the origin, the other-page icon right of it.
    EXPECT_LE(FlowArrows::Get(FlowArrows::BackIcon).Bounds().right, 0);
    EXPECT_GE(FlowArrows::Get(FlowArrows::OtherPageIcon).Bounds().left, 0);
    EXPECT_THROW(FlowArrows::Get(FlowArrows::Count), std::out_of_range);
}

TEST(FlowConnectionTest, DrawsTheCurveTheMarkAndTheStartDot) {
    FlowScene scene;
    auto source = scene.Rect(*scene.shown, 0, 0, 20, 20);
    auto target = scene.Rect(*scene.shown, 60, 0, 20, 20);
    ResolvedLink link(target.get());
    scene.builder.Build(*source, link, &scene.navigation, nullptr);

    auto surface = gfx::SKSurface::Create(200, 80);
    surface->Canvas()->Clear(gfx::SKColor(0xFF000000u));
    gfx::SKPaint paint;
    RenderContext context;
    context.ViewScale = 2;
    context.DisplayScale = 1;
    surface->Canvas()->Scale(2);
    scene.builder.Draw(*surface->Canvas(), paint, context);
    auto pixels = surface->PeekPixels();
    // The white dot on the accent disc at the start (20, 10), in device pixels (40, 20).
    EXPECT_EQ(pixels.GetPixelColor(40, 20), gfx::SKColor(0xFFFFFFFFu));
    EXPECT_EQ(pixels.GetPixelColor(37, 20).Red(), 255);
    EXPECT_EQ(pixels.GetPixelColor(37, 20).Green(), 0);
    // The filled arrow ends at the target's left middle (60, 10): just left of it lies inside the mark.
    EXPECT_EQ(pixels.GetPixelColor(116, 20).Red(), 255);
    // Far from the connection nothing is drawn.
    EXPECT_EQ(pixels.GetPixelColor(10, 70), gfx::SKColor(0xFF000000u));
}

} // namespace
} // namespace Ostrel::Vaz
