// PNG through libpng: the simplified reader (which keeps libpng's longjmp inside libpng) and the classic
// writer, whose setjmp frame holds only trivially destructible locals.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "gfx/codec/Codec.h"
#include "gfx/codec/PixelConvert.h"

namespace gfx::codec {

namespace {

struct PngImageGuard {
    png_image* image;
    ~PngImageGuard() { png_image_free(image); }
};

struct PngWriteContext {
    std::vector<uint8_t>* out;
    char message[128];
};

void PngError(png_structp png, png_const_charp msg) {
    auto* ctx = static_cast<PngWriteContext*>(png_get_error_ptr(png));
    std::snprintf(ctx->message, sizeof ctx->message, "%s", msg ? msg : "error");
    png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) {}

void PngWrite(png_structp png, png_bytep bytes, png_size_t length) {
    auto* ctx = static_cast<PngWriteContext*>(png_get_io_ptr(png));
    bool failed = false;
    try {
        ctx->out->insert(ctx->out->end(), bytes, bytes + length);
    } catch (const std::bad_alloc&) {
        failed = true;
    }
    if (failed) png_error(png, "out of memory");
}

void PngFlush(png_structp) {}

uint32_t PngU32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// What the chunk walk learns before libpng sees the data.
struct PngLayout {
    uint32_t width = 0;
    uint32_t height = 0;
    unsigned bitsPerPixel = 0;
    uint64_t imageDataBytes = 0; // the IDAT chunks together
};

// Walks the chunks from the signature to IEND. libpng allocates whatever a chunk declares, so a chunk that
// runs past the end of the data is refused here, as is data without the header chunk first.
PngLayout WalkPngChunks(std::span<const uint8_t> data) {
    PngLayout layout;
    size_t at = 8;
    bool first = true;
    while (at < data.size()) {
        if (data.size() - at < 12) throw CodecError("PNG: the data ends inside a chunk");
        const uint8_t* chunk = data.data() + at;
        const uint32_t length = PngU32(chunk);
        if (length > 0x7FFFFFFFu || length > data.size() - at - 12)
            throw CodecError("PNG: a chunk declares " + std::to_string(length) + " bytes, more than the data holds");
        const std::string_view type(reinterpret_cast<const char*>(chunk + 4), 4);
        if (first) {
            if (type != "IHDR" || length != 13) throw CodecError("PNG: the header chunk is missing");
            const uint8_t* h = chunk + 8;
            layout.width = PngU32(h);
            layout.height = PngU32(h + 4);
            static constexpr unsigned channels[7] = {1, 0, 3, 1, 2, 0, 4}; // by colour type
            layout.bitsPerPixel = h[9] < 7 ? h[8] * channels[h[9]] : 0;
            first = false;
        } else if (type == "IDAT") {
            layout.imageDataBytes += length;
        } else if (type == "IEND") {
            break;
        }
        at += 12 + size_t(length);
    }
    if (first) throw CodecError("PNG: the header chunk is missing");
    return layout;
}

// Writes every row; false after a libpng error. rowBuffer holds one converted row.
bool WriteRows(png_structp png, png_infop info, const SKPixmap* src, int colorType, uint8_t* rowBuffer) {
    if (setjmp(png_jmpbuf(png))) return false;
    const int w = src->Width(), h = src->Height();
    png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, colorType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 3); // as small as 6 on photos and screenshots, at a third of the time
    png_write_info(png, info);
    for (int y = 0; y < h; ++y) {
        if (colorType == PNG_COLOR_TYPE_GRAY) {
            png_write_row(png, src->Row(y));
            continue;
        }
        ReadRowStraightRgba(*src, y, rowBuffer);
        if (colorType == PNG_COLOR_TYPE_RGB)
            for (int x = 0; x < w; ++x) std::memmove(rowBuffer + x * 3, rowBuffer + x * 4, 3);
        png_write_row(png, rowBuffer);
    }
    png_write_end(png, info);
    return true;
}

} // namespace

Decoded DecodePng(std::span<const uint8_t> data, bool bgra) {
    const PngLayout layout = WalkPngChunks(data);
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    PngImageGuard guard{&image};
    if (!png_image_begin_read_from_memory(&image, data.data(), data.size()))
        throw CodecError(std::string("PNG: ") + image.message);
    CheckDecodeSize(image.width, image.height, "PNG");
    // Deflate packs at most 1032 bytes into one.
    CheckPlausibleSize(uint64_t(image.width) * image.height * layout.bitsPerPixel / 8, layout.imageDataBytes, 1032,
                       image.width, image.height, "PNG");
    image.format = bgra ? PNG_FORMAT_BGRA : PNG_FORMAT_RGBA;
    Decoded out;
    AllocatePixels(out, int(image.width), int(image.height), bgra ? SKColorType::Bgra8888 : SKColorType::Rgba8888);
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), png_int_32(image.width * 4), nullptr))
        throw CodecError(std::string("PNG: ") + image.message);
    return out;
}

std::vector<uint8_t> EncodePng(const SKPixmap& src) {
    std::vector<uint8_t> out;
    std::vector<uint8_t> row(size_t(src.Width()) * 4);
    int colorType = PNG_COLOR_TYPE_RGBA;
    if (src.ColorType() == SKColorType::Gray8)
        colorType = PNG_COLOR_TYPE_GRAY;
    else if (PixmapIsOpaque(src))
        colorType = PNG_COLOR_TYPE_RGB;

    PngWriteContext ctx{&out, {}};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &ctx, PngError, PngWarning);
    if (!png) return {};
    png_infop info = png_create_info_struct(png);
    bool ok = false;
    if (info) {
        png_set_write_fn(png, &ctx, PngWrite, PngFlush);
        ok = WriteRows(png, info, &src, colorType, row.data());
    }
    png_destroy_write_struct(&png, info ? &info : nullptr);
    if (!ok) return {};
    return out;
}

} // namespace gfx::codec
