#pragma once

#include "gfx/SKPath.h"

namespace gfx {

// Walks a path's segments. Each segment gives its start point first: Move 1 point, Line 2, Quad and
// Conic 3, Cubic 4. With forceClose every open contour is closed; a close whose last point differs from the
// contour's start is preceded by that closing Line (IsCloseLine() is then true). A trailing move is skipped.
// The iterator holds its own (shared) copy of the path.
class SKPath::Iterator {
public:
    Iterator(const SKPath& path, bool forceClose);
    SKPathVerb Next(SKPoint points[4]);
    // Weight of the conic last returned.
    float ConicWeight() const { return m_conicWeight; }
    // The last Line returned closes its contour.
    bool IsCloseLine() const { return m_closeLine; }
    // The contour being walked ends with a close (or is closed by forceClose).
    bool IsCloseContour() const;

private:
    SKPathVerb AutoClose(SKPoint points[4]);

    SKPath m_path;
    size_t m_verb = 0;
    size_t m_point = 0;
    size_t m_weight = 0;
    SKPoint m_moveTo;
    SKPoint m_lastPoint;
    float m_conicWeight = 1;
    bool m_forceClose;
    bool m_needClose = false;
    bool m_closeLine = false;
};

// Walks a path's verbs exactly as stored. Segments give their start point first (as Iterator); a Close
// gives the contour's start point.
class SKPath::RawIterator {
public:
    explicit RawIterator(const SKPath& path);
    SKPathVerb Next(SKPoint points[4]);
    SKPathVerb Peek() const;
    float ConicWeight() const { return m_conicWeight; }

private:
    SKPath m_path;
    size_t m_verb = 0;
    size_t m_point = 0;
    size_t m_weight = 0;
    SKPoint m_moveTo;
    SKPoint m_lastPoint;
    float m_conicWeight = 1;
};

} // namespace gfx
