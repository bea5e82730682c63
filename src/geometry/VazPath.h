#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "geometry/Arrowhead.h"
#include "geometry/ArrowheadVisuals.h"
#include "geometry/Matrix.h"
#include "geometry/Vertex.h"
#include "geometry/VertexRef.h"
#include "gfx/SKPath.h"

namespace Ostrel::Paths {

class IPathStyle;

// The editable vector outline of a path or shape layer: vertices in the unit square of the layer's box,
// a closed flag, a fill rule, a smooth-corners flag and the transform to layer coordinates, with a
// lazily built drawable path. Not thread-safe: paths belong to the render thread.
class VazPath {
public:
    // The nearest point of the outline: point, curve time (0 at the segment's later vertex), squared
    // distance, and the segment's end and start vertices (absent when no segment was searched).
    struct NearestPoint {
        double X;
        double Y;
        double T;
        double Distance;
        std::optional<VertexRef> End;
        std::optional<VertexRef> Start;
    };

    struct PointOnPath {
        float X;
        float Y;
        float T;
    };

    // An empty closed path: EvenOdd fill, identity transform.
    VazPath() = default;

    std::vector<Vertex>& Vertexes() { return m_vertexes; }
    const std::vector<Vertex>& Vertexes() const { return m_vertexes; }
    bool IsClosed() const { return m_isClosed; }
    void SetIsClosed(bool value) { m_isClosed = value; }
    bool SmoothCorners() const { return m_smoothCorners; }
    void SetSmoothCorners(bool value) { m_smoothCorners = value; }
    const Maths::Matrix& Transform() const { return m_transform; }
    void SetTransform(const Maths::Matrix& value) { m_transform = value; }
    gfx::SKPathFillType FillType() const { return m_fillType; }
    // Drops the cached path when the value changes.
    void SetFillType(gfx::SKPathFillType value);

    // The owning layer's style, not owned; only the line-end visuals read it. Never copied.
    const IPathStyle* Style() const { return m_style; }
    void SetStyle(const IPathStyle* style) { m_style = style; }

    // The drawable path, built on first read and cached until the fill type changes or ClearCache. Building
    // it also rebuilds the line-end visuals when the style asks for arrowheads.
    std::shared_ptr<const gfx::SKPath> SkPath() const;
    // Drops the cached drawable path and line-end visuals; the owning layer calls it after changing the
    // geometry.
    void ClearCache() {
        m_skPath.reset();
        m_visuals.reset();
    }

    // The line-end visuals (arrowheads and trimmed body): none without a style or when neither end has an
    // arrowhead. Rebuilt only when the arrowhead kinds or the stroke thickness differ from those of the
    // cached visuals; the line cap alone does not rebuild them. Built without parts before SkPath is.
    const std::optional<ArrowheadVisuals>& NozzleVisuals() const;
    // The largest Thickness.Single of the visible borders, never below 1.
    static float GetMaxThickness(std::span<const float> visibleBorderThicknesses);

    // Three vertices or more; or two of which one is not Straight.
    bool CanClose() const;
    // Radius i to vertex i for every i below both lengths; the caller invalidates.
    void SetCornerRadius(std::span<const float> radii);
    // Replaces the vertices by copies of the given ones; the caller invalidates.
    void SetVertexes(std::span<const Vertex> vertices);
    // Copies closed flag, smooth corners, the cached path (shared), transform, fill type and vertices.
    void ApplyPropertiesFrom(const VazPath& other);

    // Inserts a vertex (all three points at (x, y), radius 0, the mode as given) first or last.
    VertexRef AddVertex(CurveMode mode, bool atStart, float x, float y);
    // Splits the nearest segment at the point nearest to (x, y), keeping the outline's shape, and returns
    // the new vertex. Throws InvalidOperationException when there is no segment.
    VertexRef AddVertexToPath(float x, float y);
    // The nearest point and its curve time; closingSegment tells that it lies on the segment from the last
    // vertex (to the first, for a closed path). Throws ArgumentOutOfRangeException for an empty path.
    PointOnPath GetPointOnPath(float x, float y, bool& closingSegment);
    NearestPoint FindNearestPointAtCubicBezier(double x, double y);

    // De Casteljau at t: p0, the first- and second-level points next to it and the curve point at t.
    static std::array<Vector2, 4> SliceBezier(const std::array<Vector2, 4>& points, float t);
    // The mode of a new vertex on the segment a → b: Straight without handles, Disconnected with one,
    // Asymmetric with both.
    static CurveMode GetNewVertexCurveMode(const Vertex& a, const Vertex& b);

    // "4pts, closed, transform: Identity".
    std::string ToString() const;

private:
    void RebuildVisuals(const IPathStyle& style, float thickness) const;

    mutable std::shared_ptr<const gfx::SKPath> m_skPath;
    const IPathStyle* m_style = nullptr;
    mutable float m_visualsThickness = 0;
    mutable std::optional<ArrowheadVisuals> m_visuals;
    mutable Arrowhead m_visualsStart = Arrowhead::None;
    mutable Arrowhead m_visualsEnd = Arrowhead::None;
    std::vector<Vertex> m_vertexes;
    gfx::SKPathFillType m_fillType = gfx::SKPathFillType::EvenOdd;
    bool m_isClosed = true;
    bool m_smoothCorners = false;
    Maths::Matrix m_transform = Maths::Matrix::Identity();
};

} // namespace Ostrel::Paths
