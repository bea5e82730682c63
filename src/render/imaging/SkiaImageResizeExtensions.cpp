#include "render/imaging/SkiaImageResizeExtensions.h"

#include "geometry/SkiaSizeExtensions.h"
#include "gfx/SKImageInfo.h"

namespace Ostrel::Rendering {

bool SkiaImageResizeExtensions::IsSurfaceSize(gfx::SKSizeI size) {
    return size.width > 0 && size.height > 0 && size.width <= gfx::SKImageInfo::MaxDecodedSide &&
           size.height <= gfx::SKImageInfo::MaxDecodedSide &&
           std::int64_t(size.width) * size.height <= gfx::SKImageInfo::MaxDecodedPixels;
}

gfx::SKImage::Ptr SkiaImageResizeExtensions::Clone(const gfx::SKImage::Ptr& image) {
    if (!image || !IsSurfaceSize(image->Size())) return image;
    auto copy = image->Clone();
    return copy ? copy : image;
}

gfx::SKImage::Ptr SkiaImageResizeExtensions::Resize(const gfx::SKImage::Ptr& image, gfx::SKSizeI size,
                                                    gfx::SKFilterQuality quality) {
    if (!image || !IsSurfaceSize(size)) return image;
    auto copy = image->Resize(size, quality);
    return copy ? copy : image;
}

gfx::SKSizeI SkiaImageResizeExtensions::MiniatureSize(gfx::SKSizeI size, int maxSide) {
    return Maths::SkiaSizeExtensions::FixTextureSize(size, maxSide);
}

gfx::SKImage::Ptr SkiaImageResizeExtensions::CreateMiniature(const gfx::SKImage::Ptr& image, int maxSide, bool) {
    if (!image || maxSide < 1) return nullptr;
    auto size = MiniatureSize(image->Size(), maxSide);
    if (!IsSurfaceSize(size)) return nullptr;
    return image->Resize(size, gfx::SKFilterQuality::None);
}

} // namespace Ostrel::Rendering
