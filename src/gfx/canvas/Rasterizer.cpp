#include "gfx/canvas/Rasterizer.h"

#include <algorithm>
#include <cmath>

#include "gfx/geom/Curves.h"

namespace gfx::canvas {

namespace {

// Curves are flattened until no chord strays further than this from the curve (device pixels): chords
// cut inside convex curves, so the tolerance also bounds the coverage a curved edge loses.
constexpr float FlatnessTolerance = 0.1f;
// Beyond this many segments per curve the gain is nil (the chords are shorter than a pixel anyway).
constexpr int MaxCurveSegments = 256;
// A conic becomes at most 2^5 quads.
constexpr int MaxConicPow2 = 5;

float Length(SKPoint v) { return std::sqrt(v.x * v.x + v.y * v.y); }

int SegmentsFor(float secondDifference, float factor) {
    const float n = std::ceil(std::sqrt(secondDifference * factor / FlatnessTolerance));
    return n >= MaxCurveSegments || !(n == n) ? MaxCurveSegments : std::max(1, int(n));
}

} // namespace

namespace {

// The rectangle of a contour of four axis-aligned sides starting at pts (four or five points, the fifth
// back at the first), and its turning (+1 clockwise in device space, -1 the other way).
bool AxisAlignedQuad(const SKPoint* pts, size_t count, SKRect& rect, int& turn) {
    if (count == 5 && !(pts[4] == pts[0])) return false;
    if (count != 4 && count != 5) return false;
    for (int i = 0; i < 4; ++i) {
        const SKPoint a = pts[i], b = pts[(i + 1) % 4];
        if (a.x != b.x && a.y != b.y) return false;
        if (a == b) return false;
    }
    // Sides alternate between horizontal and vertical.
    if ((pts[0].x == pts[1].x) == (pts[1].x == pts[2].x)) return false;
    rect = SKRect(std::min({pts[0].x, pts[1].x, pts[2].x}), std::min({pts[0].y, pts[1].y, pts[2].y}),
                  std::max({pts[0].x, pts[1].x, pts[2].x}), std::max({pts[0].y, pts[1].y, pts[2].y}));
    const float cross = (pts[1].x - pts[0].x) * (pts[2].y - pts[1].y) - (pts[1].y - pts[0].y) * (pts[2].x - pts[1].x);
    turn = cross > 0 ? 1 : -1;
    return rect.Width() > 0 && rect.Height() > 0;
}

// How much of [i, i + 1) lies within [low, high].
float Overlap(int i, float low, float high) {
    return std::max(0.0f, std::min(float(i + 1), high) - std::max(float(i), low));
}

} // namespace

bool Rasterizer::ResetRects(const SKPath& path, const SKRectI& clip) {
    // One or two closed contours of lines only.
    const auto& verbs = path.Verbs();
    const auto& pts = path.Points();
    SKRect rects[2];
    int turns[2], contours = 0;
    size_t pi = 0, vi = 0;
    while (vi < verbs.size() && verbs[vi] != SKPathVerb::Done) {
        if (contours == 2 || verbs[vi] != SKPathVerb::Move) return false;
        const size_t first = pi++;
        ++vi;
        while (vi < verbs.size() && verbs[vi] == SKPathVerb::Line) ++vi, ++pi;
        if (vi >= verbs.size() || verbs[vi] != SKPathVerb::Close) return false;
        ++vi;
        if (!AxisAlignedQuad(&pts[first], pi - first, rects[contours], turns[contours])) return false;
        ++contours;
    }
    if (contours == 0) return false;
    m_outer = rects[0];
    m_inner = SKRect();
    if (contours == 2) {
        // A frame: the second inside the first, cut out by turning the other way or by even-odd.
        const SKRect& a = rects[0];
        const SKRect& b = rects[1];
        if (!(b.left >= a.left && b.top >= a.top && b.right <= a.right && b.bottom <= a.bottom)) return false;
        if (!IsEvenOdd(path.FillType()) && turns[0] == turns[1]) return false;
        m_inner = b;
    }
    SKRectI r{int(std::floor(m_outer.left)), int(std::floor(m_outer.top)), int(std::ceil(m_outer.right)),
              int(std::ceil(m_outer.bottom))};
    r = {std::max(r.left, clip.left), std::max(r.top, clip.top), std::min(r.right, clip.right),
         std::min(r.bottom, clip.bottom)};
    m_rects = true;
    m_lastOuterRow = m_lastInnerRow = -1;
    m_bounds = r.right > r.left && r.bottom > r.top ? r : SKRectI{0, 0, 0, 0};
    // The columns where a row's coverage can change: on either side of each vertical side.
    auto cuts = [&](std::initializer_list<float> sides, std::vector<int>& out) {
        out = {m_bounds.left, m_bounds.right};
        for (float x : sides) {
            out.push_back(std::clamp(int(std::floor(x)), m_bounds.left, m_bounds.right));
            out.push_back(std::clamp(int(std::floor(x)) + 1, m_bounds.left, m_bounds.right));
        }
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
    };
    cuts({m_outer.left, m_outer.right}, m_outerCuts);
    cuts({m_outer.left, m_outer.right, m_inner.left, m_inner.right}, m_frameCuts);
    return true;
}

void Rasterizer::RectRowSpans(int y, std::vector<Span>& spans) {
    const float outerRow = Overlap(y, m_outer.top, m_outer.bottom);
    const float innerRow = m_inner.IsEmpty() ? 0.0f : Overlap(y, m_inner.top, m_inner.bottom);
    // Rows covered alike (all the middle rows) have the same runs.
    if (outerRow == m_lastOuterRow && innerRow == m_lastInnerRow) {
        spans = m_lastSpans;
        return;
    }
    spans.clear();
    // Coverage changes only at the columns the sides cross.
    const std::vector<int>& cuts = innerRow > 0 ? m_frameCuts : m_outerCuts;
    const int n = int(cuts.size());
    for (int i = 0; i + 1 < n; ++i) {
        const int x = cuts[i];
        float area = outerRow * Overlap(x, m_outer.left, m_outer.right);
        if (innerRow > 0) area -= innerRow * Overlap(x, m_inner.left, m_inner.right);
        const uint8_t coverage = uint8_t(std::clamp(area, 0.0f, 1.0f) * 255.0f + 0.5f);
        if (!coverage) continue;
        if (!spans.empty() && spans.back().coverage == coverage && spans.back().x + spans.back().count == x)
            spans.back().count += cuts[i + 1] - x;
        else
            spans.push_back({x, cuts[i + 1] - x, coverage});
    }
    m_lastOuterRow = outerRow;
    m_lastInnerRow = innerRow;
    m_lastSpans = spans;
}

bool Rasterizer::Reset(const SKPath& path, const SKRectI& clip) {
    m_bounds = {0, 0, 0, 0};
    m_rects = false;
    if (path.IsEmpty() || !path.IsFinite()) return false;
    if (ResetRects(path, clip)) return m_bounds.right > m_bounds.left;
    const SKRect b = path.Bounds();
    SKRectI r{int(std::floor(std::max(b.left, float(clip.left)))), int(std::floor(std::max(b.top, float(clip.top)))),
              int(std::ceil(std::min(b.right, float(clip.right)))),
              int(std::ceil(std::min(b.bottom, float(clip.bottom))))};
    r.left = std::max(r.left, clip.left);
    r.top = std::max(r.top, clip.top);
    r.right = std::min(r.right, clip.right);
    r.bottom = std::min(r.bottom, clip.bottom);
    if (r.right <= r.left || r.bottom <= r.top) return false;
    m_bounds = r;
    m_evenOdd = IsEvenOdd(path.FillType());
    m_width = r.right - r.left;
    m_height = r.bottom - r.top;
    ClearCells();
    // Cells fall on pixels 0 to width + 1 of a row (an edge on the right side changes the pixel after it).
    m_stride = m_width + 2;
    m_words = (m_stride + 63) / 64;
    const size_t cells = size_t(m_stride) * size_t(m_height), words = size_t(m_words) * size_t(m_height);
    if (m_deltas.size() < cells) m_deltas.resize(cells, 0.0f);
    if (m_touched.size() < words) m_touched.resize(words, 0);
    m_rowsLeft = m_height;

    const auto& verbs = path.Verbs();
    const auto& pts = path.Points();
    const auto& weights = path.ConicWeights();
    const SKPoint origin{float(r.left), float(r.top)};
    auto at = [&](size_t i) { return SKPoint{pts[i].x - origin.x, pts[i].y - origin.y}; };
    size_t pi = 0, wi = 0;
    SKPoint start{0, 0}, last{0, 0};
    bool open = false;
    auto closeContour = [&] {
        if (open) AddLine(last.x, last.y, start.x, start.y);
        open = false;
    };
    for (SKPathVerb v : verbs) {
        switch (v) {
            case SKPathVerb::Move:
                closeContour();
                start = last = at(pi++);
                open = true;
                break;
            case SKPathVerb::Line: {
                SKPoint p = at(pi++);
                AddLine(last.x, last.y, p.x, p.y);
                last = p;
                break;
            }
            case SKPathVerb::Quad: {
                SKPoint q[3] = {last, at(pi), at(pi + 1)};
                AddQuad(q);
                last = q[2];
                pi += 2;
                break;
            }
            case SKPathVerb::Conic: {
                geom::Conic conic(last, at(pi), at(pi + 1), weights[wi++]);
                int pow2 = std::min(conic.ComputeQuadPow2(FlatnessTolerance), MaxConicPow2);
                SKPoint quads[1 + 2 * (1 << MaxConicPow2)];
                int count = conic.ChopIntoQuadsPow2(quads, pow2);
                for (int i = 0; i < count; ++i) AddQuad(&quads[2 * i]);
                last = at(pi + 1);
                pi += 2;
                break;
            }
            case SKPathVerb::Cubic: {
                SKPoint c[4] = {last, at(pi), at(pi + 1), at(pi + 2)};
                AddCubic(c);
                last = c[3];
                pi += 3;
                break;
            }
            case SKPathVerb::Close:
                closeContour();
                last = start;
                break;
            case SKPathVerb::Done: break;
        }
    }
    closeContour();
    return true;
}

void Rasterizer::AddQuad(const SKPoint p[3]) {
    // A quad strays from its chords by at most |p0 - 2 p1 + p2| / (8 n²).
    const int n = SegmentsFor(Length({p[0].x - 2 * p[1].x + p[2].x, p[0].y - 2 * p[1].y + p[2].y}), 1.0f / 8);
    SKPoint prev = p[0];
    for (int i = 1; i <= n; ++i) {
        const float t = float(i) / float(n), u = 1 - t;
        SKPoint q = i == n ? p[2]
                           : SKPoint{u * u * p[0].x + 2 * u * t * p[1].x + t * t * p[2].x,
                                     u * u * p[0].y + 2 * u * t * p[1].y + t * t * p[2].y};
        AddLine(prev.x, prev.y, q.x, q.y);
        prev = q;
    }
}

void Rasterizer::AddCubic(const SKPoint p[4]) {
    // A cubic strays from its chords by at most 3/4 · max |second differences| / n².
    const float dd = std::max(Length({p[0].x - 2 * p[1].x + p[2].x, p[0].y - 2 * p[1].y + p[2].y}),
                              Length({p[1].x - 2 * p[2].x + p[3].x, p[1].y - 2 * p[2].y + p[3].y}));
    const int n = SegmentsFor(dd, 0.75f);
    SKPoint prev = p[0];
    for (int i = 1; i <= n; ++i) {
        const float t = float(i) / float(n), u = 1 - t;
        const float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        SKPoint q = i == n ? p[3]
                           : SKPoint{a * p[0].x + b * p[1].x + c * p[2].x + d * p[3].x,
                                     a * p[0].y + b * p[1].y + c * p[2].y + d * p[3].y};
        AddLine(prev.x, prev.y, q.x, q.y);
        prev = q;
    }
}

void Rasterizer::AddLine(float x0, float y0, float x1, float y1) {
    if (y0 == y1) return;
    if ((y0 <= 0 && y1 <= 0) || (y0 >= float(m_height) && y1 >= float(m_height))) return;
    // Beyond the right edge nothing is seen; left of the left edge an edge still counts for every pixel
    // to its right, as a vertical edge on the boundary would. Split where the line crosses either side.
    const float w = float(m_width);
    auto cross = [&](float x) { return y0 + (y1 - y0) * (x - x0) / (x1 - x0); };
    if ((x0 < 0 && x1 > 0) || (x0 > 0 && x1 < 0)) {
        float y = cross(0);
        AddLine(x0, y0, 0, y);
        AddLine(0, y, x1, y1);
        return;
    }
    if ((x0 < w && x1 > w) || (x0 > w && x1 < w)) {
        float y = cross(w);
        AddLine(x0, y0, w, y);
        AddLine(w, y, x1, y1);
        return;
    }
    if (x0 >= w && x1 >= w) return;
    if (x0 < 0) x0 = x1 = 0;
    AddLineInside(x0, y0, x1, y1);
}

void Rasterizer::AddLineInside(float x0, float y0, float x1, float y1) {
    float dir = 1;
    if (y0 > y1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
        dir = -1;
    }
    const float dxdy = (x1 - x0) / (y1 - y0);
    const float top = std::max(y0, 0.0f), bottom = std::min(y1, float(m_height));
    for (int row = int(top); float(row) < bottom; ++row) {
        const float ya = std::max(float(row), top), yb = std::min(float(row + 1), bottom);
        const float dy = yb - ya;
        if (dy <= 0) continue;
        float xa = x0 + (ya - y0) * dxdy, xb = x0 + (yb - y0) * dxdy;
        if (xa > xb) std::swap(xa, xb);
        xa = std::clamp(xa, 0.0f, float(m_width));
        xb = std::clamp(xb, 0.0f, float(m_width));
        // Within this row the edge runs from xa to xb; the pixels right of it gain dy (signed). A pixel
        // the edge crosses gains the share of its strip lying right of the edge. Cells hold each pixel's
        // gain less the previous pixel's, so that a running sum along the row gives the coverage.
        const float d = dy * dir;
        const int first = int(xa);
        const float span = xb - xa;
        if (int(std::ceil(xb)) <= first + 1 || span < 1e-6f) {
            // Within one pixel: the share right of the edge is one less the mean x inside that pixel.
            const float share = float(first + 1) - 0.5f * (xa + xb);
            AddCell(row, first, d * share);
            AddCell(row, first + 1, d * (1 - share));
            continue;
        }
        // Across several pixels: the height right of the edge at x grows linearly from xa to xb; its
        // integral F gives each pixel's share as F(i + 1) - F(i).
        const float inv = 1.0f / span;
        auto integral = [&](float x) {
            if (x <= xa) return 0.0f;
            if (x >= xb) return 0.5f * span + (x - xb);
            const float t = x - xa;
            return 0.5f * t * t * inv;
        };
        const int last = int(std::ceil(xb));
        float previous = 0, below = integral(float(first));
        for (int i = first; i <= last; ++i) {
            const float above = integral(float(i + 1));
            const float share = above - below;
            AddCell(row, i, d * (share - previous));
            previous = share;
            below = above;
        }
    }
}

void Rasterizer::ClearCells() {
    // Rows a caller left unread still hold their cells.
    if (m_rowsLeft > 0) {
        std::fill(m_deltas.begin(), m_deltas.end(), 0.0f);
        std::fill(m_touched.begin(), m_touched.end(), 0);
    }
    m_rowsLeft = 0;
}

uint8_t Rasterizer::CoverageOf(float sum) const {
    float v = std::fabs(sum);
    if (m_evenOdd) {
        v = std::fmod(v, 2.0f);
        if (v > 1) v = 2 - v;
    } else if (v > 1) {
        v = 1;
    }
    return uint8_t(v * 255.0f + 0.5f);
}

void Rasterizer::RowSpans(int y, std::vector<Span>& spans) {
    if (m_rects) {
        RectRowSpans(y, spans);
        return;
    }
    spans.clear();
    const size_t row = size_t(y - m_bounds.top);
    --m_rowsLeft;
    float* deltas = m_deltas.data() + row * size_t(m_stride);
    uint64_t* touched = m_touched.data() + row * size_t(m_words);
    auto emit = [&](int from, int to, uint8_t coverage) {
        to = std::min(to, m_width);
        if (to <= from || !coverage) return;
        if (!spans.empty() && spans.back().coverage == coverage &&
            spans.back().x + spans.back().count == m_bounds.left + from) {
            spans.back().count += to - from;
            return;
        }
        spans.push_back({m_bounds.left + from, to - from, coverage});
    };
    // Between touched pixels the sum, and so the coverage, stays as it is.
    float sum = 0;
    int pos = 0;
    for (int w = 0; w < m_words; ++w) {
        uint64_t bits = touched[w];
        if (!bits) continue;
        touched[w] = 0;
        do {
            const int x = w * 64 + __builtin_ctzll(bits);
            bits &= bits - 1;
            if (x > pos) emit(pos, x, CoverageOf(sum));
            sum += deltas[x];
            deltas[x] = 0;
            pos = x;
        } while (bits);
    }
    if (pos < m_width) emit(pos, m_width, CoverageOf(sum));
}

} // namespace gfx::canvas
