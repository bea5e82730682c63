#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "geometry/Vector2.h"

namespace Ostrel::Maths {

// Numerical routines shared by the curve, path and snapping code. Double precision unless stated.
// All are pure; the tables and EpsilonMachine are computed once, on first use, from any thread.
class MathCore {
public:
    // The default tolerance of the tests below.
    static constexpr double Epsilon = 1e-10;
    // The quarter-circle handle factor of a cubic Bézier on a unit radius (single precision).
    static constexpr float Kappa = 0.5522847f;
    // 2π in single precision.
    static constexpr float TwoPi = 6.2831855f;

    // 2^-34: the first power of two x with |(x + 1) − 1| ≤ 1e-10.
    static double EpsilonMachine();

    struct CurvePoint {
        double X;
        double Y;
        double T;
        double Value;
    };

    // The platform's float minimum and maximum: a NaN operand wins, and −0 counts below +0.
    static float IeeeMin(float a, float b);
    static float IeeeMax(float a, float b);

    // x to a non-negative integer power by repeated multiplication (n = 0 gives 1).
    static double Pow(double x, int n);
    // One coordinate of a cubic Bézier: u³·p0 + t³·p3 + 3·(u²·t·p1 + u·t²·p2), with u = 1 − t.
    static double CubicBezier(double p0, double p1, double p2, double p3, double t, double u);
    // Coarse-to-fine search for the curve point with the smallest f(x, y): `steps` samples per round over
    // [tStart, tEnd], each round narrowing to one step around the best. With skipZero, points where f is
    // below 1e-10 are ignored. All four results are NaN when nothing was recorded.
    static CurvePoint FindPointAtCubicBezier(const std::function<double(double, double)>& f, int steps, int iterations,
                                             bool skipZero, double x0, double y0, double x1, double y1, double x2,
                                             double y2, double x3, double y3, double tStart = 0, double tEnd = 1);
    // n-point Gauss–Legendre approximation of the integral of f over [a, b]; n from 2 to 16, otherwise
    // ArgumentOutOfRangeException.
    static double Integrate(const std::function<double(double)>& f, int n, double a, double b);
    // Append the real roots within [min, max] (tolerance 1e-10, clamped onto the interval) and return how
    // many were appended; −1 when every coefficient is negligible. Quadratic roots are stored rounded to
    // single precision; the larger-magnitude root comes first.
    static int SolveQuadratic(std::vector<double>& roots, double a, double b, double c, double min, double max);
    static int SolveCubic(std::vector<double>& roots, double a, double b, double c, double d, double min, double max);
    // b² − a·c with an exact-product correction where the difference cancels.
    static double GetDiscriminant(double a, double b, double c);
    // The power of two that brings the largest value near 1, or 0 when it is already within [1e-8, 1e8]
    // (or negligible). NaN propagates.
    static double GetNormalizationFactor(std::initializer_list<double> values);
    // A root of f in [a, b] by at most n Newton steps from x, falling back to bisection when a step leaves
    // the bracket; the result lies within the final bracket.
    static double FindRoot(const std::function<double(double)>& f, const std::function<double(double)>& df, int n,
                           double x, double a, double b, double tolerance);
    // min when v < min, max when v > max, else v (NaN stays NaN).
    static double Clamp(double v, double min, double max);
    static float Clamp(float v, float min, float max);
    // The value moved to a multiple of the divisor: positive values to the nearer one (halfway goes down),
    // negative values toward zero.
    static float CastToDivisor(int32_t divisor, float value);
    // p lies within `tolerance` of the segment a–b, between the perpendiculars through its ends (single
    // precision, boundary included). False when a = b.
    static bool IsPointOnLine(Vector2 a, Vector2 b, Vector2 p, float tolerance);
    // True and the crossing point when the segments a–b and c–d meet (an end shared within `tolerance`
    // counts); false and (0, 0) for parallel, overlapping or missing segments.
    static bool GetIsLineCross(Vector2& result, Vector2 a, Vector2 b, Vector2 c, Vector2 d, double tolerance);
};

} // namespace Ostrel::Maths
