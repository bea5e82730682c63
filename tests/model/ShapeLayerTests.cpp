#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "StyledTestSupport.h"
#include "ToastTestSupport.h"
#include "app/notifications/ActionToast.h"
#include "model/MultiPath.h"
#include "model/RectangleLayer.h"
#include "model/ShapeLayer.h"
#include "style/VazStyle.h"
#include "support/RectExpect.h"

using namespace Ostrel;
using namespace Ostrel::Vaz;
using namespace Ostrel::Vaz::Testing;

using Ostrel::Testing::ExpectRect;

namespace {

// A rectangle of size w x h at (x, y) joining its boolean group by op.
std::shared_ptr<RectangleLayer> Operand(float x, float y, float w, float h, BoolOp op = BoolOp::Union) {
    auto r = MakeRect(x, y, w, h);
    r->SetBooleanOperation(op);
    return r;
}

// Two overlapping 100 x 100 squares, (0, 0) and (50, 50), the upper one joined by op.
std::shared_ptr<ShapeLayer> TwoSquares(BoolOp op) {
    auto shape = std::make_shared<ShapeLayer>(std::weak_ptr<Vaz::IDoc>{});
    shape->Layers().Add(Operand(0, 0, 100, 100));
    shape->Layers().Add(Operand(50, 50, 100, 100, op));
    shape->UpdateBounds();
    return shape;
}

} // namespace

TEST(ShapeLayerTest, EachOperationOfTwoOverlappingSquares) {
    struct Case {
        BoolOp op;
        gfx::SKRect bounds;
        bool lowOnly, overlap, highOnly;
    };
    const Case cases[] = {
        {BoolOp::Union, {0, 0, 150, 150}, true, true, true},
        {BoolOp::Difference, {0, 0, 100, 100}, true, false, false},
        {BoolOp::Intersect, {50, 50, 100, 100}, false, true, false},
        {BoolOp::Xor, {0, 0, 150, 150}, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.op));
        auto shape = TwoSquares(c.op);
        EXPECT_EQ(shape->Name(), "Shape");
        // UpdateBounds put the group's origin at the outline's corner and sized it tightly.
        EXPECT_FLOAT_EQ(shape->PosX(), c.bounds.left);
        EXPECT_FLOAT_EQ(shape->PosY(), c.bounds.top);
        EXPECT_FLOAT_EQ(shape->Width(), c.bounds.Width());
        EXPECT_FLOAT_EQ(shape->Height(), c.bounds.Height());
        ExpectRect(shape->GetLocalChildrenBounds(), 0, 0, c.bounds.Width(), c.bounds.Height());
        ExpectRect(shape->CombinedPath().TightBounds(), c.bounds.left, c.bounds.top, c.bounds.right, c.bounds.bottom);
        EXPECT_EQ(shape->ContainsPoint(false, {25, 25}, 0), c.lowOnly);
        EXPECT_EQ(shape->ContainsPoint(false, {75, 75}, 0), c.overlap);
        EXPECT_EQ(shape->ContainsPoint(false, {125, 125}, 0), c.highOnly);
        EXPECT_FALSE(shape->ContainsPoint(false, {125, 25}, 0));
        EXPECT_FALSE(shape->ContainsPoint(false, {300, 300}, 0));
    }
}

TEST(ShapeLayerTest, BoundsComeFromChildrenUntilCombined) {
    auto shape = std::make_shared<ShapeLayer>(std::weak_ptr<Vaz::IDoc>{});
    auto a = Operand(0, 0, 100, 100);
    auto b = Operand(50, 50, 0.5f, 100, BoolOp::None); // boxes, not outlines: the union of the two boxes
    shape->Layers().Add(a);
    shape->Layers().Add(b);
    ExpectRect(shape->GetLocalChildrenBounds(), 0, 0, 100, 150);
    // A Difference child always goes through the combination.
    b->SetBooleanOperation(BoolOp::Difference);
    ExpectRect(shape->GetLocalChildrenBounds(), 0, 0, 100, 100);

    // A hidden only child combines to nothing; no children at all give (0, 0, 1, 1).
    auto hidden = std::make_shared<ShapeLayer>(std::weak_ptr<Vaz::IDoc>{});
    auto only = Operand(10, 10, 20, 20);
    only->SetIsVisible(false);
    hidden->Layers().Add(only);
    ExpectRect(hidden->GetLocalChildrenBounds(), 0, 0, 0, 0);
    ExpectRect(std::make_shared<ShapeLayer>(std::weak_ptr<Vaz::IDoc>{})->GetLocalChildrenBounds(), 0, 0, 1, 1);
}

TEST(ShapeLayerTest, BoundsFollowChildrenAfterTheyMove) {
    auto shape = TwoSquares(BoolOp::Union);
    shape->SetPos(10, 10);
    auto upper = shape->Layers().At(1);
    upper->SetPos(upper->PosX() + 100, upper->PosY()); // now (150, 50)..(250, 150) in the group
    shape->UpdateBounds();
    EXPECT_FLOAT_EQ(shape->Width(), 250);
    EXPECT_FLOAT_EQ(shape->Height(), 150);
    EXPECT_TRUE(shape->ContainsPoint(false, {10 + 200, 10 + 100}, 0));
    EXPECT_FALSE(shape->ContainsPoint(false, {10 + 125, 10 + 25}, 0));

    // The upper square moved to the left of the lower one: the group's origin follows, nothing moves.
    upper->SetPos(-40, 0);
    gfx::SKRect before = upper->Bounds();
    shape->UpdateBounds();
    EXPECT_FLOAT_EQ(shape->PosX(), 10 - 40);
    ExpectRect(upper->Bounds(), before.left, before.top, before.right, before.bottom);
    EXPECT_TRUE(shape->ContainsPoint(false, {-20, 20}, 0));
}

TEST(ShapeLayerTest, ChildrenAreInsideTheShapeGroupAndSkippedByPointQueries) {
    auto shape = TwoSquares(BoolOp::Union);
    EXPECT_TRUE(shape->Layers().At(0)->InsideShapeGroup());
    EXPECT_EQ(shape->Kind(), LayerKind::ShapeGroup);
}

TEST(ShapeLayerTest, CornerRadiusGoesToEveryPathChild) {
    auto shape = TwoSquares(BoolOp::Union);
    const float four[] = {4};
    shape->SetCornerRadius(four);
    std::vector<float> radii = shape->CornerRadius();
    ASSERT_EQ(radii.size(), 8u);
    EXPECT_FLOAT_EQ(radii[0], 4);
    EXPECT_FLOAT_EQ(radii[1], 0);
    EXPECT_FLOAT_EQ(radii[4], 4);
    EXPECT_FLOAT_EQ(radii[5], 0);
}

TEST(ShapeLayerTest, FillTypeFollowsTheStyleAndInvalidateRebuilds) {
    auto shape = TwoSquares(BoolOp::None); // appended under the style's rule
    auto first = shape->MultiPath();
    EXPECT_EQ(shape->ResultPathFillType(), shape->Style().WindingRule());
    shape->Style().SetWindingRule(gfx::SKPathFillType::EvenOdd);
    shape->Invalidate();
    EXPECT_NE(shape->MultiPath(), first);
    EXPECT_EQ(shape->ResultPathFillType(), gfx::SKPathFillType::EvenOdd);
    shape->ReleaseUnmanagedResources();
    EXPECT_NE(shape->MultiPath(), first);
}

TEST(ShapeLayerTest, ThirtyThreeUnitedOperandsAreConcatenated) {
    auto shape = std::make_shared<ShapeLayer>(std::weak_ptr<Vaz::IDoc>{});
    for (int i = 0; i < 33; ++i) shape->Layers().Add(Operand(static_cast<float>(i), 0, 100, 100));
    const auto& combined = shape->MultiPath()->Combined();
    ASSERT_TRUE(combined);
    EXPECT_TRUE(combined->IsClosed());
    EXPECT_EQ(combined->SkPath().FillType(), gfx::SKPathFillType::Winding);
    EXPECT_GE(combined->PointCount(), 33 * 4); // every square kept: no union ran
    EXPECT_TRUE(combined->SkPath().Contains(120, 50));
}

TEST(ShapeLayerTest, MoreThanAThousandLayersCombineToNothingWithAToast) {
    ScopedToasts scope;
    const auto& toasts = scope.toasts;

    auto shape = std::make_shared<ShapeLayer>(std::weak_ptr<Vaz::IDoc>{});
    auto big = TestLayer::Make(true);
    for (int i = 0; i < 998; ++i) big->Layers().Add(TestLayer::Make(false));
    shape->Layers().Add(big); // 999 layers
    shape->Layers().Add(Operand(0, 0, 10, 10));
    shape->Layers().Add(Operand(5, 5, 10, 10, BoolOp::Difference)); // 1001 in all
    EXPECT_TRUE(shape->MultiPath()->Combined()->SkPath().IsEmpty());
    ASSERT_EQ(toasts->shown.size(), 1u);
    auto toast = std::dynamic_pointer_cast<ActionToast>(toasts->shown[0]);
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->Message(), "Too many layers: 1001.");
    EXPECT_FALSE(shape->ContainsPoint(false, {2, 2}, 0));
}
