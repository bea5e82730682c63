#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <vector>

#include "ModelTestSupport.h"
#include "ToastTestSupport.h"
#include "app/notifications/ActionToast.h"
#include "app/threading/GlThread.h"
#include "model/BoolOps.h"
#include "model/MultiPath.h"
#include "support/ShapeExpect.h"

using namespace Ostrel;
using namespace Ostrel::Vaz;
using namespace Ostrel::Vaz::Paths;
using Ostrel::Vaz::Testing::TestLayer;

using Ostrel::Testing::ExpectShape;
using Ostrel::Testing::Probe;

namespace {

// A layer whose outline is a given path.
class Shape : public Layer {
public:
    Shape(gfx::SKPath path, bool closed) : Layer({}, false), m_path(std::move(path)), m_closed(closed) {}
    Ostrel::Paths::VazPathBasic ComputeCombinedPath() override { return {m_path, m_closed, true}; }

private:
    gfx::SKPath m_path;
    bool m_closed;
};

std::shared_ptr<Layer> Rect(float l, float t, float r, float b, BoolOp op = BoolOp::Union) {
    gfx::SKPath path;
    path.AddRect({l, t, r, b});
    auto shape = std::make_shared<Shape>(path, true);
    shape->SetBooleanOperation(op);
    return shape;
}

std::shared_ptr<Layer> Oval(float l, float t, float r, float b, BoolOp op = BoolOp::Union) {
    gfx::SKPath path;
    path.AddOval({l, t, r, b});
    auto shape = std::make_shared<Shape>(path, true);
    shape->SetBooleanOperation(op);
    return shape;
}

std::shared_ptr<Layer> Line(float x0, float y0, float x1, float y1, BoolOp op = BoolOp::Union) {
    gfx::SKPath path;
    path.MoveTo(x0, y0);
    path.LineTo(x1, y1);
    auto shape = std::make_shared<Shape>(path, false);
    shape->SetBooleanOperation(op);
    return shape;
}

using Layers = std::vector<std::shared_ptr<Layer>>;

// The layers as children of a parent of the given kind (a boolean shape group by default).
Layers Under(Layers layers, bool groupParent = false) {
    auto parent = TestLayer::Make(true, groupParent ? LayerKind::Other : LayerKind::ShapeGroup);
    if (groupParent)
        parent->SetStrategy(std::make_shared<Ostrel::Vaz::Testing::TestStrategy>(LayoutStrategyType::Group));
    for (auto& layer : layers) parent->Layers().Add(layer);
    static std::vector<std::shared_ptr<TestLayer>> keep; // parents outlive the test's layers
    keep.push_back(parent);
    return layers;
}

// Both paths cover the same cells of a 5-unit grid over the area.
void ExpectSameCoverage(const gfx::SKPath& a, const gfx::SKPath& b, gfx::SKRect area) {
    for (float y = area.top + 2.5f; y < area.bottom; y += 5)
        for (float x = area.left + 2.5f; x < area.right; x += 5)
            ASSERT_EQ(a.Contains(x, y), b.Contains(x, y)) << "at (" << x << ", " << y << ")";
}

// A render pipe that answers as seen from another thread.
class ForeignPipe : public IPipe {
public:
    bool CheckAccess() const override { return false; }
    void Enqueue(std::shared_ptr<IPipeAction>) override {}
    Event<IPipe&, std::exception_ptr>& UnhandledException() override { return m_unhandled; }

private:
    Event<IPipe&, std::exception_ptr> m_unhandled;
};

} // namespace

TEST(BoolOpsTests, TwoOverlappingSquaresByOperation) {
    struct Case {
        BoolOp op;
        std::vector<Probe> probes;
        gfx::SKRect bounds;
    };
    const Case cases[] = {
        {BoolOp::Union, {{25, 25, true}, {75, 75, true}, {125, 125, true}, {125, 25, false}}, {0, 0, 150, 150}},
        {BoolOp::Difference, {{25, 25, true}, {75, 75, false}, {125, 125, false}, {75, 25, true}}, {0, 0, 100, 100}},
        {BoolOp::Intersect, {{75, 75, true}, {25, 25, false}, {125, 125, false}}, {50, 50, 100, 100}},
        {BoolOp::Xor, {{25, 25, true}, {75, 75, false}, {125, 125, true}, {125, 25, false}}, {0, 0, 150, 150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.op));
        Layers layers = Under({Rect(0, 0, 100, 100), Rect(50, 50, 150, 150, c.op)});
        BoolOpsStatus status;
        auto result = BoolOps::Evaluate(&layers, gfx::SKPathFillType::EvenOdd, &status);
        ASSERT_TRUE(result);
        EXPECT_TRUE(result->IsClosed());
        EXPECT_TRUE(status.Ok());
        ExpectShape(result->SkPath(), c.probes, c.bounds);
    }
    // Appending the two outlines under even-odd is no union: the overlap drops out.
    Layers layers = Under({Rect(0, 0, 100, 100), Rect(50, 50, 150, 150)});
    auto appended = BoolOps::AddPair(layers[0]->CombinedWithBorders(), layers[1]->CombinedWithBorders(),
                                     gfx::SKPathFillType::EvenOdd);
    EXPECT_FALSE(appended.SkPath().Contains(75, 75));
}

TEST(BoolOpsTests, OvalMinusRectangle) {
    Layers layers = Under({Oval(0, 0, 100, 100), Rect(50, 0, 100, 100, BoolOp::Difference)});
    auto result = BoolOps::Evaluate(&layers, gfx::SKPathFillType::EvenOdd);
    ASSERT_TRUE(result);
    ExpectShape(result->SkPath(), {{25, 50, true}, {49, 50, true}, {75, 50, false}, {3, 3, false}, {45, 3, true}},
                {0, 0, 50, 100});
    // Curves stay curves: no polygon of many points.
    EXPECT_LT(result->SkPath().PointCount(), 20);
}

TEST(BoolOpsTests, OpBuilderAndSequentialRouteGiveTheSameShape) {
    Layers layers =
        Under({Rect(0, 0, 100, 100), Rect(50, 0, 150, 100, BoolOp::Union), Rect(25, 25, 125, 75, BoolOp::Xor)});
    auto built = BoolOps::TryResolveWithOpBuilder(layers, gfx::SKPathFillType::EvenOdd);
    ASSERT_TRUE(built);
    auto evaluated = BoolOps::Evaluate(&layers, gfx::SKPathFillType::EvenOdd);
    ASSERT_TRUE(evaluated);
    ExpectShape(evaluated->SkPath(), {{10, 10, true}, {50, 50, false}, {140, 50, true}, {160, 50, false}},
                {0, 0, 150, 100});
    ExpectSameCoverage(*built, evaluated->SkPath(), {-10, -10, 160, 110});

    // From another thread while the render pipe is threaded: the sequential route, same shape.
    GlThread::SetPipe(std::make_shared<ForeignPipe>());
    EXPECT_FALSE(BoolOps::TryResolveWithOpBuilder(layers, gfx::SKPathFillType::EvenOdd));
    auto sequential = BoolOps::Evaluate(&layers, gfx::SKPathFillType::EvenOdd);
    GlThread::SetPipe(nullptr);
    ASSERT_TRUE(sequential);
    ExpectSameCoverage(*built, sequential->SkPath(), {-10, -10, 160, 110});
    ExpectSameCoverage(*built, BoolOps::ResolveWithPathOps(layers, gfx::SKPathFillType::EvenOdd).SkPath(),
                       {-10, -10, 160, 110});
}

TEST(BoolOpsTests, SequentialRouteLeavesOutALineBetweenShapes) {
    // All unions: the line is left out and the upper square appended without an operation.
    Layers layers = Under({Rect(0, 0, 50, 50), Line(0, 100, 100, 100), Rect(25, 25, 75, 75)});
    auto result = BoolOps::Evaluate(&layers, gfx::SKPathFillType::EvenOdd);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->IsClosed());
    ExpectShape(result->SkPath(), {{10, 10, true}, {60, 60, true}, {40, 40, false}}, {0, 0, 75, 75});

    // Right after an open operand a difference cuts nothing.
    Layers open =
        Under({Rect(0, 0, 50, 50), Line(0, 100, 100, 100, BoolOp::None), Rect(0, 0, 10, 10, BoolOp::Difference)});
    auto kept = BoolOps::ResolveWithPathOps(open, gfx::SKPathFillType::EvenOdd);
    EXPECT_TRUE(kept.SkPath().Contains(5, 5));
    EXPECT_TRUE(kept.SkPath().Contains(25, 25));
    EXPECT_TRUE(kept.IsClosed());
}

TEST(BoolOpsTests, ManyClosedUnionsAreConcatenated) {
    auto squares = [](int count) {
        Layers layers;
        for (int i = 0; i < count; ++i) layers.push_back(Rect(i * 5.0f, 0, i * 5.0f + 10, 10));
        return Under(layers);
    };
    Layers many = squares(33);
    auto concatenated = BoolOps::Evaluate(&many, gfx::SKPathFillType::EvenOdd);
    ASSERT_TRUE(concatenated);
    EXPECT_TRUE(concatenated->IsClosed());
    EXPECT_EQ(concatenated->SkPath().FillType(), gfx::SKPathFillType::Winding);
    EXPECT_EQ(concatenated->SkPath().PointCount(), 33 * 4); // no operation merged them
    EXPECT_TRUE(concatenated->SkPath().Contains(7, 5));

    Layers fewer = squares(32);
    auto combined = BoolOps::Evaluate(&fewer, gfx::SKPathFillType::EvenOdd);
    ASSERT_TRUE(combined);
    EXPECT_EQ(combined->SkPath().PointCount(), 4); // one rectangle from 0 to 165
    EXPECT_TRUE(combined->SkPath().Contains(7, 5));
}

TEST(BoolOpsTests, MasksUnderAGroupParent) {
    // Two layers, the lower a vector mask: the mask's outline alone.
    Layers vector = Under({Rect(0, 0, 50, 50), Rect(25, 25, 100, 100)}, true);
    vector[0]->SetIsMask(true);
    auto vectorResult = BoolOps::Evaluate(&vector, gfx::SKPathFillType::Winding);
    ASSERT_TRUE(vectorResult);
    ExpectShape(vectorResult->SkPath(), {{10, 10, true}, {75, 75, false}}, {0, 0, 50, 50});

    // An alpha mask with an empty layer above: empty; with content: the content inside the mask.
    Layers empty = Under({Rect(0, 0, 50, 50), std::make_shared<Shape>(gfx::SKPath(), true)}, true);
    empty[0]->SetIsMask(true);
    empty[0]->SetMaskType(MaskType::Alpha);
    auto emptyResult = BoolOps::Evaluate(&empty, gfx::SKPathFillType::Winding);
    ASSERT_TRUE(emptyResult);
    EXPECT_TRUE(emptyResult->SkPath().IsEmpty());

    // Three: an alpha mask clipping two layers.
    Layers alpha = Under({Rect(0, 0, 50, 50), Rect(25, 25, 100, 100), Rect(40, 0, 60, 20)}, true);
    alpha[0]->SetIsMask(true);
    alpha[0]->SetMaskType(MaskType::Alpha);
    auto alphaResult = BoolOps::Evaluate(&alpha, gfx::SKPathFillType::Winding);
    ASSERT_TRUE(alphaResult);
    ExpectShape(alphaResult->SkPath(), {{30, 30, true}, {45, 10, true}, {10, 10, false}, {55, 10, false}},
                {25, 0, 50, 50});

    // A vector mask, a layer it clips, and one that ignores masks: the mask's outline and the free layer.
    Layers ignoring = Under({Rect(0, 0, 50, 50), Rect(25, 25, 100, 100), Rect(200, 0, 210, 10)}, true);
    ignoring[0]->SetIsMask(true);
    ignoring[2]->SetIgnoreMask(true);
    auto ignoringResult = BoolOps::Evaluate(&ignoring, gfx::SKPathFillType::Winding);
    ASSERT_TRUE(ignoringResult);
    ExpectShape(ignoringResult->SkPath(), {{10, 10, true}, {75, 75, false}, {205, 5, true}}, {0, 0, 210, 50});

    // Without masks a group unites its children whatever their operations.
    Layers plain = Under(
        {Rect(0, 0, 100, 100), Rect(50, 50, 150, 150, BoolOp::Difference), Rect(0, 120, 10, 130, BoolOp::Intersect)},
        true);
    auto united = BoolOps::Evaluate(&plain, gfx::SKPathFillType::Winding);
    ASSERT_TRUE(united);
    ExpectShape(united->SkPath(), {{75, 75, true}, {125, 125, true}, {5, 125, true}}, {0, 0, 150, 150});
}

TEST(BoolOpsTests, SmallListsAndHiddenLayers) {
    EXPECT_FALSE(BoolOps::Evaluate(nullptr, gfx::SKPathFillType::Winding));
    Layers none;
    EXPECT_TRUE(BoolOps::Evaluate(&none, gfx::SKPathFillType::Winding)->SkPath().IsEmpty());

    Layers hidden = Under({Rect(0, 0, 10, 10)});
    hidden[0]->SetIsVisible(false);
    auto hiddenResult = BoolOps::Evaluate(&hidden, gfx::SKPathFillType::Winding);
    ASSERT_TRUE(hiddenResult);
    EXPECT_TRUE(hiddenResult->SkPath().IsEmpty());
    EXPECT_TRUE(hiddenResult->IsClosed());

    // One of two hidden: the other's outline, whatever its operation.
    Layers pair = Under({Rect(0, 0, 10, 10), Rect(5, 5, 20, 20, BoolOp::Difference)});
    pair[0]->SetIsVisible(false);
    auto upper = BoolOps::Evaluate(&pair, gfx::SKPathFillType::Winding);
    ASSERT_TRUE(upper);
    EXPECT_TRUE(upper->SkPath().Contains(7, 7));

    // Hidden operands take no part; the lowest operation plays none.
    Layers three = Under({Rect(0, 0, 100, 100, BoolOp::Xor), Rect(50, 50, 150, 150, BoolOp::Difference),
                          Rect(90, 90, 200, 200, BoolOp::Difference)});
    three[1]->SetIsVisible(false);
    auto result = BoolOps::Evaluate(&three, gfx::SKPathFillType::EvenOdd);
    ASSERT_TRUE(result);
    ExpectShape(result->SkPath(), {{75, 75, true}, {95, 95, false}, {120, 120, false}}, {0, 0, 100, 100});

    // MultiPath: no layers, no combined path; a single path is closed and owned.
    MultiPath emptyMulti(Layers{}, gfx::SKPathFillType::Winding, nullptr);
    EXPECT_FALSE(emptyMulti.Combined());
    EXPECT_TRUE(emptyMulti.Layers().empty());
    gfx::SKPath text;
    text.AddRect({0, 0, 5, 5});
    MultiPath single(text);
    ASSERT_TRUE(single.Combined());
    EXPECT_TRUE(single.Combined()->IsClosed() && single.Combined()->OwnsSkPath());
    EXPECT_TRUE(single.Layers().empty());
}

TEST(BoolOpsTests, FailedOperationIsReportedNotHidden) {
    gfx::SKPath broken;
    broken.AddRect({0, 0, 10, 10});
    broken.LineTo(NAN, 5);
    auto shape = std::make_shared<Shape>(broken, true);
    shape->SetBooleanOperation(BoolOp::Union);
    Layers layers = Under({Rect(0, 0, 100, 100), shape});
    MultiPath multi(layers, gfx::SKPathFillType::EvenOdd, nullptr);
    ASSERT_TRUE(multi.Combined());
    EXPECT_TRUE(multi.Combined()->SkPath().IsEmpty());
    EXPECT_TRUE(multi.Status().Failed);
    EXPECT_FALSE(multi.Status().Ok());
}

namespace {

class BoolOpsToastTests : public ::testing::Test {
protected:
    Ostrel::Vaz::Testing::ScopedToasts scope;
    std::shared_ptr<Ostrel::Vaz::Testing::RecordingToasts> toasts = scope.toasts;
};

} // namespace

TEST_F(BoolOpsToastTests, MoreThanAThousandLayersAreRefusedWithOneToast) {
    // A group of 998 layers (999 with itself) and two squares: 1001 layers.
    auto big = TestLayer::Make(true);
    for (int i = 0; i < 998; ++i) big->Layers().Add(TestLayer::Make(false));
    big->Resize(ResizeReasons::Default, 100, 100);
    big->SetBooleanOperation(BoolOp::Union);
    Layers layers = Under({big, Rect(50, 50, 150, 150), Rect(0, 0, 10, 10, BoolOp::Difference)});
    ASSERT_EQ(BoolOps::TotalNodes(layers), 1001);

    MultiPath multi(layers, gfx::SKPathFillType::EvenOdd, nullptr);
    ASSERT_TRUE(multi.Combined());
    EXPECT_TRUE(multi.Combined()->SkPath().IsEmpty());
    EXPECT_TRUE(multi.Status().Oversize);
    ASSERT_EQ(toasts->shown.size(), 1u);
    auto toast = std::dynamic_pointer_cast<ActionToast>(toasts->shown[0]);
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->Message(), "Too many layers: 1001.");
    EXPECT_EQ(toast->ActionText(), "Select");
    EXPECT_EQ(toast->IconType(), ToastIconType::Warning);
    EXPECT_EQ(toast->Priority(), 8);
    EXPECT_EQ(toast->Lifetime(), 20);
    toast->Action()(); // the layers belong to no document: nothing to select

    // One toast per evaluation; one layer fewer combines.
    BoolOps::Evaluate(&layers, gfx::SKPathFillType::EvenOdd);
    EXPECT_EQ(toasts->shown.size(), 2u);
    big->Layers().RemoveAt(0);
    BoolOpsStatus status;
    auto combined = BoolOps::Evaluate(&layers, gfx::SKPathFillType::EvenOdd, &status);
    EXPECT_TRUE(status.Ok());
    EXPECT_TRUE(combined->SkPath().Contains(120, 120));
    EXPECT_EQ(toasts->shown.size(), 2u);
}
