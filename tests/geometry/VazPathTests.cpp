#include <gtest/gtest.h>

#include <vector>

#include "PathTestHelpers.h"
#include "geometry/SKPathIterator.h"
#include "geometry/VazCurve.h"
#include "geometry/VazPath.h"
#include "geometry/VazPathBasic.h"
#include "platform/base/Exceptions.h"

using namespace Ostrel;
using namespace Ostrel::Paths;
using Ostrel::Paths::Testing::Dump;

using Ostrel::Paths::Testing::Corner;

namespace {

VazPath Square() {
    VazPath path;
    std::vector<Vertex> v = {Corner(0, 0), Corner(10, 0), Corner(10, 10), Corner(0, 10)};
    path.SetVertexes(v);
    return path;
}

// Open or closed two-vertex path: a straight segment 0 → 1 along y = 0, and a closing segment 1 → 0
// that bulges down to y = 7.5.
VazPath Lens(bool closed) {
    VazPath path;
    path.SetIsClosed(closed);
    std::vector<Vertex> v = {Vertex({0, 0}, {0, 0}, {0, 10}, 0, CurveMode::OnlyTo, false, true),
                             Vertex({10, 0}, {10, 10}, {10, 0}, 0, CurveMode::OnlyFrom, true, false)};
    path.SetVertexes(v);
    return path;
}

} // namespace

TEST(VazPathTests, DefaultsAndCache) {
    VazPath path;
    EXPECT_TRUE(path.IsClosed());
    EXPECT_EQ(path.FillType(), gfx::SKPathFillType::EvenOdd);
    EXPECT_TRUE(path.Transform().IsIdentity());
    auto sk = path.SkPath();
    EXPECT_TRUE(sk->IsEmpty());
    EXPECT_EQ(sk->FillType(), gfx::SKPathFillType::EvenOdd);
    EXPECT_EQ(path.ToString(), "0pts, closed, transform: Identity");

    VazPath square = Square();
    auto first = square.SkPath();
    EXPECT_EQ(square.SkPath(), first);
    square.SetFillType(gfx::SKPathFillType::EvenOdd);
    EXPECT_EQ(square.SkPath(), first);
    square.SetFillType(gfx::SKPathFillType::Winding);
    auto second = square.SkPath();
    EXPECT_NE(second, first);
    EXPECT_EQ(second->FillType(), gfx::SKPathFillType::Winding);
    EXPECT_EQ(Dump(*second), "M0,0 L10,0 L10,10 L0,10 L0,0 Z");

    // Copies share the cached path object unless the fill rules differ.
    VazPath copy;
    copy.SetFillType(gfx::SKPathFillType::Winding);
    copy.ApplyPropertiesFrom(square);
    EXPECT_EQ(copy.SkPath(), second);
    EXPECT_EQ(copy.Vertexes(), square.Vertexes());
    VazPath evenOdd;
    evenOdd.ApplyPropertiesFrom(square);
    EXPECT_NE(evenOdd.SkPath(), second);
    EXPECT_EQ(evenOdd.SkPath()->FillType(), gfx::SKPathFillType::Winding);
}

TEST(VazPathTests, VertexListEdits) {
    VazPath path = Square();
    std::vector<float> five = {1, 2, 3, 4, 5};
    path.SetCornerRadius(five);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(path.Vertexes()[i].CornerRadius(), i + 1);
    std::vector<float> two = {9, 8};
    path.SetCornerRadius(two);
    EXPECT_EQ(path.Vertexes()[1].CornerRadius(), 8);
    EXPECT_EQ(path.Vertexes()[2].CornerRadius(), 3);

    std::vector<Vertex>* list = &path.Vertexes();
    path.SetVertexes(std::vector<Vertex>{Corner(1, 1)});
    EXPECT_EQ(&path.Vertexes(), list);
    EXPECT_EQ(path.Vertexes().size(), 1u);

    VertexRef front = path.AddVertex(CurveMode::Disconnected, true, 5, 6);
    EXPECT_EQ(front.Index(), 0u);
    EXPECT_EQ(front.Value().CurveMode(), CurveMode::Disconnected);
    EXPECT_EQ(front.Value().From(), Vector2(5, 6));
    VertexRef back = path.AddVertex(CurveMode::Straight, false, 7, 8);
    EXPECT_EQ(back.Index(), 2u);
    EXPECT_EQ(path.ToString().substr(0, 12), "3pts, closed");
}

TEST(VazPathTests, CanClose) {
    struct Case {
        std::vector<Vertex> vertices;
        bool expected;
    };
    const Case cases[] = {
        {{Corner(0, 0)}, false},
        {{Corner(0, 0), Corner(1, 0)}, false},
        {{Corner(0, 0), Corner(1, 0).WithTo(1, 1)}, true},
        {{Corner(0, 0), Corner(1, 0), Corner(1, 1)}, true},
    };
    for (const Case& c : cases) {
        VazPath path;
        path.SetVertexes(c.vertices);
        EXPECT_EQ(path.CanClose(), c.expected) << c.vertices.size();
    }
}

TEST(VazPathTests, NearestPointSearchesEverySegmentOnce) {
    VazPath open = Lens(false);
    auto nearest = open.FindNearestPointAtCubicBezier(5, 7);
    ASSERT_TRUE(nearest.Start && nearest.End);
    EXPECT_EQ(nearest.Start->Index(), 0u);
    EXPECT_EQ(nearest.End->Index(), 1u);
    EXPECT_NEAR(nearest.X, 5, 0.01);
    EXPECT_NEAR(nearest.Y, 0, 1e-9);
    EXPECT_NEAR(nearest.Distance, 49, 0.01);

    VazPath closed = Lens(true);
    nearest = closed.FindNearestPointAtCubicBezier(5, 7);
    EXPECT_EQ(nearest.Start->Index(), 1u);
    EXPECT_EQ(nearest.End->Index(), 0u);
    EXPECT_NEAR(nearest.Y, 7.5, 1e-3);
    // Time runs backwards: near the later vertex (0, 0) of the closing segment 1 → 0 it is close to 0.
    auto nearEnd = closed.FindNearestPointAtCubicBezier(0.5, 2);
    EXPECT_LT(nearEnd.T, 0.2);
    EXPECT_EQ(nearEnd.End->Index(), 0u);

    bool closing = false;
    auto point = closed.GetPointOnPath(5, 7, closing);
    EXPECT_TRUE(closing);
    EXPECT_NEAR(point.Y, 7.5f, 1e-3f);
    closed.GetPointOnPath(5, -1, closing);
    EXPECT_FALSE(closing);

    VazPath empty;
    EXPECT_THROW(empty.GetPointOnPath(0, 0, closing), ArgumentOutOfRangeException);
    EXPECT_THROW(empty.AddVertexToPath(0, 0), InvalidOperationException);
    EXPECT_FALSE(empty.FindNearestPointAtCubicBezier(0, 0).End);
}

TEST(VazPathTests, AddVertexToPathSplitsTheNearestSegment) {
    VazPath square = Square();
    std::vector<Vertex> before = square.Vertexes();
    VertexRef added = square.AddVertexToPath(5, -1);
    EXPECT_EQ(added.Index(), 1u);
    ASSERT_EQ(square.Vertexes().size(), 5u);
    Vertex v = added.Value();
    EXPECT_EQ(v.CurveMode(), CurveMode::Straight);
    EXPECT_NEAR(v.Point().X, 5, 0.01);
    EXPECT_EQ(v.Point().Y, 0);
    EXPECT_EQ(square.Vertexes()[0], before[0]);
    EXPECT_EQ(square.Vertexes()[2], before[1]);

    // On the closing segment the new vertex goes to the end of the list.
    VazPath again = Square();
    EXPECT_EQ(again.AddVertexToPath(-1, 5).Index(), 4u);

    // A curved segment whose vertices both have handles: an Asymmetric vertex and an unchanged outline.
    VazPath hump;
    hump.SetIsClosed(false);
    std::vector<Vertex> v2 = {Vertex({0, 0}, {0, 10}, {0, -5}, 0, CurveMode::Asymmetric, true, true),
                              Vertex({10, 0}, {10, -5}, {10, 10}, 0, CurveMode::Asymmetric, true, true)};
    hump.SetVertexes(v2);
    CurveValues original = VazCurve::GetValues(v2[0], v2[1]);
    VertexRef middle = hump.AddVertexToPath(5, 9);
    ASSERT_EQ(hump.Vertexes().size(), 3u);
    EXPECT_EQ(middle.Index(), 1u);
    EXPECT_EQ(middle.Value().CurveMode(), CurveMode::Asymmetric);
    EXPECT_NEAR(middle.Value().Point().Y, 7.5, 1e-3);
    EXPECT_NEAR(hump.Vertexes()[0].From().Y, 5, 0.01); // the handles are halved
    EXPECT_NEAR(hump.Vertexes()[2].To().Y, 5, 0.01);
    EXPECT_EQ(hump.Vertexes()[0].To(), Vector2(0, -5)); // the other handles stay
    for (int segment = 0; segment < 2; ++segment) {
        CurveValues half = VazCurve::GetValues(hump.Vertexes()[segment], hump.Vertexes()[segment + 1]);
        for (double t : {0.25, 0.5, 0.75}) {
            Point2D p = VazCurve::Evaluate(half, VazCurve::Point, false, t);
            EXPECT_TRUE(VazCurve::GetTimeOf(original, p).has_value()) << p.ToString();
        }
    }
}

TEST(VazPathTests, SliceBezierAndNewVertexModes) {
    auto slice = VazPath::SliceBezier({Vector2(0, 0), Vector2(0, 10), Vector2(10, 10), Vector2(10, 0)}, 0.5f);
    EXPECT_EQ(slice[0], Vector2(0, 0));
    EXPECT_EQ(slice[1], Vector2(0, 5));
    EXPECT_EQ(slice[2], Vector2(2.5f, 7.5f));
    EXPECT_EQ(slice[3], Vector2(5, 7.5f));
    Vertex plain = Corner(0, 0);
    EXPECT_EQ(VazPath::GetNewVertexCurveMode(plain, plain), CurveMode::Straight);
    EXPECT_EQ(VazPath::GetNewVertexCurveMode(plain.WithFrom(1, 1), plain), CurveMode::Disconnected);
    EXPECT_EQ(VazPath::GetNewVertexCurveMode(plain, plain.WithTo(1, 1)), CurveMode::Disconnected);
    EXPECT_EQ(VazPath::GetNewVertexCurveMode(plain.WithFrom(1, 1), plain.WithTo(1, 1)), CurveMode::Asymmetric);
}

TEST(VazPathBasicTests, ClosedFlagBoundsAndLines) {
    VazPath open = Square();
    open.SetIsClosed(false);
    EXPECT_FALSE(VazPathBasic(open, false).IsClosed());
    std::vector<Vertex> loop = {Corner(0, 0), Corner(10, 0), Corner(10, 10), Corner(0, 0)};
    open.SetVertexes(loop);
    open.ClearCache();
    VazPathBasic basic(open, true);
    EXPECT_TRUE(basic.IsClosed());
    EXPECT_TRUE(basic.OwnsSkPath());
    EXPECT_EQ(basic.PointCount(), 4);
    EXPECT_EQ(basic.TightBounds(), gfx::SKRect(0, 0, 10, 10));

    VazPathBasic copy = VazPathBasic::Copy(basic);
    EXPECT_FALSE(copy.OwnsSkPath());
    EXPECT_EQ(copy.PointCount(), 4);

    gfx::SKPath there;
    there.MoveTo(0, 0);
    there.LineTo(5, 0);
    there.LineTo(0, 0);
    EXPECT_TRUE(VazPathBasic(there, false, true).IsLine());
    gfx::SKPath single;
    single.MoveTo(0, 0);
    single.LineTo(5, 0);
    EXPECT_TRUE(VazPathBasic(single, false, true).IsLine());
    EXPECT_FALSE(VazPathBasic(*Square().SkPath(), true, true).IsLine());
    EXPECT_THROW(VazPathBasic::IsLastPointSameAsFirst(gfx::SKPath()), InvalidOperationException);
    EXPECT_TRUE(VazPathBasic::Empty().IsClosed());
    EXPECT_FALSE(VazPathBasic::Empty().OwnsSkPath());
    EXPECT_TRUE(VazPathBasic::Empty().SkPath().IsEmpty());
}

TEST(SKPathIteratorTests, ContoursBecomeVertexLists) {
    gfx::SKPath path;
    path.MoveTo(0, 0);
    path.LineTo(1, 0);
    path.LineTo(1, 1);
    path.Close();
    path.MoveTo(5, 5);
    path.LineTo(6, 5);
    auto contours = SKPathIterator::IterateVertices(path);
    ASSERT_EQ(contours.size(), 2u);
    EXPECT_TRUE(contours[0].first);
    EXPECT_EQ(contours[0].second.size(), 3u);
    EXPECT_FALSE(contours[1].first);
    EXPECT_EQ(contours[1].second.size(), 2u);
    EXPECT_EQ(contours[1].second[1].Point(), Vector2(6, 5));

    gfx::SKPath cubic;
    cubic.MoveTo(0, 0);
    cubic.CubicTo(1, 1, 2, 1, 3, 0);
    contours = SKPathIterator::IterateVertices(cubic);
    ASSERT_EQ(contours.size(), 1u);
    const auto& c = contours[0].second;
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].CurveMode(), CurveMode::OnlyFrom);
    EXPECT_EQ(c[0].From(), Vector2(1, 1));
    EXPECT_EQ(c[1].CurveMode(), CurveMode::OnlyTo);
    EXPECT_EQ(c[1].To(), Vector2(2, 1));

    gfx::SKPath quad;
    quad.MoveTo(0, 0);
    quad.QuadTo(3, 3, 6, 0);
    contours = SKPathIterator::IterateVertices(quad);
    ASSERT_EQ(contours.size(), 1u);
    EXPECT_NEAR(contours[0].second[0].From().X, 2, 1e-6);
    EXPECT_NEAR(contours[0].second[0].From().Y, 2, 1e-6);
    EXPECT_NEAR(contours[0].second[1].To().X, 4, 1e-6);
    EXPECT_NEAR(contours[0].second[1].To().Y, 2, 1e-6);

    // A circle's conics become two cubics each, on the circle.
    gfx::SKPath circle;
    circle.AddCircle(0, 0, 10);
    contours = SKPathIterator::IterateVertices(circle);
    ASSERT_EQ(contours.size(), 1u);
    EXPECT_TRUE(contours[0].first);
    EXPECT_EQ(contours[0].second.size(), 9u);
    for (const Vertex& v : contours[0].second) EXPECT_NEAR(v.Point().Length(), 10, 1e-4);
}
