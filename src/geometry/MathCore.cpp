#include "geometry/MathCore.h"

#include <array>
#include <cmath>
#include <limits>

#include "geometry/NumberText.h"
#include "platform/base/Exceptions.h"

namespace Ostrel::Maths {

namespace {

constexpr double kEps = MathCore::Epsilon;
constexpr int kMinPoints = 2;
constexpr int kMaxPoints = 16;

// Non-negative nodes (ascending, 0 first for odd n) and weights of the n-point Gauss–Legendre rule.
struct GaussTable {
    std::array<std::vector<double>, kMaxPoints - kMinPoints + 1> Nodes;
    std::array<std::vector<double>, kMaxPoints - kMinPoints + 1> Weights;
};

// Legendre polynomial P_n and its derivative at x.
void Legendre(int n, double x, double& p, double& dp) {
    double p0 = 1;
    double p1 = x;
    for (int k = 2; k <= n; ++k) {
        double pk = ((2 * k - 1) * x * p1 - (k - 1) * p0) / k;
        p0 = p1;
        p1 = pk;
    }
    p = p1;
    dp = n * (x * p1 - p0) / (x * x - 1);
}

GaussTable BuildGaussTable() {
    GaussTable table;
    for (int n = kMinPoints; n <= kMaxPoints; ++n) {
        std::vector<double>& nodes = table.Nodes[n - kMinPoints];
        std::vector<double>& weights = table.Weights[n - kMinPoints];
        int m = (n + 1) / 2;
        nodes.resize(m);
        weights.resize(m);
        // Root i (largest first) by Newton's method from the usual cosine estimate.
        for (int i = 0; i < m; ++i) {
            double x = std::cos(M_PI * (i + 0.75) / (n + 0.5));
            double p = 0;
            double dp = 1;
            if (n % 2 == 1 && i == m - 1) {
                x = 0;
                Legendre(n, x, p, dp);
            } else {
                for (int iteration = 0; iteration < 100; ++iteration) {
                    Legendre(n, x, p, dp);
                    double dx = p / dp;
                    x -= dx;
                    if (std::fabs(dx) < 1e-17) break;
                }
                Legendre(n, x, p, dp);
            }
            nodes[m - 1 - i] = x;
            weights[m - 1 - i] = 2 / ((1 - x * x) * dp * dp);
        }
    }
    return table;
}

const GaussTable& Gauss() {
    static const GaussTable table = BuildGaussTable();
    return table;
}

} // namespace

double MathCore::EpsilonMachine() {
    static const double value = [] {
        double x = 1;
        while (std::fabs((x + 1) - 1) > 1e-10) x *= 0.5;
        return x;
    }();
    return value;
}

float MathCore::IeeeMin(float a, float b) {
    if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<float>::quiet_NaN();
    if (a == b) return std::signbit(a) ? a : b;
    return a < b ? a : b;
}

float MathCore::IeeeMax(float a, float b) {
    if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<float>::quiet_NaN();
    if (a == b) return std::signbit(a) ? b : a;
    return a > b ? a : b;
}

double MathCore::Pow(double x, int n) {
    double result = 1;
    for (int i = 0; i < n; ++i) result *= x;
    return result;
}

double MathCore::CubicBezier(double p0, double p1, double p2, double p3, double t, double u) {
    return u * u * u * p0 + t * t * t * p3 + 3 * (u * u * t * p1 + u * t * t * p2);
}

MathCore::CurvePoint MathCore::FindPointAtCubicBezier(const std::function<double(double, double)>& f, int steps,
                                                      int iterations, bool skipZero, double x0, double y0, double x1,
                                                      double y1, double x2, double y2, double x3, double y3,
                                                      double tStart, double tEnd) {
    CurvePoint result{NAN, NAN, NAN, NAN};
    for (int round = 0; round < iterations; ++round) {
        double step = (tEnd - tStart) / steps;
        double best = std::numeric_limits<double>::infinity();
        double bestT = 0;
        for (double t = tStart; t <= tEnd; t += step) {
            double u = 1 - t;
            double x = CubicBezier(x0, x1, x2, x3, t, u);
            double y = CubicBezier(y0, y1, y2, y3, t, u);
            double v = f(x, y);
            if ((!skipZero || v >= 1e-10) && v < best) {
                best = v;
                bestT = t;
                result = {x, y, t, v};
            }
            if (!(step > 0)) break; // a zero or NaN step would never leave the loop
        }
        tStart = std::max(0.0, bestT - step);
        tEnd = std::min(1.0, bestT + step);
    }
    return result;
}

double MathCore::Integrate(const std::function<double(double)>& f, int n, double a, double b) {
    if (n < kMinPoints || n > kMaxPoints)
        throw ArgumentOutOfRangeException("n", "Gauss–Legendre quadrature takes 2 to 16 points.");
    const std::vector<double>& x = Gauss().Nodes[n - kMinPoints];
    const std::vector<double>& w = Gauss().Weights[n - kMinPoints];
    double A = (b - a) * 0.5;
    double B = A + a;
    int m = (n + 1) / 2;
    int i = 0;
    double sum = 0;
    if (n % 2 == 1) {
        sum = w[0] * f(B);
        i = 1;
    }
    for (; i < m; ++i) sum += w[i] * (f(B + A * x[i]) + f(B - A * x[i]));
    return A * sum;
}

double MathCore::GetDiscriminant(double a, double b, double c) {
    double p = b * b;
    double q = a * c;
    double D = p - q;
    if (std::fabs(D) * 3 < p + q) {
        auto split = [](double v, double& hi, double& lo) {
            double s = v * 134217729.0;
            hi = (v - s) + s;
            lo = v - hi;
        };
        double ah, al, bh, bl, ch, cl;
        split(a, ah, al);
        split(b, bh, bl);
        split(c, ch, cl);
        double dp = (bh * bh - p + 2 * bh * bl) + bl * bl;
        double dq = (ah * ch - q + ah * cl + al * ch) + al * cl;
        D = (dp - dq) + (p - q);
    }
    return D;
}

double MathCore::GetNormalizationFactor(std::initializer_list<double> values) {
    double norm = -std::numeric_limits<double>::infinity();
    for (double v : values) {
        if (std::isnan(v)) return NAN;
        if (v > norm) norm = v;
    }
    if (std::fabs(norm) > kEps && (norm < 1e-8 || norm > 1e8)) return std::pow(2.0, -std::nearbyint(std::log2(norm)));
    return 0;
}

namespace {

// The root clamped onto the interval and stored in single precision.
double SingleRoot(double x, double min, double max) {
    return static_cast<double>(static_cast<float>(MathCore::Clamp(x, min, max)));
}

} // namespace

int MathCore::SolveQuadratic(std::vector<double>& roots, double a, double b, double c, double min, double max) {
    const double inf = std::numeric_limits<double>::infinity();
    double x1 = inf;
    double x2 = inf;
    if (std::fabs(a) < kEps) {
        if (std::fabs(b) < kEps) return std::fabs(c) < kEps ? -1 : 0;
        x1 = -c / b;
    } else {
        b *= -0.5;
        double D = GetDiscriminant(a, b, c);
        if (std::fabs(D) < EpsilonMachine()) {
            double f = GetNormalizationFactor({std::fabs(a), std::fabs(b), std::fabs(c)});
            if (std::fabs(f) > kEps) {
                a *= f;
                b *= f;
                c *= f;
                D = GetDiscriminant(a, b, c);
            }
        }
        if (D >= -EpsilonMachine()) {
            double Q = D < 0 ? 0 : std::sqrt(D);
            double R = b < 0 ? b - Q : b + Q;
            if (std::fabs(R) < kEps) {
                x1 = c / a;
                x2 = -x1;
            } else {
                x1 = R / a;
                x2 = c / R;
            }
        }
    }
    double lo = min - kEps;
    double hi = max + kEps;
    int count = 0;
    if (std::isfinite(x1) && lo < x1 && x1 < hi) {
        roots.push_back(SingleRoot(x1, min, max));
        count = 1;
    }
    if (std::fabs(x2 - x1) > kEps && std::isfinite(x2) && lo < x2 && x2 < hi) {
        roots.push_back(SingleRoot(x2, min, max));
        ++count;
    }
    return count;
}

int MathCore::SolveCubic(std::vector<double>& roots, double a, double b, double c, double d, double min, double max) {
    double f = GetNormalizationFactor({std::fabs(a), std::fabs(b), std::fabs(c), std::fabs(d)});
    if (std::fabs(f) > kEps) {
        a *= f;
        b *= f;
        c *= f;
        d *= f;
    }
    double x = 0;
    double b1 = 0;
    double c2 = 0;
    double qd = 0;
    double q = 0;
    // Synthetic division by (t − x0): b1, c2 deflate the cubic; qd is its derivative and q its value at x0.
    auto evaluate = [&](double x0) {
        x = x0;
        double tmp = a * x0;
        b1 = tmp + b;
        c2 = b1 * x0 + c;
        qd = (tmp + b1) * x0 + c2;
        q = c2 * x0 + d;
    };
    if (std::fabs(a) < kEps) {
        a = b;
        b1 = c;
        c2 = d;
        x = std::numeric_limits<double>::infinity();
    } else if (std::fabs(d) < kEps) {
        b1 = b;
        c2 = c;
        x = 0;
    } else {
        evaluate(-(b / a) / 3);
        double t = q / a;
        double r = std::pow(std::fabs(t), 1.0 / 3.0);
        double s = t < 0 ? -1 : 1;
        double td = -qd / a;
        double rd = td > 0 ? 1.324717957244746 * std::max(r, std::sqrt(td)) : r;
        double x0 = x - s * rd;
        if (x0 != x) {
            double x1;
            do {
                evaluate(x0);
                x1 = qd == 0 ? x : x - q / qd / (1 + EpsilonMachine());
                x0 = x1;
            } while (s * x1 > s * x);
            if (std::fabs(a) * x * x > std::fabs(d / x)) {
                c2 = -d / x;
                b1 = (c2 - c) / x;
            }
        }
    }
    int count = SolveQuadratic(roots, a, b1, c2, min, max);
    if (count < 0 || !std::isfinite(x)) return count;
    bool isNew = count == 0 || (x != roots[0] && (count < 2 || x != roots[1]));
    const double epsilon = static_cast<double>(1e-10f);
    if (isNew && min - epsilon < x && x < max + epsilon) {
        roots.push_back(Clamp(x, min, max));
        return count + 1;
    }
    return count;
}

double MathCore::FindRoot(const std::function<double(double)>& f, const std::function<double(double)>& df, int n,
                          double x, double a, double b, double tolerance) {
    for (int i = 0; i < n; ++i) {
        double fx = f(x);
        double dx = fx / df(x);
        double nx = x - dx;
        if (std::fabs(dx) < tolerance) {
            x = nx;
            break;
        }
        if (fx > 0) {
            b = x;
            x = nx > a ? nx : (a + b) * 0.5;
        } else {
            a = x;
            x = nx < b ? nx : (a + b) * 0.5;
        }
    }
    return Clamp(x, a, b);
}

double MathCore::Clamp(double v, double min, double max) {
    if (v < min) return min;
    if (v > max) return max;
    return v;
}

float MathCore::Clamp(float v, float min, float max) {
    if (v < min) return min;
    if (v > max) return max;
    return v;
}

float MathCore::CastToDivisor(int32_t divisor, float value) {
    float d = static_cast<float>(divisor);
    float r = std::fmod(value, d);
    if (d * 0.5f < r) return value + (d - r);
    return value - r;
}

bool MathCore::IsPointOnLine(Vector2 a, Vector2 b, Vector2 p, float tolerance) {
    Vector2 direction = b - a;
    float length = direction.Length();
    if (!(length > 0)) return false;
    Vector2 normal(-direction.Y / length, direction.X / length);
    Vector2 offset = normal * tolerance;
    const Vector2 corners[4] = {a - offset, a + offset, b + offset, b - offset};
    bool anyPositive = false;
    bool anyNegative = false;
    for (int i = 0; i < 4; ++i) {
        Vector2 from = corners[i];
        Vector2 edge = corners[(i + 1) % 4] - from;
        Vector2 toPoint = p - from;
        float cross = edge.X * toPoint.Y - edge.Y * toPoint.X;
        if (std::isnan(cross)) return false;
        anyPositive |= cross > 0;
        anyNegative |= cross < 0;
    }
    return !(anyPositive && anyNegative);
}

namespace {

float Round4(float v) { return std::fabs(v) < 1e8f ? NumberText::RoundDecimals(v, 4) : v; }

bool Near(float difference, double tolerance) { return static_cast<double>(std::fabs(difference)) < tolerance; }

bool SamePoint(Vector2 p, Vector2 q, double tolerance) {
    return Near(p.X - q.X, tolerance) && Near(p.Y - q.Y, tolerance);
}

// p within the bounding box of s–e, all coordinates rounded to four decimals, edges included.
bool InBox(Vector2 p, Vector2 s, Vector2 e) {
    float px = Round4(p.X), py = Round4(p.Y);
    float sx = Round4(s.X), sy = Round4(s.Y), ex = Round4(e.X), ey = Round4(e.Y);
    return std::min(sx, ex) <= px && px <= std::max(sx, ex) && std::min(sy, ey) <= py && py <= std::max(sy, ey);
}

} // namespace

bool MathCore::GetIsLineCross(Vector2& result, Vector2 a, Vector2 b, Vector2 c, Vector2 d, double tolerance) {
    result = Vector2();
    if (SamePoint(a, c, tolerance) || SamePoint(a, d, tolerance)) {
        result = a;
        return true;
    }
    if (SamePoint(b, c, tolerance) || SamePoint(b, d, tolerance)) {
        result = b;
        return true;
    }
    bool vertical1 = Near(a.X - b.X, tolerance);
    bool horizontal1 = Near(a.Y - b.Y, tolerance);
    bool vertical2 = Near(c.X - d.X, tolerance);
    bool horizontal2 = Near(c.Y - d.Y, tolerance);
    if ((vertical1 && vertical2) || (horizontal1 && horizontal2)) return false; // parallel or overlapping
    float m1 = (b.Y - a.Y) / (b.X - a.X);
    float k1 = a.Y - m1 * a.X;
    float m2 = (d.Y - c.Y) / (d.X - c.X);
    float k2 = c.Y - m2 * c.X;
    Vector2 point;
    if (vertical1) {
        point.X = a.X;
        point.Y = m2 * point.X + k2;
    } else if (vertical2) {
        point.X = c.X;
        point.Y = m1 * point.X + k1;
    } else {
        point.X = (k1 - k2) / (m2 - m1);
        point.Y = m2 * point.X + k2;
        if (!(Near(point.Y - m1 * point.X - k1, tolerance) && Near(point.Y - m2 * point.X - k2, tolerance)))
            return false;
    }
    if (!InBox(point, a, b) || !InBox(point, c, d)) return false;
    result = point;
    return true;
}

} // namespace Ostrel::Maths
