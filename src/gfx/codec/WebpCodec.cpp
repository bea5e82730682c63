#include <webp/decode.h>
#include <webp/demux.h>
#include <webp/encode.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "gfx/codec/Codec.h"
#include "gfx/codec/PixelConvert.h"

namespace gfx::codec {

namespace {

const char* StatusText(VP8StatusCode status) {
    switch (status) {
        case VP8_STATUS_OUT_OF_MEMORY: return "out of memory";
        case VP8_STATUS_INVALID_PARAM: return "invalid parameter";
        case VP8_STATUS_BITSTREAM_ERROR: return "the data is corrupt";
        case VP8_STATUS_UNSUPPORTED_FEATURE: return "unsupported feature";
        case VP8_STATUS_SUSPENDED: return "decoding suspended";
        case VP8_STATUS_USER_ABORT: return "decoding aborted";
        case VP8_STATUS_NOT_ENOUGH_DATA: return "the data ends too early";
        default: return "unknown error";
    }
}

struct PictureGuard {
    WebPPicture* picture;
    WebPMemoryWriter* writer;
    ~PictureGuard() {
        WebPPictureFree(picture);
        WebPMemoryWriterClear(writer);
    }
};

struct DemuxGuard {
    WebPDemuxer* demux;
    ~DemuxGuard() { WebPDemuxDelete(demux); }
};

uint32_t WebpU24(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16; }
uint32_t WebpU32(const uint8_t* p) { return WebpU24(p) | uint32_t(p[3]) << 24; }

// The coded data of the first picture in a file: the still image, or the first frame of an animation.
struct WebpPicture {
    bool found = false;
    bool lossy = false;
    uint64_t bytes = 0;
    int64_t width = 0; // of an animation frame; a still image has the file's size
    int64_t height = 0;
};

// Walks the chunks from start to end looking for the first VP8 or VP8L chunk; every chunk must fit in the
// data. Descends into the first animation frame.
WebpPicture FindWebpPicture(std::span<const uint8_t> data, size_t start, size_t end) {
    WebpPicture picture;
    size_t at = start;
    while (end - at >= 8) {
        const uint8_t* chunk = data.data() + at;
        const std::string_view type(reinterpret_cast<const char*>(chunk), 4);
        const uint32_t size = WebpU32(chunk + 4);
        if (size > end - at - 8)
            throw CodecError("WebP: a chunk declares " + std::to_string(size) + " bytes, more than the data holds");
        if (type == "VP8 " || type == "VP8L") {
            picture.found = true;
            picture.lossy = type == "VP8 ";
            picture.bytes = size;
            return picture;
        }
        if (type == "ANMF") {
            if (size < 16) throw CodecError("WebP: an animation frame is damaged");
            WebpPicture frame = FindWebpPicture(data, at + 8 + 16, at + 8 + size);
            frame.width = int64_t(WebpU24(chunk + 8 + 6)) + 1;
            frame.height = int64_t(WebpU24(chunk + 8 + 9)) + 1;
            return frame;
        }
        at += 8 + size_t(size) + (size & 1);
        if (at > end) break; // a missing pad byte at the very end
    }
    return picture;
}

// Refuses data that cannot hold the picture it declares before anything is allocated: the container must
// hold every chunk it declares, and lossy data needs at least a bit for every 16 x 16 macroblock.
void CheckWebpData(std::span<const uint8_t> data, int64_t width, int64_t height) {
    if (data.size() < 12) throw CodecError("WebP: the header ends too early");
    const uint64_t riffEnd = uint64_t(WebpU32(data.data() + 4)) + 8;
    if (riffEnd > data.size()) throw CodecError("WebP: the data ends before the end its header declares");
    WebpPicture picture = FindWebpPicture(data, 12, size_t(riffEnd));
    if (!picture.found) throw CodecError("WebP: the file holds no image");
    if (picture.width == 0) picture.width = width, picture.height = height;
    CheckDecodeSize(picture.width, picture.height, "WebP");
    if (picture.lossy)
        CheckPlausibleSize(uint64_t(picture.width) * uint64_t(picture.height), picture.bytes, 16 * 16 * 8,
                           picture.width, picture.height, "WebP");
}

// Decodes WebP picture data (a chunk sequence without the file header) into width x height pixels
// rowBytes apart.
void DecodeWebpInto(std::span<const uint8_t> data, bool bgra, uint8_t* pixels, int width, int height, size_t rowBytes) {
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config)) throw CodecError("WebP: the decoder library does not match");
    VP8StatusCode status = WebPGetFeatures(data.data(), data.size(), &config.input);
    if (status != VP8_STATUS_OK) throw CodecError(std::string("WebP: ") + StatusText(status));
    if (config.input.width != width || config.input.height != height)
        throw CodecError("WebP: the picture does not have the size its frame declares");
    // Straight colour: callers asking for it get lossless pictures back exactly.
    config.output.colorspace = bgra ? MODE_BGRA : MODE_RGBA;
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = pixels;
    config.output.u.RGBA.stride = int(rowBytes);
    config.output.u.RGBA.size = rowBytes * size_t(height - 1) + size_t(width) * 4;
    status = WebPDecode(data.data(), data.size(), &config);
    WebPFreeDecBuffer(&config.output);
    if (status != VP8_STATUS_OK) throw CodecError(std::string("WebP: ") + StatusText(status));
}

// The first frame of an animation on its transparent canvas, as the animation shows it: the first frame
// is a key frame, drawn without blending at its offset.
Decoded DecodeFirstFrame(std::span<const uint8_t> data, bool bgra) {
    const WebPData webp{data.data(), data.size()};
    DemuxGuard guard{WebPDemux(&webp)};
    if (!guard.demux) throw CodecError("WebP: the animation is damaged");
    const uint32_t canvasWidth = WebPDemuxGetI(guard.demux, WEBP_FF_CANVAS_WIDTH);
    const uint32_t canvasHeight = WebPDemuxGetI(guard.demux, WEBP_FF_CANVAS_HEIGHT);
    CheckDecodeSize(canvasWidth, canvasHeight, "WebP");
    WebPIterator frame;
    if (!WebPDemuxGetFrame(guard.demux, 1, &frame)) throw CodecError("WebP: the first frame is damaged");
    struct IteratorGuard {
        WebPIterator* it;
        ~IteratorGuard() { WebPDemuxReleaseIterator(it); }
    } frameGuard{&frame};
    if (frame.x_offset < 0 || frame.y_offset < 0 || frame.width <= 0 || frame.height <= 0 ||
        uint32_t(frame.x_offset + frame.width) > canvasWidth || uint32_t(frame.y_offset + frame.height) > canvasHeight)
        throw CodecError("WebP: the first frame lies outside the canvas");
    Decoded out;
    AllocatePixels(out, int(canvasWidth), int(canvasHeight), bgra ? SKColorType::Bgra8888 : SKColorType::Rgba8888);
    const size_t rowBytes = size_t(canvasWidth) * 4;
    uint8_t* origin = out.pixels.data() + size_t(frame.y_offset) * rowBytes + size_t(frame.x_offset) * 4;
    DecodeWebpInto({frame.fragment.bytes, frame.fragment.size}, bgra, origin, frame.width, frame.height, rowBytes);
    return out;
}

} // namespace

Decoded DecodeWebp(std::span<const uint8_t> data, bool bgra) {
    WebPBitstreamFeatures features;
    VP8StatusCode status = WebPGetFeatures(data.data(), data.size(), &features);
    if (status != VP8_STATUS_OK) throw CodecError(std::string("WebP: ") + StatusText(status));
    CheckDecodeSize(features.width, features.height, "WebP");
    CheckWebpData(data, features.width, features.height);
    if (features.has_animation) return DecodeFirstFrame(data, bgra);
    Decoded out;
    AllocatePixels(out, features.width, features.height, bgra ? SKColorType::Bgra8888 : SKColorType::Rgba8888);
    DecodeWebpInto(data, bgra, out.pixels.data(), out.width, out.height, size_t(out.width) * 4);
    return out;
}

std::vector<uint8_t> EncodeWebp(const SKPixmap& src, int quality, bool lossless) {
    if (src.Width() > WEBP_MAX_DIMENSION || src.Height() > WEBP_MAX_DIMENSION) return {};
    WebPConfig config;
    if (!WebPConfigInit(&config)) return {};
    config.lossless = lossless ? 1 : 0;
    config.exact = lossless ? 1 : 0; // keep the colour of transparent pixels too
    config.quality = float(quality);
    config.method = 4;
    config.thread_level = 1; // lets the encoder use a second thread where it can
    if (!WebPValidateConfig(&config)) return {};

    WebPPicture picture;
    WebPMemoryWriter writer;
    if (!WebPPictureInit(&picture)) return {};
    WebPMemoryWriterInit(&writer);
    PictureGuard guard{&picture, &writer};
    picture.use_argb = lossless ? 1 : 0;
    picture.width = src.Width();
    picture.height = src.Height();
    picture.writer = WebPMemoryWrite;
    picture.custom_ptr = &writer;

    const bool opaque = PixmapIsOpaque(src);
    std::vector<uint8_t> rgba(src.Info().WithColorType(SKColorType::Rgba8888).BytesSize());
    for (int y = 0; y < src.Height(); ++y)
        ReadRowStraightRgba(src, y, rgba.data() + size_t(y) * size_t(src.Width()) * 4);
    const int ok = opaque ? WebPPictureImportRGBX(&picture, rgba.data(), src.Width() * 4)
                          : WebPPictureImportRGBA(&picture, rgba.data(), src.Width() * 4);
    if (!ok) return {};
    rgba = {};
    if (!WebPEncode(&config, &picture)) return {};
    return std::vector<uint8_t>(writer.mem, writer.mem + writer.size);
}

} // namespace gfx::codec
