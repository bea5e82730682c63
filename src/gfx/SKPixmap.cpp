#include "gfx/SKPixmap.h"

#include <algorithm>

#include "gfx/codec/Codec.h"
#include "gfx/codec/PixelConvert.h"
#include "gfx/codec/Resample.h"

namespace gfx {

SKPixmap::SKPixmap(const SKImageInfo& info, const void* pixels, size_t rowBytes)
    : m_info(info), m_pixels(pixels), m_rowBytes(rowBytes ? rowBytes : info.RowBytes()) {}

size_t SKPixmap::BytesSize() const {
    if (m_info.IsEmpty()) return 0;
    return m_rowBytes * size_t(m_info.height - 1) + m_info.RowBytes();
}

SKColor SKPixmap::GetPixelColor(int x, int y) const {
    if (!m_pixels || x < 0 || y < 0 || x >= Width() || y >= Height()) return SKColor::Empty();
    uint8_t rgba[4];
    codec::ConvertRow(static_cast<const uint8_t*>(GetPixels(x, y)), ColorType(), AlphaType(), rgba,
                      SKColorType::Rgba8888, SKAlphaType::Unpremul, 1);
    return SKColor(rgba[0], rgba[1], rgba[2], rgba[3]);
}

SKPixmap SKPixmap::ExtractSubset(const SKRectI& s) const {
    if (!m_pixels || s.left < 0 || s.top < 0 || s.right > Width() || s.bottom > Height() || s.Width() <= 0 ||
        s.Height() <= 0)
        return {};
    return SKPixmap(m_info.WithSize(s.Width(), s.Height()), GetPixels(s.left, s.top), m_rowBytes);
}

bool SKPixmap::ReadPixels(const SKImageInfo& dstInfo, void* dst, size_t dstRowBytes, int srcX, int srcY) const {
    if (!m_pixels || !dst || !dstInfo.IsValid() || !m_info.IsValid()) return false;
    if (srcX < 0 || srcY < 0 || int64_t(srcX) + dstInfo.width > Width() || int64_t(srcY) + dstInfo.height > Height())
        return false;
    if (!dstRowBytes) dstRowBytes = dstInfo.RowBytes();
    if (dstRowBytes < dstInfo.RowBytes()) return false;
    auto* out = static_cast<uint8_t*>(dst);
    for (int y = 0; y < dstInfo.height; ++y)
        codec::ConvertRow(static_cast<const uint8_t*>(GetPixels(srcX, srcY + y)), ColorType(), AlphaType(),
                          out + size_t(y) * dstRowBytes, dstInfo.colorType, dstInfo.alphaType, dstInfo.width);
    return true;
}

bool SKPixmap::ReadPixels(const SKPixmap& dst, int srcX, int srcY) const {
    return ReadPixels(dst.Info(), dst.GetWritablePixels(), dst.RowBytes(), srcX, srcY);
}

bool SKPixmap::ScalePixels(const SKPixmap& dst, SKFilterQuality quality) const {
    if (IsNull() || dst.IsNull() || !m_info.IsValid() || !dst.Info().IsValid()) return false;
    return codec::Scale(*this, dst, quality);
}

SKData::Ptr SKPixmap::Encode(SKEncodedImageFormat format, int quality) const {
    if (IsNull() || !m_info.IsValid()) return nullptr;
    quality = std::clamp(quality, 0, 100);
    std::vector<uint8_t> bytes;
    try {
        switch (format) {
            case SKEncodedImageFormat::Png: bytes = codec::EncodePng(*this); break;
            case SKEncodedImageFormat::Jpeg: bytes = codec::EncodeJpeg(*this, quality); break;
            case SKEncodedImageFormat::Webp: bytes = codec::EncodeWebp(*this, quality, false); break;
            case SKEncodedImageFormat::Bmp: bytes = codec::EncodeBmp(*this); break;
            case SKEncodedImageFormat::Gif: bytes = codec::EncodeGif(*this); break;
            default: return nullptr;
        }
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    if (bytes.empty()) return nullptr;
    return SKData::Create(std::move(bytes));
}

SKData::Ptr SKPixmap::EncodeWebp(int quality, bool lossless) const {
    if (IsNull() || !m_info.IsValid()) return nullptr;
    std::vector<uint8_t> bytes;
    try {
        bytes = codec::EncodeWebp(*this, std::clamp(quality, 0, 100), lossless);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    if (bytes.empty()) return nullptr;
    return SKData::Create(std::move(bytes));
}

} // namespace gfx
