#pragma once

#include <memory>

#include "gfx/SKCanvas.h"
#include "gfx/SKImageInfo.h"
#include "gfx/SKPixmap.h"

namespace gfx {

class SKImage;

// Raster pixels to draw on: premultiplied 32-bit (Bgra8888, the backend's native form), owned by the
// surface, with one canvas drawing on them. Not synchronised: one thread at a time.
class SKSurface {
public:
    using Ptr = std::shared_ptr<SKSurface>;

    // Null unless info has a positive size within the decode limits and a 32-bit colour type
    // (Rgba8888 or Bgra8888; pixels are kept as Bgra8888 and converted when read).
    static Ptr Create(const SKImageInfo& info);
    static Ptr Create(int width, int height) { return Create(SKImageInfo(width, height)); }

    ~SKSurface();
    SKSurface(const SKSurface&) = delete;
    SKSurface& operator=(const SKSurface&) = delete;

    // The pixels' form: the requested size, Bgra8888, premultiplied.
    const SKImageInfo& Info() const { return m_info; }
    int Width() const { return m_info.width; }
    int Height() const { return m_info.height; }
    // The canvas drawing on this surface; lives as long as the surface.
    SKCanvas* Canvas() { return m_canvas.get(); }
    // A copy of the current pixels as an image; later drawing does not change it.
    std::shared_ptr<const SKImage> Snapshot();
    // The pixels themselves, after pending drawing (valid until the next draw or the surface's end).
    SKPixmap PeekPixels();
    // Copies the dstInfo-sized area at (srcX, srcY) converted to dstInfo's form (e.g. straight Rgba8888).
    // False when the area is not inside the surface or the form is unknown.
    bool ReadPixels(const SKImageInfo& dstInfo, void* dst, size_t dstRowBytes = 0, int srcX = 0, int srcY = 0);

    struct Impl;
    explicit SKSurface(std::unique_ptr<Impl> impl, const SKImageInfo& info);

private:
    std::unique_ptr<Impl> m_impl;
    SKImageInfo m_info;
    std::unique_ptr<SKCanvas> m_canvas;
};

} // namespace gfx
