#include "geometry/PathFitter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "geometry/Vector2Extensions.h"

namespace Ostrel::Paths {

namespace {

using Maths::Vector2Extensions;

Vertex PlainVertex(Vector2 p) { return Vertex(p, p, p, 0, CurveMode::Straight, false, false); }

} // namespace

PathFitter::PathFitter(std::span<const Vector2> points, bool closed) : m_closed(closed) {
    for (Vector2 p : points)
        if (m_points.empty() || !(m_points.back() == p)) m_points.push_back(p);
    // A closed stroke is fitted as an open one that returns to its first point, with the same tangent at
    // both ends; the returning vertex is folded into the first one after fitting.
    if (m_closed && m_points.size() > 2 && m_points.front() == m_points.back()) m_points.pop_back();
    if (m_closed && m_points.size() > 1) m_points.push_back(m_points.front());
}

std::vector<Vertex> PathFitter::Fit(double error) const {
    std::vector<Vertex> vertices;
    int n = static_cast<int>(m_points.size());
    if (n == 0) return vertices;
    vertices.push_back(PlainVertex(m_points[0]));
    if (n > 1 && m_closed) {
        Vector2 tangent = m_points[1] - m_points[n - 2]; // through the joint, from the last point to the second
        FitCubic(vertices, error, 0, n - 1, tangent, -tangent);
        Vertex returning = vertices.back();
        vertices.pop_back();
        vertices[0] = vertices[0].WithTo(returning.To());
    } else if (n > 1) {
        FitCubic(vertices, error, 0, n - 1, m_points[1] - m_points[0], m_points[n - 2] - m_points[n - 1]);
    }
    return vertices;
}

void PathFitter::FitCubic(std::vector<Vertex>& vertices, double error, int first, int last, Vector2 tan1,
                          Vector2 tan2) const {
    if (last - first == 1) {
        Vector2 p1 = m_points[first];
        Vector2 p2 = m_points[last];
        float d = Vector2::Distance(p1, p2) / 3;
        AddCurve(vertices, VazCurve{p1, p2, p1 + Vector2Extensions::Normalize(tan1, d),
                                    p2 + Vector2Extensions::Normalize(tan2, d)});
        return;
    }
    std::vector<double> u = ChordLengthParameterize(first, last);
    double maxError = std::max(error, error * error);
    int split = 0;
    bool inOrder = true;
    for (int attempt = 0; attempt <= 4; ++attempt) {
        VazCurve curve = GenerateBezier(first, last, u, tan1, tan2);
        auto [max, index] = FindMaxError(first, last, curve, u);
        if (max < error && inOrder) {
            AddCurve(vertices, curve);
            return;
        }
        split = index;
        if (max >= maxError) break;
        inOrder = Reparameterize(first, last, u, curve);
        maxError = max;
    }
    Vector2 centre = m_points[split - 1] - m_points[split + 1];
    FitCubic(vertices, error, first, split, tan1, centre);
    FitCubic(vertices, error, split, last, -centre, tan2);
}

VazCurve PathFitter::GenerateBezier(int first, int last, const std::vector<double>& u, Vector2 tan1,
                                    Vector2 tan2) const {
    constexpr double epsilon = 1e-10;
    Vector2 p1 = m_points[first];
    Vector2 p2 = m_points[last];
    double c00 = 0, c01 = 0, c11 = 0, x0 = 0, x1 = 0;
    for (int i = 0, count = last - first + 1; i < count; ++i) {
        double t = u[i];
        double v = 1 - t;
        double b = 3 * t * v;
        double b0 = v * v * v, b1 = b * v, b2 = b * t, b3 = t * t * t;
        Vector2 a1 = Vector2Extensions::Normalize(tan1, static_cast<float>(b1));
        Vector2 a2 = Vector2Extensions::Normalize(tan2, static_cast<float>(b2));
        Vector2 tmp = m_points[first + i] - p1 * static_cast<float>(b0 + b1) - p2 * static_cast<float>(b2 + b3);
        c00 += Vector2::Dot(a1, a1);
        c01 += Vector2::Dot(a1, a2);
        c11 += Vector2::Dot(a2, a2);
        x0 += Vector2::Dot(a1, tmp);
        x1 += Vector2::Dot(a2, tmp);
    }
    double c10 = c01;
    double det = c00 * c11 - c10 * c01;
    double alpha1, alpha2;
    if (std::abs(det) > epsilon) {
        alpha1 = (x0 * c11 - x1 * c01) / det;
        alpha2 = (c00 * x1 - c10 * x0) / det;
    } else {
        double s0 = c00 + c01;
        double s1 = c10 + c11;
        alpha1 = alpha2 = std::abs(s0) > epsilon ? x0 / s0 : std::abs(s1) > epsilon ? x1 / s1 : 0;
    }
    double length = Vector2::Distance(p1, p2);
    double minAlpha = length * epsilon;
    if (alpha1 < minAlpha || alpha2 < minAlpha) {
        alpha1 = alpha2 = length / 3;
    } else {
        Vector2 line = p2 - p1;
        Vector2 h1 = Vector2Extensions::Normalize(tan1, static_cast<float>(alpha1));
        Vector2 h2 = Vector2Extensions::Normalize(tan2, static_cast<float>(alpha2));
        if (Vector2::Dot(h1, line) - Vector2::Dot(h2, line) > length * length) alpha1 = alpha2 = length / 3;
    }
    return VazCurve{p1, p2, p1 + Vector2Extensions::Normalize(tan1, static_cast<float>(alpha1)),
                    p2 + Vector2Extensions::Normalize(tan2, static_cast<float>(alpha2))};
}

void PathFitter::AddCurve(std::vector<Vertex>& vertices, const VazCurve& curve) {
    vertices.back() = vertices.back().WithFrom(curve.StartControl);
    vertices.push_back(PlainVertex(curve.End).WithTo(curve.EndControl));
}

bool PathFitter::Reparameterize(int first, int last, std::vector<double>& u, const VazCurve& curve) const {
    for (int i = first; i <= last; ++i) u[i - first] = FindRoot(curve, m_points[i], u[i - first]);
    for (size_t i = 1; i < u.size(); ++i)
        if (u[i] <= u[i - 1]) return false;
    return true;
}

double PathFitter::FindRoot(const VazCurve& curve, Vector2 point, double u) {
    auto p = curve.ToArray();
    std::array<Vector2, 3> d1 = {(p[1] - p[0]) * 3, (p[2] - p[1]) * 3, (p[3] - p[2]) * 3};
    std::array<Vector2, 2> d2 = {(d1[1] - d1[0]) * 2, (d1[2] - d1[1]) * 2};
    Vector2 q = Evaluate(3, p, u);
    Vector2 q1 = Evaluate(2, d1, u);
    Vector2 q2 = Evaluate(1, d2, u);
    Vector2 diff = q - point;
    double denominator = static_cast<double>(Vector2::Dot(q1, q1)) + Vector2::Dot(diff, q2);
    return std::abs(denominator) < 1e-6 ? u : u - Vector2::Dot(diff, q1) / denominator;
}

std::vector<double> PathFitter::ChordLengthParameterize(int first, int last) const {
    std::vector<double> u(static_cast<size_t>(last - first + 1));
    u[0] = 0;
    for (int i = first + 1; i <= last; ++i)
        u[i - first] = u[i - first - 1] + Vector2::Distance(m_points[i], m_points[i - 1]);
    double total = u.back();
    for (double& value : u) value /= total;
    return u;
}

std::pair<double, int> PathFitter::FindMaxError(int first, int last, const VazCurve& curve,
                                                const std::vector<double>& u) const {
    int index = (last - first + 1) / 2;
    double maxDistance = 0;
    auto controls = curve.ToArray();
    for (int i = first + 1; i < last; ++i) {
        Vector2 v = Evaluate(3, controls, u[i - first]) - m_points[i];
        double distance = static_cast<double>(v.X) * v.X + static_cast<double>(v.Y) * v.Y;
        if (distance >= maxDistance) {
            maxDistance = distance;
            index = i;
        }
    }
    return {maxDistance, index};
}

Vector2 PathFitter::Evaluate(int degree, std::span<const Vector2> points, double t) {
    std::array<Vector2, 4> tmp{};
    std::copy_n(points.begin(), degree + 1, tmp.begin());
    float ft = static_cast<float>(t);
    for (int i = 1; i <= degree; ++i)
        for (int j = 0; j <= degree - i; ++j) tmp[j] = tmp[j] * (1 - ft) + tmp[j + 1] * ft;
    return tmp[0];
}

} // namespace Ostrel::Paths
