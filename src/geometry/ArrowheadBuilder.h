#pragma once

#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "geometry/Arrowhead.h"
#include "geometry/ArrowheadVisuals.h"
#include "geometry/CurveValues.h"
#include "geometry/Matrix.h"
#include "gfx/Forward.h"
#include "gfx/SKPaint.h"
#include "gfx/SKPath.h"

namespace Ostrel::Paths {

class VazPath;
class VazPathBasic;
class Vertex;

// Decorates the two ends of an open path with arrowheads and shortens the path so that its stroke stops
// where a shape begins. Shapes are sized for a stroke thickness w: s = 2·w + 2. Pure; every path returned
// belongs to the caller.
class ArrowheadBuilder {
public:
    // One end's shape (absent for None) and how far the body is shortened at that end.
    struct ArrowheadInfo {
        std::optional<gfx::SKPath> Shape;
        float TrimLength = 0;
    };

    // None when both kinds are None; otherwise ApplyArrowheads. Errors are logged ("Arrowheads ") and give
    // none.
    static std::optional<ArrowheadVisuals> GetVisuals(const VazPath& path, const gfx::SKPath* skPath, Arrowhead start,
                                                      Arrowhead end, gfx::SKStrokeCap lineCap, float thickness);
    // One entry per (path, transform) pair: the shapes mapped by the pair's transform; with one pair its body
    // mapped too, with several every body is the combined path (absent without one). None when both kinds
    // are None or the list is empty; errors are logged and give none.
    static std::optional<std::vector<ArrowheadVisuals>> GetVisuals(
        std::span<const std::pair<const VazPath*, Maths::Matrix>> paths, const VazPathBasic* combined, Arrowhead start,
        Arrowhead end, gfx::SKStrokeCap lineCap, float thickness);

    // The visuals of one path whose drawable path is skPath (built from the path's vertices and transform).
    // Shapes only for an open path of two vertices or more; without skPath every part is absent.
    static ArrowheadVisuals ApplyArrowheads(const VazPath& path, const gfx::SKPath* skPath, Arrowhead start,
                                            Arrowhead end, gfx::SKStrokeCap lineCap, float thickness);
    // The shape at one end of an open path and its trim length. matrix maps the vertices into the space of
    // the measured path.
    static ArrowheadInfo GetArrowheadInfo(std::span<const Vertex> vertices, const Maths::Matrix& matrix,
                                          const gfx::SKPathMeasure& measure, Arrowhead kind, bool isStart,
                                          gfx::SKStrokeCap lineCap, float thickness);
    // The shape with its tip at (x, y), its x axis turned by angle (radians) to point back along the path.
    // None for None and unknown kinds; circles are not turned.
    static std::optional<gfx::SKPath> CreateArrowheadPath(Arrowhead kind, float x, float y, float angle, float size);
    // A circle of four cubic segments through the left, top, right and bottom points, in that order.
    static std::vector<CurveValues> CreateCircleCurves(float x, float y, float radius);
    // atan2(y2 − y1, x2 − x1).
    static float CalculateAngle(float x1, float y1, float x2, float y2);

    // s = 2·thickness + 2.
    static float GetSize(float thickness) { return 2 * thickness + 2; }
    // Radius of the circle around the line end where the body is cut: 2s for arrows, 0 for a line, s for
    // circles and squares; plus thickness / 2 with a square cap (none for None and unknown kinds).
    static float GetTrimRadius(Arrowhead kind, float size, gfx::SKStrokeCap lineCap, float thickness);
};

} // namespace Ostrel::Paths
