#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/Ease.h"
#include "geometry/MathCore.h"
#include "geometry/VazMath.h"
#include "platform/base/Exceptions.h"

using Ostrel::Vector2;
using Ostrel::Maths::Ease;
using Ostrel::Maths::MathCore;
using Ostrel::Maths::VazMath;

TEST(MathCoreTest, Constants) {
    EXPECT_EQ(MathCore::EpsilonMachine(), 5.820766091346741e-11);
    EXPECT_EQ(MathCore::EpsilonMachine(), std::ldexp(1.0, -34));
    EXPECT_EQ(static_cast<double>(MathCore::Kappa), 0.55228471755981445);
    EXPECT_EQ(MathCore::Pow(3, 0), 1);
    EXPECT_EQ(MathCore::Pow(3, 3), 27);
    EXPECT_EQ(MathCore::CubicBezier(0, 1, 2, 3, 0.5, 0.5), 1.5);
}

TEST(MathCoreTest, IntegrateIsExactForLowDegreePolynomials) {
    EXPECT_NEAR(MathCore::Integrate([](double x) { return x * x; }, 2, 0, 1), 1.0 / 3, 1e-15);
    for (int n = 2; n <= 16; ++n) {
        SCOPED_TRACE(n);
        // Exact for degree 2n − 1.
        int degree = 2 * n - 1;
        double value = MathCore::Integrate([degree](double x) { return std::pow(x, degree); }, n, -1, 2);
        double exact = (std::pow(2.0, degree + 1) - 1) / (degree + 1); // odd degree: (−1)^(d+1) = 1
        EXPECT_NEAR(value, exact, 1e-11 * exact);
        EXPECT_NEAR(MathCore::Integrate([](double) { return 1.0; }, n, 3, 5), 2, 1e-14);
    }
    EXPECT_NEAR(MathCore::Integrate([](double x) { return std::sin(x); }, 16, 0, M_PI), 2, 1e-14);
    for (int bad : {1, 17, 0, -2})
        EXPECT_THROW(MathCore::Integrate([](double x) { return x; }, bad, 0, 1), Ostrel::ArgumentOutOfRangeException);
}

TEST(MathCoreTest, SolveQuadratic) {
    struct Case {
        double A, B, C, Min, Max;
        int Count;
        std::vector<double> Roots;
    };
    const Case cases[] = {
        {1, -3, 2, 0, 10, 2, {2, 1}}, // the root R/a first
        {0, 0, 0, 0, 10, -1, {}},
        {0, 0, 1, 0, 10, 0, {}},
        {1, 0, 1, 0, 10, 0, {}},     // negative discriminant
        {0, 2, -1, 0, 10, 1, {0.5}}, // linear
        {1, -3, 2, 0, 1.5, 1, {1}},
        {1, -2, 1, 0, 10, 1, {1}},                    // double root once
        {3, -1, 0, 0, 1, 2, {0.3333333432674408, 0}}, // stored in single precision
        {1, -3, 2, 0, 2 - 5e-11, 2, {2 - 5e-11, 1}},  // just outside by less than ε: clamped (then rounded)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.A << "x² + " << c.B << "x + " << c.C);
        std::vector<double> roots;
        EXPECT_EQ(MathCore::SolveQuadratic(roots, c.A, c.B, c.C, c.Min, c.Max), c.Count);
        ASSERT_EQ(roots.size(), c.Roots.size());
        for (size_t i = 0; i < roots.size(); ++i)
            EXPECT_EQ(roots[i], static_cast<double>(static_cast<float>(c.Roots[i])));
    }
    std::vector<double> kept{42};
    EXPECT_EQ(MathCore::SolveQuadratic(kept, 1, -3, 2, 0, 10), 2);
    EXPECT_EQ(kept, (std::vector<double>{42, 2, 1})); // appends
}

TEST(MathCoreTest, SolveCubic) {
    struct Case {
        double A, B, C, D, Min, Max;
        int Count;
        std::vector<double> Roots;
    };
    const Case cases[] = {
        {1, -6, 11, -6, 0, 10, 3, {3, 2, 1}}, // quadratic step first, then the Newton root
        {1, -6, 11, -6, 0, 2.5, 2, {2, 1}},   {0, 1, -3, 2, 0, 10, 2, {2, 1}}, // a = 0: the quadratic b·x² + c·x + d
        {1, -3, 2, 0, -1, 10, 3, {2, 1, 0}},                                   // d = 0: one root is 0
        {1, 0, 0, -8, 0, 10, 1, {2}},         {0, 0, 0, 0, 0, 1, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.A << " " << c.B << " " << c.C << " " << c.D << " on [" << c.Min << ","
                                        << c.Max << "]");
        std::vector<double> roots;
        EXPECT_EQ(MathCore::SolveCubic(roots, c.A, c.B, c.C, c.D, c.Min, c.Max), c.Count);
        ASSERT_EQ(roots.size(), c.Roots.size());
        for (size_t i = 0; i < roots.size(); ++i) EXPECT_NEAR(roots[i], c.Roots[i], 1e-7);
    }
    // Tiny coefficients are normalised before solving.
    std::vector<double> roots;
    EXPECT_EQ(MathCore::SolveCubic(roots, 5e-10, -3e-9, 5.5e-9, -3e-9, 0, 10), 3);
    ASSERT_EQ(roots.size(), 3u);
    EXPECT_NEAR(roots[2], 1, 1e-7);
}

TEST(MathCoreTest, DiscriminantAndNormalization) {
    EXPECT_EQ(MathCore::GetDiscriminant(1, 3, 2), 7);
    // Cancellation: b² and a·c agree to the last bits; the split products recover the exact difference.
    double b = 1 + std::ldexp(1.0, -30);
    double exact = std::ldexp(1.0, -60); // b² − (1 + 2^-29) = 2^-60
    EXPECT_EQ(MathCore::GetDiscriminant(1, b, 1 + std::ldexp(1.0, -29)), exact);

    EXPECT_EQ(MathCore::GetNormalizationFactor({1, 5, 1e6}), 0);
    EXPECT_EQ(MathCore::GetNormalizationFactor({1e-9, 2e-9}), std::ldexp(1.0, 29)); // log2(2e-9) ≈ −28.9
    EXPECT_EQ(MathCore::GetNormalizationFactor({1024.0 * 1024 * 1024}), std::ldexp(1.0, -30));
    EXPECT_EQ(MathCore::GetNormalizationFactor({0, 0}), 0);
    EXPECT_TRUE(std::isnan(MathCore::GetNormalizationFactor({1, NAN})));
}

TEST(MathCoreTest, FindRootStaysInItsBracket) {
    auto f = [](double x) { return x * x - 2; };
    auto df = [](double x) { return 2 * x; };
    EXPECT_NEAR(MathCore::FindRoot(f, df, 32, 1, 0, 2, 1e-12), std::sqrt(2.0), 1e-12);
    // From 0.1 the first Newton step overshoots to 10.05: the midpoint is taken instead.
    double r = MathCore::FindRoot(f, df, 1, 0.1, 0, 3, 1e-12);
    EXPECT_GE(r, 0.1);
    EXPECT_LE(r, 3);
    EXPECT_DOUBLE_EQ(r, 1.55);
    // A function with no root in the bracket still answers inside it.
    double none = MathCore::FindRoot([](double x) { return x + 10; }, [](double) { return 1.0; }, 8, 1, 0, 2, 1e-9);
    EXPECT_GE(none, 0);
    EXPECT_LE(none, 2);
}

TEST(MathCoreTest, FindPointAtCubicBezierFindsTheNearestPoint) {
    // A straight cubic from (0, 0) to (30, 0); the nearest point to (10, 5) is (10, 0) at t = 1/3.
    auto distance = [](double x, double y) { return (x - 10) * (x - 10) + (y - 5) * (y - 5); };
    MathCore::CurvePoint p = MathCore::FindPointAtCubicBezier(distance, 16, 4, false, 0, 0, 10, 0, 20, 0, 30, 0);
    EXPECT_NEAR(p.X, 10, 0.01);
    EXPECT_NEAR(p.Y, 0, 1e-12);
    EXPECT_NEAR(p.T, 1.0 / 3, 0.001);
    EXPECT_NEAR(p.Value, 25, 0.001);

    // With skip-zero, the exact hit at t = 0 is ignored.
    auto toStart = [](double x, double y) { return x * x + y * y; };
    MathCore::CurvePoint skipped = MathCore::FindPointAtCubicBezier(toStart, 16, 1, true, 0, 0, 10, 0, 20, 0, 30, 0);
    EXPECT_NEAR(skipped.T, 1.0 / 16, 1e-12);
    MathCore::CurvePoint none = MathCore::FindPointAtCubicBezier(toStart, 16, 0, false, 0, 0, 10, 0, 20, 0, 30, 0);
    EXPECT_TRUE(std::isnan(none.X) && std::isnan(none.T) && std::isnan(none.Value));
}

TEST(MathCoreTest, ClampAndCastToDivisor) {
    EXPECT_EQ(MathCore::Clamp(5.0, 0.0, 3.0), 3);
    EXPECT_EQ(MathCore::Clamp(-1.0, 0.0, 3.0), 0);
    EXPECT_TRUE(std::isnan(MathCore::Clamp(std::nan(""), 0.0, 3.0)));
    struct Case {
        int Divisor;
        float Value;
        float Result;
    };
    const Case cases[] = {{10, 15, 10}, {10, 16, 20}, {10, 14, 10}, {5, -8, -5},
                          {5, -7, -5},  {8, 32, 32},  {4, 2.5f, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(MathCore::CastToDivisor(c.Divisor, c.Value), c.Result) << c.Divisor << " " << c.Value;
}

TEST(MathCoreTest, IsPointOnLine) {
    struct Case {
        Vector2 P;
        bool On;
    };
    const Case cases[] = {{{5, 1}, true}, {{5, 1.1f}, false},  {{-0.5f, 0}, false}, {{10, -1}, true},
                          {{0, 0}, true}, {{10.1f, 0}, false}, {{5, -0.5f}, true}};
    for (const Case& c : cases)
        EXPECT_EQ(MathCore::IsPointOnLine({0, 0}, {10, 0}, c.P, 1), c.On) << c.P.X << "," << c.P.Y;
    EXPECT_TRUE(MathCore::IsPointOnLine({0, 0}, {10, 10}, {5.5f, 5}, 1)); // diagonal band
    EXPECT_FALSE(MathCore::IsPointOnLine({0, 0}, {10, 10}, {7, 5}, 1));
    EXPECT_FALSE(MathCore::IsPointOnLine({3, 3}, {3, 3}, {3, 3}, 1));
}

TEST(MathCoreTest, GetIsLineCross) {
    struct Case {
        Vector2 A, B, C, D;
        bool Crosses;
        Vector2 Point;
    };
    const Case cases[] = {
        {{0, 0}, {10, 10}, {0, 10}, {10, 0}, true, {5, 5}},
        {{0, 0}, {10, 10}, {10, 10}, {20, 0}, true, {10, 10}}, // shared end point
        {{0, 0}, {10, 0}, {0, 5}, {10, 5}, false, {0, 0}},     // parallel
        {{0, 0}, {10, 0}, {5, 0}, {15, 0}, false, {0, 0}},     // overlapping
        {{5, -5}, {5, 5}, {0, 0}, {10, 0}, true, {5, 0}},      // first vertical
        {{0, 1}, {10, 1}, {4, -5}, {4, 5}, true, {4, 1}},      // second vertical
        {{0, 0}, {10, 10}, {20, 0}, {11, 9}, false, {0, 0}},   // lines cross outside the segments
        {{0, 0}, {4, 2}, {0, 4}, {4, 0}, true, {8.0f / 3, 4.0f / 3}},
    };
    for (const Case& c : cases) {
        Vector2 result(99, 99);
        EXPECT_EQ(MathCore::GetIsLineCross(result, c.A, c.B, c.C, c.D, 1e-4), c.Crosses);
        EXPECT_NEAR(result.X, c.Point.X, 1e-5);
        EXPECT_NEAR(result.Y, c.Point.Y, 1e-5);
    }
}

TEST(EaseTest, CurvesMeetTheirEnds) {
    EXPECT_EQ(Ease::InQuad(2, 6, 0.5f), 3);
    EXPECT_EQ(Ease::OutCubic(0, 1, 0), 0);
    EXPECT_EQ(Ease::OutCubic(0, 1, 1), 1);
    EXPECT_EQ(Ease::OutCubic(0, 8, 0.5f), 7);
    EXPECT_EQ(Ease::OutBounce(0, 1, 1), 1);
    EXPECT_EQ(Ease::OutBounce(0, 1, 0), 0);
    struct Case {
        float T;
        float Value;
    };
    // One sample in each piece.
    const Case cases[] = {{0.2f, 7.5625f * 0.04f},
                          {0.6f, 7.5625f * (0.6f - 0.54545456f) * (0.6f - 0.54545456f) + 0.75f},
                          {0.85f, 7.5625f * (0.85f - 0.8181818f) * (0.85f - 0.8181818f) + 0.9375f},
                          {0.95f, 7.5625f * (0.95f - 0.95454544f) * (0.95f - 0.95454544f) + 0.984375f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(Ease::OutBounce(0, 1, c.T), c.Value) << c.T;
}

TEST(VazMathTest, MinMaxAndDegrees) {
    EXPECT_EQ(VazMath::MinDouble(3, 1, 2), 1);
    EXPECT_EQ(VazMath::MaxDouble(3, 1, 2, 7.5), 7.5);
    EXPECT_TRUE(std::isnan(VazMath::MinDouble(3, 1, 2, NAN)));
    EXPECT_TRUE(std::isnan(VazMath::MaxDouble(NAN, 1)));
    EXPECT_EQ(VazMath::DegToRad(180), 3.1415927f);
    EXPECT_EQ(VazMath::DegToRad(-180.00005f), -3.1415927f);
    EXPECT_EQ(VazMath::DegToRad(90), 1.5707964f);
    EXPECT_EQ(VazMath::DegToRad(0), 0);
}

TEST(VazMathTest, SliderMapping) {
    struct Case {
        float Value;
        int Slider;
    };
    const Case contrast[] = {{2.5f, 50}, {0.5f, -50}, {1, 0}, {0, -100}, {-3, -100}, {4, 100}, {9, 100}};
    for (const Case& c : contrast)
        EXPECT_EQ(VazMath::NormalizeValueToSketchSlider(c.Value, 0, 1, 4), c.Slider) << c.Value;
    EXPECT_EQ(VazMath::NormalizeValueFromSketchSlider(50, 0, 1, 4), 2.5f);
    EXPECT_EQ(VazMath::NormalizeValueFromSketchSlider(-50, 0, 1, 4), 0.5f);
    EXPECT_EQ(VazMath::NormalizeValueFromSketchSlider(0, 0, 1, 4), 1);
    EXPECT_EQ(VazMath::NormalizeValueFromSketchSlider(-150, 0, 1, 4), 0);
    EXPECT_EQ(VazMath::NormalizeValueFromSketchSlider(100, 0, 1, 4), 4);
}
