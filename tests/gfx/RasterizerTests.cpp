// The rasterizer behind antialiased fills: exact pixel areas, both fill rules, clipping.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

#include "gfx/canvas/Rasterizer.h"

using namespace gfx;
using canvas::Rasterizer;

namespace {

// Coverage per pixel (absent: 0).
std::map<std::pair<int, int>, int> Rasterize(const SKPath& path, const SKRectI& clip = {-1000, -1000, 1000, 1000}) {
    std::map<std::pair<int, int>, int> out;
    Rasterizer r;
    if (!r.Reset(path, clip)) return out;
    std::vector<Rasterizer::Span> spans;
    for (int y = r.Bounds().top; y < r.Bounds().bottom; ++y) {
        r.RowSpans(y, spans);
        int previousEnd = std::numeric_limits<int>::min();
        for (const auto& s : spans) {
            EXPECT_GE(s.x, previousEnd) << "spans run left to right without overlap";
            EXPECT_GT(s.coverage, 0);
            previousEnd = s.x + s.count;
            for (int x = s.x; x < s.x + s.count; ++x) out[{x, y}] = s.coverage;
        }
    }
    return out;
}

int At(const std::map<std::pair<int, int>, int>& m, int x, int y) {
    auto it = m.find({x, y});
    return it == m.end() ? 0 : it->second;
}

double Total(const std::map<std::pair<int, int>, int>& m) {
    double sum = 0;
    for (const auto& [p, c] : m) sum += c / 255.0;
    return sum;
}

} // namespace

TEST(RasterizerTest, PixelsGetTheAreaTheyShareWithTheShape) {
    SKPath rect;
    rect.AddRect(SKRect(1.25f, 2.5f, 4.75f, 4));
    auto c = Rasterize(rect);
    EXPECT_EQ(At(c, 1, 2), int(std::lround(0.75 * 0.5 * 255)));
    EXPECT_EQ(At(c, 2, 2), int(std::lround(0.5 * 255)));
    EXPECT_EQ(At(c, 4, 2), int(std::lround(0.75 * 0.5 * 255)));
    EXPECT_EQ(At(c, 2, 3), 255);
    EXPECT_EQ(At(c, 1, 3), int(std::lround(0.75 * 255)));
    EXPECT_EQ(At(c, 0, 3), 0);
    EXPECT_EQ(At(c, 5, 3), 0);
    EXPECT_EQ(At(c, 2, 4), 0);

    // A slanted shape: every pixel's share adds up to the shape's area.
    SKPath triangle;
    triangle.MoveTo(0.3f, 0.7f);
    triangle.LineTo(17.9f, 5.2f);
    triangle.LineTo(6.4f, 13.1f);
    triangle.Close();
    const double area = 0.5 * std::fabs((17.9 - 0.3) * (13.1 - 0.7) - (6.4 - 0.3) * (5.2 - 0.7));
    EXPECT_NEAR(Total(Rasterize(triangle)), area, 0.5);
    // Curves become chords at most a tenth of a pixel inside them.
    SKPath circle;
    circle.AddCircle(10.3f, 9.6f, 7.2f);
    const double disc = 3.14159265 * 7.2 * 7.2, rim = 2 * 3.14159265 * 7.2;
    EXPECT_LE(Total(Rasterize(circle)), disc + 0.5);
    EXPECT_GE(Total(Rasterize(circle)), disc - 0.1 * rim);
}

TEST(RasterizerTest, FillRules) {
    // Two squares turning the same way overlap in the middle.
    SKPath path;
    path.AddRect(SKRect(0, 0, 6, 6));
    path.AddRect(SKRect(3, 0, 9, 6));
    EXPECT_EQ(At(Rasterize(path), 4, 3), 255);
    path.SetFillType(SKPathFillType::EvenOdd);
    auto evenOdd = Rasterize(path);
    EXPECT_EQ(At(evenOdd, 4, 3), 0);
    EXPECT_EQ(At(evenOdd, 1, 3), 255);
    EXPECT_EQ(At(evenOdd, 7, 3), 255);
    // A hole turning the other way is empty under either rule.
    SKPath frame;
    frame.AddRect(SKRect(0, 0, 10, 10));
    frame.AddRect(SKRect(3, 3, 7, 7), SKPathDirection::CounterClockwise);
    EXPECT_EQ(At(Rasterize(frame), 5, 5), 0);
    EXPECT_EQ(At(Rasterize(frame), 1, 5), 255);
}

TEST(RasterizerTest, ClipCutsTheShapeButNotItsEdgesBeyond) {
    // Edges left of the clip still fill the pixels to their right; nothing lands outside.
    SKPath wedge;
    wedge.MoveTo(-30, 0);
    wedge.LineTo(20, 0);
    wedge.LineTo(20, 10);
    wedge.LineTo(-50, 10);
    wedge.Close();
    auto c = Rasterize(wedge, {0, 0, 12, 8});
    for (const auto& [p, coverage] : c) {
        EXPECT_GE(p.first, 0);
        EXPECT_LT(p.first, 12);
        EXPECT_LT(p.second, 8);
    }
    EXPECT_EQ(At(c, 0, 4), 255);
    EXPECT_EQ(At(c, 11, 7), 255);

    Rasterizer r;
    SKPath far;
    far.AddRect(SKRect(100, 100, 110, 110));
    EXPECT_FALSE(r.Reset(far, {0, 0, 50, 50}));
    SKPath broken;
    broken.MoveTo(0, 0);
    broken.LineTo(std::numeric_limits<float>::infinity(), 5);
    broken.LineTo(0, 5);
    EXPECT_FALSE(r.Reset(broken, {0, 0, 50, 50}));
}

TEST(RasterizerTest, RectanglesAndFramesCoverAsTheirEdgesWould) {
    // The same shapes with a midpoint on one side take the general path; both must agree.
    auto frame = [](bool midpoint, SKPathFillType fill, bool innerTurnsBack) {
        SKPath p;
        p.SetFillType(fill);
        p.MoveTo(2.3f, 1.6f);
        if (midpoint) p.LineTo(10, 1.6f);
        p.LineTo(20.7f, 1.6f);
        p.LineTo(20.7f, 14.2f);
        p.LineTo(2.3f, 14.2f);
        p.Close();
        const SKPoint inner[4] = {{5.5f, 4.25f}, {17.1f, 4.25f}, {17.1f, 9.9f}, {5.5f, 9.9f}};
        p.MoveTo(inner[0]);
        for (int i = 1; i < 4; ++i) p.LineTo(inner[innerTurnsBack ? 4 - i : i]);
        p.Close();
        return p;
    };
    for (auto [fill, back] : {std::pair{SKPathFillType::Winding, true}, std::pair{SKPathFillType::EvenOdd, false},
                              std::pair{SKPathFillType::Winding, false}}) {
        auto fast = Rasterize(frame(false, fill, back)), general = Rasterize(frame(true, fill, back));
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 22; ++x) EXPECT_NEAR(At(fast, x, y), At(general, x, y), 1) << x << "," << y;
    }
    // Cut by the clip on every side.
    SKPath big;
    big.AddRect(SKRect(-5.5f, -3.25f, 40.5f, 30.75f));
    auto clipped = Rasterize(big, {0, 0, 10, 10});
    EXPECT_EQ(At(clipped, 0, 0), 255);
    EXPECT_EQ(At(clipped, 9, 9), 255);
    EXPECT_EQ(clipped.size(), 100u);
}

TEST(RasterizerTest, OneRasterizerFillsShapeAfterShape) {
    // Cells are kept between fills; rows left unread by one fill must not leak into the next.
    SKPath circle;
    circle.AddCircle(10.3f, 9.6f, 7.2f);
    SKPath triangle;
    triangle.MoveTo(0.3f, 0.7f);
    triangle.LineTo(17.9f, 5.2f);
    triangle.LineTo(6.4f, 13.1f);
    triangle.Close();
    const auto expected = Rasterize(triangle);

    Rasterizer r;
    std::vector<Rasterizer::Span> spans;
    for (bool readAll : {false, true}) {
        ASSERT_TRUE(r.Reset(circle, {-1000, -1000, 1000, 1000}));
        const int stop = readAll ? r.Bounds().bottom : r.Bounds().top + 3;
        for (int y = r.Bounds().top; y < stop; ++y) r.RowSpans(y, spans);
        ASSERT_TRUE(r.Reset(triangle, {-1000, -1000, 1000, 1000}));
        std::map<std::pair<int, int>, int> again;
        for (int y = r.Bounds().top; y < r.Bounds().bottom; ++y) {
            r.RowSpans(y, spans);
            for (const auto& s : spans)
                for (int x = s.x; x < s.x + s.count; ++x) again[{x, y}] = s.coverage;
        }
        EXPECT_EQ(again, expected) << (readAll ? "after a fill read whole" : "after a fill read in part");
    }
}
