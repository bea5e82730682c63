#include <atomic>
#include <cmath>
#include <limits>
#include <numbers>
#include <thread>

#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "support/RectExpect.h"

using namespace Ostrel;
using namespace Ostrel::Vaz;
using namespace Ostrel::Vaz::Testing;

using Ostrel::Testing::ExpectRect;

namespace {} // namespace

TEST(NodeTest, WithoutParentRenderTransformIsTheTransformOrItsOverride) {
    auto layer = TestLayer::Make(false);
    layer->SetPos(5, 6);
    EXPECT_EQ(layer->RenderTransform(), layer->Transform());
    EXPECT_EQ(layer->Bounds(), layer->BoundsLocal());
    layer->SetTransformOverride(Maths::Matrix(1, 0, 50, 0, 1, 60));
    layer->ClearNodeCaches();
    EXPECT_EQ(layer->RenderTransform(), Maths::Matrix(1, 0, 50, 0, 1, 60));
}

TEST(NodeTest, RenderTransformAppliesOwnTransformThenParents) {
    auto parent = TestLayer::Make();
    parent->SetRotationRad(std::numbers::pi_v<float> / 2);
    parent->SetPos(100, 0);
    auto child = TestLayer::Make(false);
    child->SetSize({10, 20});
    child->SetPos(10, 0);
    parent->Layers().Add(child);
    child->SetTransform(Maths::Matrix(1, 0, 10, 0, 1, 0));
    // (x, y) -> parent (x + 10, y) -> document (100 - y, x + 10)
    EXPECT_EQ(child->RenderTransform(), Maths::Matrix(0, -1, 100, 1, 0, 10));
    ExpectRect(child->Bounds(), 80, 10, 100, 20, 1e-4f);
    // The renderer drawing into a cache ignores the parent.
    child->SetFlag(NodeFlags::IgnoreParentTransform, true);
    child->ClearNodeCaches();
    EXPECT_EQ(child->RenderTransform(), child->Transform());
}

TEST(NodeTest, BoundsOfRotatedLayers) {
    auto layer = TestLayer::Make(false);
    layer->SetSize({100, 50});
    layer->SetRotationRad(std::numbers::pi_v<float> / 4);
    const float s = std::sqrt(0.5f);
    // Corners (0,0), (100,0), (100,50), (0,50) turned by 45°.
    ExpectRect(layer->Bounds(), -50 * s, 0, 100 * s, 150 * s, 1e-4f);
    layer->SetRotationRad(std::numbers::pi_v<float>);
    ExpectRect(layer->Bounds(), -100, -50, 0, 0, 1e-4f);
    layer->SetRotationRad(-std::numbers::pi_v<float> / 2);
    ExpectRect(layer->Bounds(), 0, -100, 50, 0, 1e-4f);
}

TEST(NodeTest, SetRenderTransformOfTheCurrentValueChangesNothing) {
    auto parent = TestLayer::Make();
    parent->SetRotationRad(0.3f);
    parent->SetPos(7, 9);
    auto child = TestLayer::Make(false);
    parent->Layers().Add(child);
    child->SetRotationRad(1.1f);
    child->SetPos(3, 4);
    Maths::Matrix before = child->Transform();
    child->SetRenderTransform(child->RenderTransform());
    EXPECT_NEAR(child->Transform().TransX(), before.TransX(), 1e-4f);
    EXPECT_NEAR(child->Transform().ScaleX(), before.ScaleX(), 1e-6f);
}

TEST(NodeTest, SetRenderTransformUnderASingularParentUsesTheValueItself) {
    auto parent = TestLayer::Make();
    parent->SetTransform(Maths::Matrix(0, 0, 0, 0, 0, 0));
    auto child = TestLayer::Make(false);
    parent->Layers().Add(child);
    child->SetRenderTransform(Maths::Matrix(1, 0, 12, 0, 1, 13));
    EXPECT_EQ(child->Transform(), Maths::Matrix(1, 0, 12, 0, 1, 13));
}

TEST(NodeTest, SetRenderTransformMovesTheOverrideAndTheTransformTogether) {
    auto layer = TestLayer::Make(false);
    layer->SetPos(1, 1);
    layer->SetTransformOverride(Maths::Matrix(1, 0, 100, 0, 1, 100));
    layer->SetRenderTransform(Maths::Matrix(1, 0, 110, 0, 1, 100));
    EXPECT_EQ(*layer->TransformOverride(), Maths::Matrix(1, 0, 110, 0, 1, 100));
    EXPECT_EQ(layer->Transform(), Maths::Matrix(1, 0, 11, 0, 1, 1));
}

TEST(NodeTest, GetRenderTransformByStopsAtTheAncestor) {
    auto root = TestLayer::Make();
    auto group = TestLayer::Make();
    auto leaf = TestLayer::Make(false);
    root->SetPos(1000, 0);
    group->SetPos(10, 0);
    leaf->SetPos(1, 0);
    root->Layers().Add(group);
    group->Layers().Add(leaf);
    group->SetPos(10, 0);
    leaf->SetTransform(Maths::Matrix(1, 0, 1, 0, 1, 0));
    EXPECT_EQ(leaf->GetRenderTransformBy(root.get()).TransX(), 11);
    leaf->SetRenderTransformBy(root.get(), Maths::Matrix(1, 0, 20, 0, 1, 0));
    EXPECT_EQ(leaf->Transform().TransX(), 10);
}

TEST(NodeTest, ContainsPointAtTheExactEdges) {
    auto layer = TestLayer::Make(false);
    layer->SetSize({10, 10});
    struct Case {
        Vector2 point;
        float tolerance;
        bool inside;
    };
    const Case cases[] = {
        {{0, 0}, 0, true},  {{10, 5}, 0, false},      {{5, 10}, 0, false},   {{9.999f, 9.999f}, 0, true},
        {{-1, 5}, 2, true}, {{-0.001f, 5}, 0, false}, {{11.9f, 5}, 2, true}, {{12, 5}, 2, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(layer->ContainsPoint(false, c.point, c.tolerance), c.inside) << c.point.X << "," << c.point.Y;
    // Document-space points under a moved and rotated layer.
    layer->SetRotationRad(std::numbers::pi_v<float> / 2);
    layer->SetPos(100, 0);
    EXPECT_TRUE(layer->ContainsPoint(false, {95, 5}, 0));
    EXPECT_FALSE(layer->ContainsPoint(false, {105, 5}, 0));
}

TEST(NodeTest, CombinedPathIsTheBoxInParentSpace) {
    auto layer = TestLayer::Make(false);
    layer->SetSize({20, 10});
    layer->SetPos(5, 5);
    auto path = layer->CombinedPath();
    EXPECT_EQ(path.SkPath().PointCount(), 4);
    ExpectRect(path.TightBounds(), 5, 5, 25, 15, 1e-4f);
    // A node without borders gives its plain outline.
    EXPECT_EQ(layer->CombinedWithBorders().SkPath(), path.SkPath());
}

TEST(NodeTest, UniteOutlinesKeepsTheOutlineBuiltSoFarWhenAUnionFails) {
    gfx::SKPath fill;
    fill.AddRect({0, 0, 10, 10});
    gfx::SKPath first;
    first.AddRect({5, 0, 20, 10});
    gfx::SKPath broken;
    broken.MoveTo(0, 0);
    broken.LineTo(std::numeric_limits<float>::quiet_NaN(), 1);
    broken.LineTo(3, 3);
    broken.Close();
    gfx::SKPath last;
    last.AddRect({100, 100, 110, 110});
    const gfx::SKPath borders[] = {first, broken, last};
    gfx::SKPath result = Node::UniteOutlines(fill, borders);
    ExpectRect(result.TightBounds(), 0, 0, 20, 10, 1e-4f);
    EXPECT_TRUE(result.Contains(15, 5));
    EXPECT_FALSE(result.Contains(105, 105));
}

TEST(NodeTest, DisposeRunsOnceAndStopsRendering) {
    auto layer = TestLayer::Make(false);
    layer->Dispose();
    layer->Dispose();
    EXPECT_EQ(layer->disposeCalls, 1);
    EXPECT_TRUE(layer->SkipRender());
    EXPECT_TRUE(layer->IsDisposed());
}

TEST(NodeTest, ClearingCachesKeepsTheSwitches) {
    auto layer = TestLayer::Make(false);
    layer->SetFlag(NodeFlags::AlwaysOnScreen, true);
    (void)layer->Bounds();
    (void)layer->RenderTransform();
    layer->ClearNodeCaches();
    EXPECT_EQ(layer->Flags(), NodeFlags::HitTestable | NodeFlags::AlwaysOnScreen);
}

namespace {
// A node with an outline of its own and borders around it.
class BorderedLayer : public TestLayer {
public:
    BorderedLayer() : TestLayer({}, false) {}
    int points = 4;
    int computed = 0;
    Ostrel::Paths::VazPathBasic ComputeCombinedPath() override {
        gfx::SKPath path;
        path.MoveTo(0, 0);
        for (int i = 1; i < points; ++i) path.LineTo(static_cast<float>(i % 7), static_cast<float>(i % 5));
        path.Close();
        return Ostrel::Paths::VazPathBasic(path, true, true);
    }

protected:
    bool HasBorderOutline() const override { return true; }
    Ostrel::Paths::VazPathBasic ComputeCombinedWithBorders() override {
        ++computed;
        gfx::SKPath wide;
        wide.AddRect({-1, -1, 11, 11});
        return Ostrel::Paths::VazPathBasic(wide, true, true);
    }
};
} // namespace

TEST(NodeTest, OutlineWithBordersIsCachedAndSkippedForHugePaths) {
    auto layer = std::make_shared<BorderedLayer>();
    EXPECT_EQ(layer->CombinedWithBorders().TightBounds().left, -1);
    (void)layer->CombinedWithBorders();
    EXPECT_EQ(layer->computed, 1);
    layer->ClearNodeCaches();
    (void)layer->CombinedWithBorders();
    EXPECT_EQ(layer->computed, 2);
    layer->points = 1001;
    layer->ClearNodeCaches();
    EXPECT_EQ(layer->CombinedWithBorders().PointCount(), 1001);
    EXPECT_EQ(layer->computed, 2);
}

TEST(NodeTest, PropertyChangedCanBeSubscribedFromAnotherThreadWhileRaising) {
    auto layer = TestLayer::Make(false);
    std::atomic<int> calls{0};
    std::thread subscriber([&] {
        for (int i = 0; i < 2000; ++i) {
            auto sub = layer->PropertyChanged().Subscribe(
                [&](INotifyPropertyChanged&, const PropertyChangedEventArgs&) { calls.fetch_add(1); });
        }
    });
    for (int i = 0; i < 2000; ++i) layer->SetIsHovered(i % 2 == 0);
    subscriber.join();
    EXPECT_EQ(layer->PropertyChanged().HandlerCount(), 0u);
}
