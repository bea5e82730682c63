#include <cmath>
#include <limits>
#include <numbers>

#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "platform/base/Exceptions.h"
#include "support/RectExpect.h"

using namespace Ostrel;
using namespace Ostrel::Vaz;
using namespace Ostrel::Vaz::Testing;

using Ostrel::Testing::ExpectRect;

namespace {
// A document with a page holding an auto-layout container.
struct AutoLayoutScene {
    std::shared_ptr<TestDoc> doc = TestDoc::Make();
    std::shared_ptr<TestLayer> page = doc->AddPage();
    std::shared_ptr<TestLayer> container = doc->NewLayer(true);
    std::shared_ptr<TestStrategy> strategy = std::make_shared<TestStrategy>(LayoutStrategyType::AutoLayout);
    AutoLayoutScene() {
        container->SetStrategy(strategy);
        page->Layers().Add(container);
    }
    std::shared_ptr<TestLayer> Add(float w, float h) {
        auto layer = doc->NewLayer(false);
        layer->SetSize({w, h});
        container->Layers().Add(layer);
        return layer;
    }
};
} // namespace

TEST(LayerBoundsTest, ExternalBoundsFollowTheChildrenWhenTheyMove) {
    auto group = Box(0, 0, 100, 100, true);
    auto child = Box(10, 10, 20, 20);
    group->Layers().Add(child);
    ExpectRect(group->BoundsExternal(), 0, 0, 100, 100);
    child->SetPos(150, -20);
    ExpectRect(group->BoundsExternal(), 0, -20, 170, 100);
    child->SetRotationRad(std::numbers::pi_v<float> / 2); // about its origin: now x 130..150
    ExpectRect(group->BoundsExternal(), 0, -20, 150, 100);
    child->Resize(ResizeReasons::Default, 20, 300);
    ExpectRect(group->BoundsExternal(), -150, -20, 150, 100);
}

TEST(LayerBoundsTest, HiddenChildrenAndClippingContainersDoNotWidenTheBounds) {
    auto group = Box(50, 50, 10, 10, true);
    auto hidden = Box(-500, -500, 5, 5);
    group->Layers().Add(hidden);
    hidden->SetIsVisible(false);
    ExpectRect(hidden->BoundsExternal(), 0, 0, 0, 0);
    ExpectRect(group->BoundsExternal(), 50, 50, 60, 60); // (0, 0) is not pulled in
    auto outside = Box(100, 100, 5, 5);
    group->Layers().Add(outside);
    ExpectRect(group->BoundsExternal(), 50, 50, 155, 155);
    group->SetLayerFlag(LayerFlags::ClipContent, true);
    group->ClearBoundsCache();
    ExpectRect(group->BoundsExternal(), 50, 50, 60, 60);
}

TEST(LayerBoundsTest, AMaskBelowCutsTheExternalBounds) {
    auto group = Box(0, 0, 300, 300, true);
    auto mask = Box(0, 0, 50, 50);
    auto content = Box(20, 20, 100, 100);
    group->Layers().AddRange({mask, content});
    mask->SetIsMask(true);
    ExpectRect(content->BoundsExternal(), 20, 20, 50, 50);
    content->SetIgnoreMask(true);
    content->ClearBoundsCache();
    ExpectRect(content->BoundsExternal(), 20, 20, 120, 120);
}

TEST(LayerBoundsTest, BoundingBoxKinds) {
    auto parent = Box(100, 0, 10, 10, true);
    auto layer = Box(5, 5, 20, 10);
    parent->Layers().Add(layer);
    layer->SetTransform(Maths::Matrix(1, 0, 5, 0, 1, 5));
    ExpectRect(layer->GetBoundingBox(BoundsType::Bounds), 105, 5, 125, 15);
    ExpectRect(layer->GetBoundingBox(BoundsType::Outlined), 105, 5, 125, 15);
    ExpectRect(layer->GetBoundingBox(BoundsType::External), 105, 5, 125, 15);
    ExpectRect(layer->GetBoundingBox(BoundsType::ExternalShadowsOnly), 105, 5, 125, 15);
    ExpectRect(layer->GetBoundingBox(BoundsType::Local), 5, 5, 25, 15);
    ExpectRect(layer->GetBoundingBox(BoundsType::LocalOutlined), 5, 5, 25, 15);
    try {
        (void)layer->GetBoundingBox(static_cast<BoundsType>(9));
        FAIL();
    } catch (const ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "type");
    }
}

TEST(LayerBoundsTest, MeasureRunsAgainOnlyForANewSize) {
    auto layer = Box(0, 0, 40, 30);
    layer->Measure(100, 100);
    layer->Measure(100, 100);
    EXPECT_EQ(layer->measureOverrideCalls, 1);
    layer->Measure(100, 50);
    EXPECT_EQ(layer->measureOverrideCalls, 2);
    EXPECT_EQ(layer->LayoutProperties().DesiredSize.width, 40);
    // The available size limits the result.
    layer->Measure(10, 5);
    EXPECT_EQ(layer->LayoutProperties().DesiredSize.width, 10);
    EXPECT_EQ(layer->LayoutProperties().DesiredSize.height, 5);
    EXPECT_FALSE(layer->HasLayoutFlag(LayoutFlags::Measuring));
}

TEST(LayerBoundsTest, MeasureAndArrangeRefuseBadInputBeforeAnythingChanges) {
    auto layer = Box(0, 0, 40, 30);
    layer->SetLayoutFlag(LayoutFlags::MeasureValid, false);
    try {
        layer->Measure(100, std::numeric_limits<float>::quiet_NaN());
        FAIL();
    } catch (const InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Cannot call Measure using a size with NaN values.");
    }
    EXPECT_FALSE(layer->HasLayoutFlag(LayoutFlags::MeasureValid));
    try {
        layer->Arrange(ResizeReasons::AutoLayout, {10, 0, 5, 10});
        FAIL();
    } catch (const InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Invalid Arrange rectangle.");
    }
    EXPECT_EQ(layer->Width(), 40);
}

TEST(LayerBoundsTest, ValidationFunctions) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(Layer::IsInvalidSize(0, 5));
    EXPECT_TRUE(Layer::IsInvalidSize(-0.1f, 5));
    EXPECT_TRUE(Layer::IsInvalidSize(inf, 5));
    EXPECT_TRUE(Layer::IsInvalidSize(3, nan));
    EXPECT_FALSE(Layer::IsInvalidRect({0, 0, 0, 0}));
    EXPECT_TRUE(Layer::IsInvalidRect({0, 0, -1, 0}));
    EXPECT_TRUE(Layer::IsInvalidRect({-inf, 0, 1, 1}));
    gfx::SKSize s = Layer::NonNegative(-0.0f, -3);
    EXPECT_EQ(s.width, 0);
    EXPECT_FALSE(std::signbit(s.width));
    EXPECT_EQ(s.height, 0);
    EXPECT_TRUE(std::isnan(Layer::NonNegative(nan, 1).width));
}

TEST(LayerBoundsTest, RotatedLayerInAutoLayoutMeasuresItsRotatedBoxUnlessStretched) {
    AutoLayoutScene scene;
    auto rotated = scene.Add(100, 50);
    rotated->SetRotationRad(std::numbers::pi_v<float> / 2);
    rotated->Measure(1000, 1000);
    EXPECT_NEAR(rotated->LayoutProperties().DesiredSize.width, 50, 1e-4f);
    EXPECT_NEAR(rotated->LayoutProperties().DesiredSize.height, 100, 1e-4f);
    rotated->SetLayerFlag(LayerFlags::LayoutStretch, true);
    rotated->LayoutProperties().MaxWidth = 80;
    rotated->SetLayoutFlag(LayoutFlags::MeasureValid, false);
    rotated->Measure(1000, 1000);
    EXPECT_EQ(rotated->LayoutProperties().DesiredSize.width, 80);
    EXPECT_EQ(rotated->LayoutProperties().DesiredSize.height, 50);
}

TEST(LayerBoundsTest, HiddenAndFreelyPlacedChildrenTakeNoRoom) {
    AutoLayoutScene scene;
    auto hidden = scene.Add(30, 30);
    auto free = scene.Add(30, 30);
    hidden->SetIsVisible(false);
    free->SetLayerFlag(LayerFlags::LayoutFixPos, true);
    hidden->Measure(100, 100);
    free->Measure(100, 100);
    EXPECT_EQ(hidden->LayoutProperties().DesiredSize.width, 0);
    EXPECT_EQ(free->LayoutProperties().DesiredSize.width, 0);
    scene.strategy->canLayoutHidden = true;
    hidden->SetLayoutFlag(LayoutFlags::MeasureValid, false);
    hidden->Measure(100, 100);
    EXPECT_EQ(hidden->LayoutProperties().DesiredSize.width, 30);
}

TEST(LayerBoundsTest, ArrangeCentresTheLayerInALargerRectangle) {
    auto parent = Box(0, 0, 500, 500, true);
    auto layer = Box(0, 0, 10, 10);
    parent->Layers().Add(layer);
    layer->arrangeResult = gfx::SKSize{40, 20};
    layer->Arrange(ResizeReasons::AutoLayout, {100, 100, 200, 160});
    EXPECT_EQ(layer->Width(), 40);
    EXPECT_EQ(layer->Height(), 20);
    EXPECT_EQ(layer->PosX(), 130);
    EXPECT_EQ(layer->PosY(), 120);
    ASSERT_TRUE(layer->LayoutProperties().PreviousArrange);
    EXPECT_EQ(layer->LayoutProperties().PreviousArrange->right, 200);
}

TEST(LayerBoundsTest, InvalidateMeasureQueuesLayersThatTakePartInLayout) {
    AutoLayoutScene scene;
    auto child = scene.Add(30, 30);
    child->InvalidateMeasure();
    child->InvalidateMeasure(); // already invalid: nothing more
    EXPECT_EQ(scene.doc->layout.invalidated, (std::vector<Layer*>{child.get()}));
    auto loose = scene.doc->NewLayer(false);
    scene.page->Layers().Add(loose);
    loose->InvalidateMeasure();
    EXPECT_EQ(scene.doc->layout.invalidated.size(), 1u);
    // A child whose desired size changes invalidates its container.
    (void)scene.container->LayoutProperties();
    auto other = scene.Add(10, 10);
    other->Measure(100, 100);
    EXPECT_EQ(scene.doc->layout.invalidated.back(), scene.container.get());
}

TEST(LayerBoundsTest, StretchFlags) {
    AutoLayoutScene scene;
    scene.strategy->orientation = LayoutOrientation::Vertical;
    auto child = scene.Add(10, 10);
    child->SetLayerFlag(LayerFlags::LayoutGrowStretch, true);
    child->NotifyParentChildrenPropertiesChanged();
    EXPECT_EQ(scene.strategy->vertical, SizingMode::Fixed);
    EXPECT_EQ(scene.strategy->horizontal, SizingMode::Auto);
    EXPECT_EQ(scene.doc->layout.invalidated.back(), scene.container.get());
    child->TrySwapLayoutStretch();
    EXPECT_TRUE(child->HasLayerFlag(LayerFlags::LayoutStretch));
    EXPECT_FALSE(child->HasLayerFlag(LayerFlags::LayoutGrowStretch));
    child->SetLayerFlag(LayerFlags::LayoutGrowStretch, true);
    child->TrySwapLayoutStretch(); // both set: unchanged
    EXPECT_TRUE(child->HasLayerFlag(LayerFlags::LayoutStretch));
    EXPECT_TRUE(child->HasLayerFlag(LayerFlags::LayoutGrowStretch));
}
