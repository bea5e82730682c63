// TIFF through libtiff's RGBA interface, which handles every photometric form and compression that the
// library was built with (deflate, LZW, JPEG, ...). The first directory (page) is read.
#include <tiffio.h>

#include <algorithm>
#include <bit>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "gfx/SKImageInfo.h"
#include "gfx/codec/Codec.h"

namespace gfx::codec {

namespace {

struct MemoryFile {
    std::span<const uint8_t> data;
    toff_t pos = 0;
    char message[256] = {};
};

tmsize_t ReadProc(thandle_t h, void* buf, tmsize_t size) {
    auto* f = static_cast<MemoryFile*>(h);
    if (size <= 0 || f->pos >= f->data.size()) return 0;
    const size_t n = std::min(size_t(size), size_t(f->data.size() - f->pos));
    std::memcpy(buf, f->data.data() + f->pos, n);
    f->pos += n;
    return tmsize_t(n);
}

tmsize_t WriteProc(thandle_t, void*, tmsize_t) { return 0; }

toff_t SeekProc(thandle_t h, toff_t off, int whence) {
    auto* f = static_cast<MemoryFile*>(h);
    toff_t base = whence == SEEK_CUR ? f->pos : whence == SEEK_END ? toff_t(f->data.size()) : 0;
    f->pos = base + off;
    return f->pos;
}

int CloseProc(thandle_t) { return 0; }
toff_t SizeProc(thandle_t h) { return static_cast<MemoryFile*>(h)->data.size(); }
int MapProc(thandle_t, void**, toff_t*) { return 0; }
void UnmapProc(thandle_t, void*, toff_t) {}

int ErrorHandler(TIFF*, void* user, const char*, const char* fmt, va_list ap) {
    auto* f = static_cast<MemoryFile*>(user);
    if (!f->message[0]) std::vsnprintf(f->message, sizeof f->message, fmt, ap);
    return 1; // handled: nothing goes to the process-wide handler
}

int WarningHandler(TIFF*, void*, const char*, const char*, va_list) { return 1; }

// The most raw bytes one encoded byte can stand for, by compression; 0 where no useful bound is known
// (fax codes, LZMA, Zstandard, ...).
uint64_t MaxTiffRatio(uint16_t compression) {
    switch (compression) {
        case COMPRESSION_NONE: return 1;
        case COMPRESSION_PACKBITS: return 64; // 128 repeated bytes in two
        case COMPRESSION_LZW: return 4096;    // codes of at least 9 bits for at most 4096 bytes
        case COMPRESSION_ADOBE_DEFLATE:
        case COMPRESSION_DEFLATE: return 1032;
        case COMPRESSION_JPEG: return 4096; // a bit for each 8 x 8 block, with room for subsampled colour
        default: return 0;
    }
}

// Every strip or tile must lie inside the data, and together they must be able to hold the picture: a
// truncated file declaring a large picture is refused before anything is allocated for it.
void CheckTiffData(TIFF* tif, std::span<const uint8_t> data, uint32_t width, uint32_t height) {
    const bool tiled = TIFFIsTiled(tif);
    const uint32_t count = tiled ? TIFFNumberOfTiles(tif) : TIFFNumberOfStrips(tif);
    uint64_t* offsets = nullptr;
    uint64_t* sizes = nullptr;
    if (!TIFFGetField(tif, tiled ? TIFFTAG_TILEOFFSETS : TIFFTAG_STRIPOFFSETS, &offsets) ||
        !TIFFGetField(tif, tiled ? TIFFTAG_TILEBYTECOUNTS : TIFFTAG_STRIPBYTECOUNTS, &sizes) || !offsets || !sizes)
        throw CodecError("TIFF: the image data is missing");
    uint64_t total = 0;
    for (uint32_t i = 0; i < count; ++i) {
        if (offsets[i] > data.size() || sizes[i] > data.size() - offsets[i])
            throw CodecError("TIFF: the image data lies past the end of the file");
        total += sizes[i];
    }
    uint16_t compression = COMPRESSION_NONE, samples = 1, bits = 1;
    TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bits);
    if (const uint64_t ratio = MaxTiffRatio(compression))
        CheckPlausibleSize(uint64_t(width) * height * samples * bits / 8, total, ratio, width, height, "TIFF");
}

struct TiffGuard {
    TIFF* tif = nullptr;
    TIFFOpenOptions* options = nullptr;
    ~TiffGuard() {
        if (tif) TIFFClose(tif);
        if (options) TIFFOpenOptionsFree(options);
    }
};

} // namespace

Decoded DecodeTiff(std::span<const uint8_t> data) {
    MemoryFile file{data};
    TiffGuard guard;
    guard.options = TIFFOpenOptionsAlloc();
    if (!guard.options) throw CodecError("TIFF: out of memory");
    TIFFOpenOptionsSetErrorHandlerExtR(guard.options, ErrorHandler, &file);
    TIFFOpenOptionsSetWarningHandlerExtR(guard.options, WarningHandler, &file);
    // No single allocation of the library beyond what the largest allowed picture needs.
    TIFFOpenOptionsSetMaxSingleMemAlloc(guard.options, tmsize_t(SKImageInfo::MaxDecodedPixels) * 4);
    guard.tif = TIFFClientOpenExt("memory", "rm", &file, ReadProc, WriteProc, SeekProc, CloseProc, SizeProc, MapProc,
                                  UnmapProc, guard.options);
    auto fail = [&](const char* fallback) {
        return CodecError(std::string("TIFF: ") + (file.message[0] ? file.message : fallback));
    };
    if (!guard.tif) throw fail("not a readable TIFF file");
    uint32_t width = 0, height = 0;
    if (!TIFFGetField(guard.tif, TIFFTAG_IMAGEWIDTH, &width) || !TIFFGetField(guard.tif, TIFFTAG_IMAGELENGTH, &height))
        throw fail("the image size is missing");
    CheckDecodeSize(width, height, "TIFF");
    CheckTiffData(guard.tif, data, width, height);
    char why[1024] = {};
    if (!TIFFRGBAImageOK(guard.tif, why)) throw CodecError(std::string("TIFF: ") + why);
    Decoded out;
    AllocatePixels(out, int(width), int(height), SKColorType::Rgba8888);
    out.premultiplied = true; // the RGBA interface associates alpha
    // Each 32-bit value holds R in its low byte: on a little-endian machine the bytes are R, G, B, A.
    static_assert(std::endian::native == std::endian::little);
    if (!TIFFReadRGBAImageOriented(guard.tif, width, height, reinterpret_cast<uint32_t*>(out.pixels.data()),
                                   ORIENTATION_TOPLEFT, 1))
        throw fail("the image data is damaged");
    return out;
}

} // namespace gfx::codec
