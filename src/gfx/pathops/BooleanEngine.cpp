#include "gfx/pathops/BooleanEngine.h"

#include "gfx/pathops/CurveMath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace gfx::pathops {

namespace {

using i64 = int64_t;
using i128 = __int128;

// Grid coordinates stay within [0, 2^26]: cross products of edge vectors fit in 64 bits and the
// slab comparisons in 128 bits, so every predicate below is exact.
constexpr double kGrid = static_cast<double>(1 << 26);
// Chords of a large curve may stray from it by this share of its size (about 25 chords a quarter circle).
constexpr double kRelativeFlatness = 1.0 / 2000;
// A curve that no other segment comes near is flattened this much more coarsely: its chords decide nothing
// but its own side, and the result follows the curve itself.
constexpr double kLoneCurveFactor = 64;
constexpr int kMaxSplitPasses = 16;

struct IPt {
    i64 x = 0;
    i64 y = 0;
    bool operator==(const IPt&) const = default;
    bool operator<(const IPt& o) const { return x != o.x ? x < o.x : y < o.y; }
};

i64 Cross(IPt o, IPt a, IPt b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }
int Sign(i64 v) { return (v > 0) - (v < 0); }

i64 DivRound(i128 num, i128 den) {
    bool neg = (num < 0) != (den < 0);
    if (num < 0) num = -num;
    if (den < 0) den = -den;
    i128 q = (num + den / 2) / den;
    return static_cast<i64>(neg ? -q : q);
}

// One straight piece of a flattened operand, with the source segment and parameters at its ends.
struct Edge {
    IPt a, b;
    int32_t seg = -1;
    double ta = 0, tb = 0;
    int8_t operand = 0;
    bool fresh = true;
    int32_t chain = 0; // edges of one chain run monotone in x and y, so they never cross each other
};

// An edge of the arrangement, normalised so that a < b, with the windings it adds per operand.
struct MEdge {
    IPt a, b;
    int wa = 0, wb = 0; // +1 per source edge running a -> b, -1 per edge running b -> a
    int32_t seg = -1;
    double ta = 0, tb = 0;      // parameters at a and at b
    int belowA = 0, belowB = 0; // winding below (non-vertical) or left (vertical)
    double slope = 0;           // dy / dx of a non-vertical edge, for quick comparisons
};

// A result edge, directed so that the inside lies to its left (y up).
struct REdge {
    IPt a, b;
    int32_t seg;
    double ta, tb;
    uint64_t key; // a packed so that it sorts like (x, y)
};

// Grid coordinates are below 2^27: a point packs into one key that sorts like (x, y).
uint64_t Pack(IPt p) { return (static_cast<uint64_t>(p.x) << 32) | static_cast<uint64_t>(p.y); }

struct Split {
    int32_t edge;
    IPt p;
};

// The edges of one chain in order, with their bounds (width: the widest edge's extent in x).
struct Chain {
    size_t begin, end;
    i64 x0, y0, x1, y1, width;
    bool fresh; // holds an edge not yet tested
    bool stale; // holds an edge already tested
};

// A run of ring edges that rebuilds into one segment.
struct Run {
    size_t first, last;
};

// A result contour's corner: its position and, where it was refined, the parameters of the runs meeting there.
struct Corner {
    OpPoint p;
    double tIn = -1, tOut = -1;
};

struct MergeKey {
    uint64_t a, b;
    int32_t edge;
    bool operator<(const MergeKey& o) const {
        if (a != o.a) return a < o.a;
        if (b != o.b) return b < o.b;
        return edge < o.edge;
    }
};

class Engine {
public:
    // Buffers are kept between runs on one thread; only their contents start afresh.
    void Reset(OpKind op, bool hasB) {
        m_op = op;
        m_hasB = hasB;
        m_fillA = m_fillB = OpFill::Winding;
        m_inverseA = m_inverseB = false;
        m_minX = m_minY = 0;
        m_scale = 1;
        m_tol = 0.05;
        m_chains = 0;
        m_segs.clear();
        m_segOperand.clear();
        m_segPrev.clear();
        m_segNext.clear();
        m_segTol.clear();
        m_edges.clear();
        m_medges.clear();
        m_result.clear();
    }
    // Drops buffers grown by an unusually large run.
    void Trim() {
        if (m_edges.capacity() > (1u << 16)) *this = Engine();
    }

    bool Prepare(const OpShape& a, const OpShape* b);
    void Collect(const OpShape& shape, int operand);
    void Flatten();
    void Arrange();
    void Merge();
    void Classify();
    void Select();
    void Walk(OpShape& out);

    bool Inside(int wa, int wb) const {
        bool ia = Fill(wa, m_fillA, m_inverseA);
        if (!m_hasB) return ia;
        bool ib = Fill(wb, m_fillB, m_inverseB);
        switch (m_op) {
            case OpKind::Difference: return ia && !ib;
            case OpKind::Intersect: return ia && ib;
            case OpKind::Union: return ia || ib;
            case OpKind::Xor: return ia != ib;
            case OpKind::ReverseDifference: return ib && !ia;
        }
        return false;
    }

private:
    static bool Fill(int w, OpFill f, bool inverse) {
        return ((f == OpFill::EvenOdd) ? (w & 1) != 0 : w != 0) != inverse;
    }

    // Points lie at or right of and below the bounds' corner, so rounding is adding a half and truncating.
    IPt Snap(OpPoint p) const {
        return {static_cast<i64>((p.x - m_minX) * m_scale + 0.5), static_cast<i64>((p.y - m_minY) * m_scale + 0.5)};
    }
    OpPoint Unsnap(IPt p) const { return {p.x / m_scale + m_minX, p.y / m_scale + m_minY}; }

    // How far a segment's chords may stray from it: the drawing's flatness, or a small share of the
    // segment's own size for large curves, so that a curve costs about as many chords at any scale. The
    // chords only place crossings and decide what is inside; results follow the curves themselves.
    double FineTolerance(const OpSegment& s) const {
        if (s.verb == OpVerb::Line) return m_tol;
        double x0 = s.pts[0].x, x1 = x0, y0 = s.pts[0].y, y1 = y0;
        for (int i = 1; i <= s.Last(); ++i) {
            x0 = std::min(x0, s.pts[i].x), x1 = std::max(x1, s.pts[i].x);
            y0 = std::min(y0, s.pts[i].y), y1 = std::max(y1, s.pts[i].y);
        }
        return std::max(m_tol, std::max(x1 - x0, y1 - y0) * kRelativeFlatness);
    }
    void FlattenSegment(int32_t id, int operand);
    void FindLoneCurves(std::vector<char>& lone);
    bool SplitPass(bool first);
    void TestPair(int32_t e, int32_t f, std::vector<Split>& splits) const;
    void EmitContour(std::vector<const REdge*>& ring, OpShape& out);
    OpPoint VertexPosition(const REdge& in, const REdge& out) const;

    OpKind m_op = OpKind::Union;
    bool m_hasB = false;
    OpFill m_fillA = OpFill::Winding, m_fillB = OpFill::Winding;
    bool m_inverseA = false, m_inverseB = false;
    double m_minX = 0, m_minY = 0, m_scale = 1, m_tol = 0.05;
    std::vector<OpSegment> m_segs;
    std::vector<int8_t> m_segOperand;
    std::vector<int32_t> m_segPrev, m_segNext; // neighbours in the segment's contour
    std::vector<double> m_segTol;              // how far the segment's chords may stray from it
    std::vector<std::pair<double, int32_t>> m_boxOrder;
    std::vector<int32_t> m_boxActive;
    std::vector<char> m_lone;
    std::vector<Edge> m_edges;
    std::vector<MEdge> m_medges;
    std::vector<REdge> m_result;
    int32_t m_chains = 0;
    std::vector<int32_t> m_order, m_sloped, m_vertical, m_chainStart, m_active;
    std::vector<MergeKey> m_keys;
    std::vector<Chain> m_chainList;
    std::vector<size_t> m_activeChains;
    std::vector<Split> m_splits;
    std::vector<std::pair<i64, IPt>> m_along;
    std::vector<Run> m_runs, m_merged;
    std::vector<Corner> m_corners;
    std::vector<char> m_used;
    std::vector<const REdge*> m_ring;
};

bool Engine::Prepare(const OpShape& a, const OpShape* b) {
    double x0 = std::numeric_limits<double>::infinity(), y0 = x0, x1 = -x0, y1 = -x0;
    auto scan = [&](const OpShape& s) {
        for (const auto& c : s.contours)
            for (const auto& seg : c.segments) {
                for (int i = 0; i <= seg.Last(); ++i) {
                    const OpPoint& p = seg.pts[i];
                    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
                    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
                    x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
                }
                if (seg.verb == OpVerb::Conic && !(std::isfinite(seg.weight) && seg.weight > 0)) return false;
            }
        return true;
    };
    if (!scan(a) || (b && !scan(*b))) return false;
    m_fillA = a.fill, m_inverseA = a.inverse;
    if (b) m_fillB = b->fill, m_inverseB = b->inverse;
    if (x0 > x1) return true; // no geometry at all
    double extent = std::max(x1 - x0, y1 - y0);
    if (!std::isfinite(extent)) return false; // a span wider than a double holds
    if (extent <= 0) extent = 1;
    m_minX = x0, m_minY = y0;
    m_scale = kGrid / extent;
    // Absolute flatness for drawing-sized shapes, relative for tiny and huge ones.
    m_tol = std::max(std::min(0.07, extent * 1e-3), extent * 1e-6);
    return true;
}

void Engine::Collect(const OpShape& shape, int operand) {
    for (const auto& c : shape.contours) {
        if (c.segments.empty()) continue;
        const auto first = static_cast<int32_t>(m_segs.size());
        for (const auto& s : c.segments) m_segs.push_back(s);
        OpPoint start = c.segments.front().Start(), end = c.segments.back().End();
        if (!(start == end)) {
            OpSegment close;
            close.pts[0] = end;
            close.pts[1] = start;
            m_segs.push_back(close);
        }
        const auto last = static_cast<int32_t>(m_segs.size()) - 1;
        for (int32_t i = first; i <= last; ++i) {
            m_segOperand.push_back(static_cast<int8_t>(operand));
            m_segPrev.push_back(i == first ? last : i - 1);
            m_segNext.push_back(i == last ? first : i + 1);
        }
    }
}

namespace {

struct Box {
    double x0, y0, x1, y1;
};

// The box of a segment's control points, which holds the segment and every chord of it.
Box ControlBox(const OpSegment& s) {
    Box b{s.pts[0].x, s.pts[0].y, s.pts[0].x, s.pts[0].y};
    for (int i = 1; i <= s.Last(); ++i) {
        b.x0 = std::min(b.x0, s.pts[i].x), b.x1 = std::max(b.x1, s.pts[i].x);
        b.y0 = std::min(b.y0, s.pts[i].y), b.y1 = std::max(b.y1, s.pts[i].y);
    }
    return b;
}

// Curves whose chords, however coarse, form a convex line that cannot cross itself: quadratics,
// conics, and cubics whose control points turn one way by less than half a turn.
bool BendsOneWay(const OpSegment& s) {
    if (s.verb == OpVerb::Quad || s.verb == OpVerb::Conic) return true;
    if (s.verb != OpVerb::Cubic) return false;
    const OpPoint* p = s.pts;
    auto cross = [](OpPoint a, OpPoint b, OpPoint c, OpPoint d) {
        return (b.x - a.x) * (d.y - c.y) - (b.y - a.y) * (d.x - c.x);
    };
    const double c1 = cross(p[0], p[1], p[1], p[2]), c2 = cross(p[1], p[2], p[2], p[3]),
                 c3 = cross(p[0], p[1], p[2], p[3]);
    return (c1 > 0 && c2 > 0 && c3 > 0) || (c1 < 0 && c2 < 0 && c3 < 0);
}

} // namespace

void Engine::FindLoneCurves(std::vector<char>& lone) {
    // A curve is alone when no other segment's box meets its own (its contour neighbours may touch it
    // along a side): nothing else then lies between the curve and its chords, so how coarse they are
    // changes no crossing and no other edge's side.
    const auto n = static_cast<int32_t>(m_segs.size());
    lone.assign(static_cast<size_t>(n), 0);
    std::vector<Box> boxes(static_cast<size_t>(n));
    auto& order = m_boxOrder;
    order.clear();
    for (int32_t i = 0; i < n; ++i) {
        Box b = ControlBox(m_segs[i]);
        // Snapping moves points by far less than the flatness.
        b.x0 -= m_tol, b.y0 -= m_tol, b.x1 += m_tol, b.y1 += m_tol;
        boxes[i] = b;
        lone[i] = BendsOneWay(m_segs[i]);
        order.push_back({b.x0, i});
    }
    std::sort(order.begin(), order.end());
    auto& active = m_boxActive;
    active.clear();
    auto neighbours = [&](int32_t i, int32_t j) { return m_segPrev[i] == j || m_segNext[i] == j; };
    for (const auto& [x0, i] : order) {
        const Box& b = boxes[i];
        size_t keep = 0;
        for (int32_t j : active)
            if (boxes[j].x1 >= x0) active[keep++] = j;
        active.resize(keep);
        for (int32_t j : active) {
            const Box& c = boxes[j];
            if (c.y1 < b.y0 || c.y0 > b.y1) continue;
            if (neighbours(i, j)) {
                // Neighbours share an end: they crowd each other only where their own boxes overlap.
                const double w = std::min(b.x1, c.x1) - std::max(b.x0, c.x0) - 2 * m_tol;
                const double h = std::min(b.y1, c.y1) - std::max(b.y0, c.y0) - 2 * m_tol;
                if (w <= 0 || h <= 0) continue;
            }
            lone[i] = lone[j] = 0;
        }
        active.push_back(i);
    }
}

void Engine::Flatten() {
    FindLoneCurves(m_lone);
    m_segTol.resize(m_segs.size());
    for (size_t i = 0; i < m_segs.size(); ++i)
        m_segTol[i] = FineTolerance(m_segs[i]) * (m_lone[i] ? kLoneCurveFactor : 1.0);
    for (size_t i = 0; i < m_segs.size(); ++i) FlattenSegment(static_cast<int32_t>(i), m_segOperand[i]);
}

void Engine::FlattenSegment(int32_t id, int operand) {
    const OpSegment& s = m_segs[id];
    int n = CurveMath::FlattenCount(s, m_segTol[id]);
    IPt prev = Snap(s.Start());
    double prevT = 0;
    size_t firstEdge = m_edges.size();
    int sx = 0, sy = 0;
    ++m_chains;
    for (int i = 1; i <= n; ++i) {
        double t = i == n ? 1.0 : static_cast<double>(i) / n;
        IPt q = Snap(i == n ? s.End() : CurveMath::Eval(s, t));
        if (q == prev) {
            if (i == n && m_edges.size() > firstEdge) m_edges.back().tb = 1.0;
            continue;
        }
        int dx = Sign(q.x - prev.x), dy = Sign(q.y - prev.y);
        if ((dx && sx && dx != sx) || (dy && sy && dy != sy)) {
            ++m_chains;
            sx = sy = 0;
        }
        if (dx) sx = dx;
        if (dy) sy = dy;
        m_edges.push_back({prev, q, id, prevT, t, static_cast<int8_t>(operand), true, m_chains});
        prev = q;
        prevT = t;
    }
}

bool StrictlyWithin(const Edge& e, IPt p) {
    if (p == e.a || p == e.b) return false;
    return std::min(e.a.x, e.b.x) <= p.x && p.x <= std::max(e.a.x, e.b.x) && std::min(e.a.y, e.b.y) <= p.y &&
           p.y <= std::max(e.a.y, e.b.y);
}

void Engine::TestPair(int32_t ei, int32_t fi, std::vector<Split>& splits) const {
    const Edge& e = m_edges[ei];
    const Edge& f = m_edges[fi];
    int d1 = Sign(Cross(e.a, e.b, f.a)), d2 = Sign(Cross(e.a, e.b, f.b));
    int d3 = Sign(Cross(f.a, f.b, e.a)), d4 = Sign(Cross(f.a, f.b, e.b));
    if (d1 * d2 < 0 && d3 * d4 < 0) {
        i64 ex = e.b.x - e.a.x, ey = e.b.y - e.a.y, fx = f.b.x - f.a.x, fy = f.b.y - f.a.y;
        i64 den = ex * fy - ey * fx;
        i64 num = (f.a.x - e.a.x) * fy - (f.a.y - e.a.y) * fx;
        IPt p{e.a.x + DivRound(static_cast<i128>(ex) * num, den), e.a.y + DivRound(static_cast<i128>(ey) * num, den)};
        if (!(p == e.a) && !(p == e.b)) splits.push_back({ei, p});
        if (!(p == f.a) && !(p == f.b)) splits.push_back({fi, p});
        return;
    }
    // Touching and collinear overlaps: cut at the other edge's end points.
    if (d1 == 0 && StrictlyWithin(e, f.a)) splits.push_back({ei, f.a});
    if (d2 == 0 && StrictlyWithin(e, f.b)) splits.push_back({ei, f.b});
    if (d3 == 0 && StrictlyWithin(f, e.a)) splits.push_back({fi, e.a});
    if (d4 == 0 && StrictlyWithin(f, e.b)) splits.push_back({fi, e.b});
}

bool Engine::SplitPass(bool first) {
    // Group the edges by chain, each chain's edges by their left end.
    const int32_t n = static_cast<int32_t>(m_edges.size());
    auto minx = [&](int32_t i) { return std::min(m_edges[i].a.x, m_edges[i].b.x); };
    // Counting sort by chain, then each (short, mostly ordered) chain by left end.
    auto& start = m_chainStart;
    start.assign(static_cast<size_t>(m_chains) + 2, 0);
    for (const Edge& e : m_edges) ++start[e.chain + 1];
    for (size_t c = 1; c < start.size(); ++c) start[c] += start[c - 1];
    auto& order = m_order;
    order.resize(n);
    {
        auto fill = start;
        for (int32_t i = 0; i < n; ++i) order[fill[m_edges[i].chain]++] = i;
    }
    for (size_t c = 0; c + 1 < start.size(); ++c) {
        auto b = order.begin() + start[c], e = order.begin() + start[c + 1];
        if (e - b < 2) continue;
        if (minx(*b) > minx(*(e - 1))) std::reverse(b, e);
        if (!std::is_sorted(b, e, [&](int32_t l, int32_t r) { return minx(l) < minx(r); }))
            std::sort(b, e, [&](int32_t l, int32_t r) { return minx(l) < minx(r); });
    }
    auto& chains = m_chainList;
    chains.clear();
    for (size_t i = 0; i < order.size();) {
        Chain c{i,
                i,
                std::numeric_limits<i64>::max(),
                std::numeric_limits<i64>::max(),
                std::numeric_limits<i64>::min(),
                std::numeric_limits<i64>::min(),
                0,
                false,
                false};
        int32_t id = m_edges[order[i]].chain;
        for (; i < order.size() && m_edges[order[i]].chain == id; ++i) {
            const Edge& e = m_edges[order[i]];
            i64 lo = std::min(e.a.x, e.b.x), hi = std::max(e.a.x, e.b.x);
            c.x0 = std::min(c.x0, lo), c.x1 = std::max(c.x1, hi);
            c.y0 = std::min({c.y0, e.a.y, e.b.y}), c.y1 = std::max({c.y1, e.a.y, e.b.y});
            c.width = std::max(c.width, hi - lo);
            c.fresh = c.fresh || e.fresh;
            c.stale = c.stale || !e.fresh;
        }
        c.end = i;
        chains.push_back(c);
    }
    std::sort(chains.begin(), chains.end(), [](const Chain& l, const Chain& r) { return l.x0 < r.x0; });

    auto& splits = m_splits;
    splits.clear();
    // Edges of c against the edges of d near them in x. Only pairs with a fresh edge are tested:
    // fresh edges of c against all of d, then fresh edges of d against the tested edges of c, if any.
    auto near = [&](const Chain& d, int32_t ei, bool freshOnly, bool same, bool notFresh) {
        const Edge& e = m_edges[ei];
        i64 lo = std::min(e.a.x, e.b.x), hi = std::max(e.a.x, e.b.x);
        i64 ylo = std::min(e.a.y, e.b.y), yhi = std::max(e.a.y, e.b.y);
        if (hi < d.x0 || lo > d.x1 || yhi < d.y0 || ylo > d.y1) return;
        auto from = std::lower_bound(order.begin() + d.begin, order.begin() + d.end, lo - d.width,
                                     [&](int32_t f, i64 v) { return minx(f) < v; });
        for (auto it = from; it != order.begin() + d.end; ++it) {
            int32_t fi = *it;
            const Edge& f = m_edges[fi];
            if (minx(fi) > hi) break;
            if (same && fi == ei) continue;
            if ((freshOnly && !f.fresh) || (notFresh && f.fresh)) continue;
            if (std::max(f.a.x, f.b.x) < lo || std::max(f.a.y, f.b.y) < ylo || std::min(f.a.y, f.b.y) > yhi) continue;
            if (same && f.fresh && fi < ei) continue; // that pair was tested from fi's side
            TestPair(ei, fi, splits);
        }
    };
    auto testChains = [&](const Chain& c, const Chain& d, bool same) {
        for (size_t i = c.begin; i < c.end; ++i)
            if (m_edges[order[i]].fresh) near(d, order[i], false, same, false);
        if (same || !c.stale) return;
        for (size_t i = d.begin; i < d.end; ++i)
            if (m_edges[order[i]].fresh) near(c, order[i], false, false, true);
    };
    auto& active = m_activeChains;
    active.clear();
    for (size_t ci = 0; ci < chains.size(); ++ci) {
        const Chain& c = chains[ci];
        size_t keep = 0;
        for (size_t di : active)
            if (chains[di].x1 >= c.x0) active[keep++] = di;
        active.resize(keep);
        for (size_t di : active) {
            const Chain& d = chains[di];
            if (!c.fresh && !d.fresh) continue;
            if (d.y1 < c.y0 || d.y0 > c.y1) continue;
            testChains(c, d, false);
        }
        // A chain as flattened is monotone; pieces cut from it at rounded points may not quite be.
        if (!first && c.fresh) testChains(c, c, true);
        active.push_back(ci);
    }
    for (auto& e : m_edges) e.fresh = false;
    if (splits.empty()) return false;

    std::sort(splits.begin(), splits.end(), [](const Split& l, const Split& r) { return l.edge < r.edge; });
    size_t i = 0;
    auto& along = m_along;
    while (i < splits.size()) {
        int32_t ei = splits[i].edge;
        Edge e = m_edges[ei];
        i64 dx = e.b.x - e.a.x, dy = e.b.y - e.a.y;
        i64 len2 = dx * dx + dy * dy;
        along.clear();
        for (; i < splits.size() && splits[i].edge == ei; ++i) {
            IPt p = splits[i].p;
            i64 s = (p.x - e.a.x) * dx + (p.y - e.a.y) * dy;
            if (s > 0 && s < len2) along.push_back({s, p});
        }
        if (along.empty()) continue;
        std::sort(along.begin(), along.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
        IPt prev = e.a;
        double prevT = e.ta;
        bool first = true;
        for (const auto& [s, p] : along) {
            if (p == prev) continue;
            double t = e.ta + (e.tb - e.ta) * (static_cast<double>(s) / static_cast<double>(len2));
            Edge piece{prev, p, e.seg, prevT, t, e.operand, true, e.chain};
            if (first)
                m_edges[ei] = piece;
            else
                m_edges.push_back(piece);
            first = false;
            prev = p;
            prevT = t;
        }
        if (!(prev == e.b)) {
            Edge piece{prev, e.b, e.seg, prevT, e.tb, e.operand, true, e.chain};
            if (first)
                m_edges[ei] = piece;
            else
                m_edges.push_back(piece);
        }
    }
    return true;
}

void Engine::Arrange() {
    // Rounded crossing points can create new crossings nearby; repeat until none is left.
    for (int pass = 0; pass < kMaxSplitPasses; ++pass)
        if (!SplitPass(pass == 0)) break;
}

void Engine::Merge() {
    auto pack = Pack;
    auto& keys = m_keys;
    keys.resize(m_edges.size());
    for (size_t i = 0; i < m_edges.size(); ++i) {
        const Edge& e = m_edges[i];
        bool forward = e.a < e.b;
        keys[i] = {pack(forward ? e.a : e.b), pack(forward ? e.b : e.a), static_cast<int32_t>(i)};
    }
    std::sort(keys.begin(), keys.end());
    m_medges.clear();
    m_medges.reserve(m_edges.size());
    for (size_t i = 0; i < keys.size();) {
        // A shared edge keeps operand 0's source tag, so that runs of the first operand stay whole.
        size_t tag = i;
        for (size_t j = i; j < keys.size() && keys[j].a == keys[i].a && keys[j].b == keys[i].b; ++j)
            if (m_edges[keys[j].edge].operand == 0) {
                tag = j;
                break;
            }
        const Edge& e = m_edges[keys[tag].edge];
        bool forward = e.a < e.b;
        MEdge m;
        m.a = forward ? e.a : e.b;
        m.b = forward ? e.b : e.a;
        m.seg = e.seg;
        m.ta = forward ? e.ta : e.tb;
        m.tb = forward ? e.tb : e.ta;
        size_t j = i;
        for (; j < keys.size() && keys[j].a == keys[i].a && keys[j].b == keys[i].b; ++j) {
            const Edge& d = m_edges[keys[j].edge];
            int w = d.a < d.b ? 1 : -1;
            (d.operand == 0 ? m.wa : m.wb) += w;
        }
        if (m.wa != 0 || m.wb != 0) m_medges.push_back(m);
        i = j;
    }
}

// y of a non-vertical edge at x = x2 / 2, as the fraction num / den with den > 0.
struct YAt {
    i128 num, den;
};

YAt YAtHalf(const MEdge& e, i64 x2) {
    i64 dx = e.b.x - e.a.x, dy = e.b.y - e.a.y;
    return {static_cast<i128>(2 * e.a.y) * dx + static_cast<i128>(x2 - 2 * e.a.x) * dy, static_cast<i128>(2 * dx)};
}

double YAtHalfApprox(const MEdge& e, i64 x2) {
    return static_cast<double>(e.a.y) + (0.5 * static_cast<double>(x2) - static_cast<double>(e.a.x)) * e.slope;
}

int CompareAt(const MEdge& e, const MEdge& f, i64 x2) {
    // Grid values are below 2^27, so the double estimate is off by far less than 1e-4: decide with
    // it unless the two are close, then exactly.
    double de = YAtHalfApprox(e, x2), df = YAtHalfApprox(f, x2);
    if (de < df - 1e-4) return -1;
    if (de > df + 1e-4) return 1;
    YAt ye = YAtHalf(e, x2), yf = YAtHalf(f, x2);
    i128 l = ye.num * yf.den, r = yf.num * ye.den;
    if (l != r) return l < r ? -1 : 1;
    // Equal here only if the arrangement left a crossing behind; order by slope to stay consistent.
    i128 se = static_cast<i128>(e.b.y - e.a.y) * (f.b.x - f.a.x),
         sf = static_cast<i128>(f.b.y - f.a.y) * (e.b.x - e.a.x);
    if (se != sf) return se < sf ? -1 : 1;
    return 0;
}

void Engine::Classify() {
    auto &sloped = m_sloped, &vertical = m_vertical;
    sloped.clear();
    vertical.clear();
    // Merge left the edges ordered by their left (lower) end, so both lists come out sorted by x.
    for (int32_t i = 0; i < static_cast<int32_t>(m_medges.size()); ++i) {
        MEdge& m = m_medges[i];
        if (m.a.x == m.b.x) {
            vertical.push_back(i);
        } else {
            m.slope = static_cast<double>(m.b.y - m.a.y) / static_cast<double>(m.b.x - m.a.x);
            sloped.push_back(i);
        }
    }

    // The winding beside an edge is the same all along it (nothing crosses it), so an edge entering
    // the sweep takes the winding above its lower neighbour. The sweep stops only where edges
    // (vertical ones included) start: ends are dropped lazily, and entering edges are ordered in the
    // open slab before the nearest end, where no edge starts, ends or crosses another.
    auto& active = m_active;
    active.clear();
    auto above = [&](int32_t i, int& wa, int& wb) {
        wa = m_medges[i].belowA + m_medges[i].wa;
        wb = m_medges[i].belowB + m_medges[i].wb;
    };
    i64 firstEnd = std::numeric_limits<i64>::max(); // the nearest right end among the active edges
    // Keeps the active edges that reach past x (or to x when `touching`).
    auto prune = [&](i64 x, bool touching) {
        size_t keep = 0;
        firstEnd = std::numeric_limits<i64>::max();
        for (int32_t ai : active) {
            i64 end = m_medges[ai].b.x;
            if (end > x || (touching && end == x)) {
                active[keep++] = ai;
                firstEnd = std::min(firstEnd, end);
            }
        }
        active.resize(keep);
    };
    constexpr i64 kNone = std::numeric_limits<i64>::max();
    size_t si = 0, vi = 0;
    while (si < sloped.size() || vi < vertical.size()) {
        const i64 xs = si < sloped.size() ? m_medges[sloped[si]].a.x : kNone;
        const i64 xv = vi < vertical.size() ? m_medges[vertical[vi]].a.x : kNone;
        const i64 x = std::min(xs, xv);
        if (firstEnd < x) prune(x, true);
        // Vertical edges read the slab to their left; nothing in it crosses them.
        for (; vi < vertical.size() && m_medges[vertical[vi]].a.x == x; ++vi) {
            MEdge& v = m_medges[vertical[vi]];
            i128 ym2 = static_cast<i128>(v.a.y) + v.b.y;
            auto pos = std::partition_point(active.begin(), active.end(), [&](int32_t ai) {
                YAt y = YAtHalf(m_medges[ai], 2 * x);
                return 2 * y.num < ym2 * y.den;
            });
            v.belowA = v.belowB = 0;
            if (pos != active.begin()) above(*(pos - 1), v.belowA, v.belowB);
        }
        if (xs != x) continue;
        if (firstEnd <= x) prune(x, false);
        size_t first = si;
        i64 end = firstEnd;
        for (; si < sloped.size() && m_medges[sloped[si]].a.x == x; ++si) end = std::min(end, m_medges[sloped[si]].b.x);
        const i64 x2 = x + end;
        // Entering edges go in from the bottom up, so that each one's lower neighbour is final.
        if (si - first > 1)
            std::sort(sloped.begin() + first, sloped.begin() + si,
                      [&](int32_t l, int32_t r) { return CompareAt(m_medges[l], m_medges[r], x2) < 0; });
        for (size_t q = first; q < si; ++q) {
            int32_t idx = sloped[q];
            auto pos = std::upper_bound(active.begin(), active.end(), idx, [&](int32_t l, int32_t r) {
                return CompareAt(m_medges[l], m_medges[r], x2) < 0;
            });
            MEdge& e = m_medges[idx];
            e.belowA = e.belowB = 0;
            pos = active.insert(pos, idx);
            firstEnd = std::min(firstEnd, e.b.x);
            if (pos != active.begin()) above(*(pos - 1), e.belowA, e.belowB);
        }
    }
}

void Engine::Select() {
    m_result.clear();
    for (const MEdge& m : m_medges) {
        bool vertical = m.a.x == m.b.x;
        int a1 = vertical ? m.belowA - m.wa : m.belowA + m.wa;
        int b1 = vertical ? m.belowB - m.wb : m.belowB + m.wb;
        bool in0 = Inside(m.belowA, m.belowB), in1 = Inside(a1, b1);
        if (in0 == in1) continue;
        // Sloped: inside above keeps a -> b. Vertical: inside on the left keeps a -> b.
        bool keep = vertical ? in0 : in1;
        if (keep)
            m_result.push_back({m.a, m.b, m.seg, m.ta, m.tb, Pack(m.a)});
        else
            m_result.push_back({m.b, m.a, m.seg, m.tb, m.ta, Pack(m.b)});
    }
}

OpPoint Engine::VertexPosition(const REdge& in, const REdge& out) const {
    // Keep the input's own coordinates where the vertex is a segment end point.
    if (in.tb == 0.0 || in.tb == 1.0) return in.tb == 0.0 ? m_segs[in.seg].Start() : m_segs[in.seg].End();
    if (out.ta == 0.0 || out.ta == 1.0) return out.ta == 0.0 ? m_segs[out.seg].Start() : m_segs[out.seg].End();
    return Unsnap(in.b);
}

bool Continues(const REdge& prev, const REdge& next) {
    return prev.seg == next.seg && prev.tb == next.ta && ((prev.ta < prev.tb) == (next.ta < next.tb));
}

void Engine::EmitContour(std::vector<const REdge*>& ring, OpShape& out) {
    const size_t m = ring.size();
    if (m < 2) return;
    // Start at a run boundary so that no curve is cut in two by the contour's start.
    size_t start = 0;
    for (size_t i = 0; i < m; ++i)
        if (!Continues(*ring[(i + m - 1) % m], *ring[i])) {
            start = i;
            break;
        }
    std::rotate(ring.begin(), ring.begin() + start, ring.end());

    auto& runs = m_runs;
    runs.clear();
    for (size_t i = 0; i < m; ++i) {
        if (!runs.empty() && Continues(*ring[i - 1], *ring[i]))
            runs.back().last = i;
        else
            runs.push_back({i, i});
    }
    // Collinear neighbouring line runs (from different source lines) become one line.
    auto isLine = [&](const Run& r) { return m_segs[ring[r.first]->seg].verb == OpVerb::Line; };
    auto& merged = m_merged;
    merged.clear();
    for (const Run& r : runs) {
        if (!merged.empty() && isLine(merged.back()) && isLine(r)) {
            IPt p0 = ring[merged.back().first]->a, p1 = ring[r.first]->a, p2 = ring[r.last]->b;
            IPt d1{p1.x - p0.x, p1.y - p0.y}, d2{p2.x - p1.x, p2.y - p1.y};
            if (d1.x * d2.y - d1.y * d2.x == 0 && d1.x * d2.x + d1.y * d2.y > 0) {
                merged.back().last = r.last;
                continue;
            }
        }
        merged.push_back(r);
    }
    if (merged.size() > 1 && isLine(merged.back()) && isLine(merged.front())) {
        // The contour's start may sit in the middle of a straight side.
        IPt p0 = ring[merged.back().first]->a, p1 = ring[merged.front().first]->a, p2 = ring[merged.front().last]->b;
        IPt d1{p1.x - p0.x, p1.y - p0.y}, d2{p2.x - p1.x, p2.y - p1.y};
        if (d1.x * d2.y - d1.y * d2.x == 0 && d1.x * d2.x + d1.y * d2.y > 0) {
            merged.front().first = merged.back().first;
            merged.pop_back();
            std::rotate(ring.begin(), ring.begin() + merged.front().first, ring.end());
            size_t shift = merged.front().first;
            for (Run& r : merged) {
                r.first = (r.first + m - shift) % m;
                r.last = (r.last + m - shift) % m;
            }
        }
    }

    const size_t k = merged.size();
    auto& corners = m_corners;
    corners.assign(k, Corner{});
    for (size_t j = 0; j < k; ++j) {
        const REdge& in = *ring[merged[(j + k - 1) % k].last];
        const REdge& outEdge = *ring[merged[j].first];
        Corner& c = corners[j];
        c.p = VertexPosition(in, outEdge);
        bool exact = in.tb == 0.0 || in.tb == 1.0 || outEdge.ta == 0.0 || outEdge.ta == 1.0;
        const OpSegment& sa = m_segs[in.seg];
        const OpSegment& sb = m_segs[outEdge.seg];
        if (exact || in.seg == outEdge.seg || (sa.verb == OpVerb::Line && sb.verb == OpVerb::Line)) continue;
        // A crossing of two chords: move it onto the crossing of the curves themselves.
        double s = in.tb, t = outEdge.ta;
        double window = 8.0 / std::min(CurveMath::FlattenCount(sa, m_segTol[in.seg]),
                                       CurveMath::FlattenCount(sb, m_segTol[outEdge.seg]));
        if (CurveMath::Intersect(sa, sb, s, t, window)) {
            OpPoint q = CurveMath::Eval(sa, s);
            if (std::hypot(q.x - c.p.x, q.y - c.p.y) <= 20 * std::max(m_segTol[in.seg], m_segTol[outEdge.seg])) {
                c.p = q;
                c.tIn = s;
                c.tOut = t;
            }
        }
    }
    OpContour contour;
    contour.segments.reserve(k);
    for (size_t j = 0; j < k; ++j) {
        const REdge& e0 = *ring[merged[j].first];
        const REdge& e1 = *ring[merged[j].last];
        const Corner& c0 = corners[j];
        const Corner& c1 = corners[(j + 1) % k];
        OpPoint p0 = c0.p, p1 = c1.p;
        const OpSegment& src = m_segs[e0.seg];
        OpSegment s;
        if (src.verb == OpVerb::Line || e0.ta == e1.tb) {
            s.pts[0] = p0;
            s.pts[1] = p1;
        } else {
            double ta = e0.ta, tb = e1.tb;
            double window = 1.5 / CurveMath::FlattenCount(src, m_segTol[e0.seg]);
            if (c0.tOut >= 0)
                ta = c0.tOut;
            else if (ta != 0.0 && ta != 1.0)
                ta = CurveMath::Project(src, p0, ta, std::max(0.0, ta - window), std::min(1.0, ta + window));
            if (c1.tIn >= 0)
                tb = c1.tIn;
            else if (tb != 0.0 && tb != 1.0)
                tb = CurveMath::Project(src, p1, tb, std::max(0.0, tb - window), std::min(1.0, tb + window));
            s = CurveMath::Sub(src, ta, tb);
            s.pts[0] = p0;
            s.pts[s.Last()] = p1;
        }
        if (s.verb == OpVerb::Line && s.pts[0] == s.pts[1] && k > 1) continue;
        contour.segments.push_back(s);
    }
    if (!contour.segments.empty()) out.contours.push_back(std::move(contour));
}

double TurnAngle(const REdge& in, const REdge& out) {
    double ix = static_cast<double>(in.b.x - in.a.x), iy = static_cast<double>(in.b.y - in.a.y);
    double ox = static_cast<double>(out.b.x - out.a.x), oy = static_cast<double>(out.b.y - out.a.y);
    return std::atan2(ix * oy - iy * ox, ix * ox + iy * oy);
}

void Engine::Walk(OpShape& out) {
    std::sort(m_result.begin(), m_result.end(), [](const REdge& l, const REdge& r) { return l.key < r.key; });
    const size_t n = m_result.size();
    auto& used = m_used;
    used.assign(n, 0);
    auto& ring = m_ring;
    for (size_t i = 0; i < n; ++i) {
        if (used[i]) continue;
        ring.clear();
        size_t cur = i;
        const IPt origin = m_result[i].a;
        while (true) {
            used[cur] = true;
            ring.push_back(&m_result[cur]);
            const REdge& e = m_result[cur];
            if (e.b == origin) break;
            const uint64_t at = Pack(e.b);
            auto lo = std::lower_bound(m_result.begin(), m_result.end(), at,
                                       [](const REdge& r, uint64_t k) { return r.key < k; });
            size_t best = n;
            double bestTurn = -10;
            for (auto it = lo; it != m_result.end() && it->key == at; ++it) {
                size_t j = static_cast<size_t>(it - m_result.begin());
                if (used[j]) continue;
                if (best == n) {
                    best = j;
                    continue;
                }
                // Turning left most keeps contours that only touch at a corner apart.
                if (bestTurn < -5) bestTurn = TurnAngle(e, m_result[best]);
                double turn = TurnAngle(e, *it);
                if (turn > bestTurn) {
                    best = j;
                    bestTurn = turn;
                }
            }
            if (best == n) break; // only after a failed arrangement; the contour closes with a line
            cur = best;
        }
        EmitContour(ring, out);
    }
}

} // namespace

bool BooleanEngine::Run(const OpShape& a, const OpShape* b, OpKind op, OpShape& out) {
    out = OpShape{};
    out.fill = OpFill::EvenOdd;
    static thread_local Engine engine;
    engine.Reset(op, b != nullptr);
    if (!engine.Prepare(a, b)) return false;
    engine.Collect(a, 0);
    if (b) engine.Collect(*b, 1);
    engine.Flatten();
    engine.Arrange();
    engine.Merge();
    engine.Classify();
    engine.Select();
    engine.Walk(out);
    out.inverse = engine.Inside(0, 0);
    engine.Trim();
    return true;
}

} // namespace gfx::pathops
