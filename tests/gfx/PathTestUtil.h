// Small helpers for the path tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "gfx/SKPath.h"
#include "gfx/SKPathIterator.h"

namespace gfx::test {

// The verbs of a path as letters: M L Q K (conic) C Z.
inline std::string VerbString(const SKPath& path) {
    std::string s;
    for (auto v : path.Verbs()) s += "MLQKCZ"[static_cast<int>(v)];
    return s;
}

inline SKPath Svg(const char* data) {
    auto p = SKPath::ParseSvgPathData(data);
    EXPECT_TRUE(p.has_value()) << data;
    return p.value_or(SKPath());
}

// Area covered by the path's fill (honouring its fill rule), integrated along horizontal scan lines
// `step` apart over the path flattened into short lines.
inline double CoveredArea(const SKPath& path, float step = 0.05f) {
    struct Edge {
        SKPoint a, b;
    };
    std::vector<Edge> edges;
    SKPath::Iterator it = path.CreateIterator(true);
    SKPoint pts[4];
    for (SKPathVerb v; (v = it.Next(pts)) != SKPathVerb::Done;) {
        constexpr int kSteps = 64;
        auto eval = [&](float t) -> SKPoint {
            float m = 1 - t;
            switch (v) {
                case SKPathVerb::Line: return pts[0] * m + pts[1] * t;
                case SKPathVerb::Quad: return pts[0] * (m * m) + pts[1] * (2 * m * t) + pts[2] * (t * t);
                case SKPathVerb::Conic: {
                    float w = it.ConicWeight(), d = m * m + 2 * w * m * t + t * t;
                    return (pts[0] * (m * m) + pts[1] * (2 * w * m * t) + pts[2] * (t * t)) / d;
                }
                default:
                    return pts[0] * (m * m * m) + pts[1] * (3 * m * m * t) + pts[2] * (3 * m * t * t) +
                           pts[3] * (t * t * t);
            }
        };
        if (v == SKPathVerb::Move || v == SKPathVerb::Close) continue;
        int n = v == SKPathVerb::Line ? 1 : kSteps;
        SKPoint prev = pts[0];
        for (int i = 1; i <= n; ++i) {
            SKPoint next = eval(float(i) / n);
            edges.push_back({prev, next});
            prev = next;
        }
    }
    SKRect b = path.Bounds();
    bool evenOdd = IsEvenOdd(path.FillType());
    double area = 0;
    std::vector<std::pair<double, int>> crossings;
    for (double y = b.top + step / 2.0; y < b.bottom; y += step) {
        crossings.clear();
        for (const auto& e : edges) {
            double y0 = e.a.y, y1 = e.b.y;
            if (y0 == y1 || y < std::min(y0, y1) || y >= std::max(y0, y1)) continue;
            double x = e.a.x + (y - y0) / (y1 - y0) * (e.b.x - e.a.x);
            crossings.push_back({x, y1 > y0 ? 1 : -1});
        }
        std::sort(crossings.begin(), crossings.end());
        int winding = 0;
        for (size_t i = 0; i + 1 < crossings.size(); ++i) {
            winding += crossings[i].second;
            bool inside = evenOdd ? (winding & 1) != 0 : winding != 0;
            if (inside) area += (crossings[i + 1].first - crossings[i].first) * step;
        }
    }
    return area;
}

// Expects the path to hold the verbs and points of the SVG path data, points within tol.
inline void ExpectPathNear(const SKPath& actual, const char* expectedSvg, float tol = 1e-4f) {
    SKPath expected = Svg(expectedSvg);
    EXPECT_EQ(VerbString(actual), VerbString(expected)) << actual.ToSvgPathData();
    if (actual.PointCount() != expected.PointCount()) return;
    for (int i = 0; i < actual.PointCount(); ++i) {
        EXPECT_NEAR(actual.GetPoint(i).x, expected.GetPoint(i).x, tol) << i << " in " << actual.ToSvgPathData();
        EXPECT_NEAR(actual.GetPoint(i).y, expected.GetPoint(i).y, tol) << i << " in " << actual.ToSvgPathData();
    }
}

#define EXPECT_POINT_NEAR(actual, ex, ey, tol)     \
    do {                                           \
        auto _p = (actual);                        \
        EXPECT_NEAR(_p.x, (ex), (tol)) << #actual; \
        EXPECT_NEAR(_p.y, (ey), (tol)) << #actual; \
    } while (0)

} // namespace gfx::test
