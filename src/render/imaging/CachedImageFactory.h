#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "gfx/SKBitmap.h"
#include "gfx/SKImage.h"
#include "render/imaging/ImageSourceType.h"

namespace Ostrel {
class GlTaskQueue;
}

namespace Ostrel::Rendering {

class CachedImage;

// Turns decoded bitmaps and in-memory pictures into loaded cached images and moves pictures to the GPU.
// Here the "GPU" is the render thread's raster context: an upload makes the picture the texture the
// renderer draws (scaled down to the texture limits when needed), on the render thread, one at a time, in
// order, through one upload queue per factory.
class CachedImageFactory {
public:
    // Pictures above this many pixels (2048 x 2048) stay raster.
    static constexpr std::int64_t MaxUploadPixels = 4194304;
    // Texture sides are limited to this.
    static constexpr std::int32_t MaxTextureSide = 16384;

    // Failed uploads fall back to raster pictures made on the shared worker pool.
    CachedImageFactory();
    ~CachedImageFactory();
    CachedImageFactory(const CachedImageFactory&) = delete;
    CachedImageFactory& operator=(const CachedImageFactory&) = delete;

    // A new image from a decoded bitmap (FormatException for a bad key or hash). With putToGpu it is
    // returned before it is loaded: the upload (or its raster fallback) raises Loaded later.
    std::shared_ptr<CachedImage> Create(ImageSourceType sourceType, const std::string& key, gfx::SKBitmap bitmap,
                                        const std::string& hash, bool putToGpu,
                                        std::optional<std::string> sourcePath = std::nullopt);
    // Loads a decoded bitmap into an existing image that has no picture yet; returns the image.
    std::shared_ptr<CachedImage> Flush(std::shared_ptr<CachedImage> image, gfx::SKBitmap bitmap, bool putToGpu);
    // A new, loaded image from a picture already in memory; the upload runs at once on this thread.
    std::shared_ptr<CachedImage> Create(ImageSourceType sourceType, const std::string& key, const std::string& hash,
                                        gfx::SKImage::Ptr picture, bool putToGpu, bool disposeSource);

    // Makes a texture of the bitmap for the image: true when the image now holds it (the bitmap is released
    // then). Pictures above MaxUploadPixels are refused without a log.
    static bool TryPutBitmapToGpu(CachedImage& image, gfx::SKBitmap& bitmap);
    // The same for the picture the image holds; the former picture is released only with disposeSource (a
    // caller that keeps it keeps its own reference).
    static bool TryPutImageToGpu(CachedImage& image, bool disposeSource);

    // Stops the upload queue; later loads make raster pictures at once, so no image waits for ever.
    void Dispose();

private:
    std::shared_ptr<CachedImage> Load(std::shared_ptr<CachedImage> image, gfx::SKBitmap bitmap, bool putToGpu);

    struct PendingUploads;
    std::unique_ptr<GlTaskQueue> m_uploads;
    std::shared_ptr<PendingUploads> m_pending;
    std::atomic<bool> m_disposed{false};
};

} // namespace Ostrel::Rendering
