#include "gfx/codec/PixelConvert.h"

#include <array>
#include <cstring>

namespace gfx::codec {

namespace {

// round(255 * 2^16 / a), so that (c * table[a] + 2^15) >> 16 == round(c * 255 / a).
const std::array<uint32_t, 256>& UnpremulTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (unsigned a = 1; a < 256; ++a) t[a] = (255u * 65536u + a / 2) / a;
        return t;
    }();
    return table;
}

struct Rgba {
    uint8_t r, g, b, a;
};

Rgba Load(const uint8_t* p, SKColorType type) {
    switch (type) {
        case SKColorType::Rgba8888: return {p[0], p[1], p[2], p[3]};
        case SKColorType::Bgra8888: return {p[2], p[1], p[0], p[3]};
        case SKColorType::Gray8: return {p[0], p[0], p[0], 255};
        case SKColorType::Alpha8: return {0, 0, 0, p[0]};
        default: return {0, 0, 0, 0};
    }
}

void Store(uint8_t* p, SKColorType type, Rgba c) {
    switch (type) {
        case SKColorType::Rgba8888: p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a; break;
        case SKColorType::Bgra8888: p[0] = c.b, p[1] = c.g, p[2] = c.r, p[3] = c.a; break;
        case SKColorType::Gray8: p[0] = uint8_t((c.r * 77u + c.g * 150u + c.b * 29u + 128u) >> 8); break;
        case SKColorType::Alpha8: p[0] = c.a; break;
        default: break;
    }
}

} // namespace

uint8_t Unpremultiply(unsigned c, unsigned a) {
    if (a == 255) return uint8_t(c);
    if (a == 0) return 0;
    unsigned v = (c * UnpremulTable()[a] + 32768u) >> 16;
    return uint8_t(v > 255 ? 255 : v);
}

void ConvertRow(const uint8_t* src, SKColorType srcType, SKAlphaType srcAlpha, uint8_t* dst, SKColorType dstType,
                SKAlphaType dstAlpha, int width) {
    const bool srcPremul = IsPremulForm(srcAlpha);
    const bool dstPremul = IsPremulForm(dstAlpha);
    const bool dstOpaque = dstAlpha == SKAlphaType::Opaque;
    const int sb = SKColorTypeBytesPerPixel(srcType);
    const int db = SKColorTypeBytesPerPixel(dstType);
    if (srcType == dstType && srcPremul == dstPremul && !dstOpaque) {
        std::memcpy(dst, src, size_t(width) * size_t(sb));
        return;
    }
    // Straight swizzles between the two 32-bit orders are the hot path of encoding and drawing.
    if (sb == 4 && db == 4 && srcType != dstType && srcPremul == dstPremul && !dstOpaque) {
        for (int x = 0; x < width; ++x, src += 4, dst += 4) {
            uint8_t r = src[0], g = src[1], b = src[2], a = src[3];
            dst[0] = b, dst[1] = g, dst[2] = r, dst[3] = a;
        }
        return;
    }
    for (int x = 0; x < width; ++x, src += sb, dst += db) {
        Rgba c = Load(src, srcType);
        if (c.a != 255 && srcPremul != dstPremul) {
            if (dstPremul) {
                c.r = MulDiv255(c.r, c.a), c.g = MulDiv255(c.g, c.a), c.b = MulDiv255(c.b, c.a);
            } else {
                c.r = Unpremultiply(c.r, c.a), c.g = Unpremultiply(c.g, c.a), c.b = Unpremultiply(c.b, c.a);
            }
        }
        if (dstOpaque) c.a = 255;
        Store(dst, dstType, c);
    }
}

bool RowIsOpaque(const uint8_t* src, SKColorType type, int width) {
    switch (type) {
        case SKColorType::Gray8: return true;
        case SKColorType::Alpha8:
            for (int x = 0; x < width; ++x)
                if (src[x] != 255) return false;
            return true;
        case SKColorType::Rgba8888:
        case SKColorType::Bgra8888:
            for (int x = 0; x < width; ++x)
                if (src[x * 4 + 3] != 255) return false;
            return true;
        default: return false;
    }
}

} // namespace gfx::codec
