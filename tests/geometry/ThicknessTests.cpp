#include <cmath>
#include <locale>

#include <gtest/gtest.h>

#include "geometry/SkiaRectExtensions.h"
#include "geometry/SkiaSizeExtensions.h"
#include "geometry/Thickness.h"
#include "geometry/ThicknessJsonConverter.h"
#include "platform/base/Exceptions.h"
#include "platform/json/JsonWriter.h"
#include "support/CommaDecimal.h"

using gfx::SKRect;
using gfx::SKSize;
using gfx::SKSizeI;
using Ostrel::Vector2;
using Ostrel::Maths::SkiaRectExtensions;
using Ostrel::Maths::SkiaSizeExtensions;
using Ostrel::Maths::Thickness;
using Ostrel::Maths::ThicknessJsonConverter;

namespace {

void ExpectSides(const Thickness& t, float l, float tp, float r, float b) {
    EXPECT_EQ(t.Left(), l);
    EXPECT_EQ(t.Top(), tp);
    EXPECT_EQ(t.Right(), r);
    EXPECT_EQ(t.Bottom(), b);
}

} // namespace

TEST(ThicknessTest, UniformFlagFromConstructors) {
    struct Case {
        Thickness T;
        bool Uniform;
    };
    const Case cases[] = {
        {Thickness(2, 2, 2, 2), true},
        {Thickness(2, 2, 2, 3), false},
        {Thickness(2, 3, 2, 3), false},
        {Thickness(NAN), true},
        {Thickness(NAN, NAN, NAN, NAN), true},
        {Thickness(4, 4), true},
        {Thickness(4, 5), false},
        {Thickness(), false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.T.IsUniform(), c.Uniform) << c.T.ToString();
    ExpectSides(Thickness(4, 5), 4, 5, 4, 5);
}

TEST(ThicknessTest, SingleEmptyAndDefault) {
    EXPECT_EQ(Thickness(1, 2, 3, 4).Single(), 1);
    EXPECT_EQ(Thickness(5).Single(), 5);
    EXPECT_EQ(Thickness().Single(), 1);
    EXPECT_EQ(Thickness(7, 2, 3, 4).Single(), 1); // one, not Left
    EXPECT_TRUE(Thickness().IsDefault());
    EXPECT_FALSE(Thickness().IsEmpty());
    EXPECT_TRUE(Thickness(0).IsDefault());
    EXPECT_TRUE(Thickness(0).IsEmpty());
}

TEST(ThicknessTest, RoundSnapsToDrawingSteps) {
    struct Case {
        float In;
        float Out;
    };
    const Case cases[] = {{0.04f, 0},  {-3, 0},   {0.05f, 0.25f}, {0.3f, 0.25f}, {0.375f, 0.5f}, {0.6f, 0.5f},
                          {0.875f, 1}, {2.5f, 2}, {3.5f, 4},      {1.4f, 1},     {7.6f, 8}};
    for (const Case& c : cases) EXPECT_EQ(Thickness::Round(c.In), c.Out) << c.In;
    Thickness rounded = Thickness(0.04f, 0.3f, 0.6f, 2.5f).Round();
    ExpectSides(rounded, 0, 0.25f, 0.5f, 2);
    EXPECT_FALSE(rounded.IsUniform());
    EXPECT_TRUE(Thickness(1.2f, 0.9f, 1, 1.4f).Round().IsUniform()); // recomputed
}

TEST(ThicknessTest, DivisionRecomputesTheFlag) {
    Thickness t = Thickness(2, 4, 6, 8) / 2;
    ExpectSides(t, 1, 2, 3, 4);
    EXPECT_TRUE((Thickness(3) / 3).IsUniform());
}

TEST(ThicknessTest, EqualityWithinTolerance) {
    EXPECT_EQ(Thickness(1, 1, 1, 1), Thickness(1.00005f, 1, 1, 0.99995f));
    EXPECT_FALSE(Thickness(1, 1, 1, 1) == Thickness(1.0002f, 1, 1, 1));
    EXPECT_EQ(Thickness(), Thickness(0)); // the flag is ignored
    EXPECT_EQ(Thickness(), Thickness(0.00005f, 0, 0, 0));
    EXPECT_EQ(Thickness(1, 2, 3, 4).GetHashCode(), Thickness(1, 2, 3, 4).GetHashCode());
}

TEST(ThicknessTest, ToStringFollowsTheCurrentLocale) {
    EXPECT_EQ(Thickness(1, 2.5f, 3, 4).ToString(), "1,2.5,3,4");
    std::locale previous = std::locale::global(std::locale(std::locale::classic(), new Ostrel::Testing::CommaDecimal));
    std::string text = Thickness(1, 2.5f, 3, 4).ToString();
    std::locale::global(previous);
    EXPECT_EQ(text, "1,2,5,3,4");
}

TEST(ThicknessTest, JsonForm) {
    Ostrel::JsonWriter writer;
    ThicknessJsonConverter::Write(writer, Thickness(0, 8, 0, 8));
    EXPECT_EQ(writer.Str(), "[0,8,0,8]");

    Thickness read = ThicknessJsonConverter::Read("[1,2,3,4]");
    ExpectSides(read, 1, 2, 3, 4);
    EXPECT_FALSE(read.IsUniform());
    EXPECT_TRUE(ThicknessJsonConverter::Read("[2,2,2,2]").IsUniform());
    ExpectSides(ThicknessJsonConverter::Read("[0.1,-2.5e-3,1e-50,3.4028235e38]"), 0.1f, -2.5e-3f, 0, 3.4028235e38f);

    for (const char* bad : {"[1,2,3]", "[1,2,3,4,5]", "{\"Left\":1}", "\"1,2,3,4\"", "[1,2,true,4]", "[1,2,3,4e40]"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(ThicknessJsonConverter::Read(bad), Ostrel::FormatException);
    }
    Ostrel::JsonWriter other;
    EXPECT_THROW(ThicknessJsonConverter::Write(other, Thickness(NAN)), Ostrel::ArgumentException);
}

TEST(SkiaRectExtensionsTest, ContainmentAndOverlapIncludeEdges) {
    SKRect r(0, 0, 10, 10);
    for (Vector2 p : {Vector2(0, 0), Vector2(10, 10), Vector2(10, 5), Vector2(5, 5)})
        EXPECT_TRUE(SkiaRectExtensions::ContainsPoint(r, p)) << p.X << "," << p.Y;
    EXPECT_FALSE(SkiaRectExtensions::ContainsPoint(r, {10.001f, 5}));

    EXPECT_TRUE(SkiaRectExtensions::IsInside({0, 0, 10, 10}, r));
    EXPECT_TRUE(SkiaRectExtensions::IsInside({2, 2, 8, 8}, r));
    EXPECT_FALSE(SkiaRectExtensions::IsInside({2, 2, 11, 8}, r));

    struct Case {
        SKRect O;
        bool Overlaps;
    };
    const Case cases[] = {
        {{10, 0, 20, 10}, true},  // shares an edge
        {{10, 10, 20, 20}, true}, // shares a corner
        {{-5, -5, 20, 20}, true}, // contains r
        {{3, 3, 4, 4}, true},     {{11, 0, 20, 10}, false}, {{0, 11, 10, 20}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SkiaRectExtensions::IsOverlaps(r, c.O), c.Overlaps);
        EXPECT_EQ(SkiaRectExtensions::IsOverlaps(c.O, r), c.Overlaps);
    }
    EXPECT_TRUE(SkiaRectExtensions::IsOverlapOneSide({0, 5, 10, 20}, 10, true));
    EXPECT_FALSE(SkiaRectExtensions::IsOverlapOneSide({0, 5, 10, 20}, 4, false));
}

TEST(SkiaRectExtensionsTest, ExpandByThicknessAndAmount) {
    EXPECT_EQ(SkiaRectExtensions::Expand(SKRect(0, 0, 10, 10), Thickness(1, 2, 3, 4)), SKRect(-1, -2, 13, 14));
    struct Case {
        SKRect In;
        float Amount;
        SKRect Out;
    };
    const Case cases[] = {
        {{0, 0, 10, 4}, 0.0005f, {0, 0, 10, 4}}, {{0, 0, 10, 4}, 2, {-2, -2, 12, 6}}, {{0, 0, 10, 4}, -1, {1, 1, 9, 3}},
        {{0, 0, 10, 4}, -3, {3, 2, 7, 2}}, // the height collapses to its centre line
        {{0, 0, 10, 4}, -6, {5, 2, 5, 2}},
    };
    for (const Case& c : cases) EXPECT_EQ(SkiaRectExtensions::Expand(c.In, c.Amount), c.Out) << c.Amount;
    EXPECT_EQ(SkiaRectExtensions::Relative({5, 6, 10, 12}, {5, 6}), SKRect(0, 0, 5, 6));
}

TEST(SkiaRectExtensionsTest, RatioTests) {
    const SKRect big(0, 0, 100, 100);
    const SKRect inside(10, 10, 20, 20);
    // A viewport inside a larger item.
    EXPECT_FALSE(SkiaRectExtensions::ContainsOrIntersectsWithRatio(inside, big, 0.5f));
    EXPECT_TRUE(SkiaRectExtensions::IntersectsViewportWithRatio(inside, big, 0.5f));
    EXPECT_TRUE(SkiaRectExtensions::ContainsOrIntersectsWithRatio(big, inside, 0.5f));

    // Overlap of 50 × 100 with a 100 × 100 o and a 60 × 100 r.
    const SKRect r(50, 0, 110, 100);
    EXPECT_TRUE(SkiaRectExtensions::ContainsOrIntersectsWithRatio(r, big, 0.4f));
    EXPECT_FALSE(SkiaRectExtensions::ContainsOrIntersectsWithRatio(r, big, 0.5f));
    EXPECT_TRUE(SkiaRectExtensions::IntersectsViewportWithRatio(r, big, 0.8f)); // 50/60 of r
    EXPECT_FALSE(SkiaRectExtensions::IntersectsViewportWithRatio(r, big, 0.9f));
    // Touching edges do not overlap.
    EXPECT_FALSE(SkiaRectExtensions::IntersectsViewportWithRatio({100, 0, 200, 100}, big, 0));
}

TEST(SkiaRectExtensionsTest, FixHorizontalVerticalSizeAndSidePoints) {
    EXPECT_EQ(SkiaRectExtensions::FixHorizontalVerticalSize({0, 5, 100, 5}), SKRect(0, 4, 100, 4));
    EXPECT_EQ(SkiaRectExtensions::FixHorizontalVerticalSize({3, 0, 3, 50}), SKRect(2, 0, 2, 50));
    EXPECT_EQ(SkiaRectExtensions::FixHorizontalVerticalSize({3, 5, 3, 5}), SKRect(2, 4, 2, 4));
    EXPECT_EQ(SkiaRectExtensions::FixHorizontalVerticalSize({0, 0, 10, 10}), SKRect(0, 0, 10, 10));

    auto points = SkiaRectExtensions::GetCornerPointsAndSideCenters({0.5f, 1.5f, 9.5f, 4.5f});
    const Vector2 expected[8] = {{0.5f, 1.5f}, {9.5f, 1.5f}, {9.5f, 4.5f}, {0.5f, 4.5f},
                                 {5, 1},       {5, 4},       {9, 3},       {0, 3}};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(points[i], expected[i]) << i;
}

TEST(SkiaSizeExtensionsTest, DeflateInflateAndFitting) {
    EXPECT_EQ(SkiaSizeExtensions::Deflate({10, 10}, Thickness(6)), SKSize(0, 0));
    EXPECT_EQ(SkiaSizeExtensions::Deflate({10, 20}, Thickness(1, 2, 3, 4)), SKSize(6, 14));
    EXPECT_EQ(SkiaSizeExtensions::Inflate({10, 20}, Thickness(1, 2, 3, 4)), SKSize(14, 26));

    struct Case {
        SKSize Size;
        SKSize Parent;
        bool Enlarge;
        SKSize Result;
    };
    const Case cases[] = {
        {{50, 50}, {100, 100}, false, {50, 50}},
        {{50, 50}, {100, 100}, true, {100, 100}},
        {{300, 100}, {100, 100}, false, {100, 33.333336f}},
        {{100, 50}, {100, 100}, false, {100, 50}}, // reaches the parent's width
        {{1000, 1}, {100, 100}, false, {100, 1}},  // never below 1
    };
    for (const Case& c : cases) {
        SKSize fitted = SkiaSizeExtensions::FitInParentSize(c.Size, c.Parent, c.Enlarge);
        EXPECT_EQ(fitted, c.Result) << c.Size.width << "x" << c.Size.height;
    }
    EXPECT_EQ(SkiaSizeExtensions::UniformToFit({50, 25}, {200, 200}), SKSize(200, 100));
}

TEST(SkiaSizeExtensionsTest, FixTextureSize) {
    struct Case {
        SKSize Size;
        int Max;
        SKSizeI Result;
    };
    const Case cases[] = {
        {{10000, 5000}, 4096, {4096, 2048}}, {{5000, 10000}, 4096, {2048, 4096}}, {{0.2f, 0.4f}, 4096, {1, 1}},
        {{2.5f, 3.5f}, 4096, {2, 4}},        {{8192, 8192}, 4096, {4096, 4096}},  {{100000, 1}, 4096, {4096, 1}},
    };
    for (const Case& c : cases) {
        SKSizeI r = SkiaSizeExtensions::FixTextureSize(c.Size, c.Max);
        EXPECT_EQ(r, c.Result) << c.Size.width << "x" << c.Size.height;
    }
    EXPECT_EQ(SkiaSizeExtensions::FixTextureSize(SKSizeI(10000, 5000), 4096), SKSizeI(4096, 2048));
}
