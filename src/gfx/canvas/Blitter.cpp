#include "gfx/canvas/Blitter.h"
#include "gfx/canvas/PerProcessor.h"

#include <algorithm>
#include <cstring>

namespace gfx::canvas {

namespace {

// Each byte of p times a / 255, rounded as the compositing library rounds (two channels at a time).
[[gnu::always_inline]] inline uint32_t ScaleBytes(uint32_t p, uint32_t a) {
    uint32_t rb = (p & 0x00FF00FFu) * a + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    uint32_t ag = ((p >> 8) & 0x00FF00FFu) * a + 0x00800080u;
    ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    return rb | ag;
}

[[gnu::always_inline]] inline uint32_t Over(uint32_t src, uint32_t dst) {
    const uint32_t alpha = src >> 24;
    return alpha == 255 ? src : src + ScaleBytes(dst, 255 - alpha);
}

// Eight pixels at a time in the compiler's portable vectors. The helpers taking and returning them are
// inlined into the blending functions, so no vector crosses a call and the calling convention for wide
// vectors (which differs with and without AVX) never matters.
#pragma GCC diagnostic ignored "-Wpsabi"
using Bytes32 = uint8_t __attribute__((vector_size(32)));
using Words32 = uint16_t __attribute__((vector_size(64)));

[[gnu::always_inline]] inline Bytes32 Load8(const uint32_t* p) {
    Bytes32 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
[[gnu::always_inline]] inline void Store8(uint32_t* p, Bytes32 v) { std::memcpy(p, &v, sizeof v); }

// Each byte times the matching 16-bit factor / 255, rounded as ScaleBytes.
[[gnu::always_inline]] inline Bytes32 Scale8(Bytes32 v, Words32 factor) {
    Words32 t = __builtin_convertvector(v, Words32) * factor + 128;
    t = (t + (t >> 8)) >> 8;
    return __builtin_convertvector(t, Bytes32);
}

[[gnu::always_inline]] inline void ColorRun(uint32_t* dst, int count, uint32_t color, uint8_t coverage) {
    const uint32_t src = coverage == 255 ? color : ScaleBytes(color, coverage);
    const uint32_t alpha = src >> 24;
    if (!src) return;
    if (alpha == 255) {
        std::fill(dst, dst + count, src);
        return;
    }
    int x = 0;
    if (count >= 8) {
        uint32_t eight[8];
        std::fill(eight, eight + 8, src);
        const Bytes32 s = Load8(eight);
        const Words32 inverse = Words32{} + uint16_t(255 - alpha);
        for (; x + 8 <= count; x += 8) Store8(dst + x, Scale8(Load8(dst + x), inverse) + s);
    }
    for (; x < count; ++x) dst[x] = src + ScaleBytes(dst[x], 255 - alpha);
}

// Each pixel's alpha byte copied over its four bytes.
[[gnu::always_inline]] inline Bytes32 SpreadAlpha(Bytes32 s) {
#if defined(__clang__)
    return __builtin_shufflevector(s, s, 3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15, 19, 19, 19, 19, 23, 23,
                                   23, 23, 27, 27, 27, 27, 31, 31, 31, 31);
#else
    const Bytes32 alphas = {3,  3,  3,  3,  7,  7,  7,  7,  11, 11, 11, 11, 15, 15, 15, 15,
                            19, 19, 19, 19, 23, 23, 23, 23, 27, 27, 27, 27, 31, 31, 31, 31};
    return __builtin_shuffle(s, alphas);
#endif
}

[[gnu::always_inline]] inline void PixelsRun(uint32_t* dst, const uint32_t* src, int count, uint8_t coverage) {
    int x = 0;
    if (count >= 8) {
        const Words32 cover = Words32{} + uint16_t(coverage);
        for (; x + 8 <= count; x += 8) {
            Bytes32 s = Load8(src + x);
            if (coverage != 255) s = Scale8(s, cover);
            // Each source pixel's alpha spread over its four bytes.
            const Words32 inverse = 255 - __builtin_convertvector(SpreadAlpha(s), Words32);
            Store8(dst + x, Scale8(Load8(dst + x), inverse) + s);
        }
    }
    for (; x < count; ++x) {
        if (!src[x]) continue;
        dst[x] = Over(coverage == 255 ? src[x] : ScaleBytes(src[x], coverage), dst[x]);
    }
}

} // namespace

GFX_PER_PROCESSOR void BlendColorOver(uint32_t* row, int rowLeft, const CoverageRun* runs, size_t count,
                                      uint32_t color) {
    for (size_t i = 0; i < count; ++i) ColorRun(row + (runs[i].x - rowLeft), runs[i].count, color, runs[i].coverage);
}

GFX_PER_PROCESSOR void BlendPixelsOver(uint32_t* row, int rowLeft, const uint32_t* src, int srcLeft,
                                       const CoverageRun* runs, size_t count) {
    for (size_t i = 0; i < count; ++i)
        PixelsRun(row + (runs[i].x - rowLeft), src + (runs[i].x - srcLeft), runs[i].count, runs[i].coverage);
}

} // namespace gfx::canvas
