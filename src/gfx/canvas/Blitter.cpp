#include "gfx/canvas/Blitter.h"

#include <algorithm>
#include <cstring>

namespace gfx::canvas {

namespace {

// Each byte of p times a / 255, rounded as the compositing library rounds (two channels at a time).
inline uint32_t ScaleBytes(uint32_t p, uint32_t a) {
    uint32_t rb = (p & 0x00FF00FFu) * a + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    uint32_t ag = ((p >> 8) & 0x00FF00FFu) * a + 0x00800080u;
    ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    return rb | ag;
}

inline uint32_t Over(uint32_t src, uint32_t dst) {
    const uint32_t alpha = src >> 24;
    return alpha == 255 ? src : src + ScaleBytes(dst, 255 - alpha);
}

// Four pixels at a time in the compiler's portable vectors.
using Bytes16 = uint8_t __attribute__((vector_size(16)));
using Words16 = uint16_t __attribute__((vector_size(32)));

// src + dst × (255 - src alpha) / 255 for four pixels, one source colour for all.
inline void OverFour(uint32_t* dst, Bytes16 src, uint16_t inverseAlpha) {
    Bytes16 d;
    std::memcpy(&d, dst, sizeof d);
    Words16 t = __builtin_convertvector(d, Words16) * inverseAlpha + 128;
    t = (t + (t >> 8)) >> 8;
    Bytes16 r = __builtin_convertvector(t, Bytes16) + src;
    std::memcpy(dst, &r, sizeof r);
}

} // namespace

void BlendColorOver(uint32_t* dst, int count, uint32_t color, uint8_t coverage) {
    const uint32_t src = coverage == 255 ? color : ScaleBytes(color, coverage);
    const uint32_t alpha = src >> 24;
    if (!src) return;
    if (alpha == 255) {
        std::fill(dst, dst + count, src);
        return;
    }
    int x = 0;
    if (count >= 4) {
        const uint32_t four[4] = {src, src, src, src};
        Bytes16 s;
        std::memcpy(&s, four, sizeof s);
        for (; x + 4 <= count; x += 4) OverFour(dst + x, s, uint16_t(255 - alpha));
    }
    for (; x < count; ++x) dst[x] = src + ScaleBytes(dst[x], 255 - alpha);
}

void BlendPixelsOver(uint32_t* dst, const uint32_t* src, int count, uint8_t coverage) {
    for (int x = 0; x < count; ++x) {
        if (!src[x]) continue;
        dst[x] = Over(coverage == 255 ? src[x] : ScaleBytes(src[x], coverage), dst[x]);
    }
}

} // namespace gfx::canvas
