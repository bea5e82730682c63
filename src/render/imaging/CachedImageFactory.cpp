#include "render/imaging/CachedImageFactory.h"

#include <deque>
#include <mutex>
#include <utility>

#include "app/logging/Logger.h"
#include "app/threading/GlTaskQueue.h"
#include "app/threading/GlThread.h"
#include "geometry/SkiaSizeExtensions.h"
#include "platform/base/WorkerPool.h"
#include "render/imaging/CachedImage.h"
#include "render/imaging/SkiaImageExtensions.h"
#include "style/ImageHitMask.h"

namespace Ostrel::Rendering {

namespace {

constexpr const char* s_factoryTag = "CachedImage";

bool RenderPipeRegistered() {
    try {
        return GlThread::Pipe() != nullptr;
    } catch (...) {
        return false;
    }
}

// The texture of a source picture: the picture itself when it already fits the texture limits (a raster
// "texture" needs no copy), else a copy scaled to them.
gfx::SKImage::Ptr MakeTexture(const gfx::SKImage::Ptr& source, gfx::SKSizeI size) {
    if (source->Size() == size) return source;
    return source->Resize(size, gfx::SKFilterQuality::Medium);
}

template <class MakeSource>
bool PutToGpu(CachedImage& image, gfx::SKSizeI sourceSize, const std::string& info, MakeSource makeSource) {
    if (std::int64_t(sourceSize.width) * sourceSize.height > CachedImageFactory::MaxUploadPixels) return false;
    try {
        auto size = Maths::SkiaSizeExtensions::FixTextureSize(sourceSize, CachedImageFactory::MaxTextureSide);
        auto source = makeSource();
        auto texture = source ? MakeTexture(source, size) : nullptr;
        if (!texture) {
            Logger::Log(image.Key() + " " + info + " failed to push to GPU. Surface null.", LogStatus::Fail,
                        s_factoryTag, 2);
            return false;
        }
        Logger::Log(image.Key() + " " + info + " pushed to GPU", LogStatus::Done, s_factoryTag, 2);
        image.SetImage(std::move(texture), true);
        image.SetSize(size);
        return true;
    } catch (const std::exception& e) {
        Logger::Log(image.Key() + " " + info + " failed to push to GPU. Exception.", LogStatus::Fail, s_factoryTag, 2);
        Logger::Log(e, s_factoryTag, 3);
        return false;
    }
}

} // namespace

struct CachedImageFactory::PendingUploads {
    std::mutex mutex;
    std::deque<std::pair<std::shared_ptr<CachedImage>, gfx::SKBitmap>> uploads;
    bool draining = false;
    bool disposed = false;

    // On the render thread: uploads everything queued, including what arrives meanwhile.
    void Drain() {
        for (;;) {
            std::deque<std::pair<std::shared_ptr<CachedImage>, gfx::SKBitmap>> batch;
            {
                std::lock_guard lock(mutex);
                if (uploads.empty()) {
                    draining = false;
                    return;
                }
                batch.swap(uploads);
            }
            for (auto& [image, bitmap] : batch) {
                if (TryPutBitmapToGpu(*image, bitmap)) {
                    image->RaiseLoaded();
                    continue;
                }
                auto shared = std::make_shared<gfx::SKBitmap>(std::move(bitmap));
                RunAsync(WorkerPool::Shared(), [image = image, shared] {
                    image->SetImage(gfx::SKImage::FromBitmap(std::move(*shared)));
                    image->RaiseLoaded();
                });
            }
        }
    }
};

CachedImageFactory::CachedImageFactory()
    : m_uploads(std::make_unique<GlTaskQueue>()), m_pending(std::make_shared<PendingUploads>()) {}

CachedImageFactory::~CachedImageFactory() { Dispose(); }

std::shared_ptr<CachedImage> CachedImageFactory::Create(ImageSourceType sourceType, const std::string& key,
                                                        gfx::SKBitmap bitmap, const std::string& hash, bool putToGpu,
                                                        std::optional<std::string> sourcePath) {
    auto image = std::make_shared<CachedImage>(sourceType, key, hash, std::move(sourcePath));
    if (bitmap.IsNull()) {
        Logger::Log(key + " have no data", LogStatus::Fail, s_factoryTag, 2);
        image->RaiseLoaded();
        return image;
    }
    return Load(std::move(image), std::move(bitmap), putToGpu);
}

std::shared_ptr<CachedImage> CachedImageFactory::Flush(std::shared_ptr<CachedImage> image, gfx::SKBitmap bitmap,
                                                       bool putToGpu) {
    if (bitmap.IsNull()) {
        image->RaiseLoaded();
        return image;
    }
    return Load(std::move(image), std::move(bitmap), putToGpu);
}

std::shared_ptr<CachedImage> CachedImageFactory::Load(std::shared_ptr<CachedImage> image, gfx::SKBitmap bitmap,
                                                      bool putToGpu) {
    bitmap.SetImmutable();
    image->SetSize({bitmap.Width(), bitmap.Height()});
    image->SetHitMask(ImageHitMaskFactory::Create(bitmap));
    if (putToGpu && !m_disposed && RenderPipeRegistered()) {
        // Uploads waiting together go to the render thread in one action, in order: one trip there per batch
        // rather than per picture.
        bool queued = false, startDrain = false;
        {
            std::lock_guard lock(m_pending->mutex);
            // Checked again under the lock: a picture queued after disposal would wait for ever.
            if (!m_pending->disposed) {
                m_pending->uploads.emplace_back(image, std::move(bitmap));
                queued = true;
                startDrain = !std::exchange(m_pending->draining, true);
            }
        }
        if (startDrain) m_uploads->Push([pending = m_pending] { pending->Drain(); });
        if (queued) return image;
    }
    image->SetImage(gfx::SKImage::FromBitmap(std::move(bitmap)));
    image->RaiseLoaded();
    return image;
}

std::shared_ptr<CachedImage> CachedImageFactory::Create(ImageSourceType sourceType, const std::string& key,
                                                        const std::string& hash, gfx::SKImage::Ptr picture,
                                                        bool putToGpu, bool disposeSource) {
    auto image = std::make_shared<CachedImage>(sourceType, key, hash);
    image->SetImage(picture);
    if (picture) {
        image->SetHitMask(ImageHitMaskFactory::Create(picture));
        image->SetSize(picture->Size());
        if (putToGpu) TryPutImageToGpu(*image, disposeSource);
    }
    image->RaiseLoaded();
    return image;
}

bool CachedImageFactory::TryPutBitmapToGpu(CachedImage& image, gfx::SKBitmap& bitmap) {
    if (bitmap.IsNull()) return false;
    gfx::SKSizeI size{bitmap.Width(), bitmap.Height()};
    if (std::int64_t(size.width) * size.height > MaxUploadPixels) return false;
    bitmap.SetImmutable();
    bool done =
        PutToGpu(image, size, SkiaImageExtensions::Info(bitmap), [&] { return gfx::SKImage::FromBitmap(bitmap); });
    if (done) bitmap = gfx::SKBitmap(); // the texture keeps what it needs
    return done;
}

bool CachedImageFactory::TryPutImageToGpu(CachedImage& image, bool disposeSource) {
    auto source = image.Image();
    if (!source) return false;
    // Without disposeSource the caller keeps its own reference, so the former picture lives on there.
    (void)disposeSource;
    return PutToGpu(image, source->Size(), SkiaImageExtensions::Info(source), [&] { return source; });
}

void CachedImageFactory::Dispose() {
    m_disposed = true;
    m_uploads->Dispose();
    // Uploads still waiting become raster pictures now, so that nobody waits on a queue that may never run
    // again (a drain already under way finds fewer or none; each picture goes one way).
    std::deque<std::pair<std::shared_ptr<CachedImage>, gfx::SKBitmap>> left;
    {
        std::lock_guard lock(m_pending->mutex);
        m_pending->disposed = true;
        left.swap(m_pending->uploads);
    }
    for (auto& [image, bitmap] : left) {
        image->SetImage(gfx::SKImage::FromBitmap(std::move(bitmap)));
        image->RaiseLoaded();
    }
}

} // namespace Ostrel::Rendering
