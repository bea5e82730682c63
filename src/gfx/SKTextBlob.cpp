#include "gfx/SKTextBlob.h"

#include <atomic>
#include <cmath>
#include <limits>

#include "gfx/SKPaint.h"
#include "gfx/SKPathIterator.h"
#include "gfx/SKTextBlobBuilder.h"

namespace gfx {

namespace {

std::atomic<uint32_t> nextUniqueId{1};

// Widens [lo, hi] by the part of segment a-b that lies in the band top <= y <= bottom.
void ClipSegment(SKPoint a, SKPoint b, float top, float bottom, float& lo, float& hi) {
    if (a.y > b.y) std::swap(a, b);
    if (b.y < top || a.y > bottom) return;
    auto xAt = [&](float y) { return b.y == a.y ? a.x : a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y); };
    const float x0 = a.y < top ? xAt(top) : a.x;
    const float x1 = b.y > bottom ? xAt(bottom) : b.x;
    lo = std::min({lo, x0, x1});
    hi = std::max({hi, x0, x1});
}

// Curves are cut into this many chords; ample for glyph-sized curves.
constexpr int kCurveSteps = 16;

void GlyphIntercept(const SKPath& path, float top, float bottom, float& lo, float& hi) {
    SKPath::Iterator it(path, true);
    SKPoint p[4];
    for (SKPathVerb verb = it.Next(p); verb != SKPathVerb::Done; verb = it.Next(p)) {
        switch (verb) {
            case SKPathVerb::Line: ClipSegment(p[0], p[1], top, bottom, lo, hi); break;
            case SKPathVerb::Quad:
            case SKPathVerb::Conic:
            case SKPathVerb::Cubic: {
                const float w = verb == SKPathVerb::Conic ? it.ConicWeight() : 1.0f;
                SKPoint prev = p[0];
                for (int i = 1; i <= kCurveSteps; ++i) {
                    const float t = float(i) / kCurveSteps, u = 1 - t;
                    SKPoint q;
                    if (verb == SKPathVerb::Cubic) {
                        const float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
                        q = {a * p[0].x + b * p[1].x + c * p[2].x + d * p[3].x,
                             a * p[0].y + b * p[1].y + c * p[2].y + d * p[3].y};
                    } else {
                        const float a = u * u, b = 2 * w * u * t, c = t * t, den = a + b + c;
                        q = {(a * p[0].x + b * p[1].x + c * p[2].x) / den,
                             (a * p[0].y + b * p[1].y + c * p[2].y) / den};
                    }
                    ClipSegment(prev, q, top, bottom, lo, hi);
                    prev = q;
                }
                break;
            }
            default: break;
        }
    }
}

} // namespace

SKTextBlob::SKTextBlob(std::vector<Run> runs) : m_runs(std::move(runs)), m_uniqueId(nextUniqueId++) {}

SKTextBlob::Ptr SKTextBlob::Create(std::string_view utf8, const SKFont& font, SKPoint origin) {
    const std::vector<uint16_t> glyphs = font.GetGlyphs(utf8);
    if (glyphs.empty()) return nullptr;
    SKTextBlobBuilder builder;
    SKRunBuffer run = builder.AllocateRun(font, int(glyphs.size()), origin.x, origin.y);
    std::copy(glyphs.begin(), glyphs.end(), run.glyphs.begin());
    return builder.Build();
}

SKTextBlob::Ptr SKTextBlob::CreatePositioned(std::span<const uint16_t> glyphs, const SKFont& font,
                                             std::span<const SKPoint> positions) {
    if (glyphs.empty() || positions.size() < glyphs.size()) return nullptr;
    SKTextBlobBuilder builder;
    SKPositionedRunBuffer run = builder.AllocatePositionedRun(font, int(glyphs.size()));
    std::copy(glyphs.begin(), glyphs.end(), run.glyphs.begin());
    std::copy_n(positions.begin(), glyphs.size(), run.positions.begin());
    return builder.Build();
}

SKTextBlob::Ptr SKTextBlob::CreateHorizontal(std::span<const uint16_t> glyphs, const SKFont& font,
                                             std::span<const float> xs, float y) {
    if (glyphs.empty() || xs.size() < glyphs.size()) return nullptr;
    SKTextBlobBuilder builder;
    SKHorizontalRunBuffer run = builder.AllocateHorizontalRun(font, int(glyphs.size()), y);
    std::copy(glyphs.begin(), glyphs.end(), run.glyphs.begin());
    std::copy_n(xs.begin(), glyphs.size(), run.positions.begin());
    return builder.Build();
}

int SKTextBlob::GlyphCount() const {
    size_t n = 0;
    for (const Run& run : m_runs) n += run.glyphs.size();
    return int(n);
}

SKRect SKTextBlob::Bounds() const {
    std::call_once(m_boundsOnce, [this] {
        SKRect all;
        for (const Run& run : m_runs) {
            for (size_t i = 0; i < run.glyphs.size(); ++i) {
                SKRect b = run.font.GetGlyphBounds(run.glyphs[i]);
                if (b.IsEmpty()) continue;
                b.Offset(run.positions[i]);
                all = SKRect::Union(all, b);
            }
        }
        m_bounds = all;
    });
    return m_bounds;
}

std::vector<float> SKTextBlob::GetIntercepts(float upperBound, float lowerBound, const SKPaint* paint) const {
    std::vector<float> result;
    if (upperBound > lowerBound) std::swap(upperBound, lowerBound);
    const float widen = paint && paint->IsStroke() ? paint->StrokeWidth() / 2 : 0.0f;
    for (const Run& run : m_runs) {
        for (size_t i = 0; i < run.glyphs.size(); ++i) {
            const SKPoint at = run.positions[i];
            const SKRect bounds = run.font.GetGlyphBounds(run.glyphs[i]);
            if (bounds.IsEmpty() || bounds.bottom + at.y < upperBound - widen || bounds.top + at.y > lowerBound + widen)
                continue;
            float lo = std::numeric_limits<float>::infinity(), hi = -lo;
            GlyphIntercept(run.font.GetGlyphPath(run.glyphs[i]), upperBound - at.y - widen, lowerBound - at.y + widen,
                           lo, hi);
            if (lo > hi) continue;
            result.push_back(lo + at.x - widen);
            result.push_back(hi + at.x + widen);
        }
    }
    return result;
}

std::vector<SKPath> SKTextBlob::GetRunPaths(float x, float y) const {
    std::vector<SKPath> paths;
    paths.reserve(m_runs.size());
    for (const Run& run : m_runs) {
        SKPath path = run.font.GetTextPath(run.glyphs, run.positions);
        if (x != 0 || y != 0) path.Offset(x, y);
        paths.push_back(std::move(path));
    }
    return paths;
}

SKPath SKTextBlob::GetPath(float x, float y) const {
    SKPath all;
    for (const SKPath& path : GetRunPaths(x, y)) all.AddPath(path);
    return all;
}

} // namespace gfx
