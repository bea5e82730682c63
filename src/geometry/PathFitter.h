#pragma once

#include <span>
#include <utility>
#include <vector>

#include "geometry/VazCurve.h"
#include "geometry/Vector2.h"
#include "geometry/Vertex.h"

namespace Ostrel::Paths {

// Fits a sampled stroke with a short chain of cubic segments (least squares with fixed end tangents,
// Newton reparameterisation, splitting at the worst sample).
class PathFitter {
public:
    // Copies the points, dropping each point equal to the one kept before it. A closed list also ends with
    // a copy of its first point.
    PathFitter(std::span<const Vector2> points, bool closed);

    // The fitted vertices: the first point, then one vertex per segment end with its handles. error bounds
    // the squared distance of the samples from the curve. For a closed list the segment back to the first
    // point is the closing segment: its end handle is the first vertex's To.
    std::vector<Vertex> Fit(double error) const;

    const std::vector<Vector2>& Points() const { return m_points; }

    void FitCubic(std::vector<Vertex>& vertices, double error, int first, int last, Vector2 tan1, Vector2 tan2) const;
    VazCurve GenerateBezier(int first, int last, const std::vector<double>& u, Vector2 tan1, Vector2 tan2) const;
    static void AddCurve(std::vector<Vertex>& vertices, const VazCurve& curve);
    // Returns whether the new parameters strictly increase.
    bool Reparameterize(int first, int last, std::vector<double>& u, const VazCurve& curve) const;
    // One Newton–Raphson step towards the parameter of the curve point nearest to point.
    static double FindRoot(const VazCurve& curve, Vector2 point, double u);
    std::vector<double> ChordLengthParameterize(int first, int last) const;
    // (largest squared distance, its index) over the inner samples.
    std::pair<double, int> FindMaxError(int first, int last, const VazCurve& curve, const std::vector<double>& u) const;
    // De Casteljau on the first degree + 1 points.
    static Vector2 Evaluate(int degree, std::span<const Vector2> points, double t);

private:
    std::vector<Vector2> m_points;
    bool m_closed;
};

} // namespace Ostrel::Paths
