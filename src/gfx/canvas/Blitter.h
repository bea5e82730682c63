// Writing runs of coverage into native 32-bit premultiplied pixels (A, R, G, B from the top byte down),
// with the same rounding as the compositing library: source through coverage, over the destination.
// Inline: a row of a shape is a handful of short runs, and a call per run would cost more than the run.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace gfx::canvas {

namespace blit {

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

inline Bytes16 Load4(const uint32_t* p) {
    Bytes16 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline void Store4(uint32_t* p, Bytes16 v) { std::memcpy(p, &v, sizeof v); }

// Each byte times the matching 16-bit factor / 255, rounded as ScaleBytes.
inline Bytes16 Scale4(Bytes16 v, Words16 factor) {
    Words16 t = __builtin_convertvector(v, Words16) * factor + 128;
    t = (t + (t >> 8)) >> 8;
    return __builtin_convertvector(t, Bytes16);
}

} // namespace blit

// One premultiplied colour at coverage (1 to 255) over count pixels of dst.
inline void BlendColorOver(uint32_t* dst, int count, uint32_t color, uint8_t coverage) {
    const uint32_t src = coverage == 255 ? color : blit::ScaleBytes(color, coverage);
    const uint32_t alpha = src >> 24;
    if (!src) return;
    if (alpha == 255) {
        std::fill(dst, dst + count, src);
        return;
    }
    int x = 0;
    if (count >= 4) {
        const uint32_t four[4] = {src, src, src, src};
        const blit::Bytes16 s = blit::Load4(four);
        const blit::Words16 inverse = blit::Words16{} + uint16_t(255 - alpha);
        for (; x + 4 <= count; x += 4) blit::Store4(dst + x, blit::Scale4(blit::Load4(dst + x), inverse) + s);
    }
    for (; x < count; ++x) dst[x] = src + blit::ScaleBytes(dst[x], 255 - alpha);
}

// Premultiplied source pixels at coverage over count pixels of dst.
inline void BlendPixelsOver(uint32_t* dst, const uint32_t* src, int count, uint8_t coverage) {
    int x = 0;
    if (count >= 4) {
        // The inverse of each source pixel's alpha, spread over its four bytes.
        const blit::Words16 cover = blit::Words16{} + uint16_t(coverage);
        for (; x + 4 <= count; x += 4) {
            blit::Bytes16 s = blit::Load4(src + x);
            if (coverage != 255) s = blit::Scale4(s, cover);
            const blit::Bytes16 alpha =
                __builtin_shuffle(s, blit::Bytes16{3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15});
            const blit::Words16 inverse = 255 - __builtin_convertvector(alpha, blit::Words16);
            blit::Store4(dst + x, blit::Scale4(blit::Load4(dst + x), inverse) + s);
        }
    }
    for (; x < count; ++x) {
        if (!src[x]) continue;
        dst[x] = blit::Over(coverage == 255 ? src[x] : blit::ScaleBytes(src[x], coverage), dst[x]);
    }
}

} // namespace gfx::canvas
