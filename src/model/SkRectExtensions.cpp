#include "model/SkRectExtensions.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>

#include "geometry/SkiaRectExtensions.h"
#include "model/GroupLayer.h"
#include "model/StyledLayer.h"
#include "style/VazShadowEffect.h"
#include "style/VazStyle.h"
#include "style/VazStyleExtensions.h"

namespace Ostrel::Vaz {

gfx::SKRect SkRectExtensions::ExpandBounds(const Layer& layer, bool withFlips, const gfx::SKRect& rect) {
    auto* styled = dynamic_cast<const StyledLayer*>(&layer);
    if (!styled || !styled->StylePtr()) return rect;
    auto shadows = styled->Style().Shadows();
    if (!VazStyleExtensions::HasVisible(shadows.Span())) return rect;
    bool flipH = withFlips && layer.IsFlippedHorizontal();
    bool flipV = withFlips && layer.IsFlippedVertical();
    bool plainGroup = typeid(layer) == typeid(GroupLayer);
    gfx::SKRect result = rect;
    for (const auto& shadow : shadows) {
        if (!shadow->IsEnabled()) continue;
        gfx::SKRect grown;
        if (plainGroup && shadow->Spread() != 0) {
            // A group's shadow has no spread; measured on a copy so the stored value stays.
            VazShadowEffect copy(*shadow);
            copy.SetSpread(0);
            grown = copy.ExpandBounds(flipH, flipV, result);
        } else {
            grown = shadow->ExpandBounds(flipH, flipV, result);
        }
        result = Maths::SkiaRectExtensions::IeeeUnion(result, grown);
    }
    return result;
}

gfx::SKSize SkRectExtensions::GetSize(const gfx::SKRect& rect, float minimum) {
    if (std::isnan(minimum)) return {minimum, minimum};
    return {std::max(rect.right - rect.left, minimum), std::max(rect.bottom - rect.top, minimum)};
}

std::vector<std::pair<gfx::SKPoint, BBoxPointType>> SkRectExtensions::GetCornerPointsAndSideCentersWithTypes(
    const gfx::SKRect& r) {
    float cx = std::floor(r.left + (r.right - r.left) * 0.5f);
    float cy = std::floor(r.top + (r.bottom - r.top) * 0.5f);
    return {
        {{r.left, r.top}, BBoxPointType::LeftTop},
        {{r.right, r.top}, BBoxPointType::RightTop},
        {{r.right, r.bottom}, BBoxPointType::RightBottom},
        {{r.left, r.bottom}, BBoxPointType::LeftBottom},
        {{cx, std::floor(r.top)}, BBoxPointType::VerticalTop},
        {{cx, std::floor(r.bottom)}, BBoxPointType::VerticalBottom},
        {{std::floor(r.right), cy}, BBoxPointType::HorizontalRight},
        {{std::floor(r.left), cy}, BBoxPointType::HorizontalLeft},
    };
}

double LayerCreationToolBaseExtensions::GetAngle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    std::int64_t dx = static_cast<std::int64_t>(x2) - x1;
    std::int64_t dy = static_cast<std::int64_t>(y2) - y1;
    if (dx == 0) return y2 > y1 ? 90 : 270;
    double a = std::atan(static_cast<double>(dy) / static_cast<double>(dx)) * 57.29577951308232;
    if (dx < 0 || dy < 0) a += 180;
    if (dx > 0 && dy < 0) a -= 180;
    if (a < 0) a += 360;
    return a;
}

int LayerCreationToolBaseExtensions::GetLineDirectionByAngle(double a) {
    if (std::isnan(a) || a < 0 || a > 360) return 8;
    if (a > 337.5 || a <= 22.5) return 2;
    if (a <= 67.5) return 3;
    if (a <= 112.5) return 4;
    if (a <= 157.5) return 5;
    if (a <= 202.5) return 6;
    if (a <= 247.5) return 7;
    if (a <= 292.5) return 0;
    return 1;
}

gfx::SKPoint LayerCreationToolBaseExtensions::PosSnapByShift(gfx::SKPoint start, gfx::SKPoint point,
                                                             gfx::SKPoint offset) {
    gfx::SKPoint end{point.x + offset.x, point.y + offset.y};
    auto truncate = [](float v) {
        if (std::isnan(v)) return std::int32_t{0};
        double t = std::trunc(static_cast<double>(v));
        t = std::clamp(t, -2147483648.0, 2147483647.0);
        return static_cast<std::int32_t>(t);
    };
    int code =
        GetLineDirectionByAngle(GetAngle(truncate(start.x), truncate(start.y), truncate(end.x), truncate(end.y)));
    gfx::SKSize s = ChangeSizeWithProportion(end.x - start.x, end.y - start.y);
    switch (code) {
        case 0:
        case 4: return {start.x, start.y + s.height};
        case 2:
        case 6: return {start.x + s.width, start.y};
        case 1:
        case 3:
        case 5:
        case 7: return {start.x + s.width, start.y + s.height};
        default: return end;
    }
}

gfx::SKSize LayerCreationToolBaseExtensions::ChangeSizeWithProportion(float w, float h) {
    if (!std::isfinite(w) || !std::isfinite(h)) return {0, 0};
    auto sign = [](float v) { return std::fabs(v) < 1e-10f ? 1.0f : (v < 0 ? -1.0f : 1.0f); };
    if (std::fabs(w) < std::fabs(h)) w = std::fabs(h) * sign(w);
    h = std::fabs(w) * sign(h);
    return {w, h};
}

gfx::SKSize LayerCreationToolBaseExtensions::FixSize(bool line, float width, float height) {
    float floor = line ? 2.0f : 1.0f;
    auto fix = [floor](float v) { return std::isnan(v) ? v : std::max(v, floor); };
    return {fix(width), fix(height)};
}

} // namespace Ostrel::Vaz
