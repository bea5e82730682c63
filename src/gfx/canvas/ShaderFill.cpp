#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "gfx/SKImage.h"
#include "gfx/canvas/ImagePixels.h"
#include "gfx/canvas/PerProcessor.h"
#include "gfx/canvas/PixelBuffer.h"
#include "gfx/canvas/PixelMath.h"
#include "gfx/canvas/ShaderData.h"

namespace gfx::canvas {

namespace {

constexpr int MaxLutSize = 1024;

// Eight table entries at a time in the compiler's portable vectors; the helpers are inlined into the one
// function built per processor, so no vector crosses a call.
#pragma GCC diagnostic ignored "-Wpsabi"
using LutFloats = float __attribute__((vector_size(32)));
using LutInts = int32_t __attribute__((vector_size(32)));

[[gnu::always_inline]] inline LutInts LutByte(LutFloats v) {
    v = v < 0.0f ? LutFloats{} : v;
    v = v > 1.0f ? LutFloats{} + 1.0f : v;
    return __builtin_convertvector(v * 255.0f + 0.5f, LutInts);
}

// Entries first .. last - 1 of the table (t = i · step) between stops p0 and p1 of colours c0 and c1
// (straight, 0 to 1), premultiplied with the alpha scaled by alpha.
GFX_PER_PROCESSOR void FillLutInterval(uint32_t* lut, int first, int last, float step, float p0, float p1,
                                       const float* c0, const float* c1, float alpha) {
    const float span = p1 > p0 ? 1.0f / (p1 - p0) : 0.0f;
    auto entry = [&](float f) {
        auto byte = [](float v) { return uint32_t((v < 0 ? 0 : (v > 1 ? 1 : v)) * 255.0f + 0.5f); };
        const float a = (c0[3] + (c1[3] - c0[3]) * f) * alpha;
        const uint32_t A = byte(a);
        uint32_t out = A << 24;
        for (int k = 0; k < 3; ++k) out |= std::min(byte((c0[k] + (c1[k] - c0[k]) * f) * a), A) << (16 - 8 * k);
        return out;
    };
    int i = first;
    for (; i + 8 <= last; i += 8) {
        LutFloats t = LutFloats{0, 1, 2, 3, 4, 5, 6, 7} + float(i);
        LutFloats f = (t * step - p0) * span;
        f = f < 0.0f ? LutFloats{} : f;
        f = f > 1.0f ? LutFloats{} + 1.0f : f;
        const LutFloats a = (c0[3] + (c1[3] - c0[3]) * f) * alpha;
        const LutInts A = LutByte(a);
        LutInts out = A << 24;
        for (int k = 0; k < 3; ++k) {
            LutInts c = LutByte((c0[k] + (c1[k] - c0[k]) * f) * a);
            c = c < A ? c : A;
            out |= c << (16 - 8 * k);
        }
        std::memcpy(lut + i, &out, sizeof out);
    }
    for (; i < last; ++i) lut[i] = entry(std::clamp((float(i) * step - p0) * span, 0.0f, 1.0f));
}

// Colours along t in 0..1 at size steps, interpolated straight and premultiplied afterwards (the paint's
// alpha included). Built stop interval by stop interval; reused on each thread.
const std::vector<uint32_t>& MakeLut(const ShaderData& s, float alpha, int size) {
    static thread_local std::vector<uint32_t> lut;
    lut.resize(size_t(size));
    const float step = 1.0f / float(size - 1);
    auto straight = [](SKColor c) {
        return std::array<float, 4>{c.Red() / 255.0f, c.Green() / 255.0f, c.Blue() / 255.0f, c.Alpha() / 255.0f};
    };
    // The entries up to each stop; before the first stop its colour, after the last one its colour.
    auto upTo = [&](float p) {
        int i = int(std::floor(p / step));
        while (i + 1 < size && float(i + 1) * step <= p) ++i;
        while (i >= 0 && float(i) * step > p) --i;
        return std::clamp(i + 1, 0, size);
    };
    int i = 0;
    const auto first = straight(s.colors.front());
    int end = upTo(s.positions.front());
    FillLutInterval(lut.data(), i, end, step, 0, 1, first.data(), first.data(), alpha);
    i = end;
    for (size_t k = 0; k + 1 < s.positions.size() && i < size; ++k) {
        const float p0 = s.positions[k], p1 = s.positions[k + 1];
        if (!(p1 > p0)) continue;
        const auto c0 = straight(s.colors[k]), c1 = straight(s.colors[k + 1]);
        end = upTo(p1);
        if (end > i) FillLutInterval(lut.data(), i, end, step, p0, p1, c0.data(), c1.data(), alpha);
        i = std::max(i, end);
    }
    const auto lastColor = straight(s.colors.back());
    FillLutInterval(lut.data(), i, size, step, 0, 1, lastColor.data(), lastColor.data(), alpha);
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

bool GradientRows::Reset(const ShaderData& s, const SKMatrix& ctm, float alpha) {
    if ((s.kind != ShaderKind::Linear && s.kind != ShaderKind::Radial) || s.tileX != SKShaderTileMode::Clamp)
        return false;
    if (!SKMatrix::Concat(ctm, s.local).TryInvert(m_inverse) || m_inverse.HasPerspective()) return false;
    m_linear = s.kind == ShaderKind::Linear;
    m_dx = s.p1.x - s.p0.x;
    m_dy = s.p1.y - s.p0.y;
    const float len2 = m_dx * m_dx + m_dy * m_dy;
    if ((m_linear && len2 == 0) || (!m_linear && !(s.r0 > 0))) return false;
    m_p0x = s.p0.x;
    m_p0y = s.p0.y;
    m_toT = m_linear ? 1.0f / len2 : 1.0f / s.r0;
    m_lut = &MakeLut(s, alpha, MaxLutSize);
    return true;
}

namespace {

// count table entries for t at points (px, py) + i · (sx, sy) along a row: linear t = (p · d) · toT,
// radial t = |p| · toT, clamped to 0..1.
GFX_PER_PROCESSOR void ShadeGradientRow(const uint32_t* lut, float last, bool linear, float px, float py, float sx,
                                        float sy, float dx, float dy, float toT, int count, uint32_t* out) {
    int i = 0;
    const LutFloats steps = {0, 1, 2, 3, 4, 5, 6, 7};
    for (; i + 8 <= count; i += 8) {
        const LutFloats x = px + (steps + float(i)) * sx, y = py + (steps + float(i)) * sy;
        LutFloats t;
        if (linear) {
            t = (x * dx + y * dy) * toT;
        } else {
            const LutFloats r2 = x * x + y * y;
            for (int k = 0; k < 8; ++k) t[k] = std::sqrt(r2[k]);
            t *= toT;
        }
        t = t < 0.0f ? LutFloats{} : t;
        t = t > 1.0f ? LutFloats{} + 1.0f : t;
        const LutInts index = __builtin_convertvector(t * last + 0.5f, LutInts);
        for (int k = 0; k < 8; ++k) out[i + k] = lut[index[k]];
    }
    for (; i < count; ++i) {
        const float x = px + float(i) * sx, y = py + float(i) * sy;
        float t = linear ? (x * dx + y * dy) * toT : std::sqrt(x * x + y * y) * toT;
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        out[i] = lut[size_t(t * last + 0.5f)];
    }
}

} // namespace

void GradientRows::Shade(int x, int y, int count, uint32_t* out) const {
    const SKPoint p = m_inverse.MapPoint(float(x) + 0.5f, float(y) + 0.5f);
    ShadeGradientRow(m_lut->data(), float(MaxLutSize - 1), m_linear, p.x - m_p0x, p.y - m_p0y, m_inverse.scaleX,
                     m_inverse.skewY, m_dx, m_dy, m_toT, count, out);
}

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
