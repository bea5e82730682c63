// Our own BMP and ICO reader and BMP writer. Uncompressed 1, 4, 8, 16, 24 and 32-bit pictures, with
// colour masks (BI_BITFIELDS) for 16 and 32 bits; icons pick their largest entry, PNG or DIB payload.
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string>

#include "gfx/codec/Codec.h"

namespace gfx::codec {

namespace {

constexpr uint32_t BiRgb = 0, BiRle8 = 1, BiRle4 = 2, BiBitfields = 3, BiJpeg = 4, BiPng = 5, BiAlphaBitfields = 6;

uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t U32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    int bits = 0;
    uint8_t Extract(uint32_t v) const {
        if (!mask) return 0;
        const uint32_t raw = (v & mask) >> shift;
        if (bits >= 8) return uint8_t(raw >> (bits - 8));
        return uint8_t(raw * 255u / ((1u << bits) - 1u));
    }
    static Channel From(uint32_t mask) {
        Channel c;
        c.mask = mask;
        if (mask) {
            c.shift = std::countr_zero(mask);
            c.bits = std::popcount(mask >> c.shift); // contiguous masks; gaps are read as if closed
        }
        return c;
    }
};

// header: the DIB header and what follows it; pixels: where the rows start (file offset or after palette).
Decoded ReadDib(std::span<const uint8_t> all, size_t dibAt, size_t pixelsAt, bool hasPixelsOffset, bool inIco) {
    const char* fmt = inIco ? "ICO" : "BMP";
    auto fail = [&](const std::string& why) -> CodecError { return CodecError(std::string(fmt) + ": " + why); };
    if (all.size() < dibAt + 4) throw fail("the header ends too early");
    const uint8_t* h = all.data() + dibAt;
    const uint32_t headerSize = U32(h);
    if (headerSize < 12 || headerSize > all.size() - dibAt) throw fail("the header is damaged");
    int64_t width, height;
    unsigned bpp;
    uint32_t compression = BiRgb, colorsUsed = 0;
    uint32_t masks[4] = {0, 0, 0, 0};
    bool haveMasks = false;
    size_t paletteAt;
    int paletteEntrySize = 4;
    if (headerSize == 12) { // OS/2 core header
        width = U16(h + 4);
        height = int16_t(U16(h + 6));
        bpp = U16(h + 10);
        paletteEntrySize = 3;
        paletteAt = dibAt + 12;
    } else {
        if (headerSize < 16) throw fail("the header is damaged");
        width = int32_t(U32(h + 4));
        height = int32_t(U32(h + 8));
        bpp = U16(h + 14);
        if (headerSize >= 20) compression = U32(h + 16);
        if (headerSize >= 36) colorsUsed = U32(h + 32);
        paletteAt = dibAt + headerSize;
        if (headerSize >= 52) {
            for (int i = 0; i < 3; ++i) masks[i] = U32(h + 40 + i * 4);
            haveMasks = true;
        }
        if (headerSize >= 56) masks[3] = U32(h + 52);
        if (headerSize == 40 && (compression == BiBitfields || compression == BiAlphaBitfields)) {
            const int n = compression == BiAlphaBitfields ? 4 : 3;
            if (all.size() - paletteAt < size_t(n) * 4) throw fail("the colour masks are missing");
            for (int i = 0; i < n; ++i) masks[i] = U32(all.data() + paletteAt + i * 4);
            paletteAt += size_t(n) * 4;
            haveMasks = true;
        }
    }
    if (compression == BiRle8 || compression == BiRle4) throw fail("run-length compressed pictures are not supported");
    if (compression == BiJpeg || compression == BiPng) throw fail("embedded JPEG or PNG pictures are not supported");
    if (compression != BiRgb && compression != BiBitfields && compression != BiAlphaBitfields)
        throw fail("unknown compression " + std::to_string(compression));
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        throw fail(std::to_string(bpp) + " bits per pixel is not supported");

    const bool topDown = height < 0;
    height = height < 0 ? -height : height;
    if (inIco) height /= 2; // colour rows, then the transparency mask
    CheckDecodeSize(width, height, fmt);
    const int w = int(width), hgt = int(height);

    std::array<uint8_t, 4> palette[256] = {};
    if (bpp <= 8) {
        size_t count = colorsUsed ? colorsUsed : (1u << bpp);
        count = std::min<size_t>(count, 1u << bpp);
        const size_t available = paletteAt < all.size() ? (all.size() - paletteAt) / size_t(paletteEntrySize) : 0;
        if (available < count && !(colorsUsed == 0 && available > 0)) throw fail("the colour table ends too early");
        count = std::min(count, available);
        for (size_t i = 0; i < count; ++i) {
            const uint8_t* p = all.data() + paletteAt + i * size_t(paletteEntrySize);
            palette[i] = {p[2], p[1], p[0], 255};
        }
        if (!hasPixelsOffset) pixelsAt = paletteAt + count * size_t(paletteEntrySize);
    } else if (!hasPixelsOffset) {
        pixelsAt = paletteAt;
    }

    Channel ch[4];
    bool useAlpha = false;
    if (bpp == 16 || bpp == 32) {
        if (!haveMasks || compression == BiRgb) {
            if (bpp == 16)
                masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F, masks[3] = 0;
            else
                masks[0] = 0x00FF0000, masks[1] = 0x0000FF00, masks[2] = 0x000000FF, masks[3] = inIco ? 0xFF000000 : 0;
        }
        for (int i = 0; i < 4; ++i) ch[i] = Channel::From(masks[i]);
        useAlpha = masks[3] != 0;
    }

    const size_t stride = ((size_t(w) * bpp + 31) / 32) * 4;
    if (pixelsAt > all.size() || (all.size() - pixelsAt) / stride < size_t(hgt))
        throw fail("the pixel data ends too early");
    Decoded out;
    AllocatePixels(out, w, hgt, SKColorType::Rgba8888);
    bool sawAlpha = false;
    for (int row = 0; row < hgt; ++row) {
        const uint8_t* src = all.data() + pixelsAt + size_t(row) * stride;
        const int y = topDown ? row : hgt - 1 - row;
        uint8_t* dst = out.pixels.data() + size_t(y) * size_t(w) * 4;
        for (int x = 0; x < w; ++x, dst += 4) {
            switch (bpp) {
                case 1:
                case 4:
                case 8: {
                    const size_t bit = size_t(x) * bpp;
                    const unsigned index = (src[bit / 8] >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
                    std::memcpy(dst, palette[index].data(), 4);
                    break;
                }
                case 24: dst[0] = src[x * 3 + 2], dst[1] = src[x * 3 + 1], dst[2] = src[x * 3], dst[3] = 255; break;
                default: {
                    const uint32_t v = bpp == 16 ? U16(src + x * 2) : U32(src + x * 4);
                    dst[0] = ch[0].Extract(v), dst[1] = ch[1].Extract(v), dst[2] = ch[2].Extract(v);
                    dst[3] = useAlpha ? ch[3].Extract(v) : 255;
                    sawAlpha |= dst[3] != 0;
                }
            }
        }
    }
    // Many writers leave the alpha bytes at zero: such a picture is meant to be opaque.
    if (useAlpha && !sawAlpha) {
        for (size_t i = 3; i < out.pixels.size(); i += 4) out.pixels[i] = 255;
        useAlpha = false;
    }
    if (inIco && !useAlpha) {
        const size_t maskAt = pixelsAt + stride * size_t(hgt);
        const size_t maskStride = ((size_t(w) + 31) / 32) * 4;
        if (maskAt <= all.size() && (all.size() - maskAt) / maskStride >= size_t(hgt)) {
            for (int row = 0; row < hgt; ++row) {
                const uint8_t* m = all.data() + maskAt + size_t(row) * maskStride;
                const int y = topDown ? row : hgt - 1 - row;
                for (int x = 0; x < w; ++x)
                    if (m[x / 8] & (0x80 >> (x % 8))) out.pixels[(size_t(y) * size_t(w) + size_t(x)) * 4 + 3] = 0;
            }
        }
    }
    return out;
}

} // namespace

Decoded DecodeBmp(std::span<const uint8_t> data) {
    if (data.size() < 18 || data[0] != 'B' || data[1] != 'M') throw CodecError("BMP: not a BMP file");
    const uint32_t offset = U32(data.data() + 10);
    if (offset < 26) throw CodecError("BMP: the pixel data offset is damaged");
    return ReadDib(data, 14, offset, true, false);
}

Decoded DecodeIcoDib(std::span<const uint8_t> dib) { return ReadDib(dib, 0, 0, false, true); }

Decoded DecodeIco(std::span<const uint8_t> data, bool bgra) {
    if (data.size() < 6) throw CodecError("ICO: the header ends too early");
    const unsigned count = U16(data.data() + 4);
    if (count == 0) throw CodecError("ICO: the icon holds no image");
    int best = -1;
    int64_t bestArea = -1;
    unsigned bestBpp = 0;
    for (unsigned i = 0; i < count; ++i) {
        const size_t e = 6 + size_t(i) * 16;
        if (e + 16 > data.size()) break;
        const uint8_t* p = data.data() + e;
        const uint32_t size = U32(p + 8), offset = U32(p + 12);
        if (size == 0 || offset >= data.size() || size > data.size() - offset) continue;
        const int64_t w = p[0] ? p[0] : 256, h = p[1] ? p[1] : 256;
        const unsigned bpp = U16(p + 6);
        if (w * h > bestArea || (w * h == bestArea && bpp > bestBpp)) best = int(i), bestArea = w * h, bestBpp = bpp;
    }
    if (best < 0) throw CodecError("ICO: no entry lies within the file");
    const uint8_t* p = data.data() + 6 + size_t(best) * 16;
    const auto payload = data.subspan(U32(p + 12), U32(p + 8));
    if (payload.size() >= 8 && std::memcmp(payload.data(), "\x89PNG\r\n\x1a\n", 8) == 0)
        return DecodePng(payload, bgra);
    return DecodeIcoDib(payload);
}

std::vector<uint8_t> EncodeBmp(const SKPixmap& src) {
    const bool opaque = PixmapIsOpaque(src);
    const int w = src.Width(), h = src.Height();
    const unsigned bpp = opaque ? 24 : 32;
    const uint32_t headerSize = opaque ? 40 : 108; // with alpha: the V4 header names the channel masks
    const size_t stride = ((size_t(w) * bpp + 31) / 32) * 4;
    const uint64_t imageSize = uint64_t(stride) * uint64_t(h);
    const uint64_t fileSize = 14 + headerSize + imageSize;
    if (fileSize > 0xFFFFFFFFu) return {};
    std::vector<uint8_t> out;
    out.reserve(size_t(fileSize));
    auto u16 = [&](unsigned v) { out.push_back(uint8_t(v)), out.push_back(uint8_t(v >> 8)); };
    auto u32 = [&](uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); };
    out.push_back('B'), out.push_back('M');
    u32(uint32_t(fileSize));
    u32(0);
    u32(14 + headerSize);
    u32(headerSize);
    u32(uint32_t(w));
    u32(uint32_t(h)); // bottom-up rows, as readers expect
    u16(1);
    u16(bpp);
    u32(opaque ? BiRgb : BiBitfields);
    u32(uint32_t(imageSize));
    u32(2835), u32(2835); // 72 dots per inch
    u32(0), u32(0);
    if (!opaque) {
        u32(0x00FF0000), u32(0x0000FF00), u32(0x000000FF), u32(0xFF000000);
        u32(0x73524742);                     // colour space "sRGB"
        for (int i = 0; i < 12; ++i) u32(0); // endpoints and gamma, unused for sRGB
    }
    std::vector<uint8_t> rgba(size_t(w) * 4);
    std::vector<uint8_t> row(stride, 0);
    for (int y = h - 1; y >= 0; --y) {
        ReadRowStraightRgba(src, y, rgba.data());
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = rgba.data() + x * 4;
            uint8_t* q = row.data() + size_t(x) * (bpp / 8);
            q[0] = p[2], q[1] = p[1], q[2] = p[0];
            if (!opaque) q[3] = p[3];
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

} // namespace gfx::codec
