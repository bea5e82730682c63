#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>

#include "gfx/SKData.h"
#include "gfx/SKEncodedImageFormat.h"
#include "gfx/SKFilterQuality.h"
#include "gfx/SKImageInfo.h"
#include "gfx/SKPixmap.h"
#include "gfx/SKRectI.h"
#include "gfx/SKSizeI.h"

namespace gfx {

class SKBitmap;
namespace codec {
class PixelStorage;
}

// An immutable raster picture, shared by reference (SKImage::Ptr) and safe to use from any thread.
// Factories return null on failure. Images share pixel memory with the bitmaps and images they come from
// whenever that memory can no longer change.
//
// Drawing backends: PremulPixels(Bgra8888) gives premultiplied B, G, R, A bytes (the 32-bit layout of a
// little-endian ARGB32 surface) without copying for images stored that way, which decoded images and
// bitmaps in the platform colour type are; other forms are converted once and cached with the image.
// The pixmap stays valid while the caller holds the image's Ptr.
class SKImage {
public:
    using Ptr = std::shared_ptr<const SKImage>;

    // Decodes encoded bytes (formats as SKBitmap::Decode) into Bgra8888 premultiplied pixels and keeps the
    // bytes (EncodedData). Null for no image, damaged or truncated data or a size beyond the decode limits;
    // error, when given, then receives the reason.
    static Ptr FromEncodedData(const SKData::Ptr& data, std::string* error = nullptr);
    static Ptr FromEncodedData(std::span<const uint8_t> data, std::string* error = nullptr);
    // A copy of the pixels. Null for an invalid info or too small rowBytes (0 means tightly packed).
    static Ptr FromPixels(const SKImageInfo& info, const void* pixels, size_t rowBytes = 0);
    // Wraps the caller's pixels without copying; release runs once the image and every image sharing its
    // pixels are gone (or at once when the pixmap is null).
    static Ptr FromPixels(const SKPixmap& pixmap, std::function<void()> release);
    // An immutable bitmap's pixels are shared; a mutable one's are copied. Null for a null bitmap.
    static Ptr FromBitmap(const SKBitmap& bitmap);
    // Takes the bitmap's pixels without copying (the bitmap is left null).
    static Ptr FromBitmap(SKBitmap&& bitmap);

    const SKImageInfo& Info() const { return m_pixmap.Info(); }
    int32_t Width() const { return m_pixmap.Width(); }
    int32_t Height() const { return m_pixmap.Height(); }
    SKSizeI Size() const { return {Width(), Height()}; }
    SKColorType ColorType() const { return m_pixmap.ColorType(); }
    SKAlphaType AlphaType() const { return m_pixmap.AlphaType(); }
    // The encoded bytes the image was decoded from; null for images made from pixels.
    const SKData::Ptr& EncodedData() const { return m_encoded; }

    // A view of the image's own pixels (never null), valid while the image lives.
    const SKPixmap& PeekPixels() const { return m_pixmap; }
    // Premultiplied pixels in Bgra8888 or Rgba8888 (see the class comment); an empty pixmap for other
    // colour types or when memory runs out.
    SKPixmap PremulPixels(SKColorType colorType = SKColorType::Bgra8888) const;

    // Copies the dstInfo-sized area at (srcX, srcY), converting to dstInfo's form. False when the area is
    // not inside the image.
    bool ReadPixels(const SKImageInfo& dstInfo, void* dst, size_t dstRowBytes = 0, int srcX = 0, int srcY = 0) const;
    bool ReadPixels(const SKPixmap& dst, int srcX = 0, int srcY = 0) const {
        return m_pixmap.ReadPixels(dst, srcX, srcY);
    }

    // The pixels of subset, sharing memory; null unless subset is non-empty and inside the image.
    Ptr Subset(const SKRectI& subset) const;
    // A copy scaled to size (premultiplied, this image's colour type); null for an empty size.
    Ptr Resize(const SKSizeI& size, SKFilterQuality quality) const;
    // A raster copy of the same size and form.
    Ptr Clone() const;

    // Encodes at quality 0 to 100 (Png ignores it). Png, Jpeg, Webp (lossy), Bmp and Gif as SKPixmap::Encode;
    // Ico as a one-entry icon holding a PNG: the image itself when it is square and at most 256 pixels wide
    // (width byte = its width, 0 for 256), else a miniature fitting 256 pixels drawn with nearest sampling
    // (width byte 0). Null for Wbmp and the other formats without an encoder, or when encoding fails.
    SKData::Ptr Encode(SKEncodedImageFormat format, int quality) const;
    // PNG.
    SKData::Ptr Encode() const { return Encode(SKEncodedImageFormat::Png, 100); }
    // WebP, lossy at quality or lossless (quality is then the effort).
    SKData::Ptr EncodeWebp(int quality, bool lossless) const { return m_pixmap.EncodeWebp(quality, lossless); }

    SKImage(std::shared_ptr<codec::PixelStorage> storage, const SKPixmap& pixmap, SKData::Ptr encoded = nullptr);
    ~SKImage();
    SKImage(const SKImage&) = delete;
    SKImage& operator=(const SKImage&) = delete;

private:
    SKData::Ptr EncodeIco() const;

    std::shared_ptr<codec::PixelStorage> m_storage;
    SKPixmap m_pixmap;
    SKData::Ptr m_encoded;
    // Premultiplied copies for drawing, made on first request.
    struct Converted {
        std::once_flag once;
        std::shared_ptr<codec::PixelStorage> storage;
        SKPixmap pixmap;
    };
    mutable Converted m_bgra, m_rgba;
};

} // namespace gfx
