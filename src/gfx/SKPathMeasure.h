#pragma once

#include <cstdint>
#include <memory>

#include "gfx/SKMatrix.h"
#include "gfx/SKPath.h"
#include "gfx/SKPoint.h"

namespace gfx {

namespace geom {
class ContourMeasure;
class ContourMeasureIter;
} // namespace geom

enum class SKPathMeasureMatrixFlags : uint8_t { GetPosition = 1, GetTangent = 2, GetPositionAndTangent = 3 };

// Measures a path contour by contour: length, position and tangent at a distance, and pieces of it.
// Starts on the path's first contour of non-zero length; NextContour moves on. Curves are measured by
// cutting them into chords that stray at most 0.5 / resScale from the curve.
// Distances outside the contour are clamped to it. Not thread-safe; the path is copied (cheaply).
class SKPathMeasure {
public:
    SKPathMeasure();
    // forceClosed measures every contour as if closed.
    explicit SKPathMeasure(const SKPath& path, bool forceClosed = false, float resScale = 1);
    SKPathMeasure(SKPathMeasure&&) noexcept;
    SKPathMeasure& operator=(SKPathMeasure&&) noexcept;
    ~SKPathMeasure();

    void SetPath(const SKPath& path, bool forceClosed = false);

    // Length of the current contour; 0 when there is none.
    float Length() const;
    // Whether the current contour is closed (by a close or by forceClosed).
    bool IsClosed() const;
    // Moves to the next contour of non-zero length; false when there is none.
    bool NextContour();

    // All return false when there is no contour or the distance is NaN.
    bool GetPosition(float distance, SKPoint& position) const;
    bool GetTangent(float distance, SKPoint& tangent) const; // unit vector
    bool GetPositionAndTangent(float distance, SKPoint& position, SKPoint& tangent) const;
    SKPoint GetPosition(float distance) const;
    SKPoint GetTangent(float distance) const;
    // The rotation of the tangent and/or the translation to the position, as flags ask.
    bool GetMatrix(float distance, SKMatrix& matrix,
                   SKPathMeasureMatrixFlags flags = SKPathMeasureMatrixFlags::GetPositionAndTangent) const;
    // Appends the piece of the current contour between two distances to dst, curves cut as curves
    // (starting with a move when asked). False when the range is empty after clamping or invalid.
    bool GetSegment(float start, float stop, SKPath& dst, bool startWithMoveTo) const;

private:
    std::unique_ptr<geom::ContourMeasureIter> m_iter;
    std::unique_ptr<geom::ContourMeasure> m_contour;
    float m_resScale = 1;
};

} // namespace gfx
