#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RecordingDrawingSession.h"
#include "StyledTestSupport.h"
#include "gfx/SKSurface.h"
#include "model/BoxLayer.h"
#include "model/Paint.h"
#include "model/PrototypeViewport.h"
#include "model/RectangleLayer.h"
#include "model/RenderContext.h"
#include "model/StarLayer.h"
#include "style/VazFill.h"
#include "support/RectExpect.h"

using namespace Ostrel;
using namespace Ostrel::Vaz;
using namespace Ostrel::Vaz::Testing;

using Ostrel::Testing::ExpectRectEq;

namespace {

// The smallest concrete box.
class TestBox : public BoxLayer {
public:
    explicit TestBox(std::weak_ptr<Vaz::IDoc> doc = {}) : BoxLayer(std::move(doc)) {}
    using Layer::Dispose;
    std::shared_ptr<Layer> CloneConstruct(const std::shared_ptr<Vaz::IDoc>& doc) override {
        return std::make_shared<TestBox>(doc);
    }
};

std::shared_ptr<TestBox> MakeBox(float w, float h, std::weak_ptr<Vaz::IDoc> doc = {}) {
    auto box = std::make_shared<TestBox>(std::move(doc));
    box->SetSize({w, h});
    box->Invalidate();
    return box;
}

std::shared_ptr<PrototypeViewport> Viewport(float w, float h) {
    auto viewport = std::make_shared<PrototypeViewport>();
    viewport->Size = {w, h};
    return viewport;
}

} // namespace

TEST(BoxLayerTest, CornerRadiusTakesExactlyFourValuesAndRedrawsOutsideInstances) {
    auto doc = StyledDoc::Make();
    auto box = MakeBox(100, 50, doc->Weak());
    doc->AddPage()->Layers().Add(box);
    doc->render.refreshes.clear();

    const float three[] = {1, 2, 3};
    const float five[] = {1, 2, 3, 4, 5};
    box->SetCornerRadius(three);
    box->SetCornerRadius(five);
    EXPECT_EQ(box->CornerRadius(), (std::array<float, 4>{0, 0, 0, 0}));
    EXPECT_TRUE(doc->render.refreshes.empty());

    const float four[] = {10, 0, 0, 0};
    box->SetCornerRadius(four);
    EXPECT_EQ(box->CornerRadius(), (std::array<float, 4>{10, 0, 0, 0}));
    EXPECT_EQ(doc->render.refreshes, (std::vector<int>{6}));
    // The rebuilt outline leaves the rounded corner out.
    EXPECT_FALSE(box->BoxPath().Contains(0.5f, 0.5f));
    EXPECT_TRUE(box->BoxPath().Contains(99.5f, 0.5f));

    box->SetInsideInstance(true);
    doc->render.refreshes.clear();
    box->SetCornerRadius(four);
    EXPECT_TRUE(doc->render.refreshes.empty());
}

TEST(BoxLayerTest, HasCornerRadiusWhenAnyRadiusIsPositive) {
    struct Case {
        std::array<float, 4> radii;
        bool expected;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, false},
        {{0, 0, 0, 0.01f}, true},
        {{-1, -2, -3, -4}, false},
        {{5, 5, 5, 5}, true},
    };
    auto box = MakeBox(10, 10);
    for (const Case& c : cases) {
        box->SetCornerRadius(c.radii);
        EXPECT_EQ(box->HasCornerRadius(), c.expected) << c.radii[3];
    }
}

TEST(BoxLayerTest, OutlineFollowsSizeChangesExceptInitialisationAndSmoothCornersRebuildIt) {
    auto box = MakeBox(100, 50);
    ExpectRectEq(box->BoxPath().Bounds(), 0, 0, 100, 50);
    box->SetSize({200, 80}); // readers invalidate themselves afterwards
    ExpectRectEq(box->BoxPath().Bounds(), 0, 0, 100, 50);
    box->Resize(ResizeReasons::Default, 300, 90);
    ExpectRectEq(box->BoxPath().Bounds(), 0, 0, 300, 90);

    box->SetSingleValueCornerRadius(40);
    int plainPoints = box->BoxPath().PointCount();
    box->SetSmoothCorners(true);
    EXPECT_TRUE(box->SmoothCorners());
    EXPECT_NE(box->BoxPath().PointCount(), plainPoints);
    ExpectRectEq(box->BoxPath().Bounds(), 0, 0, 300, 90);
    EXPECT_EQ(box->ResultPathFillType(), gfx::SKPathFillType::Winding);
}

TEST(BoxLayerTest, DrawPaintsFillsAndBordersByRadiiAndBordersGoAboveChildrenWhenClipped) {
    struct Case {
        const char* what;
        std::array<float, 4> radii;
        bool smooth;
        bool perSide;
        bool clip;
        Ops draw;
        Ops post;
    };
    const Case cases[] = {
        {"plain", {0, 0, 0, 0}, false, false, false, {"RectFills", "RectBorders"}, {"InnerShadows"}},
        {"rounded", {4, 4, 4, 4}, false, false, false, {"RoundRectFills", "PathBorders"}, {"InnerShadows"}},
        {"smooth", {4, 4, 4, 4}, true, false, false, {"PathFills", "PathBorders"}, {"InnerShadows"}},
        {"per-side borders", {0, 0, 0, 0}, false, true, false, {"RectFills", "RoundRectBorders"}, {"InnerShadows"}},
        {"clipped", {0, 0, 0, 0}, false, false, true, {"RectFills"}, {"InnerShadows", "PathBorders"}},
        {"clipped, per side",
         {4, 4, 4, 4},
         false,
         true,
         true,
         {"RoundRectFills"},
         {"InnerShadows", "RoundRectBorders"}},
    };
    for (const Case& c : cases) {
        auto box = MakeBox(40, 20);
        box->SetCornerRadius(c.radii);
        box->SetSmoothCorners(c.smooth);
        box->SetLayerFlag(LayerFlags::ClipContent, c.clip);
        box->Style().AddFill(std::make_shared<VazFill>(gfx::SKColor(0xFF00FF00u)));
        auto border = MakeBorder(2);
        if (c.perSide) border->SetThickness(Maths::Thickness(1, 2, 3, 4));
        box->Style().AddBorder(border);
        DrawTarget target;
        EXPECT_EQ(target.Draw(*box), c.draw) << c.what;
        EXPECT_EQ(target.PostDraw(*box), c.post) << c.what;
    }
}

TEST(BoxLayerTest, DrawingDetailsOpacityRadiiAndNoBordersWithoutBorders) {
    auto box = MakeBox(40, 20);
    box->Style().SetOpacity(0.5f);
    box->Style().AddBorder(MakeBorder(1));
    DrawTarget target;

    target.Draw(*box);
    ASSERT_EQ(target.session.calls.size(), 2u);
    for (const auto& call : target.session.calls) {
        EXPECT_FLOAT_EQ(call.opacity, 0.5f) << call.op; // no children: the box's own opacity
        EXPECT_EQ(call.width, 40);
        EXPECT_EQ(call.height, 20);
        ExpectRectEq(call.rect, 0, 0, 40, 20);
    }

    box->Layers().Add(MakeBox(5, 5));
    target.Draw(*box);
    for (const auto& call : target.session.calls)
        EXPECT_FLOAT_EQ(call.opacity, 1) << call.op; // the renderer fades the whole group

    // Per-side borders of a box without radii still go through a rounded rectangle, with zero radii.
    box->Style().RemoveBorderAt(0);
    auto perSide = MakeBorder(1);
    perSide->SetThickness(Maths::Thickness(1, 0, 1, 0));
    box->Style().AddBorder(perSide);
    ASSERT_EQ(target.Draw(*box), (Ops{"RectFills", "RoundRectBorders"}));
    for (const auto& r : target.session.calls[1].radii) EXPECT_EQ(r, gfx::SKPoint(0, 0));

    // Radii too large for the box are limited to fit it.
    box->Style().RemoveBorderAt(0);
    box->SetSingleValueCornerRadius(50);
    EXPECT_EQ(target.Draw(*box), (Ops{"RoundRectFills"}));
    for (const auto& r : target.session.calls[0].radii) EXPECT_EQ(r, gfx::SKPoint(10, 10));
}

TEST(BoxLayerTest, CombinedPathIsTheOutlineOrTheChildrenForMasks) {
    auto page = TestLayer::Make();
    auto box = MakeBox(100, 50);
    page->Layers().Add(box);
    ExpectRectEq(box->CombinedPath().TightBounds(), 0, 0, 100, 50);
    EXPECT_FALSE(box->CombinedPath().OwnsSkPath()); // the outline itself

    box->SetPos(10, 20);
    box->ClearBoundsCache();
    ExpectRectEq(box->CombinedPath().TightBounds(), 10, 20, 110, 70);

    auto child = std::make_shared<RectangleLayer>(std::weak_ptr<Vaz::IDoc>{});
    child->UpdatePaths();
    child->Resize(ResizeReasons::Default, 30, 30);
    child->SetPos(5, 5);
    box->Layers().Add(child);
    box->SetIsMask(true);
    box->ClearBoundsCache();
    // The children's union, moved into the parent's space.
    ExpectRectEq(box->CombinedPath().TightBounds(), 15, 25, 45, 55);

    // A mask with radii keeps its outline.
    box->SetSingleValueCornerRadius(5);
    box->ClearBoundsCache();
    ExpectRectEq(box->CombinedPath().TightBounds(), 10, 20, 110, 70);
}

TEST(BoxLayerTest, ContainsPointTestsTheOutlineUnlessItIsLargeOrMissing) {
    auto page = TestLayer::Make();
    auto box = MakeBox(100, 100);
    page->Layers().Add(box);
    box->SetSingleValueCornerRadius(40);
    EXPECT_FALSE(box->ContainsPoint(false, {2, 2}, 0)); // outside the rounded corner
    EXPECT_TRUE(box->ContainsPoint(false, {50, 50}, 0));
    EXPECT_FALSE(box->ContainsPoint(false, {150, 50}, 0));

    // A mask outlined by its children: a star of 120 points is hit anywhere in the box.
    box->SetSingleValueCornerRadius(0);
    box->SetIsMask(true);
    auto star = std::make_shared<StarLayer>(std::weak_ptr<Vaz::IDoc>{});
    star->SetSize({100, 100});
    star->SetVertexCount(60);
    star->SetRatio(0.2f);
    box->Layers().Add(star);
    box->ClearBoundsCache();
    ASSERT_GE(box->CombinedPath().PointCount(), 101);
    EXPECT_TRUE(box->ContainsPoint(false, {2, 2}, 0));
    star->SetVertexCount(5);
    box->ClearBoundsCache();
    ASSERT_LT(box->CombinedPath().PointCount(), 101);
    EXPECT_FALSE(box->ContainsPoint(false, {2, 2}, 0));

    // Without a parent layer nothing is hit.
    auto loose = MakeBox(100, 100);
    EXPECT_FALSE(loose->ContainsPoint(false, {50, 50}, 0));
}

TEST(BoxLayerTest, CloneCopiesRadiiSmoothCornersAndTheOutline) {
    auto box = MakeBox(100, 50);
    const float radii[] = {1, 2, 3, 4};
    box->SetCornerRadius(radii);
    box->SetSmoothCorners(true);
    auto copy = std::dynamic_pointer_cast<TestBox>(box->Clone({}, false, false));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->CornerRadius(), box->CornerRadius());
    EXPECT_TRUE(copy->SmoothCorners());
    EXPECT_EQ(copy->BoxPath().PointCount(), box->BoxPath().PointCount());
    ExpectRectEq(copy->BoxPath().Bounds(), 0, 0, 100, 50);
}

TEST(BoxLayerTest, DisposeDropsTheOutline) {
    auto box = MakeBox(100, 50);
    box->Dispose();
    EXPECT_TRUE(box->BoxPath().IsEmpty());
    box->Dispose();
}

TEST(BoxLayerTest, ScrollingKeepsTheViewportWindowInsideTheBox) {
    auto box = MakeBox(375, 1600);
    EXPECT_EQ(box->TryScroll(0, 100), gfx::SKPoint(0, 0)); // no viewport
    box->SetPrototypeViewport(Viewport(0, 0));
    EXPECT_EQ(box->TryScroll(0, 100), gfx::SKPoint(0, 0));

    box->SetPrototypeViewport(Viewport(375, 812));
    EXPECT_EQ(box->TryScroll(10, 0), gfx::SKPoint(0, 0)); // exactly as wide as the window
    EXPECT_EQ(box->TryScroll(0, 1000), gfx::SKPoint(0, -788));
    EXPECT_EQ(box->PrototypeViewport()->ScrollOffset, gfx::SKPoint(0, 788));
    ExpectRectEq(box->BoundsViewport(), 0, 788, 375, 1600);
    EXPECT_EQ(box->TryScroll(0, -1000), gfx::SKPoint(0, 788)); // back to the top, not beyond
    EXPECT_EQ(box->PrototypeViewport()->ScrollOffset, gfx::SKPoint(0, 0));

    // Shorter than the window: the vertical offset stays 0.
    auto shortBox = MakeBox(375, 500);
    shortBox->SetPrototypeViewport(Viewport(375, 812));
    EXPECT_EQ(shortBox->TryScroll(0, 50), gfx::SKPoint(0, 0));
    EXPECT_EQ(shortBox->PrototypeViewport()->ScrollOffset, gfx::SKPoint(0, 0));
}

TEST(BoxLayerTest, BoundsViewportIsTheWindowTurnedWithTheBox) {
    auto box = MakeBox(812, 375);
    box->SetPos(100, 50);
    EXPECT_EQ(box->BoundsViewport(), box->Bounds()); // no viewport: the box
    box->SetPrototypeViewport(Viewport(375, 812));
    // As wide as the device is tall: landscape, the window is 812 wide and 375 high.
    ExpectRectEq(box->BoundsViewport(), 100, 50, 912, 425);
    EXPECT_EQ(box->TryScroll(30, 30), gfx::SKPoint(0, 0));

    auto tall = MakeBox(375, 2000);
    tall->SetPrototypeViewport(Viewport(375, 812));
    ExpectRectEq(tall->BoundsViewport(), 0, 0, 375, 812);
}
