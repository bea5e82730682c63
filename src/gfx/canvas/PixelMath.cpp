#include "gfx/canvas/PixelMath.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "gfx/SKColorFilter.h"
#include "gfx/canvas/FilterData.h"

namespace gfx::canvas {

namespace {

float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
uint32_t ToByte(float v) { return uint32_t(Clamp01(v) * 255.0f + 0.5f); }

// Separable blend term for one channel (premultiplied), without the alpha-weighted source and destination.
using SepFn = float (*)(float s, float sa, float d, float da);

float Multiply(float s, float sa, float d, float da) { return s * (1 - da) + d * (1 - sa) + s * d; }
float Screen(float s, float, float d, float) { return s + d - s * d; }
float HardLight(float s, float sa, float d, float da) {
    float part = 2 * s <= sa ? 2 * s * d : sa * da - 2 * (da - d) * (sa - s);
    return part + s * (1 - da) + d * (1 - sa);
}
float Overlay(float s, float sa, float d, float da) { return HardLight(d, da, s, sa); }
float Darken(float s, float sa, float d, float da) { return s + d - std::max(s * da, d * sa); }
float Lighten(float s, float sa, float d, float da) { return s + d - std::min(s * da, d * sa); }
float ColorDodge(float s, float sa, float d, float da) {
    if (d == 0) return s * (1 - da);
    float delta = sa - s;
    if (delta == 0) return sa * da + s * (1 - da) + d * (1 - sa);
    return sa * std::min(da, d * sa / delta) + s * (1 - da) + d * (1 - sa);
}
float ColorBurn(float s, float sa, float d, float da) {
    if (d == da) return d + s * (1 - da);
    if (s == 0) return d * (1 - sa);
    return sa * (da - std::min(da, (da - d) * sa / s)) + s * (1 - da) + d * (1 - sa);
}
float SoftLight(float s, float sa, float d, float da) {
    float m = da > 0 ? d / da : 0;
    float s2 = 2 * s, m4 = 4 * m;
    float darkSrc = d * (sa + (s2 - sa) * (1 - m));
    float darkDst = (m4 * m4 + m4) * (m - 1) + 7 * m;
    float liteDst = std::sqrt(m) - m;
    float liteSrc = d * sa + da * (s2 - sa) * (4 * d <= da ? darkDst : liteDst);
    return s * (1 - da) + d * (1 - sa) + (s2 <= sa ? darkSrc : liteSrc);
}
float Difference(float s, float sa, float d, float da) { return s + d - 2 * std::min(s * da, d * sa); }
float Exclusion(float s, float, float d, float) { return s + d - 2 * s * d; }

Color4 Separable(SepFn fn, const Color4& s, const Color4& d) {
    return {fn(s.r, s.a, d.r, d.a), fn(s.g, s.a, d.g, d.a), fn(s.b, s.a, d.b, d.a), s.a + d.a - s.a * d.a};
}

// Non-separable modes on colour in 0..1 (W3C compositing).
struct Rgb {
    float r, g, b;
};
float Lum(Rgb c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }
float Sat(Rgb c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); }
Rgb ClipColor(Rgb c) {
    float l = Lum(c), n = std::min({c.r, c.g, c.b}), x = std::max({c.r, c.g, c.b});
    auto fix = [&](float v) {
        if (n < 0 && l - n != 0) v = l + (v - l) * l / (l - n);
        if (x > 1 && x - l != 0) v = l + (v - l) * (1 - l) / (x - l);
        return v;
    };
    return {fix(c.r), fix(c.g), fix(c.b)};
}
Rgb SetLum(Rgb c, float l) {
    float d = l - Lum(c);
    return ClipColor({c.r + d, c.g + d, c.b + d});
}
Rgb SetSat(Rgb c, float s) {
    float* ch[3] = {&c.r, &c.g, &c.b};
    std::sort(ch, ch + 3, [](float* a, float* b) { return *a < *b; });
    if (*ch[2] > *ch[0]) {
        *ch[1] = (*ch[1] - *ch[0]) * s / (*ch[2] - *ch[0]);
        *ch[2] = s;
    } else {
        *ch[1] = *ch[2] = 0;
    }
    *ch[0] = 0;
    return c;
}

Color4 NonSeparable(SKBlendMode mode, const Color4& s, const Color4& d) {
    Rgb cs = s.a > 0 ? Rgb{s.r / s.a, s.g / s.a, s.b / s.a} : Rgb{0, 0, 0};
    Rgb cb = d.a > 0 ? Rgb{d.r / d.a, d.g / d.a, d.b / d.a} : Rgb{0, 0, 0};
    Rgb m;
    switch (mode) {
        case SKBlendMode::Hue: m = SetLum(SetSat(cs, Sat(cb)), Lum(cb)); break;
        case SKBlendMode::Saturation: m = SetLum(SetSat(cb, Sat(cs)), Lum(cb)); break;
        case SKBlendMode::Color: m = SetLum(cs, Lum(cb)); break;
        default: m = SetLum(cb, Lum(cs)); break;
    }
    float sd = s.a * d.a;
    return {s.r * (1 - d.a) + d.r * (1 - s.a) + sd * m.r, s.g * (1 - d.a) + d.g * (1 - s.a) + sd * m.g,
            s.b * (1 - d.a) + d.b * (1 - s.a) + sd * m.b, s.a + d.a - sd};
}

Color4 Scale(const Color4& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a * k}; }
Color4 Add(const Color4& x, const Color4& y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }

} // namespace

Color4 UnpackPremul(uint32_t p) {
    constexpr float k = 1.0f / 255.0f;
    return {float((p >> 16) & 0xFF) * k, float((p >> 8) & 0xFF) * k, float(p & 0xFF) * k, float(p >> 24) * k};
}

uint32_t PackPremul(const Color4& c) {
    uint32_t a = ToByte(c.a);
    uint32_t r = std::min(ToByte(c.r), a), g = std::min(ToByte(c.g), a), b = std::min(ToByte(c.b), a);
    return (a << 24) | (r << 16) | (g << 8) | b;
}

Color4 Premul(SKColor color) {
    float a = color.Alpha() / 255.0f;
    return {color.Red() / 255.0f * a, color.Green() / 255.0f * a, color.Blue() / 255.0f * a, a};
}

SKColor Unpremul(const Color4& c) {
    if (c.a <= 0) return SKColor(0);
    return SKColor(uint8_t(ToByte(c.r / c.a)), uint8_t(ToByte(c.g / c.a)), uint8_t(ToByte(c.b / c.a)),
                   uint8_t(ToByte(c.a)));
}

Color4 Blend(SKBlendMode mode, const Color4& s, const Color4& d) {
    switch (mode) {
        case SKBlendMode::Clear: return {};
        case SKBlendMode::Src: return s;
        case SKBlendMode::Dst: return d;
        case SKBlendMode::SrcOver: return Add(s, Scale(d, 1 - s.a));
        case SKBlendMode::DstOver: return Add(d, Scale(s, 1 - d.a));
        case SKBlendMode::SrcIn: return Scale(s, d.a);
        case SKBlendMode::DstIn: return Scale(d, s.a);
        case SKBlendMode::SrcOut: return Scale(s, 1 - d.a);
        case SKBlendMode::DstOut: return Scale(d, 1 - s.a);
        case SKBlendMode::SrcATop: return Add(Scale(s, d.a), Scale(d, 1 - s.a));
        case SKBlendMode::DstATop: return Add(Scale(d, s.a), Scale(s, 1 - d.a));
        case SKBlendMode::Xor: return Add(Scale(s, 1 - d.a), Scale(d, 1 - s.a));
        case SKBlendMode::Plus: {
            Color4 sum = Add(s, d);
            return {std::min(sum.r, 1.0f), std::min(sum.g, 1.0f), std::min(sum.b, 1.0f), std::min(sum.a, 1.0f)};
        }
        case SKBlendMode::Modulate: return {s.r * d.r, s.g * d.g, s.b * d.b, s.a * d.a};
        case SKBlendMode::Screen: return Separable(Screen, s, d);
        case SKBlendMode::Overlay: return Separable(Overlay, s, d);
        case SKBlendMode::Darken: return Separable(Darken, s, d);
        case SKBlendMode::Lighten: return Separable(Lighten, s, d);
        case SKBlendMode::ColorDodge: return Separable(ColorDodge, s, d);
        case SKBlendMode::ColorBurn: return Separable(ColorBurn, s, d);
        case SKBlendMode::HardLight: return Separable(HardLight, s, d);
        case SKBlendMode::SoftLight: return Separable(SoftLight, s, d);
        case SKBlendMode::Difference: return Separable(Difference, s, d);
        case SKBlendMode::Exclusion: return Separable(Exclusion, s, d);
        case SKBlendMode::Multiply: return Separable(Multiply, s, d);
        case SKBlendMode::Hue:
        case SKBlendMode::Saturation:
        case SKBlendMode::Color:
        case SKBlendMode::Luminosity: return NonSeparable(mode, s, d);
    }
    return Add(s, Scale(d, 1 - s.a));
}

Color4 Filter(const SKColorFilter& filter, const Color4& c) {
    const ColorFilterData& f = filter.Data();
    switch (f.kind) {
        case ColorFilterKind::Blend: return Blend(f.mode, Premul(f.color), c);
        case ColorFilterKind::Luma: {
            float luma = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
            return {0, 0, 0, Clamp01(luma)};
        }
        case ColorFilterKind::Compose: {
            Color4 mid = f.inner ? Filter(*f.inner, c) : c;
            return f.outer ? Filter(*f.outer, mid) : mid;
        }
        case ColorFilterKind::Matrix: {
            float in[4] = {0, 0, 0, c.a};
            if (c.a > 0) {
                in[0] = c.r / c.a;
                in[1] = c.g / c.a;
                in[2] = c.b / c.a;
            }
            float out[4];
            for (int i = 0; i < 4; ++i) {
                const float* m = &f.matrix[size_t(i) * 5];
                out[i] = Clamp01(m[0] * in[0] + m[1] * in[1] + m[2] * in[2] + m[3] * in[3] + m[4]);
            }
            return {out[0] * out[3], out[1] * out[3], out[2] * out[3], out[3]};
        }
    }
    return c;
}

void FilterPixels(const SKColorFilter& filter, uint32_t* pixels, size_t count) {
    // Pictures repeat few colours: remember the last results.
    std::unordered_map<uint32_t, uint32_t> cache;
    for (size_t i = 0; i < count; ++i) {
        uint32_t p = pixels[i];
        auto it = cache.find(p);
        if (it == cache.end()) {
            if (cache.size() > 4096) cache.clear();
            it = cache.emplace(p, PackPremul(Filter(filter, UnpackPremul(p)))).first;
        }
        pixels[i] = it->second;
    }
}

} // namespace gfx::canvas
