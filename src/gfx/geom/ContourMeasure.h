// Length table of one path contour (private to the measure, dash and stroke code).
#pragma once

#include <memory>
#include <vector>

#include "gfx/SKPath.h"

namespace gfx::geom {

struct Conic;

// A contour cut into pieces short and flat enough to be measured as straight chords. Curves are
// subdivided until each piece deviates from its chord by at most 0.5 / resScale.
class ContourMeasure {
public:
    float Length() const { return m_length; }
    bool IsClosed() const { return m_closed; }
    // False for NaN distances; distances are clamped to the contour.
    bool GetPosTan(float distance, SKPoint* position, SKPoint* tangent) const;
    // Appends the piece between two distances; false when it is empty or the distances are invalid.
    bool GetSegment(float startD, float stopD, SKPath& dst, bool startWithMoveTo) const;

private:
    friend class ContourMeasureIter;
    enum class SegType : uint8_t { Line, Quad, Cubic, Conic };
    struct Segment {
        float distance;   // cumulative distance at the end of this piece
        uint32_t ptIndex; // first point of the whole segment in m_pts
        uint32_t tValue;  // curve parameter at the end of this piece, in 1 / kMaxT
        SegType type;
        float T() const;
    };
    const Segment* DistanceToSegment(float distance, float* t) const;
    static void SegTo(const SKPoint pts[], SegType type, float startT, float stopT, SKPath& dst);
    static void PosTan(const SKPoint pts[], SegType type, float t, SKPoint* pos, SKPoint* tangent);

    std::vector<Segment> m_segments;
    // Segment points; a conic stores (weight, 0) after its start point.
    std::vector<SKPoint> m_pts;
    float m_length = 0;
    bool m_closed = false;
};

// Walks the contours of a path, skipping those of zero length.
class ContourMeasureIter {
public:
    ContourMeasureIter() = default;
    ContourMeasureIter(const SKPath& path, bool forceClosed, float resScale = 1);
    std::unique_ptr<ContourMeasure> Next();

private:
    std::unique_ptr<ContourMeasure> BuildSegments();
    float ComputeQuadSegs(ContourMeasure& cm, const SKPoint pts[3], float distance, int mint, int maxt,
                          unsigned ptIndex);
    float ComputeCubicSegs(ContourMeasure& cm, const SKPoint pts[4], float distance, int mint, int maxt,
                           unsigned ptIndex);
    float ComputeConicSegs(ContourMeasure& cm, const Conic& conic, float distance, int mint, SKPoint minPt, int maxt,
                           SKPoint maxPt, unsigned ptIndex);

    SKPath m_path;
    size_t m_verb = 0, m_point = 0, m_weight = 0;
    float m_tolerance = 0.5f;
    bool m_forceClosed = false;
};

} // namespace gfx::geom
