#include <webp/decode.h>
#include <webp/demux.h>
#include <webp/encode.h>

#include <algorithm>
#include <string>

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

struct AnimDecoderGuard {
    WebPAnimDecoder* decoder;
    ~AnimDecoderGuard() { WebPAnimDecoderDelete(decoder); }
};

// The first frame of an animation, composed on its canvas as the animation shows it.
Decoded DecodeFirstFrame(std::span<const uint8_t> data, int width, int height, bool bgra) {
    CheckDecodeSize(width, height, "WebP");
    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options)) throw CodecError("WebP: the decoder library does not match");
    options.color_mode = bgra ? MODE_BGRA : MODE_RGBA;
    options.use_threads = 0;
    const WebPData webp{data.data(), data.size()};
    AnimDecoderGuard guard{WebPAnimDecoderNew(&webp, &options)};
    WebPAnimInfo info;
    if (!guard.decoder || !WebPAnimDecoderGetInfo(guard.decoder, &info))
        throw CodecError("WebP: the animation is damaged");
    CheckDecodeSize(info.canvas_width, info.canvas_height, "WebP");
    uint8_t* frame = nullptr;
    int timestamp = 0;
    if (!WebPAnimDecoderGetNext(guard.decoder, &frame, &timestamp) || !frame)
        throw CodecError("WebP: the first frame is damaged");
    Decoded out;
    AllocatePixels(out, int(info.canvas_width), int(info.canvas_height),
                   bgra ? SKColorType::Bgra8888 : SKColorType::Rgba8888);
    std::copy_n(frame, out.pixels.size(), out.pixels.data());
    return out;
}

} // namespace

Decoded DecodeWebp(std::span<const uint8_t> data, bool bgra) {
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config)) throw CodecError("WebP: the decoder library does not match");
    VP8StatusCode status = WebPGetFeatures(data.data(), data.size(), &config.input);
    if (status != VP8_STATUS_OK) throw CodecError(std::string("WebP: ") + StatusText(status));
    if (config.input.has_animation) return DecodeFirstFrame(data, config.input.width, config.input.height, bgra);
    CheckDecodeSize(config.input.width, config.input.height, "WebP");
    Decoded out;
    AllocatePixels(out, config.input.width, config.input.height, bgra ? SKColorType::Bgra8888 : SKColorType::Rgba8888);
    // Straight colour: callers asking for it get lossless pictures back exactly.
    config.output.colorspace = bgra ? MODE_BGRA : MODE_RGBA;
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = out.pixels.data();
    config.output.u.RGBA.stride = out.width * 4;
    config.output.u.RGBA.size = out.pixels.size();
    status = WebPDecode(data.data(), data.size(), &config);
    WebPFreeDecBuffer(&config.output);
    if (status != VP8_STATUS_OK) throw CodecError(std::string("WebP: ") + StatusText(status));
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
