#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "model/GroupLayer.h"
#include "model/IGroupLayout.h"
#include "model/LayerExtensions.h"
#include "model/MultiPath.h"
#include "model/TraverseExtensions.h"
#include "support/RectExpect.h"

using namespace Ostrel;
using namespace Ostrel::Vaz;
using namespace Ostrel::Vaz::Testing;

using Ostrel::Testing::ExpectRect;

namespace {

std::shared_ptr<GroupLayer> Group(std::weak_ptr<Vaz::IDoc> doc = {}) {
    return std::make_shared<GroupLayer>(std::move(doc));
}

} // namespace

TEST(GroupLayerTest, NewGroupScalesItsChildrenAndLaysOutByTheGroupStrategy) {
    auto group = Group();
    EXPECT_EQ(group->Name(), "Group");
    EXPECT_TRUE(group->HasLayerFlag(LayerFlags::SkipConstraints));
    ASSERT_NE(group->LayoutStrategy(), nullptr);
    EXPECT_EQ(group->LayoutStrategy()->StrategyType(), LayoutStrategyType::Group);
    EXPECT_TRUE(group->LayoutStrategy()->IsCanLayoutHidden());
    EXPECT_TRUE(GroupLayer::IsExactly(*group));
}

TEST(GroupLayerTest, UpdateBoundsMovesTheOriginToTheChildrenWithoutMovingThem) {
    auto group = Group();
    group->SetPos(100, 100);
    auto a = Box(10, 20, 50, 50);
    auto b = Box(60, 20, 50, 50); // together (10, 20)..(110, 70)
    group->Layers().Add(a);
    group->Layers().Add(b);
    gfx::SKRect aBefore = a->Bounds(), bBefore = b->Bounds();

    group->UpdateBounds();
    EXPECT_FLOAT_EQ(group->Width(), 100);
    EXPECT_FLOAT_EQ(group->Height(), 50);
    EXPECT_FLOAT_EQ(group->PosX(), 110);
    EXPECT_FLOAT_EQ(group->PosY(), 120);
    EXPECT_FLOAT_EQ(a->PosX(), 0);
    EXPECT_FLOAT_EQ(a->PosY(), 0);
    EXPECT_FLOAT_EQ(b->PosX(), 50);
    ExpectRect(a->Bounds(), aBefore.left, aBefore.top, aBefore.right, aBefore.bottom);
    ExpectRect(b->Bounds(), bBefore.left, bBefore.top, bBefore.right, bBefore.bottom);

    // The children's box now starts at (0, 0): only the size follows them, the transform stays.
    b->SetPos(50, 30);
    group->UpdateBounds();
    EXPECT_FLOAT_EQ(group->Height(), 80);
    EXPECT_FLOAT_EQ(group->PosX(), 110);
    EXPECT_FLOAT_EQ(group->PosY(), 120);
    EXPECT_FLOAT_EQ(b->PosY(), 30);
}

TEST(GroupLayerTest, UpdateBoundsOfARotatedGroupMovesAlongItsAxes) {
    auto group = Group();
    group->SetPos(100, 100);
    group->SetRotationRad(std::numbers::pi_v<float> / 2);
    auto a = Box(10, 20, 50, 50);
    group->Layers().Add(a);
    gfx::SKRect before = a->Bounds();
    group->UpdateBounds();
    // Rotated a quarter turn, the group's x axis points down and its y axis left.
    EXPECT_NEAR(group->PosX(), 100 - 20, 1e-3);
    EXPECT_NEAR(group->PosY(), 100 + 10, 1e-3);
    ExpectRect(a->Bounds(), before.left, before.top, before.right, before.bottom);
}

TEST(GroupLayerTest, ResizingTheGroupResizesItsChildrenUnlessSilentOrABoundsUpdate) {
    struct Case {
        ResizeReasons reason;
        float childWidth, childX;
    };
    for (auto c : {Case{ResizeReasons::Default, 100, 40}, Case{ResizeReasons::GroupBoundsUpdate, 50, 20},
                   Case{ResizeReasons::Silent, 50, 20}}) {
        auto group = Group();
        group->SetSize({100, 100});
        auto child = Box(20, 10, 50, 50);
        group->Layers().Add(child);
        group->Resize(c.reason, 200, 100);
        EXPECT_FLOAT_EQ(child->Width(), c.childWidth) << static_cast<int>(c.reason);
        EXPECT_FLOAT_EQ(child->Height(), 50);
        EXPECT_FLOAT_EQ(child->PosX(), c.childX);
        EXPECT_FLOAT_EQ(child->PosY(), 10);
    }
}

TEST(GroupLayerTest, LayoutIsSuspendedWhileTheChildrenFollowTheGroup) {
    // A child that notes whether the document's layout blocker is held when it is resized.
    class Probe : public TestLayer {
    public:
        Probe(std::weak_ptr<Vaz::IDoc> doc, TestLayoutService& layout)
            : TestLayer(std::move(doc), false), layout(layout) {}
        TestLayoutService& layout;
        std::vector<bool> blockedOnResize;

    protected:
        void OnSizeChanged(const SizeChange& change) override {
            blockedOnResize.push_back(layout.blocker.IsBlocked());
            TestLayer::OnSizeChanged(change);
        }
    };
    auto doc = TestDoc::Make();
    auto group = Group(doc);
    group->SetSize({100, 100});
    auto child = std::make_shared<Probe>(doc, doc->layout);
    child->SetSize({50, 50});
    group->Layers().Add(child);
    child->blockedOnResize.clear();
    group->Resize(ResizeReasons::Default, 200, 100);
    EXPECT_EQ(child->blockedOnResize, std::vector<bool>{true});
    EXPECT_FALSE(doc->layout.blocker.IsBlocked());
}

TEST(GroupLayerTest, VisibleEmptyWhenEveryChildIsHidden) {
    auto group = Group();
    EXPECT_TRUE(group->IsVisibleEmpty());
    std::vector<std::shared_ptr<TestLayer>> kids{Box(0, 0, 1, 1), Box(0, 0, 1, 1), Box(0, 0, 1, 1)};
    for (auto& k : kids) {
        k->SetIsVisible(false);
        group->Layers().Add(k);
    }
    EXPECT_TRUE(group->IsVisibleEmpty());
    kids[1]->SetIsVisible(true);
    EXPECT_FALSE(group->IsVisibleEmpty());
}

TEST(GroupLayerTest, HitTestHonoursMasksAndFallsBackToTheBoxForLargeSubtrees) {
    auto group = Group();
    auto mask = Box(0, 0, 50, 50);
    mask->SetIsMask(true);
    group->Layers().Add(mask);
    group->Layers().Add(Box(40, 0, 100, 50));
    group->UpdateBounds();
    EXPECT_TRUE(group->ContainsPoint(false, {45, 25}, 0));
    EXPECT_FALSE(group->ContainsPoint(false, {100, 25}, 0)); // inside the shape, outside the mask
    EXPECT_TRUE(group->ContainsPoint(true, {100, 25}, 0));   // box only

    auto big = Group();
    for (int i = 0; i < 100; ++i) big->Layers().Add(Box(0, 0, 1, 1));
    big->SetSize({200, 200});
    ASSERT_EQ(big->NodesCount(), 101);
    EXPECT_TRUE(big->ContainsPoint(false, {150, 150}, 0));
    big->Layers().RemoveAt(0);
    EXPECT_FALSE(big->ContainsPoint(false, {150, 150}, 0));
}

TEST(GroupLayerTest, CombinedPathUnitesChildrenAndMasksClip) {
    auto group = Group();
    group->SetPos(1000, 0);
    group->Layers().Add(Box(0, 0, 100, 100));
    group->Layers().Add(Box(50, 50, 100, 100));
    auto path = group->CombinedPath();
    EXPECT_TRUE(path.SkPath().Contains(1025, 25));
    EXPECT_TRUE(path.SkPath().Contains(1125, 125));
    EXPECT_FALSE(path.SkPath().Contains(1125, 25));

    // A vector mask gives its own outline; an alpha mask with an empty layer above it gives nothing.
    auto masked = Group();
    auto mask = Box(0, 0, 100, 100);
    mask->SetIsMask(true);
    masked->Layers().Add(mask);
    masked->Layers().Add(Box(50, 50, 100, 100));
    auto vector = masked->CombinedPath();
    EXPECT_TRUE(vector.SkPath().Contains(25, 25));
    EXPECT_FALSE(vector.SkPath().Contains(125, 125));

    auto alpha = Group();
    auto alphaMask = Box(0, 0, 100, 100);
    alphaMask->SetIsMask(true);
    alphaMask->SetMaskType(MaskType::Alpha);
    alpha->Layers().Add(alphaMask);
    alpha->Layers().Add(Box(50, 50, 0, 0)); // a layer whose outline has no area
    EXPECT_FALSE(alpha->CombinedPath().SkPath().Contains(25, 25));
    EXPECT_TRUE(alpha->CombinedPath().SkPath().IsEmpty());
}

TEST(GroupLayerTest, CloneKeepsSwitchesAndLayoutRecord) {
    auto doc = TestDoc::Make();
    auto group = Group(std::dynamic_pointer_cast<Vaz::IDoc>(doc));
    group->SetLayerFlag(LayerFlags::SkipSelect, true);
    group->SetLayerFlag(LayerFlags::SkipConstraints, false);
    auto inferred = std::make_shared<InferredGroupLayout>();
    inferred->Axis = 1;
    group->SetGroupLayout(inferred);
    group->Layers().Add(Box(0, 0, 10, 10));

    auto copy =
        std::dynamic_pointer_cast<GroupLayer>(group->Clone(std::dynamic_pointer_cast<Vaz::IDoc>(doc), false, false));
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->HasLayerFlag(LayerFlags::SkipSelect));
    EXPECT_FALSE(copy->HasLayerFlag(LayerFlags::SkipConstraints));
    auto copied = std::dynamic_pointer_cast<InferredGroupLayout>(copy->GroupLayout());
    ASSERT_TRUE(copied);
    EXPECT_NE(copied, inferred);
    EXPECT_EQ(copied->Axis, 1);
    EXPECT_EQ(copy->LayoutStrategy()->StrategyType(), LayoutStrategyType::Group);
}

TEST(GroupLayerTest, WalksLookIntoClickThroughGroupsAndStopAtNonGroups) {
    auto root = TestLayer::Make(true);
    root->SetSize({1000, 1000});
    auto group = Group();
    auto inner = Box(0, 0, 100, 100);
    inner->SetName("inner");
    group->Layers().Add(inner);
    group->UpdateBounds();
    root->Layers().Add(group);
    gfx::SKRect marquee{10, 10, 20, 20};
    auto names = [&](bool deep) {
        std::string out;
        for (const auto& l : TraverseExtensions::TraverseNodesByRect({group}, false, deep, marquee))
            out += (l.get() == group.get() ? "group" : l->Name()) + " ";
        return out;
    };
    EXPECT_EQ(names(false), "group ");
    EXPECT_EQ(names(true), "inner ");
    group->SetLayerFlag(LayerFlags::SkipSelect, true);
    EXPECT_EQ(names(false), "inner ");

    // A rectangle in a group in a plain container in a group: only the inner group.
    auto outerGroup = Group();
    auto container = TestLayer::Make(true);
    outerGroup->Layers().Add(container);
    auto innerGroup = Group();
    container->Layers().Add(innerGroup);
    auto rect = Box(0, 0, 10, 10);
    innerGroup->Layers().Add(rect);
    auto groups = LayerExtensions::GetParentGroups(*rect).ToVector();
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0], innerGroup);
}
