#pragma once

#include <memory>
#include <string>

#include "gfx/SKImage.h"
#include "render/imaging/CachedImageOutputFormat.h"
#include "storage/io/Stream.h"

namespace gfx {
class SKBitmap;
}

namespace Ostrel::Rendering {

// Size texts of pictures for logs and the encoding of pictures into byte streams. Callable from any thread:
// pictures here are raster images, so no GPU context is needed to read them.
class SkiaImageExtensions {
public:
    SkiaImageExtensions() = delete;

    // "NULL/Disposed Image" without a picture; else width "x" height, a blank and the readable byte size (of
    // the encoded data the picture keeps, else width x 4 x height).
    static std::string Info(const gfx::SKImage::Ptr& image);
    // "NULL/Disposed Image" for a null bitmap; else width "x" height, a blank and its readable byte count.
    static std::string Info(const gfx::SKBitmap& bitmap);

    // Read-only streams over new encoded data, owned by the caller; null without a picture or when the
    // encoder gives nothing.
    // PNG.
    static std::unique_ptr<Storage::Stream> ToPngStream(const gfx::SKImage::Ptr& image);
    // WebP at quality 90.
    static std::unique_ptr<Storage::Stream> ToOptimizedWebpStream(const gfx::SKImage::Ptr& image);
    // JPG and JPEG as JPEG, WEBP as WebP, PNG and PDF as PNG; quality 100.
    static std::unique_ptr<Storage::Stream> ToEncodedStream(const gfx::SKImage::Ptr& image,
                                                            CachedImageOutputFormat format);
};

} // namespace Ostrel::Rendering
