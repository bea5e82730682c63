#include "render/imaging/ImageHeader.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace Ostrel::Rendering {

namespace {

using HeaderBytes = std::span<const std::uint8_t>;
using HeaderSize = std::optional<gfx::SKSizeI>;

std::uint32_t HeaderBe16(HeaderBytes b, std::size_t at) { return (std::uint32_t(b[at]) << 8) | b[at + 1]; }
std::uint32_t HeaderBe32(HeaderBytes b, std::size_t at) { return (HeaderBe16(b, at) << 16) | HeaderBe16(b, at + 2); }
std::uint32_t HeaderLe16(HeaderBytes b, std::size_t at) { return b[at] | (std::uint32_t(b[at + 1]) << 8); }
std::uint32_t HeaderLe24(HeaderBytes b, std::size_t at) { return HeaderLe16(b, at) | (std::uint32_t(b[at + 2]) << 16); }
std::uint32_t HeaderLe32(HeaderBytes b, std::size_t at) { return HeaderLe16(b, at) | (HeaderLe16(b, at + 2) << 16); }

bool HeaderStartsWith(HeaderBytes b, std::string_view signature, std::size_t at = 0) {
    return b.size() >= at + signature.size() && std::memcmp(b.data() + at, signature.data(), signature.size()) == 0;
}

// Sides beyond int32 are clamped: they are refused by any limit anyway.
HeaderSize MakeHeaderSize(std::uint64_t width, std::uint64_t height) {
    auto side = [](std::uint64_t v) { return static_cast<std::int32_t>(std::min<std::uint64_t>(v, INT32_MAX)); };
    return gfx::SKSizeI{side(width), side(height)};
}

HeaderSize PngSize(HeaderBytes b) {
    if (b.size() < 24 || !HeaderStartsWith(b, "IHDR", 12)) return std::nullopt;
    return MakeHeaderSize(HeaderBe32(b, 16), HeaderBe32(b, 20));
}

HeaderSize JpegSize(HeaderBytes b) {
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (b[at] != 0xFF) return std::nullopt;
        std::uint8_t marker = b[at + 1];
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        std::size_t length = HeaderBe16(b, at + 2);
        bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > b.size()) return std::nullopt;
            return MakeHeaderSize(HeaderBe16(b, at + 7), HeaderBe16(b, at + 5));
        }
        if (marker == 0xD9 || marker == 0xDA || length < 2) return std::nullopt; // no frame before the data
        at += 2 + length;
    }
    return std::nullopt;
}

HeaderSize GifSize(HeaderBytes b) {
    if (b.size() < 13) return std::nullopt;
    std::uint64_t width = HeaderLe16(b, 6), height = HeaderLe16(b, 8);
    std::size_t at = 13;
    if (b[10] & 0x80) at += 3u << ((b[10] & 7) + 1);
    while (at < b.size()) {
        if (b[at] == 0x2C) { // the first frame: it may reach past the screen
            if (at + 9 > b.size()) return std::nullopt;
            width = std::max<std::uint64_t>(width, HeaderLe16(b, at + 1) + std::uint64_t(HeaderLe16(b, at + 5)));
            height = std::max<std::uint64_t>(height, HeaderLe16(b, at + 3) + std::uint64_t(HeaderLe16(b, at + 7)));
            return MakeHeaderSize(width, height);
        }
        if (b[at] != 0x21 || at + 2 > b.size()) return std::nullopt;
        at += 2; // extension introducer and label, then sub-blocks to a zero length
        while (at < b.size() && b[at] != 0) at += 1 + b[at];
        ++at;
    }
    return std::nullopt;
}

HeaderSize WebpSize(HeaderBytes b) {
    if (b.size() < 30 || !HeaderStartsWith(b, "WEBP", 8)) return std::nullopt;
    if (HeaderStartsWith(b, "VP8X", 12)) return MakeHeaderSize(HeaderLe24(b, 24) + 1ull, HeaderLe24(b, 27) + 1ull);
    if (HeaderStartsWith(b, "VP8L", 12)) {
        if (b[20] != 0x2F) return std::nullopt;
        std::uint32_t bits = HeaderLe32(b, 21);
        return MakeHeaderSize((bits & 0x3FFF) + 1ull, ((bits >> 14) & 0x3FFF) + 1ull);
    }
    if (HeaderStartsWith(b, "VP8 ", 12)) {
        if (b[23] != 0x9D || b[24] != 0x01 || b[25] != 0x2A) return std::nullopt;
        return MakeHeaderSize(HeaderLe16(b, 26) & 0x3FFF, HeaderLe16(b, 28) & 0x3FFF);
    }
    return std::nullopt;
}

HeaderSize BmpSizeAt(HeaderBytes b, std::size_t dib, bool halfHeight) {
    if (dib + 16 > b.size()) return std::nullopt;
    std::uint32_t headerSize = HeaderLe32(b, dib);
    if (headerSize == 12) return MakeHeaderSize(HeaderLe16(b, dib + 4), HeaderLe16(b, dib + 6) >> (halfHeight ? 1 : 0));
    auto width = static_cast<std::int32_t>(HeaderLe32(b, dib + 4));
    auto height = static_cast<std::int32_t>(HeaderLe32(b, dib + 8));
    std::uint64_t h = static_cast<std::uint64_t>(std::llabs(height));
    return MakeHeaderSize(static_cast<std::uint64_t>(std::llabs(width)), halfHeight ? h / 2 : h);
}

HeaderSize IcoSize(HeaderBytes b) {
    std::size_t count = HeaderLe16(b, 4);
    if (count == 0 || b.size() < 6 + 16 * count) return std::nullopt;
    gfx::SKSizeI largest{0, 0};
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t entry = 6 + 16 * i;
        std::size_t offset = HeaderLe32(b, entry + 12);
        if (offset >= b.size()) return std::nullopt;
        auto data = b.subspan(offset);
        HeaderSize size = HeaderStartsWith(data, "\x89PNG\r\n\x1a\n") ? PngSize(data) : BmpSizeAt(data, 0, true);
        if (!size) return std::nullopt;
        if (std::int64_t(size->width) * size->height > std::int64_t(largest.width) * largest.height) largest = *size;
    }
    return largest;
}

HeaderSize TiffSize(HeaderBytes b) {
    bool little = b[0] == 'I';
    auto u16 = [&](std::size_t at) { return little ? HeaderLe16(b, at) : HeaderBe16(b, at); };
    auto u32 = [&](std::size_t at) { return little ? HeaderLe32(b, at) : HeaderBe32(b, at); };
    std::size_t ifd = u32(4);
    if (ifd + 2 > b.size()) return std::nullopt;
    std::size_t count = u16(ifd);
    std::optional<std::uint64_t> width, height;
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t entry = ifd + 2 + 12 * i;
        if (entry + 12 > b.size()) return std::nullopt;
        std::uint32_t tag = u16(entry), type = u16(entry + 2);
        std::uint64_t value = type == 3 ? u16(entry + 8) : u32(entry + 8);
        if (tag == 256) width = value;
        if (tag == 257) height = value;
    }
    if (!width || !height) return std::nullopt;
    return MakeHeaderSize(*width, *height);
}

} // namespace

std::optional<gfx::SKSizeI> ImageHeader::TryReadSize(std::span<const std::uint8_t> bytes) {
    if (HeaderStartsWith(bytes, "\x89PNG\r\n\x1a\n")) return PngSize(bytes);
    if (HeaderStartsWith(bytes, "\xFF\xD8\xFF")) return JpegSize(bytes);
    if (HeaderStartsWith(bytes, "GIF87a") || HeaderStartsWith(bytes, "GIF89a")) return GifSize(bytes);
    if (HeaderStartsWith(bytes, "RIFF")) return WebpSize(bytes);
    if (HeaderStartsWith(bytes, "BM")) return BmpSizeAt(bytes, 14, false);
    if (HeaderStartsWith(bytes, std::string_view("\0\0\1\0", 4)) && bytes.size() >= 6) return IcoSize(bytes);
    if (bytes.size() >= 8 && (HeaderStartsWith(bytes, "II*") || HeaderStartsWith(bytes, std::string_view("MM\0*", 4))))
        return TiffSize(bytes);
    return std::nullopt;
}

} // namespace Ostrel::Rendering
