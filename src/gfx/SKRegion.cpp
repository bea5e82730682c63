#include "gfx/SKRegion.h"

#include "gfx/SKPath.h"
#include "gfx/pathops/PathConversion.h"
#include "gfx/pathops/ScanConverter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gfx {

SKRegion::SKRegion(const SKRectI& rect) { SetRect(rect); }

SKRegion::SKRegion(const SKPath& path) { SetPath(path); }

bool SKRegion::IsRect() const { return m_bands.size() == 1 && m_bands[0].xs.size() == 2; }

void SKRegion::SetEmpty() {
    m_bands.clear();
    m_bounds = {};
}

bool SKRegion::SetRect(const SKRectI& rect) {
    SetEmpty();
    if (rect.left >= rect.right || rect.top >= rect.bottom) return false;
    m_bands.push_back({rect.top, rect.bottom, {rect.left, rect.right}});
    m_bounds = rect;
    return true;
}

bool SKRegion::SetPath(const SKPath& path) {
    SKRect b = path.Bounds();
    if (!path.IsFinite()) {
        SetEmpty();
        return false;
    }
    auto clampi = [](double v) {
        return static_cast<int32_t>(
            std::clamp<double>(v, std::numeric_limits<int32_t>::min() / 2, std::numeric_limits<int32_t>::max() / 2));
    };
    SKRegion clip(SKRectI{clampi(std::floor(b.left)), clampi(std::floor(b.top)), clampi(std::ceil(b.right)),
                          clampi(std::ceil(b.bottom))});
    return SetPath(path, clip);
}

bool SKRegion::SetPath(const SKPath& path, const SKRegion& clip) {
    SetEmpty();
    if (clip.IsEmpty() || !path.IsFinite()) return false;
    const SKRectI c = clip.m_bounds;
    auto rows =
        pathops::ScanConverter::Convert(pathops::PathConversion::ToShape(path), c.left, c.top, c.right, c.bottom);
    std::vector<Band> bands;
    bands.reserve(rows.size());
    for (auto& r : rows) bands.push_back({r.top, r.bottom, std::move(r.xs)});
    m_bands = clip.IsRect() ? std::move(bands) : IntersectBands(bands, clip.m_bands);
    UpdateBounds();
    return !IsEmpty();
}

std::vector<SKRegion::Band> SKRegion::IntersectBands(const std::vector<Band>& a, const std::vector<Band>& b) {
    std::vector<Band> out;
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        int32_t top = std::max(a[i].top, b[j].top), bottom = std::min(a[i].bottom, b[j].bottom);
        if (top < bottom) {
            std::vector<int32_t> xs;
            const auto &p = a[i].xs, &q = b[j].xs;
            size_t u = 0, v = 0;
            while (u < p.size() && v < q.size()) {
                int32_t l = std::max(p[u], q[v]), r = std::min(p[u + 1], q[v + 1]);
                if (l < r) {
                    xs.push_back(l);
                    xs.push_back(r);
                }
                if (p[u + 1] < q[v + 1])
                    u += 2;
                else
                    v += 2;
            }
            if (!xs.empty()) {
                if (!out.empty() && out.back().bottom == top && out.back().xs == xs)
                    out.back().bottom = bottom;
                else
                    out.push_back({top, bottom, std::move(xs)});
            }
        }
        if (a[i].bottom < b[j].bottom)
            ++i;
        else
            ++j;
    }
    return out;
}

void SKRegion::UpdateBounds() {
    if (m_bands.empty()) {
        m_bounds = {};
        return;
    }
    int32_t l = std::numeric_limits<int32_t>::max(), r = std::numeric_limits<int32_t>::min();
    for (const Band& b : m_bands) {
        l = std::min(l, b.xs.front());
        r = std::max(r, b.xs.back());
    }
    m_bounds = {l, m_bands.front().top, r, m_bands.back().bottom};
}

bool SKRegion::Contains(int32_t x, int32_t y) const {
    if (!m_bounds.Contains(x, y)) return false;
    auto band =
        std::upper_bound(m_bands.begin(), m_bands.end(), y, [](int32_t v, const Band& b) { return v < b.bottom; });
    if (band == m_bands.end() || band->top > y) return false;
    // The span whose end lies after x.
    const auto& xs = band->xs;
    auto it = std::upper_bound(xs.begin(), xs.end(), x);
    return (it - xs.begin()) % 2 == 1;
}

bool SKRegion::Intersects(const SKRectI& rect) const {
    if (rect.left >= rect.right || rect.top >= rect.bottom || !m_bounds.IntersectsWith(rect)) return false;
    for (const Band& b : m_bands) {
        if (b.bottom <= rect.top) continue;
        if (b.top >= rect.bottom) break;
        for (size_t k = 0; k < b.xs.size(); k += 2)
            if (b.xs[k] < rect.right && b.xs[k + 1] > rect.left) return true;
    }
    return false;
}

} // namespace gfx
