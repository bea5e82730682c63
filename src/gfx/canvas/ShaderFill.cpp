#include <algorithm>
#include <array>
#include <cmath>

#include "gfx/SKImage.h"
#include "gfx/canvas/ImagePixels.h"
#include "gfx/canvas/PixelBuffer.h"
#include "gfx/canvas/PixelMath.h"
#include "gfx/canvas/ShaderData.h"

namespace gfx::canvas {

namespace {

constexpr int MaxLutSize = 1024;

// Colours along t in 0..1 at size steps, interpolated straight and premultiplied afterwards (the paint's
// alpha included). Built stop interval by stop interval; reused on each thread.
const std::vector<uint32_t>& MakeLut(const ShaderData& s, float alpha, int size) {
    static thread_local std::vector<uint32_t> lut;
    lut.resize(size_t(size));
    const float step = 1.0f / float(size - 1);
    const size_t stops = s.positions.size();
    auto straight = [](SKColor c) {
        return std::array<float, 4>{c.Red() / 255.0f, c.Green() / 255.0f, c.Blue() / 255.0f, c.Alpha() / 255.0f};
    };
    auto store = [&](int i, const std::array<float, 4>& c) {
        auto byte = [](float v) { return uint32_t((v < 0 ? 0 : (v > 1 ? 1 : v)) * 255.0f + 0.5f); };
        const float a = c[3] * alpha;
        const uint32_t A = byte(a);
        lut[size_t(i)] = A << 24 | std::min(byte(c[0] * a), A) << 16 | std::min(byte(c[1] * a), A) << 8 |
                         std::min(byte(c[2] * a), A);
    };
    int i = 0;
    // Before the first stop: its colour.
    for (const auto first = straight(s.colors.front()); i < size && float(i) * step <= s.positions.front(); ++i)
        store(i, first);
    for (size_t k = 0; k + 1 < stops && i < size; ++k) {
        const float p0 = s.positions[k], p1 = s.positions[k + 1];
        if (!(p1 > p0)) continue;
        const auto c0 = straight(s.colors[k]), c1 = straight(s.colors[k + 1]);
        const float span = 1.0f / (p1 - p0);
        for (; i < size && float(i) * step <= p1; ++i) {
            const float f = std::clamp((float(i) * step - p0) * span, 0.0f, 1.0f);
            store(i, {c0[0] + (c1[0] - c0[0]) * f, c0[1] + (c1[1] - c0[1]) * f, c0[2] + (c1[2] - c0[2]) * f,
                      c0[3] + (c1[3] - c0[3]) * f});
        }
    }
    // After the last stop: its colour.
    for (const auto lastColor = straight(s.colors.back()); i < size; ++i) store(i, lastColor);
    return lut;
}

// t after tiling, or NaN when the pixel stays transparent.
float Tile(float t, SKShaderTileMode mode) {
    switch (mode) {
        case SKShaderTileMode::Clamp: return std::clamp(t, 0.0f, 1.0f);
        case SKShaderTileMode::Repeat: return t - std::floor(t);
        case SKShaderTileMode::Mirror: {
            float m = t - 2 * std::floor(t * 0.5f);
            return m > 1 ? 2 - m : m;
        }
        case SKShaderTileMode::Decal: return t >= 0 && t <= 1 ? t : NAN;
    }
    return t;
}

// Degenerate gradients (no length): the last colour when clamped, the average when tiled.
uint32_t DegenerateColorOpaque(const ShaderData& s) {
    if (s.tileX == SKShaderTileMode::Decal) return 0;
    if (s.tileX == SKShaderTileMode::Clamp) return PackPremul(Premul(s.colors.back()));
    Color4 sum;
    for (size_t i = 0; i + 1 < s.colors.size(); ++i) {
        float w = s.positions[i + 1] - s.positions[i];
        Color4 a = Premul(s.colors[i]), b = Premul(s.colors[i + 1]);
        sum.r += w * (a.r + b.r) / 2, sum.g += w * (a.g + b.g) / 2, sum.b += w * (a.b + b.b) / 2,
            sum.a += w * (a.a + b.a) / 2;
    }
    return PackPremul(sum);
}

uint32_t Lerp(uint32_t a, uint32_t b, float f) {
    if (a == b) return a;
    Color4 x = UnpackPremul(a), y = UnpackPremul(b);
    return PackPremul({x.r + (y.r - x.r) * f, x.g + (y.g - x.g) * f, x.b + (y.b - x.b) * f, x.a + (y.a - x.a) * f});
}

uint32_t ScalePixel(uint32_t p, float alpha) {
    if (alpha >= 1 || !p) return p;
    Color4 c = UnpackPremul(p);
    return PackPremul({c.r * alpha, c.g * alpha, c.b * alpha, c.a * alpha});
}

// Straight colours mixed by weight, then premultiplied.
uint32_t MixStraight(const uint32_t texels[4], const float weights[4]) {
    float c[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 4; ++k) c[k] += weights[i] * float((texels[i] >> (8 * k)) & 0xFF);
    const float a = c[3] / 255.0f;
    return PackPremul({c[2] / 255.0f * a, c[1] / 255.0f * a, c[0] / 255.0f * a, a});
}

void FillImage(const ShaderData& s, const SKMatrix& inverse, int quality, float alpha, PixelBuffer& out) {
    const ImagePixels pixels(*s.image, quality);
    const SKPixmap& pm = pixels.Pixmap();
    if (pm.IsNull() || pm.Width() <= 0 || pm.Height() <= 0) return;
    int w = pm.Width(), h = pm.Height();
    auto texel = [&](int x, int y) -> uint32_t {
        x = TileIndex(x, w, s.tileX);
        y = TileIndex(y, h, s.tileY);
        if (x < 0 || y < 0) return 0;
        return reinterpret_cast<const uint32_t*>(pm.Row(y))[x];
    };
    for (int y = out.rect.top; y < out.rect.bottom; ++y) {
        uint32_t* row = out.Row(y);
        for (int x = out.rect.left; x < out.rect.right; ++x) {
            SKPoint p = inverse.MapPoint(float(x) + 0.5f, float(y) + 0.5f);
            uint32_t c;
            if (quality == 0) {
                c = texel(int(std::floor(p.x)), int(std::floor(p.y)));
            } else {
                float fx = p.x - 0.5f, fy = p.y - 0.5f;
                int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
                float ax = fx - float(x0), ay = fy - float(y0);
                if (pixels.Straight()) {
                    const uint32_t t[4] = {texel(x0, y0), texel(x0 + 1, y0), texel(x0, y0 + 1), texel(x0 + 1, y0 + 1)};
                    const float weights[4] = {(1 - ax) * (1 - ay), ax * (1 - ay), (1 - ax) * ay, ax * ay};
                    c = MixStraight(t, weights);
                } else {
                    uint32_t top = Lerp(texel(x0, y0), texel(x0 + 1, y0), ax);
                    uint32_t bottom = Lerp(texel(x0, y0 + 1), texel(x0 + 1, y0 + 1), ax);
                    c = Lerp(top, bottom, ay);
                }
            }
            row[x - out.rect.left] = ScalePixel(c, alpha);
        }
    }
}

} // namespace

void FillShader(const ShaderData& s, const SKMatrix& ctm, int quality, float alpha, PixelBuffer& out) {
    if (out.Empty()) return;
    SKMatrix inverse;
    if (!SKMatrix::Concat(ctm, s.local).TryInvert(inverse)) return;
    switch (s.kind) {
        case ShaderKind::Empty: return;
        case ShaderKind::Color:
            std::fill(out.pixels.begin(), out.pixels.end(), ScalePixel(PackPremul(Premul(s.color)), alpha));
            return;
        case ShaderKind::Image: FillImage(s, inverse, quality, alpha, out); return;
        default: break;
    }
    SKPoint d{s.p1.x - s.p0.x, s.p1.y - s.p0.y};
    float len2 = d.x * d.x + d.y * d.y;
    bool degenerate = (s.kind == ShaderKind::Linear && len2 == 0) || (s.kind == ShaderKind::Radial && s.r0 == 0) ||
                      (s.kind == ShaderKind::Conical && len2 == 0 && s.r0 == s.r1);
    if (degenerate) {
        std::fill(out.pixels.begin(), out.pixels.end(), ScalePixel(DegenerateColorOpaque(s), alpha));
        return;
    }
    const int lutSize = MaxLutSize;
    const std::vector<uint32_t>& lut = MakeLut(s, alpha, lutSize);
    const float last = float(lutSize - 1);
    if (!inverse.HasPerspective() && s.tileX == SKShaderTileMode::Clamp &&
        (s.kind == ShaderKind::Linear || s.kind == ShaderKind::Radial)) {
        // The usual cases without per-pixel branching: t stepping along each row.
        const bool linear = s.kind == ShaderKind::Linear;
        const float toT = linear ? 1.0f / len2 : 1.0f / s.r0;
        for (int y = out.rect.top; y < out.rect.bottom; ++y) {
            uint32_t* row = out.Row(y);
            SKPoint p = inverse.MapPoint(float(out.rect.left) + 0.5f, float(y) + 0.5f);
            float px = p.x - s.p0.x, py = p.y - s.p0.y;
            const int n = out.Width();
            for (int i = 0; i < n; ++i, px += inverse.scaleX, py += inverse.skewY) {
                float t = linear ? (px * d.x + py * d.y) * toT : std::sqrt(px * px + py * py) * toT;
                t = t < 0 ? 0 : (t > 1 ? 1 : t);
                row[i] = lut[size_t(t * last + 0.5f)];
            }
        }
        return;
    }
    float dr = s.r1 - s.r0;
    float a = len2 - dr * dr;
    bool affine = !inverse.HasPerspective();
    for (int y = out.rect.top; y < out.rect.bottom; ++y) {
        uint32_t* row = out.Row(y);
        SKPoint start = inverse.MapPoint(float(out.rect.left) + 0.5f, float(y) + 0.5f);
        for (int x = out.rect.left; x < out.rect.right; ++x) {
            int i = x - out.rect.left;
            SKPoint p = affine ? SKPoint(start.x + inverse.scaleX * float(i), start.y + inverse.skewY * float(i))
                               : inverse.MapPoint(float(x) + 0.5f, float(y) + 0.5f);
            float px = p.x - s.p0.x, py = p.y - s.p0.y;
            float t = NAN;
            switch (s.kind) {
                case ShaderKind::Linear: t = (px * d.x + py * d.y) / len2; break;
                case ShaderKind::Radial: t = std::sqrt(px * px + py * py) / s.r0; break;
                case ShaderKind::Sweep: {
                    float angle = std::atan2(py, px) * 180.0f / 3.14159265f;
                    if (angle < 0) angle += 360;
                    t = (angle - s.t0) / (s.t1 - s.t0);
                    break;
                }
                case ShaderKind::Conical: {
                    // Largest t whose circle (centre p0 + t·d, radius r0 + t·dr) passes through the point
                    // with a radius that is not negative.
                    float b = px * d.x + py * d.y + s.r0 * dr;
                    float c = px * px + py * py - s.r0 * s.r0;
                    if (std::fabs(a) < 1e-6f * std::max(1.0f, len2)) {
                        if (b != 0) {
                            t = c / (2 * b);
                            if (s.r0 + t * dr < 0) t = NAN;
                        }
                    } else {
                        float disc = b * b - a * c;
                        if (disc >= 0) {
                            float root = std::sqrt(disc);
                            float t1 = (b + root) / a, t2 = (b - root) / a;
                            if (t1 < t2) std::swap(t1, t2);
                            if (s.r0 + t1 * dr >= 0)
                                t = t1;
                            else if (s.r0 + t2 * dr >= 0)
                                t = t2;
                        }
                    }
                    break;
                }
                default: break;
            }
            uint32_t c = 0;
            if (!std::isnan(t)) {
                t = Tile(t, s.tileX);
                if (!std::isnan(t)) c = lut[size_t(t * last + 0.5f)];
            }
            row[x - out.rect.left] = c; // the table already holds alpha
        }
    }
}

} // namespace gfx::canvas
