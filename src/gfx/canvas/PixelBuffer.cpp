#include "gfx/canvas/PixelBuffer.h"

#include <algorithm>
#include <cmath>

#include "gfx/SKImageFilter.h"
#include "gfx/canvas/Blur.h"
#include "gfx/canvas/FilterData.h"
#include "gfx/canvas/PixelMath.h"

namespace gfx::canvas {

PixelBuffer::PixelBuffer(const SKRectI& r) : rect(r) {
    if (!Empty()) pixels.assign(size_t(Width()) * size_t(Height()), 0);
}

PixelBuffer PixelBuffer::Uninitialised(const SKRectI& r) {
    PixelBuffer buf;
    buf.rect = r;
    if (!buf.Empty()) buf.pixels.resize(size_t(buf.Width()) * size_t(buf.Height()));
    return buf;
}

uint32_t PixelBuffer::At(int x, int y) const {
    if (x < rect.left || x >= rect.right || y < rect.top || y >= rect.bottom) return 0;
    return Row(y)[x - rect.left];
}

bool RectEmpty(const SKRectI& r) { return r.right <= r.left || r.bottom <= r.top; }

SKRectI IntersectRects(const SKRectI& a, const SKRectI& b) {
    SKRectI r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
    if (RectEmpty(r)) return SKRectI{0, 0, 0, 0};
    return r;
}

SKRectI UnionRects(const SKRectI& a, const SKRectI& b) {
    if (RectEmpty(a)) return b;
    if (RectEmpty(b)) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

SKRectI OutsetRect(const SKRectI& r, int dx, int dy) { return {r.left - dx, r.top - dy, r.right + dx, r.bottom + dy}; }

SKRectI RoundOut(const SKRect& r) {
    auto lim = [](float v) { return std::clamp(v, -1.0e8f, 1.0e8f); };
    return {int(std::floor(lim(r.left))), int(std::floor(lim(r.top))), int(std::ceil(lim(r.right))),
            int(std::ceil(lim(r.bottom)))};
}

namespace {

PixelBuffer Crop(const PixelBuffer& src, const SKRectI& r) {
    PixelBuffer out(r);
    if (out.Empty()) return out;
    SKRectI common = IntersectRects(src.rect, r);
    for (int y = common.top; y < common.bottom; ++y)
        std::copy(src.Row(y) + (common.left - src.rect.left), src.Row(y) + (common.right - src.rect.left),
                  out.Row(y) + (common.left - r.left));
    return out;
}

int ClampShift(long d) { return int(std::clamp(d, -long(MaxFilterReach) * 4, long(MaxFilterReach) * 4)); }

PixelBuffer Shift(PixelBuffer src, long dx, long dy) {
    dx = ClampShift(dx);
    dy = ClampShift(dy);
    src.rect = {src.rect.left + int(dx), src.rect.top + int(dy), src.rect.right + int(dx), src.rect.bottom + int(dy)};
    return src;
}

// src over dst into a buffer covering both.
PixelBuffer Over(const PixelBuffer& top, const PixelBuffer& bottom) {
    PixelBuffer out = Crop(bottom, UnionRects(top.rect, bottom.rect));
    for (int y = top.rect.top; y < top.rect.bottom; ++y) {
        const uint32_t* s = top.Row(y);
        uint32_t* d = out.Row(y) + (top.rect.left - out.rect.left);
        for (int x = 0; x < top.Width(); ++x) {
            uint32_t sp = s[x];
            uint32_t sa = sp >> 24;
            if (sa == 255 || !d[x]) {
                d[x] = sp;
            } else if (sa) {
                d[x] = PackPremul(Blend(SKBlendMode::SrcOver, UnpackPremul(sp), UnpackPremul(d[x])));
            }
        }
    }
    return out;
}

long SafeRound(float v) { return std::isfinite(v) ? long(std::clamp(v, -1.0e7f, 1.0e7f) + (v < 0 ? -0.5f : 0.5f)) : 0; }

float ScaleX(const SKMatrix& m) { return std::hypot(m.scaleX, m.skewY); }
float ScaleY(const SKMatrix& m) { return std::hypot(m.skewX, m.scaleY); }

} // namespace

int TileIndex(int i, int n, SKShaderTileMode mode) {
    switch (mode) {
        case SKShaderTileMode::Clamp: return std::clamp(i, 0, n - 1);
        case SKShaderTileMode::Repeat: return ((i % n) + n) % n;
        case SKShaderTileMode::Mirror: {
            int period = 2 * n;
            int m = ((i % period) + period) % period;
            return m < n ? m : period - 1 - m;
        }
        case SKShaderTileMode::Decal: return i >= 0 && i < n ? i : -1;
    }
    return i;
}

PixelBuffer ApplyImageFilter(const SKImageFilter& filter, PixelBuffer source, const SKMatrix& ctm,
                             const SKRectI& limit) {
    const ImageFilterData& f = filter.Data();
    PixelBuffer input = f.input ? ApplyImageFilter(*f.input, std::move(source), ctm, limit) : std::move(source);
    SKRectI crop{};
    bool hasCrop = f.crop.has_value();
    if (hasCrop) {
        crop = RoundOut(ctm.MapRect(*f.crop));
        input = Crop(input, IntersectRects(input.rect, crop));
        if (f.kind == ImageFilterKind::Blur && f.tileMode != SKShaderTileMode::Decal) input = Crop(input, crop);
    }
    PixelBuffer out;
    switch (f.kind) {
        case ImageFilterKind::Blur:
            out = Blur(input, f.sigmaX * ScaleX(ctm), f.sigmaY * ScaleY(ctm), f.tileMode, limit);
            break;
        case ImageFilterKind::DropShadow:
        case ImageFilterKind::DropShadowOnly: {
            PixelBuffer shadow = input;
            Color4 c = Premul(f.color);
            for (uint32_t& p : shadow.pixels) {
                float a = float(p >> 24) / 255.0f;
                p = a ? PackPremul({c.r * a, c.g * a, c.b * a, c.a * a}) : 0;
            }
            SKPoint v = ctm.MapVector(f.dx, f.dy);
            int sx = ClampShift(SafeRound(v.x)), sy = ClampShift(SafeRound(v.y));
            // Blurred only where it lands inside the limit once moved.
            SKRectI before{limit.left - sx, limit.top - sy, limit.right - sx, limit.bottom - sy};
            shadow = Blur(shadow, f.sigmaX * ScaleX(ctm), f.sigmaY * ScaleY(ctm), SKShaderTileMode::Decal, before);
            shadow = Shift(std::move(shadow), sx, sy);
            out = f.kind == ImageFilterKind::DropShadow ? Over(input, shadow) : std::move(shadow);
            break;
        }
        case ImageFilterKind::ColorFilter:
            out = std::move(input);
            if (f.colorFilter) FilterPixels(*f.colorFilter, out.pixels.data(), out.pixels.size());
            break;
        case ImageFilterKind::Offset: {
            SKPoint v = ctm.MapVector(f.dx, f.dy);
            out = Shift(std::move(input), SafeRound(v.x), SafeRound(v.y));
            break;
        }
        case ImageFilterKind::Compose:
            out = f.outer ? ApplyImageFilter(*f.outer, std::move(input), ctm, limit) : std::move(input);
            break;
    }
    if (hasCrop) out = Crop(out, IntersectRects(out.rect, crop));
    SKRectI kept = IntersectRects(out.rect, limit);
    if (!(kept == out.rect)) out = Crop(out, kept);
    return out;
}

} // namespace gfx::canvas
