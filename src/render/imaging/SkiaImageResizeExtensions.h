#pragma once

#include "gfx/SKFilterQuality.h"
#include "gfx/SKImage.h"
#include "gfx/SKSizeI.h"

namespace Ostrel::Rendering {

// Raster copies of pictures: whole, scaled, and miniatures that fit a side. Each result is a new picture;
// callable from any thread. Sizes beyond the drawing library's limits are refused before anything is
// allocated (as a surface that cannot be made).
class SkiaImageResizeExtensions {
public:
    SkiaImageResizeExtensions() = delete;

    // A raster copy of the same size and pixel form; the picture itself when no copy can be made.
    static gfx::SKImage::Ptr Clone(const gfx::SKImage::Ptr& image);
    // A copy scaled to size with the quality; the picture itself when no copy of that size can be made.
    static gfx::SKImage::Ptr Resize(const gfx::SKImage::Ptr& image, gfx::SKSizeI size, gfx::SKFilterQuality quality);
    // A copy whose longer side is at most maxSide (never enlarged; sides below 1 count as 1; the shorter
    // side rounded half to even, at least 1), drawn with nearest sampling; null when no copy can be made.
    // onGpu asks for a texture where a GPU context exists: there is none here, so the result is raster.
    static gfx::SKImage::Ptr CreateMiniature(const gfx::SKImage::Ptr& image, int maxSide, bool onGpu = false);
    // The size CreateMiniature gives a picture of the size.
    static gfx::SKSizeI MiniatureSize(gfx::SKSizeI size, int maxSide);

    // A size a surface can have: both sides positive and within the drawing library's decode limits.
    static bool IsSurfaceSize(gfx::SKSizeI size);
};

} // namespace Ostrel::Rendering
