#include "gfx/SKBitmap.h"

#include <cstdlib>
#include <stdexcept>

#include "gfx/codec/Codec.h"
#include "gfx/codec/PixelConvert.h"
#include "gfx/codec/PixelStorage.h"

namespace gfx {

SKBitmap::SKBitmap(const SKImageInfo& info) {
    if (!info.IsValid()) return;
    if (int64_t(info.width) * info.height > int64_t(1) << 32) return;
    if (auto storage = codec::PixelStorage::Allocate(info.BytesSize()))
        Adopt(std::move(storage), SKPixmap(info, nullptr, info.RowBytes()));
}

SKBitmap::SKBitmap(int32_t width, int32_t height, bool isOpaque)
    : SKBitmap(SKImageInfo(width, height, SKImageInfo::PlatformColorType(),
                           isOpaque ? SKAlphaType::Opaque : SKAlphaType::Premul)) {}

SKBitmap::SKBitmap(SKBitmap&& other) noexcept
    : m_storage(std::move(other.m_storage)), m_pixmap(other.m_pixmap), m_immutable(other.m_immutable) {
    other.m_pixmap = {};
    other.m_immutable = false;
}

SKBitmap& SKBitmap::operator=(SKBitmap&& other) noexcept {
    if (this != &other) {
        m_storage = std::move(other.m_storage);
        m_pixmap = other.m_pixmap;
        m_immutable = other.m_immutable;
        other.m_pixmap = {};
        other.m_immutable = false;
    }
    return *this;
}

SKBitmap::~SKBitmap() = default;

void SKBitmap::Adopt(std::shared_ptr<codec::PixelStorage> storage, const SKPixmap& pixmap) {
    m_pixmap = SKPixmap(pixmap.Info(), pixmap.GetPixels() ? pixmap.GetPixels() : storage->Data(), pixmap.RowBytes());
    m_storage = std::move(storage);
    m_immutable = false;
}

SKBitmap SKBitmap::Decode(std::span<const uint8_t> encoded, std::string* error, SKColorType colorType,
                          SKAlphaType alphaType) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return SKBitmap();
    };
    if (colorType == SKColorType::Unknown || alphaType == SKAlphaType::Unknown || alphaType == SKAlphaType::Opaque)
        return fail("unsupported pixel format requested");
    codec::Decoded decoded;
    try {
        decoded = codec::Decode(encoded, colorType == SKColorType::Bgra8888);
    } catch (const codec::CodecError& e) {
        return fail(e.what());
    } catch (const std::bad_alloc&) {
        return fail("not enough memory to decode the image");
    }
    const SKAlphaType decodedAlpha = decoded.premultiplied ? SKAlphaType::Premul : SKAlphaType::Unpremul;
    const SKImageInfo decodedInfo(decoded.width, decoded.height, decoded.colorType, decodedAlpha);
    const SKImageInfo info(decoded.width, decoded.height, colorType, alphaType);
    const bool samePremul = (decodedAlpha == SKAlphaType::Unpremul) == (alphaType == SKAlphaType::Unpremul);
    SKBitmap bitmap;
    if (SKColorTypeBytesPerPixel(colorType) == 4) {
        // Convert in place and keep the decoder's buffer.
        if (decoded.colorType != colorType || !samePremul)
            for (int y = 0; y < decoded.height; ++y) {
                uint8_t* row = decoded.pixels.data() + size_t(y) * decodedInfo.RowBytes();
                codec::ConvertRow(row, decoded.colorType, decodedAlpha, row, colorType, alphaType, decoded.width);
            }
        const size_t size = decoded.pixels.size();
        std::shared_ptr<codec::PixelStorage> storage;
        try {
            storage = std::make_shared<codec::PixelStorage>(decoded.pixels.data(), size,
                                                            [pixels = decoded.pixels.data()] { std::free(pixels); });
        } catch (const std::bad_alloc&) {
            return fail("not enough memory to decode the image");
        }
        decoded.pixels.Release(); // the storage frees it now
        bitmap.Adopt(std::move(storage), SKPixmap(info, nullptr));
    } else {
        bitmap = SKBitmap(info);
        if (bitmap.IsNull()) return fail("not enough memory to decode the image");
        SKPixmap(decodedInfo, decoded.pixels.data()).ReadPixels(bitmap.PeekPixels());
    }
    return bitmap;
}

bool SKBitmap::InstallPixels(const SKImageInfo& info, void* pixels, size_t rowBytes, std::function<void()> release) {
    if (!rowBytes) rowBytes = info.RowBytes();
    if (!pixels || !info.IsValid() || rowBytes < info.RowBytes()) {
        if (release) release();
        return false;
    }
    const SKPixmap pixmap(info, pixels, rowBytes);
    Adopt(std::make_shared<codec::PixelStorage>(pixels, pixmap.BytesSize(), std::move(release)), pixmap);
    return true;
}

std::span<uint8_t> SKBitmap::GetPixelSpan() const {
    return {static_cast<uint8_t*>(m_pixmap.GetWritablePixels()), m_pixmap.BytesSize()};
}

void SKBitmap::SetPixel(int x, int y, SKColor color) {
    if (m_immutable) throw std::logic_error("SKBitmap: the pixels are immutable");
    if (IsNull() || x < 0 || y < 0 || x >= Width() || y >= Height()) return;
    const uint8_t rgba[4] = {color.Red(), color.Green(), color.Blue(), color.Alpha()};
    codec::ConvertRow(rgba, SKColorType::Rgba8888, SKAlphaType::Unpremul,
                      static_cast<uint8_t*>(const_cast<void*>(m_pixmap.GetPixels(x, y))), ColorType(), AlphaType(), 1);
}

void SKBitmap::Erase(SKColor color) {
    if (m_immutable) throw std::logic_error("SKBitmap: the pixels are immutable");
    if (IsNull()) return;
    const int bpp = BytesPerPixel();
    uint8_t pixel[4];
    const uint8_t rgba[4] = {color.Red(), color.Green(), color.Blue(), color.Alpha()};
    codec::ConvertRow(rgba, SKColorType::Rgba8888, SKAlphaType::Unpremul, pixel, ColorType(), AlphaType(), 1);
    for (int y = 0; y < Height(); ++y) {
        auto* row = static_cast<uint8_t*>(const_cast<void*>(static_cast<const void*>(m_pixmap.Row(y))));
        for (int x = 0; x < Width(); ++x) std::copy_n(pixel, bpp, row + size_t(x) * size_t(bpp));
    }
}

SKBitmap SKBitmap::Copy() const { return Copy(ColorType(), AlphaType()); }

SKBitmap SKBitmap::Copy(SKColorType colorType, SKAlphaType alphaType) const {
    if (IsNull()) return {};
    SKBitmap copy(Info().WithColorType(colorType).WithAlphaType(alphaType));
    if (copy.IsNull() || !m_pixmap.ReadPixels(copy.PeekPixels())) return {};
    return copy;
}

SKBitmap SKBitmap::Resize(const SKSizeI& size, SKFilterQuality quality) const {
    if (IsNull()) return {};
    SKBitmap dst(Info().WithSize(size.Width(), size.Height()));
    if (dst.IsNull() || !ScalePixels(dst, quality)) return {};
    return dst;
}

bool SKBitmap::ScalePixels(SKBitmap& dst, SKFilterQuality quality) const {
    if (IsNull() || dst.IsNull()) return false;
    if (dst.IsImmutable()) throw std::logic_error("SKBitmap: the pixels are immutable");
    return m_pixmap.ScalePixels(dst.PeekPixels(), quality);
}

} // namespace gfx
