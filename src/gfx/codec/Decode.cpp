#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "gfx/SKImageInfo.h"
#include "gfx/codec/Codec.h"
#include "gfx/codec/PixelStorage.h"

namespace gfx::codec {

std::shared_ptr<PixelStorage> PixelStorage::Allocate(size_t size) {
    try {
        return std::make_shared<PixelStorage>(std::vector<uint8_t>(size));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void CheckDecodeSize(int64_t width, int64_t height, const char* format) {
    if (width <= 0 || height <= 0)
        throw CodecError(std::string(format) + ": the image has no pixels (" + std::to_string(width) + " x " +
                         std::to_string(height) + ")");
    if (width > SKImageInfo::MaxDecodedSide || height > SKImageInfo::MaxDecodedSide ||
        width * height > SKImageInfo::MaxDecodedPixels)
        throw CodecError(std::string(format) + ": the image is too large (" + std::to_string(width) + " x " +
                         std::to_string(height) + " pixels)");
}

PixelBytes::PixelBytes(size_t size) {
    if (size == 0) return;
    m_data.reset(static_cast<uint8_t*>(std::calloc(size, 1)));
    if (!m_data) throw std::bad_alloc();
    m_size = size;
}

void CheckPlausibleSize(uint64_t rawBytes, uint64_t encodedBytes, uint64_t maxRatio, int64_t width, int64_t height,
                        const char* format) {
    if (encodedBytes >= rawBytes / maxRatio) return;
    throw CodecError(std::string(format) + ": the data is too short to hold a " + std::to_string(width) + " x " +
                     std::to_string(height) + " image");
}

void AllocatePixels(Decoded& out, int width, int height, SKColorType type) {
    out.width = width;
    out.height = height;
    out.colorType = type;
    try {
        out.pixels = PixelBytes(size_t(width) * size_t(height) * 4);
    } catch (const std::bad_alloc&) {
        throw CodecError("not enough memory for a " + std::to_string(width) + " x " + std::to_string(height) +
                         " image");
    }
}

bool SniffFormat(std::span<const uint8_t> d, SKEncodedImageFormat& format, bool& isTiff) {
    isTiff = false;
    auto starts = [&](const char* sig, size_t n, size_t at = 0) {
        return d.size() >= at + n && std::memcmp(d.data() + at, sig, n) == 0;
    };
    if (starts("\x89PNG\r\n\x1a\n", 8))
        format = SKEncodedImageFormat::Png;
    else if (starts("\xFF\xD8\xFF", 3))
        format = SKEncodedImageFormat::Jpeg;
    else if (starts("GIF8", 4))
        format = SKEncodedImageFormat::Gif;
    else if (starts("RIFF", 4) && starts("WEBP", 4, 8))
        format = SKEncodedImageFormat::Webp;
    else if (starts("BM", 2))
        format = SKEncodedImageFormat::Bmp;
    else if (d.size() >= 6 && d[0] == 0 && d[1] == 0 && (d[2] == 1 || d[2] == 2) && d[3] == 0 && (d[4] | d[5]))
        format = SKEncodedImageFormat::Ico;
    else if (starts("II*\0", 4) || starts("MM\0*", 4))
        isTiff = true;
    else
        return false;
    return true;
}

Decoded Decode(std::span<const uint8_t> data, bool bgra) {
    SKEncodedImageFormat format{};
    bool isTiff = false;
    if (data.empty()) throw CodecError("no image data");
    if (!SniffFormat(data, format, isTiff)) throw CodecError("not an image in a known format");
    if (isTiff) return DecodeTiff(data);
    switch (format) {
        case SKEncodedImageFormat::Png: return DecodePng(data, bgra);
        case SKEncodedImageFormat::Jpeg: return DecodeJpeg(data, bgra);
        case SKEncodedImageFormat::Gif: return DecodeGif(data, bgra);
        case SKEncodedImageFormat::Webp: return DecodeWebp(data, bgra);
        case SKEncodedImageFormat::Bmp: return DecodeBmp(data);
        case SKEncodedImageFormat::Ico: return DecodeIco(data, bgra);
        default: throw CodecError("not an image in a known format");
    }
}

int ReadExifOrientation(std::span<const uint8_t> t) {
    if (t.size() < 8) return 1;
    const bool le = t[0] == 'I' && t[1] == 'I';
    if (!le && !(t[0] == 'M' && t[1] == 'M')) return 1;
    auto u16 = [&](size_t at) -> unsigned { return le ? t[at] | t[at + 1] << 8 : t[at] << 8 | t[at + 1]; };
    auto u32 = [&](size_t at) -> uint32_t {
        return le ? uint32_t(t[at]) | uint32_t(t[at + 1]) << 8 | uint32_t(t[at + 2]) << 16 | uint32_t(t[at + 3]) << 24
                  : uint32_t(t[at]) << 24 | uint32_t(t[at + 1]) << 16 | uint32_t(t[at + 2]) << 8 | uint32_t(t[at + 3]);
    };
    if (u16(2) != 42) return 1;
    const size_t ifd = u32(4);
    if (ifd > t.size() || t.size() - ifd < 2) return 1;
    const unsigned entries = u16(ifd);
    for (unsigned i = 0; i < entries; ++i) {
        const size_t e = ifd + 2 + size_t(i) * 12;
        if (e + 12 > t.size()) break;
        if (u16(e) == 0x0112 && u16(e + 2) == 3 && u32(e + 4) >= 1) {
            const unsigned v = u16(e + 8);
            return v >= 1 && v <= 8 ? int(v) : 1;
        }
    }
    return 1;
}

void ApplyOrientation(Decoded& img, int orientation) {
    if (orientation <= 1 || orientation > 8) return;
    const int w = img.width, h = img.height;
    const bool swap = orientation >= 5;
    const int dw = swap ? h : w, dh = swap ? w : h;
    PixelBytes out;
    try {
        out = PixelBytes(img.pixels.size());
    } catch (const std::bad_alloc&) {
        throw CodecError("not enough memory to turn the image upright");
    }
    const uint8_t* src = img.pixels.data();
    uint8_t* dst = out.data();
    for (int y = 0; y < dh; ++y)
        for (int x = 0; x < dw; ++x) {
            int sx = x, sy = y;
            switch (orientation) {
                case 2: sx = w - 1 - x; break;
                case 3: sx = w - 1 - x, sy = h - 1 - y; break;
                case 4: sy = h - 1 - y; break;
                case 5: sx = y, sy = x; break;
                case 6: sx = y, sy = h - 1 - x; break;
                case 7: sx = w - 1 - y, sy = h - 1 - x; break;
                case 8: sx = w - 1 - y, sy = x; break;
            }
            std::memcpy(dst + (size_t(y) * size_t(dw) + size_t(x)) * 4, src + (size_t(sy) * size_t(w) + size_t(sx)) * 4,
                        4);
        }
    img.pixels = std::move(out);
    img.width = dw;
    img.height = dh;
}

} // namespace gfx::codec
