#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/Forward.h"
#include "gfx/SKPathTypes.h"
#include "gfx/SKPoint.h"
#include "gfx/SKRect.h"

namespace gfx {

// A drawable path: contours of lines, quadratic, conic and cubic segments, with a fill type.
//
// Copies are cheap: they share their point and verb storage until one of them changes (copy on write).
// A path is not synchronised: distinct copies may be used on different threads, one object may not be
// changed on one thread while used on another. Const calls on one object from several threads are safe.
// Bounds are kept up to date while the path is built; tight bounds, convexity and the shape tests are
// computed on each call.
//
// Point counts follow the verbs: a move or a line adds one point, a quad or a conic two, a cubic three,
// a close none. Circles, ovals, rounded rectangles and arcs are made of conics (a quarter turn each,
// weight √2/2).
class SKPath {
public:
    class Iterator;    // SKPathIterator.h
    class RawIterator; // SKPathIterator.h

    SKPath();
    SKPath(const SKPath&);
    SKPath(SKPath&&) noexcept;
    SKPath& operator=(const SKPath&);
    SKPath& operator=(SKPath&&) noexcept;
    ~SKPath();

    // ---- Fill type
    SKPathFillType FillType() const { return m_fillType; }
    void SetFillType(SKPathFillType type) { m_fillType = type; }
    bool IsInverseFillType() const { return IsInverse(m_fillType); }
    void ToggleInverseFillType();

    // ---- Contents
    int PointCount() const;
    int VerbCount() const;
    // The point at index, or (0, 0) when the index is out of range.
    SKPoint GetPoint(int index) const;
    SKPoint operator[](int index) const { return GetPoint(index); }
    const std::vector<SKPoint>& Points() const;
    const std::vector<SKPathVerb>& Verbs() const;
    // One weight per conic, in order.
    const std::vector<float>& ConicWeights() const;
    // The last point, or (0, 0) for a path without points.
    SKPoint LastPoint() const;
    // The first point, or (0, 0) for a path without points.
    SKPoint FirstPoint() const;
    // No verbs at all (a path holding only a move is not empty).
    bool IsEmpty() const;
    bool IsFinite() const;
    // True when the path is exactly one move and one line; the two points are returned when asked for.
    bool IsLine(SKPoint* line = nullptr) const;

    // Boolean operations (PathOps.h): the result as non-overlapping even-odd contours; false, with
    // `result` unchanged, when an input holds a non-finite point.
    bool Op(const SKPath& other, SKPathOp op, SKPath& result) const;
    bool Simplify(SKPath& result) const;
    // True when the path is one axis-aligned rectangle contour (lines only). rect gets its sorted bounds,
    // isClosed whether the contour ends with a close, direction its turning direction.
    bool IsRect(SKRect* rect = nullptr, bool* isClosed = nullptr, SKPathDirection* direction = nullptr) const;
    // True when the path was made by AddOval / AddCircle (or an oval round rect) on an empty path and
    // changed since only by translation or scaling.
    bool IsOval(SKRect* oval = nullptr) const;
    // Like IsOval, for round rectangles added by AddRoundRect.
    bool IsRoundRect(SKRoundRect* rrect = nullptr) const;
    // True when the path is one convex contour (no turn back, total turn at most one revolution).
    bool IsConvex() const;
    bool IsLastContourClosed() const;
    // Bounds of every point, control points included; (0, 0, 0, 0) for a path without points.
    SKRect Bounds() const;
    // Bounds of the curves themselves (their extrema); (0, 0, 0, 0) for a path without points.
    SKRect TightBounds() const;
    SKRect ComputeTightBounds() const { return TightBounds(); }
    SKPathSegmentMask SegmentMasks() const;
    // Whether (x, y) is inside under the fill type. Points exactly on an edge count as inside.
    bool Contains(float x, float y) const;
    int ContourCount() const;

    // ---- Building. A segment after a close (or on an empty path) first moves to the last contour's
    // start (or to (0, 0)).
    void MoveTo(float x, float y);
    void MoveTo(SKPoint p) { MoveTo(p.x, p.y); }
    void LineTo(float x, float y);
    void LineTo(SKPoint p) { LineTo(p.x, p.y); }
    void QuadTo(float x1, float y1, float x2, float y2);
    void QuadTo(SKPoint p1, SKPoint p2) { QuadTo(p1.x, p1.y, p2.x, p2.y); }
    void ConicTo(float x1, float y1, float x2, float y2, float weight);
    void ConicTo(SKPoint p1, SKPoint p2, float weight) { ConicTo(p1.x, p1.y, p2.x, p2.y, weight); }
    void CubicTo(float x1, float y1, float x2, float y2, float x3, float y3);
    void CubicTo(SKPoint p1, SKPoint p2, SKPoint p3) { CubicTo(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y); }
    // Relative forms: offsets from the last point.
    void RMoveTo(float dx, float dy);
    void RLineTo(float dx, float dy);
    void RQuadTo(float dx1, float dy1, float dx2, float dy2);
    void RConicTo(float dx1, float dy1, float dx2, float dy2, float weight);
    void RCubicTo(float dx1, float dy1, float dx2, float dy2, float dx3, float dy3);
    // Tangent arc: a line toward (x1, y1), then a circular arc of the radius that touches the lines
    // last point → (x1, y1) and (x1, y1) → (x2, y2). Degenerate input gives a line to (x1, y1).
    void ArcTo(float x1, float y1, float x2, float y2, float radius);
    void ArcTo(SKPoint p1, SKPoint p2, float radius) { ArcTo(p1.x, p1.y, p2.x, p2.y, radius); }
    // Arc of the ellipse inscribed in oval, angles in degrees (0 along +x, positive clockwise on screen).
    // Starts with a move when forceMoveTo is set or the path is empty, else with a line from the last point.
    void ArcTo(const SKRect& oval, float startAngle, float sweepAngle, bool forceMoveTo);
    // Elliptical arc to (x, y) as in SVG path data.
    void ArcTo(float rx, float ry, float xAxisRotate, SKPathArcSize largeArc, SKPathDirection sweep, float x, float y);
    void RArcTo(float rx, float ry, float xAxisRotate, SKPathArcSize largeArc, SKPathDirection sweep, float dx,
                float dy);
    // Closes the current contour (nothing for an empty path or right after another close).
    void Close();
    // Replaces the last point (moves to it when the path has none).
    void SetLastPoint(float x, float y);
    void SetLastPoint(SKPoint p) { SetLastPoint(p.x, p.y); }

    // ---- Shapes. Each adds a closed contour.
    // Rectangle: start index 0..3 = upper-left, upper-right, lower-right, lower-left corner.
    void AddRect(const SKRect& rect, SKPathDirection direction = SKPathDirection::Clockwise, unsigned startIndex = 0);
    // Oval of four conics; start index 0..3 = top, right, bottom, left (default right).
    void AddOval(const SKRect& oval, SKPathDirection direction = SKPathDirection::Clockwise);
    void AddOval(const SKRect& oval, SKPathDirection direction, unsigned startIndex);
    // Circle starting at (x + radius, y); nothing for a non-positive radius.
    void AddCircle(float x, float y, float radius, SKPathDirection direction = SKPathDirection::Clockwise);
    // Round rectangle: start index 0..7 walks the ends of the straight sides clockwise from the top-left
    // (default 6 clockwise, 7 counter-clockwise). Rect and oval round rectangles are added as such.
    void AddRoundRect(const SKRoundRect& rrect, SKPathDirection direction = SKPathDirection::Clockwise);
    void AddRoundRect(const SKRoundRect& rrect, SKPathDirection direction, unsigned startIndex);
    void AddRoundRect(const SKRect& rect, float rx, float ry, SKPathDirection direction = SKPathDirection::Clockwise);
    // Arc of the oval as a new contour; a sweep of 360° or more from a multiple of 90° adds the whole oval.
    void AddArc(const SKRect& oval, float startAngle, float sweepAngle);
    // A polyline (closed when asked); nothing for no points.
    void AddPoly(std::span<const SKPoint> points, bool close = true);
    void AddPath(const SKPath& other, SKPathAddMode mode = SKPathAddMode::Append);
    void AddPath(const SKPath& other, float dx, float dy, SKPathAddMode mode = SKPathAddMode::Append);
    void AddPath(const SKPath& other, const SKMatrix& matrix, SKPathAddMode mode = SKPathAddMode::Append);
    // Adds other's contours reversed.
    void AddPathReverse(const SKPath& other);
    // Appends the last contour of other reversed, drawing from the current point (no move).
    void ReversePathTo(const SKPath& other);

    // Empty path with fill type Winding, storage released.
    void Reset();
    // Empty path keeping its fill type (and, when not shared, its storage).
    void Rewind();
    void Transform(const SKMatrix& matrix);
    void Transform(const SKMatrix& matrix, SKPath& destination) const;
    void Offset(float dx, float dy);
    void Offset(SKPoint d) { Offset(d.x, d.y); }

    // ---- Conversions
    // Splits the conic into 2^pow2 quads; returns 1 + 2·2^pow2 points (start, then control and end of each).
    static std::vector<SKPoint> ConvertConicToQuads(SKPoint p0, SKPoint p1, SKPoint p2, float weight, int pow2);
    // SVG path data with absolute commands (conics become quads).
    std::string ToSvgPathData() const;
    // Parses SVG path data; nothing on malformed input, numbers beyond the float range included, and on
    // relative steps that carry a point past it.
    static std::optional<SKPath> ParseSvgPathData(std::string_view data);

    Iterator CreateIterator(bool forceClose) const;
    RawIterator CreateRawIterator() const;

    // Same fill type, verbs, points and weights.
    bool operator==(const SKPath& other) const;

private:
    struct Data;
    static const std::shared_ptr<Data>& EmptyData();
    Data& Edit();
    void InjectMoveToIfNeeded();
    void AddVerb(SKPathVerb verb);
    void AddPoint(SKPoint p);
    bool HasOnlyMoveTos() const;

    std::shared_ptr<Data> m_data;
    SKPathFillType m_fillType = SKPathFillType::Winding;

    friend class SKPathIteratorAccess;
};

} // namespace gfx
