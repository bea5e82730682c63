#include "gfx/SKImage.h"

#include <cmath>

#include "gfx/SKBitmap.h"
#include "gfx/codec/Codec.h"
#include "gfx/codec/PixelConvert.h"
#include "gfx/codec/PixelStorage.h"

namespace gfx {

namespace {

// Copies a pixmap into new tightly packed storage in the given form.
std::shared_ptr<codec::PixelStorage> CopyPixels(const SKPixmap& src, const SKImageInfo& info) {
    auto storage = codec::PixelStorage::Allocate(info.BytesSize());
    if (storage && !src.ReadPixels(info, storage->Data(), info.RowBytes())) return nullptr;
    return storage;
}

// The size of a miniature fitting maxSide: the longer side becomes maxSide, the other is scaled in proportion
// and rounded half to even; pictures that fit keep their size; every side is at least 1.
SKSizeI FitSize(int maxSide, int width, int height) {
    const double w = std::max(width, 1), h = std::max(height, 1);
    if (std::max(w, h) <= maxSide) return {int(w), int(h)};
    const double other = std::max(1.0, std::nearbyint(maxSide * std::min(w, h) / std::max(w, h)));
    return w >= h ? SKSizeI{maxSide, int(other)} : SKSizeI{int(other), maxSide};
}

} // namespace

SKImage::SKImage(std::shared_ptr<codec::PixelStorage> storage, const SKPixmap& pixmap, SKData::Ptr encoded)
    : m_storage(std::move(storage)), m_pixmap(pixmap), m_encoded(std::move(encoded)) {}

SKImage::~SKImage() = default;

SKImage::Ptr SKImage::FromEncodedData(const SKData::Ptr& data, std::string* error) {
    if (!data) {
        if (error) *error = "no image data";
        return nullptr;
    }
    SKBitmap bitmap = SKBitmap::Decode(*data, error);
    if (bitmap.IsNull()) return nullptr;
    return std::make_shared<const SKImage>(bitmap.Storage(), bitmap.PeekPixels(), data);
}

SKImage::Ptr SKImage::FromEncodedData(std::span<const uint8_t> data, std::string* error) {
    return FromEncodedData(SKData::CreateCopy(data), error);
}

SKImage::Ptr SKImage::FromPixels(const SKImageInfo& info, const void* pixels, size_t rowBytes) {
    if (!rowBytes) rowBytes = info.RowBytes();
    if (!pixels || !info.IsValid() || rowBytes < info.RowBytes()) return nullptr;
    auto storage = CopyPixels(SKPixmap(info, pixels, rowBytes), info);
    if (!storage) return nullptr;
    return std::make_shared<const SKImage>(storage, SKPixmap(info, storage->Data()));
}

SKImage::Ptr SKImage::FromPixels(const SKPixmap& pixmap, std::function<void()> release) {
    if (pixmap.IsNull() || !pixmap.Info().IsValid() || pixmap.RowBytes() < pixmap.Info().RowBytes()) {
        if (release) release();
        return nullptr;
    }
    auto storage =
        std::make_shared<codec::PixelStorage>(pixmap.GetWritablePixels(), pixmap.BytesSize(), std::move(release));
    return std::make_shared<const SKImage>(std::move(storage), pixmap);
}

SKImage::Ptr SKImage::FromBitmap(const SKBitmap& bitmap) {
    if (bitmap.IsNull() || !bitmap.Info().IsValid()) return nullptr;
    if (bitmap.IsImmutable()) return std::make_shared<const SKImage>(bitmap.Storage(), bitmap.PeekPixels());
    return FromPixels(bitmap.Info(), bitmap.GetPixels(), bitmap.RowBytes());
}

SKImage::Ptr SKImage::FromBitmap(SKBitmap&& bitmap) {
    if (bitmap.IsNull() || !bitmap.Info().IsValid()) return nullptr;
    auto image = std::make_shared<const SKImage>(bitmap.Storage(), bitmap.PeekPixels());
    bitmap = SKBitmap();
    return image;
}

SKPixmap SKImage::PremulPixels(SKColorType colorType) const {
    if (colorType != SKColorType::Bgra8888 && colorType != SKColorType::Rgba8888) return {};
    if (ColorType() == colorType && codec::IsPremulForm(AlphaType())) return m_pixmap;
    Converted& c = colorType == SKColorType::Bgra8888 ? m_bgra : m_rgba;
    std::call_once(c.once, [&] {
        const SKImageInfo info = Info().WithColorType(colorType).WithAlphaType(
            AlphaType() == SKAlphaType::Opaque ? SKAlphaType::Opaque : SKAlphaType::Premul);
        c.storage = CopyPixels(m_pixmap, info);
        if (c.storage) c.pixmap = SKPixmap(info, c.storage->Data());
    });
    return c.pixmap;
}

bool SKImage::ReadPixels(const SKImageInfo& dstInfo, void* dst, size_t dstRowBytes, int srcX, int srcY) const {
    return m_pixmap.ReadPixels(dstInfo, dst, dstRowBytes, srcX, srcY);
}

SKImage::Ptr SKImage::Subset(const SKRectI& subset) const {
    const SKPixmap part = m_pixmap.ExtractSubset(subset);
    if (part.IsNull()) return nullptr;
    return std::make_shared<const SKImage>(m_storage, part);
}

SKImage::Ptr SKImage::Resize(const SKSizeI& size, SKFilterQuality quality) const {
    if (size.Width() <= 0 || size.Height() <= 0) return nullptr;
    const SKAlphaType alpha = AlphaType() == SKAlphaType::Unpremul ? SKAlphaType::Premul : AlphaType();
    const SKImageInfo info = Info().WithSize(size.Width(), size.Height()).WithAlphaType(alpha);
    auto storage = codec::PixelStorage::Allocate(info.BytesSize());
    if (!storage) return nullptr;
    const SKPixmap dst(info, storage->Data());
    if (!m_pixmap.ScalePixels(dst, quality)) return nullptr;
    return std::make_shared<const SKImage>(std::move(storage), dst);
}

SKImage::Ptr SKImage::Clone() const { return FromPixels(Info(), m_pixmap.GetPixels(), m_pixmap.RowBytes()); }

SKData::Ptr SKImage::Encode(SKEncodedImageFormat format, int quality) const {
    if (format == SKEncodedImageFormat::Ico) return EncodeIco();
    return m_pixmap.Encode(format, quality);
}

SKData::Ptr SKImage::EncodeIco() const {
    SKData::Ptr png;
    uint8_t sizeByte = 0;
    if (Width() == Height() && Width() <= 256) {
        png = Encode(SKEncodedImageFormat::Png, 100);
        sizeByte = uint8_t(Width() == 256 ? 0 : Width());
    } else if (Ptr miniature = Resize(FitSize(256, Width(), Height()), SKFilterQuality::None)) {
        png = miniature->Encode(SKEncodedImageFormat::Png, 100);
    }
    if (!png) return nullptr;
    return SKData::Create(codec::WriteIco(png->AsSpan(), sizeByte));
}

} // namespace gfx
