#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "gfx/SKColor.h"
#include "gfx/SKColors.h"
#include "gfx/SKMatrix.h"
#include "gfx/SKRect.h"
#include "gfx/SKRoundRect.h"

using namespace gfx;

TEST(SKRectTests, EdgesAndSetOperations) {
    SKRect r = SKRect::Create(10, 20, 30, 40);
    EXPECT_EQ(r, SKRect(10, 20, 40, 60));
    EXPECT_FLOAT_EQ(r.MidX(), 25);
    EXPECT_FLOAT_EQ(r.MidY(), 40);

    // Containment is half-open: left and top edges inside, right and bottom outside.
    EXPECT_TRUE(r.Contains(10, 20));
    EXPECT_FALSE(r.Contains(40, 30));
    EXPECT_FALSE(r.Contains(20, 60));
    EXPECT_TRUE(r.Contains(SKRect(10, 20, 40, 60)));

    // Touching rectangles do not intersect; overlapping ones do.
    EXPECT_FALSE(r.IntersectsWith(SKRect(40, 20, 50, 60)));
    EXPECT_TRUE(r.IntersectsWith(SKRect(39, 59, 50, 70)));

    // Union ignores an all-zero rectangle; IsEmpty means all-zero, not "no area".
    EXPECT_EQ(SKRect::Union(SKRect::Empty(), r), r);
    EXPECT_EQ(SKRect::Union(r, SKRect(0, 0, 1, 1)), SKRect(0, 0, 40, 60));
    EXPECT_FALSE(SKRect(5, 5, 5, 5).IsEmpty());
    EXPECT_EQ(SKRect::Intersect(r, SKRect(100, 100, 200, 200)), SKRect::Empty());

    EXPECT_EQ(SKRect(30, 40, 10, 20).Standardized(), SKRect(10, 20, 30, 40));
    SKRect g = r;
    g.Inflate(1, 2);
    g.Offset(5, 5);
    EXPECT_EQ(g, SKRect(14, 23, 46, 67));
}

TEST(SKColorTests, ParseAcceptsShortAndLongForms) {
    struct Case {
        const char* text;
        uint32_t argb;
    } cases[] = {
        {"#FF0000", 0xFFFF0000u}, {"  #80102030 ", 0x80102030u}, {"##abc", 0xFFAABBCCu},
        {"8abc", 0x88AABBCCu},    {"00ff00", 0xFF00FF00u},       {"#00000000", 0x00000000u},
    };
    for (const auto& c : cases) EXPECT_EQ(SKColor::Parse(c.text).value, c.argb) << c.text;
    for (const char* bad : {"", "   ", "#12", "#12345", "#GG0000", "red", "#1234567890"}) {
        EXPECT_FALSE(SKColor::TryParse(bad).has_value()) << bad;
        EXPECT_THROW(SKColor::Parse(bad), std::invalid_argument) << bad;
    }
}

TEST(SKColorTests, ChannelsAndText) {
    SKColor c(0x12, 0x34, 0x56, 0x78);
    EXPECT_EQ(c.Alpha(), 0x78);
    EXPECT_EQ(c.Red(), 0x12);
    EXPECT_EQ(c.Green(), 0x34);
    EXPECT_EQ(c.Blue(), 0x56);
    EXPECT_EQ(c.WithAlpha(0xFF), SKColor(0xFF123456u));
    EXPECT_EQ(c.ToString(), "#78123456");
    EXPECT_EQ(SKColor::Parse(SKColors::Orange.ToString()), SKColors::Orange);
}

static void ExpectPoint(SKPoint actual, float x, float y, float tol = 1e-5f) {
    EXPECT_NEAR(actual.x, x, tol);
    EXPECT_NEAR(actual.y, y, tol);
}

TEST(SKMatrixTests, RotationIsExactOnQuarterTurns) {
    SKMatrix m = SKMatrix::CreateRotationDegrees(90);
    EXPECT_EQ(m.MapPoint(1, 0), SKPoint(0, 1)); // +x turns toward +y
    EXPECT_EQ(SKMatrix::CreateRotationDegrees(180, 5, 5).MapPoint(10, 5), SKPoint(0, 5));
    ExpectPoint(SKMatrix::CreateRotation(static_cast<float>(M_PI / 4)).MapPoint(1, 0), 0.70710677f, 0.70710677f);
}

TEST(SKMatrixTests, ConcatAppliesTheRightOperandFirst) {
    SKMatrix t = SKMatrix::CreateTranslation(10, 0);
    SKMatrix s = SKMatrix::CreateScale(2, 3);
    EXPECT_EQ(SKMatrix::Concat(t, s).MapPoint(1, 1), SKPoint(12, 3)); // scale, then translate
    EXPECT_EQ(t.PreConcat(s).MapPoint(1, 1), SKPoint(12, 3));
    EXPECT_EQ(t.PostConcat(s).MapPoint(1, 1), SKPoint(22, 3)); // translate, then scale
    EXPECT_EQ(SKMatrix::CreateScale(2, 2, 10, 10).MapPoint(10, 10), SKPoint(10, 10));
    EXPECT_EQ(t.MapVector(1, 1), SKPoint(1, 1));
}

TEST(SKMatrixTests, InvertAndMapRect) {
    SKMatrix m = SKMatrix::CreateRotationDegrees(30)
                     .PostConcat(SKMatrix::CreateTranslation(5, -7))
                     .PreConcat(SKMatrix::CreateScale(2, 0.5f));
    SKMatrix inv;
    ASSERT_TRUE(m.TryInvert(inv));
    ExpectPoint(inv.MapPoint(m.MapPoint(3, 4)), 3, 4, 1e-4f);
    SKMatrix product = SKMatrix::Concat(m, inv);
    const float* p = &product.scaleX;
    const float identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(p[i], identity[i], 1e-5f) << i;

    EXPECT_FALSE(SKMatrix::CreateScale(0, 1).TryInvert(inv));
    EXPECT_EQ(SKMatrix::CreateScale(0, 1).Invert(), SKMatrix::Empty());

    // The bounds of the mapped corners, sorted.
    EXPECT_EQ(SKMatrix::CreateRotationDegrees(90).MapRect(SKRect(0, 0, 10, 20)), SKRect(-20, 0, 0, 10));
    EXPECT_EQ(SKMatrix::CreateScale(-1, 1).MapRect(SKRect(1, 2, 3, 4)), SKRect(-3, 2, -1, 4));
}

TEST(SKRoundRectTests, TypesFollowTheRadii) {
    SKRect r(0, 0, 100, 50);
    struct Case {
        std::array<SKPoint, 4> radii;
        SKRoundRectType type;
    } cases[] = {
        {{}, SKRoundRectType::Rect},
        {{SKPoint(5, 5), SKPoint(5, 5), SKPoint(5, 5), SKPoint(5, 5)}, SKRoundRectType::Simple},
        {{SKPoint(50, 25), SKPoint(50, 25), SKPoint(50, 25), SKPoint(50, 25)}, SKRoundRectType::Oval},
        {{SKPoint(5, 6), SKPoint(7, 6), SKPoint(7, 8), SKPoint(5, 8)}, SKRoundRectType::NinePatch},
        {{SKPoint(1, 1), SKPoint(2, 2), SKPoint(3, 3), SKPoint(4, 4)}, SKRoundRectType::Complex},
        // A corner with one non-positive radius is square; the rest decide.
        {{SKPoint(5, 0), SKPoint(-1, 5), SKPoint(0, 0), SKPoint(NAN, 3)}, SKRoundRectType::Rect},
    };
    for (const auto& c : cases) {
        SKRoundRect rr;
        rr.SetRectRadii(r, c.radii);
        EXPECT_EQ(rr.Type(), c.type);
    }
    SKRoundRect empty;
    empty.SetRectRadii(SKRect(0, 0, 0, 10), cases[1].radii);
    EXPECT_EQ(empty.Type(), SKRoundRectType::Empty);
}

TEST(SKRoundRectTests, NormalisesRectAndOversizedRadii) {
    SKRoundRect rr;
    // Unsorted rectangle; the top side (100) holds 80 + 40, so every radius is scaled by 100/120.
    rr.SetRectRadii(SKRect(100, 100, 0, 0), {SKPoint(80, 10), SKPoint(40, 10), SKPoint(0, 0), SKPoint(-3, 4)});
    EXPECT_EQ(rr.Rect(), SKRect(0, 0, 100, 100));
    EXPECT_NEAR(rr.Radii()[0].x, 66.6667f, 1e-3f);
    EXPECT_NEAR(rr.Radii()[0].y, 8.3333f, 1e-3f);
    EXPECT_NEAR(rr.Radii()[1].x, 33.3333f, 1e-3f);
    EXPECT_EQ(rr.Radii()[2], SKPoint(0, 0));
    EXPECT_EQ(rr.Radii()[3], SKPoint(0, 0)); // negative x radius clears both
    EXPECT_LE(rr.Radii()[0].x + rr.Radii()[1].x, 100.0f);
    EXPECT_EQ(rr.Type(), SKRoundRectType::Complex);

    SKRoundRect simple(SKRect(0, 0, 10, 40), 20, 20); // 20 is too large for the width of 10
    EXPECT_EQ(simple.Radii()[0], SKPoint(5, 5));
}

TEST(SKRoundRectTests, InflateDeflateAndContains) {
    SKRoundRect rr(SKRect(0, 0, 100, 100), 20, 20);
    rr.Deflate(5, 5);
    EXPECT_EQ(rr.Rect(), SKRect(5, 5, 95, 95));
    EXPECT_EQ(rr.Radii()[0], SKPoint(15, 15));
    rr.Inflate(10, 10);
    EXPECT_EQ(rr.Rect(), SKRect(-5, -5, 105, 105));
    EXPECT_EQ(rr.Radii()[2], SKPoint(25, 25));
    rr.Deflate(60, 10);
    EXPECT_EQ(rr.Type(), SKRoundRectType::Empty);

    SKRoundRect c(SKRect(0, 0, 100, 100), 20, 20);
    EXPECT_TRUE(c.Contains(SKRect(10, 10, 90, 90)));
    EXPECT_FALSE(c.Contains(SKRect(1, 1, 50, 50))); // the corner is cut away
    EXPECT_TRUE(c.Contains(50, 0));
    EXPECT_FALSE(c.Contains(1, 1));
    c.Offset(10, 0);
    EXPECT_EQ(c.Rect(), SKRect(10, 0, 110, 100));
}
