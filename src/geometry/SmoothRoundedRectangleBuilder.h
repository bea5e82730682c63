#pragma once

#include <array>
#include <span>
#include <utility>

#include "geometry/Vector2.h"
#include "gfx/Forward.h"

namespace Ostrel::Paths {

// Outline of a rectangle with smooth (continuous-curvature) corners: each corner is a short circular arc
// joined to its edges by cubic transition curves that stretch it along the edges by the smoothing factor.
// A corner on a crowded edge falls back to the plain rounding of RoundedRectangleBuilder.
class SmoothRoundedRectangleBuilder {
public:
    // The measures of one smooth corner; angles in degrees.
    struct Context {
        float ArcAngle = 0;
        float SmoothAngle = 0;
        float SideAngle = 0;
        float Radius = 0;
        float SmoothTan = 0;
        float ArcOffset = 0;
        float Extent = 0;
        float ArcChord = 0;
        float C = 0;
        float D = 0;
        float B = 0;
        float A = 0;
        float MinSide = 0;
        float Smoothing = 0;
    };

    // The four limited radii and the crowded flags of the edges (0 left, 1 top, 2 right, 3 bottom).
    struct ResolvedRadii {
        std::array<float, 4> Radii{};
        std::array<bool, 4> Flags{};
    };

    static void Build(gfx::SKPath& path, std::span<const Vector2> corners, std::span<const float> radii,
                      float smoothing);
    static void Build(gfx::SKPath& path, std::span<const float> radii, float w, float h, float smoothing);

    static float GetRoundRadius(float r);
    static void BuildTop(gfx::SKPath& path, float w, float h, float r);
    static void BuildRight(gfx::SKPath& path, float w, float h, float r);
    static void BuildBottom(gfx::SKPath& path, float w, float h, float r);
    static void BuildLeft(gfx::SKPath& path, float w, float h, float r);

    static ResolvedRadii ResolveRadiuses(std::span<const float> radii, float w, float h);
    // Fills the context for radius r; unchanged when r is within 0.1 of the context's radius.
    static void CalcToRadius(Context& context, float r);
    static void BuildTopSmooth(gfx::SKPath& path, Context context, float w, float h, float r);
    static void BuildRightSmooth(gfx::SKPath& path, Context context, float w, float h, float r);
    static void BuildBottomSmooth(gfx::SKPath& path, Context context, float w, float h, float r);
    static void BuildLeftSmooth(gfx::SKPath& path, Context context, float w, float h, float r);
    // Circular arc about (cx, cy) from start to end (radians, clockwise on screen), joined to the current
    // point by a line. Sweeps up to a full turn are drawn as two halves.
    static void Arc(gfx::SKPath& path, float cx, float cy, float r, float start, float end);
};

} // namespace Ostrel::Paths
