#include "gfx/pathops/ScanConverter.h"

#include "gfx/pathops/CurveMath.h"

#include <algorithm>
#include <cmath>

namespace gfx::pathops {

namespace {

struct Line {
    double x0, y0, x1, y1;
    int dir;
};

} // namespace

std::vector<SpanRow> ScanConverter::Convert(const OpShape& shape, int32_t left, int32_t top, int32_t right,
                                            int32_t bottom, double scale, double dx, double dy) {
    std::vector<SpanRow> rows;
    if (left >= right || top >= bottom) return rows;
    std::vector<Line> lines;
    auto map = [&](OpPoint p) { return OpPoint{p.x * scale + dx, p.y * scale + dy}; };
    auto add = [&](OpPoint a, OpPoint b) {
        if (a.y == b.y || !std::isfinite(a.x + a.y + b.x + b.y)) return;
        if (a.y < b.y)
            lines.push_back({a.x, a.y, b.x, b.y, 1});
        else
            lines.push_back({b.x, b.y, a.x, a.y, -1});
    };
    for (const auto& c : shape.contours) {
        if (c.segments.empty()) continue;
        for (const auto& s : c.segments) {
            OpSegment m = s;
            for (int i = 0; i <= m.Last(); ++i) m.pts[i] = map(m.pts[i]);
            int n = CurveMath::FlattenCount(m, 0.05);
            OpPoint prev = m.Start();
            for (int i = 1; i <= n; ++i) {
                OpPoint q = i == n ? m.End() : CurveMath::Eval(m, static_cast<double>(i) / n);
                add(prev, q);
                prev = q;
            }
        }
        add(map(c.segments.back().End()), map(c.segments.front().Start()));
    }
    bool inverse = shape.inverse;
    if (lines.empty() && !inverse) return rows;
    std::sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.y0 < b.y0; });

    double yMin = lines.empty() ? top : lines.front().y0;
    double yMax = top;
    for (const Line& l : lines) yMax = std::max(yMax, l.y1);
    int32_t y0 =
        inverse ? top : std::max<int32_t>(top, static_cast<int32_t>(std::max<double>(top, std::floor(yMin - 1))));
    int32_t y1 = inverse
                     ? bottom
                     : std::min<int32_t>(bottom, static_cast<int32_t>(std::min<double>(bottom, std::ceil(yMax + 1))));

    std::vector<size_t> active;
    std::vector<std::pair<double, int>> cross;
    std::vector<int32_t> xs;
    size_t next = 0;
    for (int32_t y = y0; y < y1; ++y) {
        double sy = y + 0.5;
        while (next < lines.size() && lines[next].y0 <= sy) active.push_back(next++);
        cross.clear();
        size_t keep = 0;
        for (size_t i : active) {
            const Line& l = lines[i];
            if (l.y1 <= sy) continue;
            active[keep++] = i;
            if (l.y0 > sy) continue;
            double x = l.x0 + (sy - l.y0) * (l.x1 - l.x0) / (l.y1 - l.y0);
            cross.push_back({x, l.dir});
        }
        active.resize(keep);
        std::sort(cross.begin(), cross.end());
        xs.clear();
        auto push = [&](double a, double b) {
            // Pixels whose centres lie in [a, b).
            double pa = std::ceil(a - 0.5), pb = std::ceil(b - 0.5);
            int32_t ia = static_cast<int32_t>(std::clamp<double>(pa, left, right));
            int32_t ib = static_cast<int32_t>(std::clamp<double>(pb, left, right));
            if (ia >= ib) return;
            if (!xs.empty() && xs.back() >= ia)
                xs.back() = std::max(xs.back(), ib);
            else {
                xs.push_back(ia);
                xs.push_back(ib);
            }
        };
        int w = 0;
        double start = left;
        auto in = [&](int wind) {
            bool v = shape.fill == OpFill::EvenOdd ? (wind & 1) != 0 : wind != 0;
            return v != inverse;
        };
        bool inside = in(0);
        for (const auto& [x, d] : cross) {
            w += d;
            bool now = in(w);
            if (now == inside) continue;
            if (now)
                start = x;
            else
                push(start, x);
            inside = now;
        }
        if (inside) push(start, right);
        if (xs.empty()) continue;
        if (!rows.empty() && rows.back().bottom == y && rows.back().xs == xs)
            rows.back().bottom = y + 1;
        else
            rows.push_back({y, y + 1, xs});
    }
    return rows;
}

} // namespace gfx::pathops
