#include "geometry/SmoothRoundedRectangleBuilder.h"

#include <algorithm>
#include <cmath>

#include "geometry/MathCore.h"
#include "geometry/RoundedRectangleBuilder.h"
#include "gfx/SKMatrix.h"
#include "gfx/SKPath.h"
#include "gfx/SKRect.h"

namespace Ostrel::Paths {

using Maths::MathCore;

namespace {

constexpr float DegreesToRadians = 0.017453292f;
constexpr float Pi = 3.1415927f;
float Tan(float degrees) { return static_cast<float>(std::tan(static_cast<double>(degrees * DegreesToRadians))); }
float Sin(float degrees) { return static_cast<float>(std::sin(static_cast<double>(degrees * DegreesToRadians))); }
float Cos(float degrees) { return static_cast<float>(std::cos(static_cast<double>(degrees * DegreesToRadians))); }

bool IsSharp(const SmoothRoundedRectangleBuilder::Context& context) {
    return context.Radius < RoundedRectangleBuilder::MinRadius;
}

} // namespace

void SmoothRoundedRectangleBuilder::Build(gfx::SKPath& path, std::span<const Vector2> corners,
                                          std::span<const float> radii, float smoothing) {
    float w = Vector2::Distance(corners[0], corners[1]);
    float h = Vector2::Distance(corners[1], corners[2]);
    Vector2 top = corners[1] - corners[0];
    float angle = std::atan2(top.Y, top.X);
    Build(path, radii, w, h, smoothing);
    if (std::abs(angle) > 1e-4f) path.Transform(gfx::SKMatrix::CreateRotation(angle, w / 2, h / 2));
}

void SmoothRoundedRectangleBuilder::Build(gfx::SKPath& path, std::span<const float> radii, float w, float h,
                                          float smoothing) {
    ResolvedRadii resolved = ResolveRadiuses(radii, w, h);
    const auto& r = resolved.Radii;
    const auto& flag = resolved.Flags;
    Context context;
    context.MinSide = std::min(w, h);
    context.Smoothing = smoothing;
    path.Reset();
    if (flag[1] || flag[2])
        BuildTop(path, w, h, r[1]);
    else
        BuildTopSmooth(path, context, w, h, r[1]);
    if (flag[2] || flag[3])
        BuildRight(path, w, h, r[2]);
    else
        BuildRightSmooth(path, context, w, h, r[2]);
    if (flag[3] || flag[0])
        BuildBottom(path, w, h, r[3]);
    else
        BuildBottomSmooth(path, context, w, h, r[3]);
    if (flag[0] || flag[1])
        BuildLeft(path, w, h, r[0]);
    else
        BuildLeftSmooth(path, context, w, h, r[0]);
    path.Close();
}

float SmoothRoundedRectangleBuilder::GetRoundRadius(float r) { return RoundedRectangleBuilder::GetRoundRadius(r); }
void SmoothRoundedRectangleBuilder::BuildTop(gfx::SKPath& path, float w, float h, float r) {
    RoundedRectangleBuilder::BuildTop(path, w, h, r);
}
void SmoothRoundedRectangleBuilder::BuildRight(gfx::SKPath& path, float w, float h, float r) {
    RoundedRectangleBuilder::BuildRight(path, w, h, r);
}
void SmoothRoundedRectangleBuilder::BuildBottom(gfx::SKPath& path, float w, float h, float r) {
    RoundedRectangleBuilder::BuildBottom(path, w, h, r);
}
void SmoothRoundedRectangleBuilder::BuildLeft(gfx::SKPath& path, float w, float h, float r) {
    RoundedRectangleBuilder::BuildLeft(path, w, h, r);
}

SmoothRoundedRectangleBuilder::ResolvedRadii SmoothRoundedRectangleBuilder::ResolveRadiuses(
    std::span<const float> radii, float w, float h) {
    const float requested[4] = {radii[0], radii[1], radii[2], radii[3]};
    const float tl = requested[0], tr = requested[1], br = requested[2], bl = requested[3];
    ResolvedRadii result;
    result.Flags = {tl > h / 2 || bl > h / 2, tl > w / 2 || tr > w / 2, br > h / 2 || tr > h / 2,
                    bl > w / 2 || br > w / 2};
    result.Radii = {tl, tr, br, bl};
    struct Edge {
        int first, second;
        float length;
        int flag, previousFlag;
    };
    const Edge edges[4] = {{0, 3, h, 0, 3}, {0, 1, w, 1, 0}, {1, 2, h, 2, 1}, {3, 2, w, 3, 2}};
    for (const Edge& e : edges) {
        float first = requested[e.first];
        float second = requested[e.second];
        if (!(e.length - second < first)) continue;
        float big = std::max(first, second);
        float small = std::min(first, second);
        float bigShare = e.length * (1 - small / (big + small));
        float smallShare = e.length - bigShare;
        int bigIndex = first > second ? e.first : e.second;
        int smallIndex = first > second ? e.second : e.first;
        result.Radii[bigIndex] = std::min(result.Radii[bigIndex], bigShare);
        result.Radii[smallIndex] = std::min(result.Radii[smallIndex], smallShare);
        result.Flags[e.flag] = true;
        result.Flags[e.previousFlag] = true;
    }
    return result;
}

void SmoothRoundedRectangleBuilder::CalcToRadius(Context& c, float r) {
    if (std::abs(c.Radius - r) < 0.1f) return;
    float s = c.Smoothing;
    c.Radius = r;
    c.Extent = std::min((1 + s) * r, c.MinSide / 2);
    float q = c.MinSide / 4;
    if (r > q) {
        float f = 1 - (r - q) / q;
        c.ArcAngle = (1 - s * f) * 90;
        c.SmoothAngle = s * 45 * f;
    } else {
        c.ArcAngle = (1 - s) * 90;
        c.SmoothAngle = s * 45;
    }
    c.SideAngle = (90 - c.ArcAngle) / 2;
    c.SmoothTan = Tan(c.SmoothAngle);
    c.ArcOffset = r * Tan(c.SideAngle / 2);
    c.ArcChord = Sin(c.ArcAngle / 2) * r * static_cast<float>(std::pow(2.0, 0.5));
    c.C = c.ArcOffset * Cos(c.SmoothAngle);
    c.D = c.C * c.SmoothTan;
    c.B = (c.Extent - c.ArcChord - (c.SmoothTan + 1) * c.C) / 3;
    c.A = 2 * c.B;
}

void SmoothRoundedRectangleBuilder::BuildTopSmooth(gfx::SKPath& path, Context c, float w, float h, float r) {
    path.MoveTo(w / 2, 0);
    CalcToRadius(c, r);
    if (IsSharp(c)) {
        path.LineTo(w, 0);
        return;
    }
    float p = c.Extent, a = c.A, b = c.B, cc = c.C, d = c.D, t = c.SideAngle;
    r = c.Radius;
    path.LineTo(std::max(w - p, w / 2), 0);
    path.CubicTo(w - p + a, 0, w - p + a + b, 0, w - p + a + b + cc, d);
    Arc(path, w - r, r, r, (270 + t) * DegreesToRadians, (360 - t) * DegreesToRadians);
    path.CubicTo(w, p - a - b, w, p - a, w, std::min(p, h / 2));
}

void SmoothRoundedRectangleBuilder::BuildRightSmooth(gfx::SKPath& path, Context c, float w, float h, float r) {
    CalcToRadius(c, r);
    if (IsSharp(c)) {
        path.LineTo(w, h);
        return;
    }
    float p = c.Extent, a = c.A, b = c.B, cc = c.C, d = c.D, t = c.SideAngle;
    r = c.Radius;
    path.LineTo(w, std::max(h - p, h / 2));
    path.CubicTo(w, h - p + a, w, h - p + a + b, w - d, h - p + a + b + cc);
    Arc(path, w - r, h - r, r, t * DegreesToRadians, (90 - t) * DegreesToRadians);
    path.CubicTo(w - p + a + b, h, w - p + a, h, std::max(w - p, w / 2), h);
}

void SmoothRoundedRectangleBuilder::BuildBottomSmooth(gfx::SKPath& path, Context c, float w, float h, float r) {
    CalcToRadius(c, r);
    if (IsSharp(c)) {
        path.LineTo(0, h);
        return;
    }
    float p = c.Extent, a = c.A, b = c.B, cc = c.C, d = c.D, t = c.SideAngle;
    r = c.Radius;
    path.LineTo(std::min(p, w / 2), h);
    path.CubicTo(p - a, h, p - a - b, h, p - a - b - cc, h - d);
    Arc(path, r, h - r, r, (90 + t) * DegreesToRadians, (180 - t) * DegreesToRadians);
    path.CubicTo(0, h - p + a + b, 0, h - p + a, 0, std::max(h - p, h / 2));
}

void SmoothRoundedRectangleBuilder::BuildLeftSmooth(gfx::SKPath& path, Context c, float w, float h, float r) {
    CalcToRadius(c, r);
    if (IsSharp(c)) {
        path.LineTo(0, 0);
        return;
    }
    float p = c.Extent, a = c.A, b = c.B, cc = c.C, d = c.D, t = c.SideAngle;
    r = c.Radius;
    path.LineTo(0, std::min(p, h / 2));
    path.CubicTo(0, p - a, 0, p - a - b, d, p - a - b - cc);
    Arc(path, r, r, r, (180 + t) * DegreesToRadians, (270 - t) * DegreesToRadians);
    path.CubicTo(p - a - b, 0, p - a, 0, std::min(p, w / 2), 0);
}

void SmoothRoundedRectangleBuilder::Arc(gfx::SKPath& path, float cx, float cy, float r, float start, float end) {
    float s = std::fmod(start, MathCore::TwoPi);
    if (s < 0) s += MathCore::TwoPi;
    float e = end + (s - start);
    if (e - s >= MathCore::TwoPi)
        e = s + MathCore::TwoPi;
    else if (s > e)
        e = s + MathCore::TwoPi - std::fmod(s - e, MathCore::TwoPi);
    float sweep = (e - s) * 180 / Pi;
    float first = s * 180 / Pi;
    gfx::SKRect oval(cx - r, cy - r, cx + r, cy + r);
    if (static_cast<double>(std::abs(sweep)) - 360.0 < 1.4e-45) {
        path.ArcTo(oval, first, sweep / 2, false);
        path.ArcTo(oval, first + sweep / 2, sweep / 2, false);
    } else {
        path.ArcTo(oval, first, sweep, false);
    }
}

} // namespace Ostrel::Paths
