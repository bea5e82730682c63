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
    float Length() const { return length_; }
    bool IsClosed() const { return closed_; }
    // False for NaN distances; distances are clamped to the contour.
    bool GetPosTan(float distance, SKPoint* position, SKPoint* tangent) const;
    // Appends the piece between two distances; false when it is empty or the distances are invalid.
    bool GetSegment(float startD, float stopD, SKPath& dst, bool startWithMoveTo) const;

private:
    friend class ContourMeasureIter;
    enum class SegType : uint8_t { Line, Quad, Cubic, Conic };
    struct Segment {
        float distance;   // cumulative distance at the end of this piece
        uint32_t ptIndex; // first point of the whole segment in pts_
        uint32_t tValue;  // curve parameter at the end of this piece, in 1 / kMaxT
        SegType type;
        float T() const;
    };
    const Segment* DistanceToSegment(float distance, float* t) const;
    static void SegTo(const SKPoint pts[], SegType type, float startT, float stopT, SKPath& dst);
    static void PosTan(const SKPoint pts[], SegType type, float t, SKPoint* pos, SKPoint* tangent);

    std::vector<Segment> segments_;
    // Segment points; a conic stores (weight, 0) after its start point.
    std::vector<SKPoint> pts_;
    float length_ = 0;
    bool closed_ = false;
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

    SKPath path_;
    size_t verb_ = 0, point_ = 0, weight_ = 0;
    float tolerance_ = 0.5f;
    bool forceClosed_ = false;
};

} // namespace gfx::geom
