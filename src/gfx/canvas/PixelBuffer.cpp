#include "gfx/canvas/PixelBuffer.h"

#include <algorithm>
#include <cmath>

#include "gfx/SKImageFilter.h"
#include "gfx/canvas/FilterData.h"
#include "gfx/canvas/PixelMath.h"

namespace gfx::canvas {

PixelBuffer::PixelBuffer(const SKRectI& r) : rect(r) {
    if (!Empty()) pixels.assign(size_t(Width()) * size_t(Height()), 0);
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

// ---- Blur. Sigmas of 2 and more use three box passes (the usual approximation); smaller ones a true
// Gaussian kernel, where boxes would be too coarse.

struct Kernel {
    bool gauss = false;
    std::vector<float> weights; // gauss: taps from -radius to +radius
    int radius = 0;
    // Box passes: (reach left, reach right) of each box.
    std::vector<std::pair<int, int>> boxes;
    int Reach() const {
        if (gauss) return radius;
        int r = 0;
        for (auto& b : boxes) r += std::max(b.first, b.second);
        return r;
    }
};

Kernel MakeKernel(float sigma) {
    Kernel k;
    if (!(sigma > 0.03f)) return k;
    sigma = std::min(sigma, MaxBlurSigma);
    if (sigma < 2) {
        k.gauss = true;
        k.radius = int(std::ceil(3 * sigma));
        float sum = 0;
        for (int i = -k.radius; i <= k.radius; ++i) {
            float w = std::exp(-float(i * i) / (2 * sigma * sigma));
            k.weights.push_back(w);
            sum += w;
        }
        for (float& w : k.weights) w /= sum;
        return k;
    }
    int d = int(std::floor(sigma * 3 * std::sqrt(2 * 3.14159265f) / 4 + 0.5f));
    if (d % 2 == 1) {
        int r = d / 2;
        k.boxes = {{r, r}, {r, r}, {r, r}};
    } else {
        int h = d / 2;
        k.boxes = {{h, h - 1}, {h - 1, h}, {h, h}};
    }
    return k;
}

int BoxReach(const Kernel& k) { return k.Reach(); }

// One line of n pixels at stride; values outside the line read as 0 (decal) or the edge (clamp).
void BlurLine(uint32_t* line, int n, const Kernel& k, bool clamp, std::vector<uint32_t>& tmp) {
    if (n <= 0) return;
    if (clamp) {
        // Repeat the edges of the input (not of each pass) as far as the blur reaches.
        int r = k.Reach() + 1;
        std::vector<uint32_t> padded(size_t(n + 2 * r));
        std::fill(padded.begin(), padded.begin() + r, line[0]);
        std::copy(line, line + n, padded.begin() + r);
        std::fill(padded.begin() + r + n, padded.end(), line[n - 1]);
        BlurLine(padded.data(), n + 2 * r, k, false, tmp);
        std::copy(padded.begin() + r, padded.begin() + r + n, line);
        return;
    }
    tmp.assign(line, line + n);
    auto read = [&](const uint32_t* src, int i) -> uint32_t {
        if (i < 0) return clamp ? src[0] : 0;
        if (i >= n) return clamp ? src[n - 1] : 0;
        return src[i];
    };
    if (k.gauss) {
        for (int i = 0; i < n; ++i) {
            float acc[4] = {0, 0, 0, 0};
            for (int j = -k.radius; j <= k.radius; ++j) {
                uint32_t p = read(tmp.data(), i + j);
                if (!p) continue;
                float w = k.weights[size_t(j + k.radius)];
                acc[0] += w * float(p >> 24);
                acc[1] += w * float((p >> 16) & 0xFF);
                acc[2] += w * float((p >> 8) & 0xFF);
                acc[3] += w * float(p & 0xFF);
            }
            auto b = [](float v) { return uint32_t(std::min(255.0f, v + 0.5f)); };
            line[i] = (b(acc[0]) << 24) | (b(acc[1]) << 16) | (b(acc[2]) << 8) | b(acc[3]);
        }
        return;
    }
    std::vector<uint32_t> other(size_t(n), 0);
    uint32_t* src = tmp.data();
    uint32_t* dst = other.data();
    for (auto [left, right] : k.boxes) {
        uint32_t d = uint32_t(left + right + 1);
        uint32_t sum[4] = {0, 0, 0, 0};
        auto add = [&](uint32_t p, int sign) {
            if (sign > 0) {
                sum[0] += p >> 24, sum[1] += (p >> 16) & 0xFF, sum[2] += (p >> 8) & 0xFF, sum[3] += p & 0xFF;
            } else {
                sum[0] -= p >> 24, sum[1] -= (p >> 16) & 0xFF, sum[2] -= (p >> 8) & 0xFF, sum[3] -= p & 0xFF;
            }
        };
        for (int j = -left; j <= right; ++j) add(read(src, j), 1);
        for (int i = 0; i < n; ++i) {
            auto v = [&](int c) { return (sum[c] + d / 2) / d; };
            dst[i] = (v(0) << 24) | (v(1) << 16) | (v(2) << 8) | v(3);
            add(read(src, i + right + 1), 1);
            add(read(src, i - left), -1);
        }
        std::swap(src, dst);
    }
    std::copy(src, src + n, line);
}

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

// src over r, its edge pixels repeated outward (r must overlap src).
PixelBuffer ClampExtend(const PixelBuffer& src, const SKRectI& r) {
    PixelBuffer out(r);
    if (out.Empty() || src.Empty()) return out;
    for (int y = r.top; y < r.bottom; ++y) {
        const uint32_t* row = src.Row(std::clamp(y, src.rect.top, src.rect.bottom - 1));
        uint32_t* dst = out.Row(y);
        for (int x = r.left; x < r.right; ++x)
            dst[x - r.left] = row[std::clamp(x, src.rect.left, src.rect.right - 1) - src.rect.left];
    }
    return out;
}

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

int BlurReach(float sigma) { return BoxReach(MakeKernel(sigma)); }

PixelBuffer Blur(const PixelBuffer& src, float sigmaX, float sigmaY, bool clamp, const SKRectI& limit) {
    Kernel kx = MakeKernel(sigmaX), ky = MakeKernel(sigmaY);
    int rx = kx.Reach(), ry = ky.Reach();
    if (src.Empty() || (rx == 0 && ry == 0 && !kx.gauss && !ky.gauss)) return src;
    bool blurX = kx.gauss || !kx.boxes.empty(), blurY = ky.gauss || !ky.boxes.empty();
    std::vector<uint32_t> tmp, column;
    // Rows: only those holding input have anything to spread. Clamp extends the edges outward as far
    // as the blur reaches, so the result grows either way.
    PixelBuffer wide = clamp ? ClampExtend(src, OutsetRect(src.rect, rx, 0)) : Crop(src, OutsetRect(src.rect, rx, 0));
    if (blurX)
        for (int y = wide.rect.top; y < wide.rect.bottom; ++y) BlurLine(wide.Row(y), wide.Width(), kx, clamp, tmp);
    // Columns: only those inside the limit are kept.
    SKRectI outRect = OutsetRect(src.rect, rx, ry);
    outRect.left = std::max(outRect.left, limit.left);
    outRect.right = std::min(outRect.right, limit.right);
    if (outRect.right <= outRect.left) return PixelBuffer();
    PixelBuffer out = clamp ? ClampExtend(wide, outRect) : Crop(wide, outRect);
    if (blurY) {
        int w = out.Width(), h = out.Height();
        column.resize(size_t(h));
        for (int x = 0; x < w; ++x) {
            for (int y = 0; y < h; ++y) column[size_t(y)] = out.pixels[size_t(y) * size_t(w) + size_t(x)];
            BlurLine(column.data(), h, ky, clamp, tmp);
            for (int y = 0; y < h; ++y) out.pixels[size_t(y) * size_t(w) + size_t(x)] = column[size_t(y)];
        }
    }
    SKRectI kept = IntersectRects(out.rect, limit);
    return kept == out.rect ? out : Crop(out, kept);
}

PixelBuffer ApplyImageFilter(const SKImageFilter& filter, const PixelBuffer& source, const SKMatrix& ctm,
                             const SKRectI& limit) {
    const ImageFilterData& f = filter.Data();
    PixelBuffer input = f.input ? ApplyImageFilter(*f.input, source, ctm, limit) : source;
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
            out = Blur(input, f.sigmaX * ScaleX(ctm), f.sigmaY * ScaleY(ctm), f.tileMode != SKShaderTileMode::Decal,
                       limit);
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
            shadow = Blur(shadow, f.sigmaX * ScaleX(ctm), f.sigmaY * ScaleY(ctm), false, before);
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
            out = f.outer ? ApplyImageFilter(*f.outer, input, ctm, limit) : std::move(input);
            break;
    }
    if (hasCrop) out = Crop(out, IntersectRects(out.rect, crop));
    SKRectI kept = IntersectRects(out.rect, limit);
    if (!(kept == out.rect)) out = Crop(out, kept);
    return out;
}

} // namespace gfx::canvas
