#pragma once

#include <optional>
#include <span>

#include "geometry/Arrowhead.h"
#include "geometry/ArrowheadVisuals.h"
#include "geometry/Matrix.h"
#include "gfx/SKPaint.h"
#include "gfx/SKPath.h"
#include "gfx/SKRoundRect.h"

namespace Ostrel::Paths {

class Vertex;

// The path work of turning a border into a filled outline, on plain values: stroking with cap, join and
// dash, outlining a path with arrowheads, and cutting the stroke band to a border position or to per-side
// widths. Every call builds its own paint, so calls may run on several threads at once. Every path
// returned belongs to the caller; none means that the drawing library could not build it.
class StrokeToPathCore {
public:
    struct Stroke {
        float Width = 1;
        gfx::SKStrokeCap Cap = gfx::SKStrokeCap::Butt;
        gfx::SKStrokeJoin Join = gfx::SKStrokeJoin::Miter;
        // Dash and gap lengths; dashed only when both are positive.
        float Dash = 0;
        float Gap = 0;
        // Paint style StrokeAndFill (the stroke together with the path's own area) instead of Stroke.
        bool AndFill = false;
    };

    // A stroking paint for the values; the miter limit stays at the default 4.
    static gfx::SKPaint MakePaint(const Stroke& stroke);
    // The area the stroke covers, as a path to fill (winding).
    static std::optional<gfx::SKPath> Outline(const gfx::SKPath& path, const Stroke& stroke);
    // The outline of a path with line-end visuals, moved by transform (the layer's own space to its parent's).
    // The body is stroked with dashes, the shapes without; a filled kind adds its shape's own area. A body
    // that cannot be stroked contributes nothing; a failed union gives none.
    static std::optional<gfx::SKPath> OutlineWithArrowheads(const ArrowheadVisuals& visuals, const Stroke& stroke,
                                                            Arrowhead start, Arrowhead end,
                                                            const Maths::Matrix& transform);

    // The band of a centred border: the stroke outline as non-overlapping contours (outline minus path,
    // united with outline within path). None when any operation fails.
    static std::optional<gfx::SKPath> CenterBand(const gfx::SKPath& outline, const gfx::SKPath& path);
    // The part of the outline within path (an inside border stroked twice as wide).
    static std::optional<gfx::SKPath> InsideBand(const gfx::SKPath& outline, const gfx::SKPath& path);
    // The part of the outline outside path (an outside border stroked twice as wide).
    static std::optional<gfx::SKPath> OutsideBand(const gfx::SKPath& outline, const gfx::SKPath& path);
    // A border of per-side widths: the outline within outer and outside inner, both rounded rectangles in
    // the layer's space moved by transform. The outline must be a stroke of the widest side (twice it for
    // inside and outside borders). None when an operation fails.
    // The box (0, 0, width, height) of a rectangle with the corner radii of its first four vertices (top-left,
    // top-right, bottom-right, bottom-left), limited to what fits. None for fewer than four vertices.
    static std::optional<gfx::SKRoundRect> RectangleRoundRect(std::span<const Vertex> vertices, float width,
                                                              float height);
    static std::optional<gfx::SKPath> IndependentBand(const gfx::SKPath& outline, const gfx::SKRoundRect& outer,
                                                      const gfx::SKRoundRect& inner, const Maths::Matrix& transform);
};

} // namespace Ostrel::Paths
