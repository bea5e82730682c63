#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "gfx/SKColor.h"
#include "gfx/SKData.h"
#include "gfx/SKEncodedImageFormat.h"
#include "gfx/SKFilterQuality.h"
#include "gfx/SKImageInfo.h"
#include "gfx/SKRectI.h"

namespace gfx {

// A view of pixels owned elsewhere: info, address and row length. Cheap to copy; valid as long as the
// owner keeps the memory (an SKBitmap, an SKImage, or the caller).
class SKPixmap {
public:
    SKPixmap() = default;
    // rowBytes 0 means tightly packed.
    SKPixmap(const SKImageInfo& info, const void* pixels, size_t rowBytes = 0);

    const SKImageInfo& Info() const { return m_info; }
    int32_t Width() const { return m_info.width; }
    int32_t Height() const { return m_info.height; }
    SKColorType ColorType() const { return m_info.colorType; }
    SKAlphaType AlphaType() const { return m_info.alphaType; }
    int BytesPerPixel() const { return m_info.BytesPerPixel(); }
    size_t RowBytes() const { return m_rowBytes; }
    // Bytes from the first pixel to the end of the last one (rows may be padded).
    size_t BytesSize() const;
    bool IsNull() const { return m_pixels == nullptr; }

    const void* GetPixels() const { return m_pixels; }
    // The address of pixel (x, y); no bounds check.
    const void* GetPixels(int x, int y) const { return Row(y) + size_t(x) * size_t(BytesPerPixel()); }
    // Writable access for the owner's own use (bitmaps, scaling into a destination).
    void* GetWritablePixels() const { return const_cast<void*>(m_pixels); }
    const uint8_t* Row(int y) const { return static_cast<const uint8_t*>(m_pixels) + size_t(y) * m_rowBytes; }
    std::span<const uint8_t> GetPixelSpan() const { return {static_cast<const uint8_t*>(m_pixels), BytesSize()}; }

    // The straight (unpremultiplied) colour at (x, y); Empty outside the pixmap.
    SKColor GetPixelColor(int x, int y) const;

    // The pixels of subset, sharing memory; an empty pixmap when subset is not inside this one.
    SKPixmap ExtractSubset(const SKRectI& subset) const;

    // Copies the dstInfo-sized area at (srcX, srcY) into dst, converting colour type and alpha form.
    // False when the area is not inside this pixmap or a type is unknown.
    bool ReadPixels(const SKImageInfo& dstInfo, void* dst, size_t dstRowBytes, int srcX = 0, int srcY = 0) const;
    bool ReadPixels(const SKPixmap& dst, int srcX = 0, int srcY = 0) const;

    // Scales all of this pixmap into dst (any size, any supported colour type), writing dst's memory.
    // Filtering happens on premultiplied colour. False for null or empty pixmaps.
    bool ScalePixels(const SKPixmap& dst, SKFilterQuality quality) const;

    // Encodes as Png, Jpeg, Webp (lossy), Bmp or Gif; null for other formats or when encoding fails.
    // Jpeg and Bmp (when not opaque) keep no transparency: Jpeg shows the picture over black.
    SKData::Ptr Encode(SKEncodedImageFormat format, int quality) const;
    // WebP, lossy with quality 0 to 100, or lossless (quality is then the effort).
    SKData::Ptr EncodeWebp(int quality, bool lossless) const;

private:
    SKImageInfo m_info;
    const void* m_pixels = nullptr;
    size_t m_rowBytes = 0;
};

} // namespace gfx
