// JPEG through libjpeg-turbo. libjpeg reports fatal errors by longjmp: each setjmp frame below holds only
// trivially destructible locals, and the caller's guards release the library's state afterwards.
#include <cstdio>
// jpeglib.h needs FILE and size_t declared first.
#include <jerror.h>
#include <jpeglib.h>

#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <string>

#include "gfx/codec/Codec.h"
#include "gfx/codec/PixelConvert.h"

namespace gfx::codec {

namespace {

struct JpegError {
    jpeg_error_mgr pub;
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void JpegErrorExit(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    longjmp(err->jump, 1);
}

// Warnings are tolerated (cameras write slightly damaged streams), except running out of data: a truncated
// file must not decode as a half-grey picture.
void JpegEmitMessage(j_common_ptr cinfo, int level) {
    if (level < 0) {
        if (cinfo->err->msg_code == JWRN_JPEG_EOF) JpegErrorExit(cinfo);
        cinfo->err->num_warnings++;
    }
}

struct DecompressGuard {
    jpeg_decompress_struct* cinfo;
    ~DecompressGuard() { jpeg_destroy_decompress(cinfo); }
};

struct CompressGuard {
    jpeg_compress_struct* cinfo;
    unsigned char** buffer;
    ~CompressGuard() {
        jpeg_destroy_compress(cinfo);
        std::free(*buffer);
    }
};

// Output of the reader, filled through plain pointers so that the setjmp frame stays trivial.
struct JpegSink {
    Decoded* out;
    bool bgra;
    int orientation;
    bool cmyk;
    bool adobe;
};

// Every 8 x 8 block of every component costs at least one bit with Huffman coding; arithmetic coding can
// go far lower, so it is held only to a bit per 1024 blocks.
void CheckJpegData(const jpeg_decompress_struct* cinfo) {
    uint64_t blocks = 0;
    for (int c = 0; c < cinfo->num_components; ++c)
        blocks += uint64_t(cinfo->comp_info[c].width_in_blocks) * cinfo->comp_info[c].height_in_blocks;
    const uint64_t remaining = cinfo->src->bytes_in_buffer;
    CheckPlausibleSize(blocks, remaining, cinfo->arith_code ? 8 * 1024 : 8, cinfo->image_width, cinfo->image_height,
                       "JPEG");
}

void AllocateSink(JpegSink* sink, int w, int h) {
    CheckDecodeSize(w, h, "JPEG");
    AllocatePixels(*sink->out, w, h, sink->bgra ? SKColorType::Bgra8888 : SKColorType::Rgba8888);
}

void CmykRowToRgba(uint8_t* row, int width, bool adobe, bool bgra) {
    for (int x = 0; x < width; ++x) {
        uint8_t* p = row + x * 4;
        unsigned c = p[0], m = p[1], y = p[2], k = p[3];
        if (!adobe) c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k; // Adobe files store CMYK inverted
        const uint8_t r = MulDiv255(c, k), g = MulDiv255(m, k), b = MulDiv255(y, k);
        p[0] = bgra ? b : r, p[1] = g, p[2] = bgra ? r : b, p[3] = 255;
    }
}

// Returns false with the library's message in err after a fatal error. May throw CodecError (size limit, or
// too little data for the size).
bool ReadJpeg(jpeg_decompress_struct* cinfo, JpegError* err, const uint8_t* data, size_t size, JpegSink* sink) {
    if (setjmp(err->jump)) return false;
    jpeg_mem_src(cinfo, data, static_cast<unsigned long>(size));
    jpeg_save_markers(cinfo, JPEG_APP0 + 1, 0xFFFF);
    jpeg_read_header(cinfo, TRUE);
    for (jpeg_saved_marker_ptr m = cinfo->marker_list; m; m = m->next)
        if (m->marker == JPEG_APP0 + 1 && m->data_length > 6 && std::memcmp(m->data, "Exif\0\0", 6) == 0) {
            sink->orientation = ReadExifOrientation({m->data + 6, m->data_length - 6});
            break;
        }
    sink->cmyk = cinfo->jpeg_color_space == JCS_CMYK || cinfo->jpeg_color_space == JCS_YCCK;
    sink->adobe = cinfo->saw_Adobe_marker;
    cinfo->out_color_space = sink->cmyk ? JCS_CMYK : (sink->bgra ? JCS_EXT_BGRA : JCS_EXT_RGBA);
    jpeg_calc_output_dimensions(cinfo);
    CheckDecodeSize(cinfo->output_width, cinfo->output_height, "JPEG");
    CheckJpegData(cinfo);
    AllocateSink(sink, int(cinfo->output_width), int(cinfo->output_height));
    jpeg_start_decompress(cinfo);
    const size_t stride = size_t(cinfo->output_width) * 4;
    while (cinfo->output_scanline < cinfo->output_height) {
        JSAMPROW row = sink->out->pixels.data() + size_t(cinfo->output_scanline) * stride;
        if (jpeg_read_scanlines(cinfo, &row, 1) != 1) return false;
        if (sink->cmyk) CmykRowToRgba(row, int(cinfo->output_width), sink->adobe, sink->bgra);
    }
    jpeg_finish_decompress(cinfo);
    return true;
}

bool WriteJpeg(jpeg_compress_struct* cinfo, JpegError* err, const SKPixmap* src, int quality, unsigned char** buffer,
               unsigned long* size, uint8_t* row) {
    if (setjmp(err->jump)) return false;
    jpeg_mem_dest(cinfo, buffer, size);
    const bool gray = src->ColorType() == SKColorType::Gray8;
    cinfo->image_width = JDIMENSION(src->Width());
    cinfo->image_height = JDIMENSION(src->Height());
    cinfo->input_components = gray ? 1 : 4;
    cinfo->in_color_space = gray ? JCS_GRAYSCALE : JCS_EXT_RGBX;
    jpeg_set_defaults(cinfo);
    jpeg_set_quality(cinfo, quality, TRUE);
    jpeg_start_compress(cinfo, TRUE);
    while (cinfo->next_scanline < cinfo->image_height) {
        const int y = int(cinfo->next_scanline);
        // Premultiplied colour: a transparent picture shows over black.
        if (gray)
            std::memcpy(row, src->Row(y), size_t(src->Width()));
        else
            ConvertRow(src->Row(y), src->ColorType(), src->AlphaType(), row, SKColorType::Rgba8888, SKAlphaType::Premul,
                       src->Width());
        JSAMPROW rows[1] = {row};
        jpeg_write_scanlines(cinfo, rows, 1);
    }
    jpeg_finish_compress(cinfo);
    return true;
}

} // namespace

Decoded DecodeJpeg(std::span<const uint8_t> data, bool bgra) {
    jpeg_decompress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = JpegErrorExit;
    err.pub.emit_message = JpegEmitMessage;
    err.message[0] = 0;
    jpeg_create_decompress(&cinfo);
    DecompressGuard guard{&cinfo};
    Decoded out;
    JpegSink sink{&out, bgra, 1, false, false};
    if (!ReadJpeg(&cinfo, &err, data.data(), data.size(), &sink))
        throw CodecError(std::string("JPEG: ") + (err.message[0] ? err.message : "the data ends too early"));
    ApplyOrientation(out, sink.orientation);
    return out;
}

std::vector<uint8_t> EncodeJpeg(const SKPixmap& src, int quality) {
    jpeg_compress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = JpegErrorExit;
    err.pub.emit_message = JpegEmitMessage;
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    CompressGuard guard{&cinfo, &buffer};
    std::vector<uint8_t> row(size_t(src.Width()) * 4);
    if (!WriteJpeg(&cinfo, &err, &src, quality, &buffer, &size, row.data())) return {};
    return std::vector<uint8_t>(buffer, buffer + size);
}

} // namespace gfx::codec
