// Curve evaluation, chopping and root finding shared by the path, measure and stroke code (private).
#pragma once

#include <vector>

#include "gfx/SKPathTypes.h"
#include "gfx/SKPoint.h"

namespace gfx::geom {

constexpr float kNearlyZero = 1.0f / 4096;
constexpr float kRoot2Over2 = 0.707106781f;

inline bool NearlyZero(float v, float tol = kNearlyZero) { return v <= tol && v >= -tol; }
inline bool NearlyEqual(float a, float b, float tol = kNearlyZero) { return NearlyZero(a - b, tol); }
inline bool EqualsWithinTolerance(SKPoint a, SKPoint b, float tol = kNearlyZero) {
    return NearlyZero(a.x - b.x, tol) && NearlyZero(a.y - b.y, tol);
}
inline SKPoint Lerp(SKPoint a, SKPoint b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// Roots of A t² + B t + C strictly inside (0, 1), sorted; returns their count.
int FindUnitQuadRoots(float A, float B, float C, float roots[2]);

SKPoint EvalQuad(const SKPoint p[3], float t);
SKPoint EvalQuadTangent(const SKPoint p[3], float t);
void ChopQuadAt(const SKPoint p[3], float t, SKPoint dst[5]);

SKPoint EvalCubic(const SKPoint p[4], float t);
SKPoint EvalCubicTangent(const SKPoint p[4], float t);
void ChopCubicAt(const SKPoint p[4], float t, SKPoint dst[7]);
// Inflection parameters in (0, 1); returns their count.
int FindCubicInflections(const SKPoint p[4], float t[2]);
// A parameter in (0, 1) where the cubic's derivative vanishes (a cusp), or -1.
float FindCubicCusp(const SKPoint p[4]);

struct Conic {
    SKPoint pts[3];
    float w = 1;

    Conic() = default;
    Conic(SKPoint p0, SKPoint p1, SKPoint p2, float weight) : pts{p0, p1, p2}, w(weight) {}
    SKPoint Eval(float t) const;
    SKPoint Tangent(float t) const;
    // Splits at t; false when the result is not finite.
    bool ChopAt(float t, Conic dst[2]) const;
    void ChopAt(float t1, float t2, Conic& dst) const;
    void Chop(Conic dst[2]) const;
    // Number of halvings after which quads approximate the conic within tol.
    int ComputeQuadPow2(float tol) const;
    // Writes 1 + 2·2^pow2 points; returns the number of quads.
    int ChopIntoQuadsPow2(SKPoint out[], int pow2) const;
};

// Parameters of the x (axis 0) or y (axis 1) extrema inside (0, 1).
int QuadExtrema(const SKPoint p[3], int axis, float t[1]);
int CubicExtrema(const SKPoint p[4], int axis, float t[2]);
int ConicExtrema(const Conic& c, int axis, float t[2]);

// Conics of a unit-circle arc from the unit vector start to stop (turning clockwise or not), mapped by
// scale, rotation and offset: point = centre + (x·rx, y·ry). Returns 0 (and nothing) when the vectors
// coincide in that direction.
int BuildUnitArc(SKPoint start, SKPoint stop, bool clockwise, float rx, float ry, SKPoint centre, Conic dst[5]);

} // namespace gfx::geom
