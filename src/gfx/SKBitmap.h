#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "gfx/SKColor.h"
#include "gfx/SKData.h"
#include "gfx/SKEncodedImageFormat.h"
#include "gfx/SKFilterQuality.h"
#include "gfx/SKImageInfo.h"
#include "gfx/SKPixmap.h"

namespace gfx {

namespace codec {
class PixelStorage;
}

// Raster pixels owned by the bitmap and writable until SetImmutable. Move-only; Copy() makes a deep copy.
// A null bitmap (IsNull) has no pixels: what failed allocations and failed decodes give.
// Not thread-safe while mutable; once immutable its pixels may be read from any thread, and images made
// from it (SKImage::FromBitmap) share its memory instead of copying it.
class SKBitmap {
public:
    SKBitmap() = default;
    // Allocates zeroed (transparent) pixels, tightly packed; null when info is invalid or memory runs out.
    explicit SKBitmap(const SKImageInfo& info);
    // width x height in the platform colour type (Bgra8888), premultiplied or opaque.
    SKBitmap(int32_t width, int32_t height, bool isOpaque = false);
    SKBitmap(SKBitmap&&) noexcept;
    SKBitmap& operator=(SKBitmap&&) noexcept;
    SKBitmap(const SKBitmap&) = delete;
    SKBitmap& operator=(const SKBitmap&) = delete;
    ~SKBitmap();

    // Decodes PNG, JPEG (upright by its EXIF orientation), WebP, GIF (first frame), BMP, ICO (largest entry)
    // or TIFF (first page) into the given form. Returns a null bitmap when the bytes are no image, are
    // damaged or truncated, or declare a size beyond SKImageInfo::MaxDecodedSide / MaxDecodedPixels (checked
    // before allocating); error, when given, then receives the reason. colorType: Rgba8888, Bgra8888, Gray8
    // or Alpha8; alphaType: Premul or Unpremul (Opaque when the picture has no transparency is not inferred).
    static SKBitmap Decode(std::span<const uint8_t> encoded, std::string* error = nullptr,
                           SKColorType colorType = SKImageInfo::PlatformColorType(),
                           SKAlphaType alphaType = SKAlphaType::Premul);
    static SKBitmap Decode(const SKData& encoded, std::string* error = nullptr,
                           SKColorType colorType = SKImageInfo::PlatformColorType(),
                           SKAlphaType alphaType = SKAlphaType::Premul) {
        return Decode(encoded.AsSpan(), error, colorType, alphaType);
    }

    // Wraps caller memory without copying; release runs when the bitmap and every image sharing the
    // pixels are gone. False (and release run at once) when info is invalid or rowBytes too small.
    bool InstallPixels(const SKImageInfo& info, void* pixels, size_t rowBytes, std::function<void()> release = {});

    bool IsNull() const { return !m_storage; }
    bool IsEmpty() const { return Info().IsEmpty(); }
    const SKImageInfo& Info() const { return m_pixmap.Info(); }
    int32_t Width() const { return m_pixmap.Width(); }
    int32_t Height() const { return m_pixmap.Height(); }
    SKColorType ColorType() const { return m_pixmap.ColorType(); }
    SKAlphaType AlphaType() const { return m_pixmap.AlphaType(); }
    int BytesPerPixel() const { return m_pixmap.BytesPerPixel(); }
    size_t RowBytes() const { return m_pixmap.RowBytes(); }
    size_t ByteCount() const { return m_pixmap.BytesSize(); }

    bool IsImmutable() const { return m_immutable; }
    // One way: afterwards the setters throw and images share the pixels.
    void SetImmutable() { m_immutable = true; }

    // The pixel memory (null for a null bitmap). Write through it only while the bitmap is mutable.
    void* GetPixels() const { return m_pixmap.GetWritablePixels(); }
    std::span<uint8_t> GetPixelSpan() const;
    // A view of the pixels, valid while this bitmap (or an image sharing its pixels) lives.
    const SKPixmap& PeekPixels() const { return m_pixmap; }

    // The straight colour at (x, y); Empty outside the bitmap.
    SKColor GetPixel(int x, int y) const { return m_pixmap.GetPixelColor(x, y); }
    // Stores a straight colour, premultiplying as the bitmap's form needs. Outside the bitmap: nothing.
    // Throws std::logic_error when the bitmap is immutable.
    void SetPixel(int x, int y, SKColor color);
    // Fills every pixel with the colour. Throws std::logic_error when immutable.
    void Erase(SKColor color);

    // A deep, mutable, tightly packed copy; null when memory runs out.
    SKBitmap Copy() const;
    // A copy in another colour type and alpha form (premultiplying, unpremultiplying, swapping red and blue).
    SKBitmap Copy(SKColorType colorType, SKAlphaType alphaType) const;
    SKBitmap Copy(SKColorType colorType) const { return Copy(colorType, AlphaType()); }
    // A scaled copy of the same colour type; null for an invalid size.
    SKBitmap Resize(const SKSizeI& size, SKFilterQuality quality) const;
    // Scales all pixels into dst (which keeps its own size and form). False when either is null.
    bool ScalePixels(SKBitmap& dst, SKFilterQuality quality) const;

    // See SKPixmap::Encode.
    SKData::Ptr Encode(SKEncodedImageFormat format, int quality) const { return m_pixmap.Encode(format, quality); }

    // The shared pixel memory, for SKImage.
    const std::shared_ptr<codec::PixelStorage>& Storage() const { return m_storage; }

private:
    void Adopt(std::shared_ptr<codec::PixelStorage> storage, const SKPixmap& pixmap);

    std::shared_ptr<codec::PixelStorage> m_storage;
    SKPixmap m_pixmap;
    bool m_immutable = false;
};

} // namespace gfx
