#include "gfx/geom/ContourMeasure.h"

#include <algorithm>
#include <cmath>

#include "gfx/geom/Curves.h"

namespace gfx::geom {

namespace {

constexpr int kMaxT = (1 << 30) - 1;
bool TSpanBigEnough(int tspan) { return (tspan >> 10) != 0; }

bool QuadTooCurvy(const SKPoint pts[3], float tolerance) {
    // Distance between the curve's midpoint and its chord's midpoint.
    float dx = pts[1].x / 2 - (pts[0].x + pts[2].x) / 4;
    float dy = pts[1].y / 2 - (pts[0].y + pts[2].y) / 4;
    return std::max(std::fabs(dx), std::fabs(dy)) > tolerance;
}

bool CheapDistExceedsLimit(SKPoint pt, float x, float y, float tolerance) {
    return std::max(std::fabs(x - pt.x), std::fabs(y - pt.y)) > tolerance;
}

bool CubicTooCurvy(const SKPoint pts[4], float tolerance) {
    return CheapDistExceedsLimit(pts[1], pts[0].x + (pts[3].x - pts[0].x) / 3, pts[0].y + (pts[3].y - pts[0].y) / 3,
                                 tolerance) ||
           CheapDistExceedsLimit(pts[2], pts[0].x + (pts[3].x - pts[0].x) * 2 / 3,
                                 pts[0].y + (pts[3].y - pts[0].y) * 2 / 3, tolerance);
}

bool ConicTooCurvy(SKPoint first, SKPoint mid, SKPoint last, float tolerance) {
    SKPoint midEnds = (first + last) * 0.5f;
    SKPoint d = mid - midEnds;
    return std::max(std::fabs(d.x), std::fabs(d.y)) > tolerance;
}

bool IsFinitePoint(SKPoint p) { return std::isfinite(p.x) && std::isfinite(p.y); }

} // namespace

float ContourMeasure::Segment::T() const { return float(tValue) * (1.0f / kMaxT); }

ContourMeasureIter::ContourMeasureIter(const SKPath& path, bool forceClosed, float resScale)
    : m_path(path), m_tolerance(0.5f / resScale), m_forceClosed(forceClosed) {}

std::unique_ptr<ContourMeasure> ContourMeasureIter::Next() {
    while (m_verb < m_path.Verbs().size()) {
        if (auto cm = BuildSegments()) return cm;
    }
    return nullptr;
}

float ContourMeasureIter::ComputeQuadSegs(ContourMeasure& cm, const SKPoint pts[3], float distance, int mint, int maxt,
                                          unsigned ptIndex) {
    if (TSpanBigEnough(maxt - mint) && QuadTooCurvy(pts, m_tolerance)) {
        SKPoint tmp[5];
        int halft = (mint + maxt) >> 1;
        ChopQuadAt(pts, 0.5f, tmp);
        distance = ComputeQuadSegs(cm, tmp, distance, mint, halft, ptIndex);
        distance = ComputeQuadSegs(cm, tmp + 2, distance, halft, maxt, ptIndex);
    } else {
        float d = SKPoint::Distance(pts[0], pts[2]);
        float prevD = distance;
        distance += d;
        if (distance > prevD)
            cm.m_segments.push_back({distance, ptIndex, uint32_t(maxt), ContourMeasure::SegType::Quad});
    }
    return distance;
}

float ContourMeasureIter::ComputeCubicSegs(ContourMeasure& cm, const SKPoint pts[4], float distance, int mint, int maxt,
                                           unsigned ptIndex) {
    if (TSpanBigEnough(maxt - mint) && CubicTooCurvy(pts, m_tolerance)) {
        SKPoint tmp[7];
        int halft = (mint + maxt) >> 1;
        ChopCubicAt(pts, 0.5f, tmp);
        distance = ComputeCubicSegs(cm, tmp, distance, mint, halft, ptIndex);
        distance = ComputeCubicSegs(cm, tmp + 3, distance, halft, maxt, ptIndex);
    } else {
        float d = SKPoint::Distance(pts[0], pts[3]);
        float prevD = distance;
        distance += d;
        if (distance > prevD)
            cm.m_segments.push_back({distance, ptIndex, uint32_t(maxt), ContourMeasure::SegType::Cubic});
    }
    return distance;
}

float ContourMeasureIter::ComputeConicSegs(ContourMeasure& cm, const Conic& conic, float distance, int mint,
                                           SKPoint minPt, int maxt, SKPoint maxPt, unsigned ptIndex) {
    int halft = (mint + maxt) >> 1;
    SKPoint halfPt = conic.Eval(float(halft) / kMaxT);
    if (!IsFinitePoint(halfPt)) return distance;
    if (TSpanBigEnough(maxt - mint) && ConicTooCurvy(minPt, halfPt, maxPt, m_tolerance)) {
        distance = ComputeConicSegs(cm, conic, distance, mint, minPt, halft, halfPt, ptIndex);
        distance = ComputeConicSegs(cm, conic, distance, halft, halfPt, maxt, maxPt, ptIndex);
    } else {
        float d = SKPoint::Distance(minPt, maxPt);
        float prevD = distance;
        distance += d;
        if (distance > prevD)
            cm.m_segments.push_back({distance, ptIndex, uint32_t(maxt), ContourMeasure::SegType::Conic});
    }
    return distance;
}

std::unique_ptr<ContourMeasure> ContourMeasureIter::BuildSegments() {
    auto cm = std::make_unique<ContourMeasure>();
    const auto& verbs = m_path.Verbs();
    const auto& points = m_path.Points();
    const auto& weights = m_path.ConicWeights();
    int ptIndex = -1;
    float distance = 0;
    bool haveSeenClose = m_forceClosed;
    bool haveSeenMoveTo = false;
    SKPoint last;
    while (m_verb < verbs.size()) {
        SKPathVerb v = verbs[m_verb];
        if (haveSeenMoveTo && v == SKPathVerb::Move) break;
        ++m_verb;
        const SKPoint* src = points.data() + m_point;
        m_point += size_t(PointsInVerb(v));
        switch (v) {
            case SKPathVerb::Move:
                ptIndex += 1;
                cm->m_pts.push_back(src[0]);
                haveSeenMoveTo = true;
                last = src[0];
                break;
            case SKPathVerb::Line: {
                if (!haveSeenMoveTo) break;
                float prevD = distance;
                distance += SKPoint::Distance(last, src[0]);
                if (distance > prevD) {
                    cm->m_segments.push_back(
                        {distance, unsigned(ptIndex), uint32_t(kMaxT), ContourMeasure::SegType::Line});
                    ptIndex += 1;
                    cm->m_pts.push_back(src[0]);
                }
                last = src[0];
                break;
            }
            case SKPathVerb::Quad: {
                SKPoint pts[3] = {last, src[0], src[1]};
                float prevD = distance;
                distance = ComputeQuadSegs(*cm, pts, distance, 0, kMaxT, unsigned(ptIndex));
                if (distance > prevD) {
                    cm->m_pts.push_back(src[0]);
                    cm->m_pts.push_back(src[1]);
                    ptIndex += 2;
                }
                last = src[1];
                break;
            }
            case SKPathVerb::Conic: {
                Conic conic(last, src[0], src[1], weights[m_weight++]);
                float prevD = distance;
                distance =
                    ComputeConicSegs(*cm, conic, distance, 0, conic.pts[0], kMaxT, conic.pts[2], unsigned(ptIndex));
                if (distance > prevD) {
                    // The weight rides in the point after the start, so a conic reads (start, weight, control, end).
                    cm->m_pts.push_back({conic.w, 0});
                    cm->m_pts.push_back(src[0]);
                    cm->m_pts.push_back(src[1]);
                    ptIndex += 3;
                }
                last = src[1];
                break;
            }
            case SKPathVerb::Cubic: {
                SKPoint pts[4] = {last, src[0], src[1], src[2]};
                float prevD = distance;
                distance = ComputeCubicSegs(*cm, pts, distance, 0, kMaxT, unsigned(ptIndex));
                if (distance > prevD) {
                    cm->m_pts.push_back(src[0]);
                    cm->m_pts.push_back(src[1]);
                    cm->m_pts.push_back(src[2]);
                    ptIndex += 3;
                }
                last = src[2];
                break;
            }
            case SKPathVerb::Close: haveSeenClose = true; break;
            default: break;
        }
    }
    if (!std::isfinite(distance) || cm->m_segments.empty()) return nullptr;
    if (haveSeenClose) {
        float prevD = distance;
        SKPoint firstPt = cm->m_pts[0];
        distance += SKPoint::Distance(firstPt, cm->m_pts[size_t(ptIndex)]);
        if (distance > prevD) {
            cm->m_segments.push_back({distance, unsigned(ptIndex), uint32_t(kMaxT), ContourMeasure::SegType::Line});
            cm->m_pts.push_back(firstPt);
        }
    }
    cm->m_length = distance;
    cm->m_closed = haveSeenClose;
    return cm;
}

// ---- ContourMeasure

const ContourMeasure::Segment* ContourMeasure::DistanceToSegment(float distance, float* t) const {
    auto it = std::lower_bound(m_segments.begin(), m_segments.end(), distance,
                               [](const Segment& s, float d) { return s.distance < d; });
    if (it == m_segments.end()) --it;
    size_t index = size_t(it - m_segments.begin());
    const Segment* seg = &m_segments[index];
    float startT = 0, startD = 0;
    if (index > 0) {
        startD = m_segments[index - 1].distance;
        if (m_segments[index - 1].ptIndex == seg->ptIndex) startT = m_segments[index - 1].T();
    }
    *t = startT + (seg->T() - startT) * (distance - startD) / (seg->distance - startD);
    return seg;
}

void ContourMeasure::PosTan(const SKPoint pts[], SegType type, float t, SKPoint* pos, SKPoint* tangent) {
    SKPoint tan;
    switch (type) {
        case SegType::Line:
            if (pos) *pos = Lerp(pts[0], pts[1], t);
            tan = pts[1] - pts[0];
            break;
        case SegType::Quad:
            if (pos) *pos = EvalQuad(pts, t);
            tan = EvalQuadTangent(pts, t);
            break;
        case SegType::Conic: {
            Conic c(pts[0], pts[2], pts[3], pts[1].x);
            if (pos) *pos = c.Eval(t);
            tan = c.Tangent(t);
            break;
        }
        case SegType::Cubic:
            if (pos) *pos = EvalCubic(pts, t);
            tan = EvalCubicTangent(pts, t);
            break;
    }
    if (tangent) *tangent = SKPoint::Normalize(tan);
}

bool ContourMeasure::GetPosTan(float distance, SKPoint* pos, SKPoint* tangent) const {
    if (std::isnan(distance) || m_segments.empty()) return false;
    distance = std::clamp(distance, 0.0f, m_length);
    float t;
    const Segment* seg = DistanceToSegment(distance, &t);
    if (!std::isfinite(t)) return false;
    PosTan(&m_pts[seg->ptIndex], seg->type, t, pos, tangent);
    return true;
}

void ContourMeasure::SegTo(const SKPoint pts[], SegType type, float startT, float stopT, SKPath& dst) {
    if (startT == stopT) {
        // A zero-length piece becomes a zero-length line so that caps still draw.
        if (!dst.IsEmpty()) dst.LineTo(dst.LastPoint());
        return;
    }
    switch (type) {
        case SegType::Line:
            if (stopT == 1)
                dst.LineTo(pts[1]);
            else
                dst.LineTo(Lerp(pts[0], pts[1], stopT));
            break;
        case SegType::Quad: {
            SKPoint tmp0[5], tmp1[5];
            if (startT == 0) {
                if (stopT == 1) {
                    dst.QuadTo(pts[1], pts[2]);
                } else {
                    ChopQuadAt(pts, stopT, tmp0);
                    dst.QuadTo(tmp0[1], tmp0[2]);
                }
            } else {
                ChopQuadAt(pts, startT, tmp0);
                if (stopT == 1) {
                    dst.QuadTo(tmp0[3], tmp0[4]);
                } else {
                    ChopQuadAt(tmp0 + 2, (stopT - startT) / (1 - startT), tmp1);
                    dst.QuadTo(tmp1[1], tmp1[2]);
                }
            }
            break;
        }
        case SegType::Conic: {
            Conic conic(pts[0], pts[2], pts[3], pts[1].x);
            if (startT == 0) {
                if (stopT == 1) {
                    dst.ConicTo(conic.pts[1], conic.pts[2], conic.w);
                } else {
                    Conic tmp[2];
                    if (conic.ChopAt(stopT, tmp)) dst.ConicTo(tmp[0].pts[1], tmp[0].pts[2], tmp[0].w);
                }
            } else if (stopT == 1) {
                Conic tmp[2];
                if (conic.ChopAt(startT, tmp)) dst.ConicTo(tmp[1].pts[1], tmp[1].pts[2], tmp[1].w);
            } else {
                Conic tmp;
                conic.ChopAt(startT, stopT, tmp);
                dst.ConicTo(tmp.pts[1], tmp.pts[2], tmp.w);
            }
            break;
        }
        case SegType::Cubic: {
            SKPoint tmp0[7], tmp1[7];
            if (startT == 0) {
                if (stopT == 1) {
                    dst.CubicTo(pts[1], pts[2], pts[3]);
                } else {
                    ChopCubicAt(pts, stopT, tmp0);
                    dst.CubicTo(tmp0[1], tmp0[2], tmp0[3]);
                }
            } else {
                ChopCubicAt(pts, startT, tmp0);
                if (stopT == 1) {
                    dst.CubicTo(tmp0[4], tmp0[5], tmp0[6]);
                } else {
                    ChopCubicAt(tmp0 + 3, (stopT - startT) / (1 - startT), tmp1);
                    dst.CubicTo(tmp1[1], tmp1[2], tmp1[3]);
                }
            }
            break;
        }
    }
}

bool ContourMeasure::GetSegment(float startD, float stopD, SKPath& dst, bool startWithMoveTo) const {
    if (startD < 0) startD = 0;
    if (stopD > m_length) stopD = m_length;
    if (!(startD <= stopD)) return false; // also rejects NaN
    if (m_segments.empty()) return false;
    float startT, stopT;
    const Segment* seg = DistanceToSegment(startD, &startT);
    if (!std::isfinite(startT)) return false;
    const Segment* stopSeg = DistanceToSegment(stopD, &stopT);
    if (!std::isfinite(stopT)) return false;
    if (startWithMoveTo) {
        SKPoint p;
        PosTan(&m_pts[seg->ptIndex], seg->type, startT, &p, nullptr);
        dst.MoveTo(p);
    }
    if (seg->ptIndex == stopSeg->ptIndex) {
        SegTo(&m_pts[seg->ptIndex], seg->type, startT, stopT, dst);
    } else {
        do {
            SegTo(&m_pts[seg->ptIndex], seg->type, startT, 1, dst);
            // Skip the remaining pieces of the same curve.
            uint32_t idx = seg->ptIndex;
            while (seg->ptIndex == idx) ++seg;
            startT = 0;
        } while (seg->ptIndex < stopSeg->ptIndex);
        SegTo(&m_pts[seg->ptIndex], seg->type, 0, stopT, dst);
    }
    return true;
}

} // namespace gfx::geom
