#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "geometry/PathFitter.h"
#include "geometry/VazCurve.h"

using namespace Ostrel;
using namespace Ostrel::Paths;

namespace {

// The largest distance of the samples from the fitted outline (each sample against every segment).
double MaxDistance(const std::vector<Vertex>& fitted, const std::vector<Vector2>& samples, bool closed = false) {
    double worst = 0;
    size_t segments = closed ? fitted.size() : fitted.size() - 1;
    for (Vector2 s : samples) {
        double best = INFINITY;
        for (size_t i = 0; i < segments; ++i) {
            CurveValues c = VazCurve::GetValues(fitted[i], fitted[(i + 1) % fitted.size()]);
            for (int k = 0; k <= 2000; ++k) {
                Point2D p = VazCurve::Evaluate(c, VazCurve::Point, false, k / 2000.0);
                best = std::min(best, std::hypot(p.X - s.X, p.Y - s.Y));
            }
        }
        worst = std::max(worst, best);
    }
    return worst;
}

} // namespace

TEST(PathFitterTests, FewPointsAndDuplicates) {
    EXPECT_TRUE(PathFitter({}, false).Fit(1).empty());

    std::vector<Vector2> one = {{3, 4}};
    auto single = PathFitter(one, false).Fit(1);
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0].Point(), Vector2(3, 4));
    EXPECT_EQ(single[0].CurveMode(), CurveMode::Straight);

    std::vector<Vector2> same = {{3, 4}, {3, 4}, {3, 4}};
    EXPECT_EQ(PathFitter(same, false).Points().size(), 1u);
    EXPECT_EQ(PathFitter(same, false).Fit(1).size(), 1u);

    // Two points (with duplicates dropped): one segment, handles a third of the way along the tangents.
    std::vector<Vector2> two = {{0, 0}, {0, 0}, {30, 0}, {30, 0}};
    auto segment = PathFitter(two, false).Fit(1);
    ASSERT_EQ(segment.size(), 2u);
    EXPECT_EQ(segment[0].CurveMode(), CurveMode::OnlyFrom);
    EXPECT_EQ(segment[0].From(), Vector2(10, 0));
    EXPECT_EQ(segment[1].CurveMode(), CurveMode::OnlyTo);
    EXPECT_EQ(segment[1].To(), Vector2(20, 0));
}

TEST(PathFitterTests, CollinearSamplesGiveOneSegmentOnTheLine) {
    std::vector<Vector2> line;
    for (int i = 0; i <= 20; ++i) line.push_back({i * 3.0f, i * 4.0f});
    auto fitted = PathFitter(line, false).Fit(1);
    ASSERT_EQ(fitted.size(), 2u);
    EXPECT_EQ(fitted[0].Point(), Vector2(0, 0));
    EXPECT_EQ(fitted[1].Point(), Vector2(60, 80));
    for (Vector2 handle : {fitted[0].From(), fitted[1].To()}) {
        EXPECT_NEAR(handle.X * 4 - handle.Y * 3, 0, 1e-3); // on the line
        EXPECT_GT(handle.X, 0);
        EXPECT_LT(handle.X, 60);
    }
}

TEST(PathFitterTests, QuarterCircleFitsInFewSegmentsWithinTheError) {
    std::vector<Vector2> arc;
    for (int i = 0; i <= 90; ++i) {
        double a = i * std::numbers::pi / 180;
        arc.push_back({static_cast<float>(100 * std::cos(a)), static_cast<float>(100 * std::sin(a))});
    }
    auto fitted = PathFitter(arc, false).Fit(1);
    EXPECT_GE(fitted.size(), 2u);
    EXPECT_LE(fitted.size(), 4u);
    EXPECT_EQ(fitted.front().Point(), arc.front());
    EXPECT_EQ(fitted.back().Point(), arc.back());
    EXPECT_LT(MaxDistance(fitted, arc), 1.0);

    // A tighter error needs at least as many segments and still holds.
    auto tight = PathFitter(arc, false).Fit(0.01);
    EXPECT_GE(tight.size(), fitted.size());
    EXPECT_LT(MaxDistance(tight, arc), 0.1);
}

TEST(PathFitterTests, ZigZagSplitsAtTheCorners) {
    std::vector<Vector2> zigzag;
    for (int i = 0; i <= 10; ++i) zigzag.push_back({i * 10.0f, 0});
    for (int i = 1; i <= 10; ++i) zigzag.push_back({100, i * 10.0f});
    auto fitted = PathFitter(zigzag, false).Fit(1);
    EXPECT_GE(fitted.size(), 3u);
    EXPECT_LT(MaxDistance(fitted, zigzag), 1.0);
}

TEST(PathFitterTests, ClosedStrokesCloseSmoothlyAtTheirFirstPoint) {
    std::vector<Vector2> ring;
    for (int i = 0; i < 36; ++i) {
        double a = i * std::numbers::pi / 18;
        ring.push_back({static_cast<float>(50 * std::cos(a)), static_cast<float>(50 * std::sin(a))});
    }
    auto fitted = PathFitter(ring, true).Fit(1);
    ASSERT_GE(fitted.size(), 2u);
    EXPECT_LE(fitted.size(), 8u);
    EXPECT_EQ(fitted.front().Point(), ring.front());
    EXPECT_FALSE(fitted.back().Point() == ring.front()); // the closing segment returns to it
    for (const Vertex& v : fitted) EXPECT_NEAR(v.Point().Length(), 50, 1e-3);
    EXPECT_LT(MaxDistance(fitted, ring, true), 1.0);
    // The joint is smooth: both handles of the first vertex lie on the tangent of the circle there.
    const Vertex& first = fitted.front();
    ASSERT_TRUE(first.HasFrom() && first.HasTo());
    EXPECT_NEAR(first.From().X, 50, 1e-3);
    EXPECT_NEAR(first.To().X, 50, 1e-3);
    EXPECT_GT(first.From().Y, 0);
    EXPECT_LT(first.To().Y, 0);
}
