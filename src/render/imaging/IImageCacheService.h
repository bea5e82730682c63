#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gfx/SKImage.h"
#include "platform/base/Task.h"
#include "render/imaging/ImageSourceType.h"
#include "storage/io/Stream.h"

namespace Ostrel::Storage {
class IFileContentSource;
}

namespace Ostrel::Rendering {

class CachedImage;
class IImageStorage;

// A document's registry of its images by content hash (see ImageCacheService).
class IImageCacheService {
public:
    virtual ~IImageCacheService() = default;

    virtual std::shared_ptr<CachedImage> GetOrAddToFlush(const std::string& key, ImageSourceType sourceType) = 0;
    virtual std::shared_ptr<CachedImage> Add(ImageSourceType sourceType, Storage::Stream& stream,
                                             std::optional<std::string> extension = std::nullopt) = 0;
    virtual std::shared_ptr<CachedImage> Add(ImageSourceType sourceType, const Storage::IFileContentSource& source) = 0;
    virtual std::shared_ptr<CachedImage> AddNew(ImageSourceType sourceType, gfx::SKImage::Ptr picture,
                                                bool putToGpu) = 0;
    virtual Task<std::shared_ptr<CachedImage>> ImportDocumentImage(ImageSourceType sourceType, Storage::Stream& stream,
                                                                   std::string extension) = 0;
    virtual std::shared_ptr<CachedImage> ImportFromOtherCache(const std::shared_ptr<CachedImage>& other) = 0;
    virtual std::shared_ptr<CachedImage> Get(const std::string& keyOrHash) const = 0;
    virtual std::optional<std::string> TryGetHashByImageKey(const std::string& key) const = 0;

    // Appends a storage for background loads (document loaders add theirs before asking for images).
    virtual void AddStorage(std::shared_ptr<IImageStorage> storage) = 0;
    virtual std::vector<std::shared_ptr<IImageStorage>> Storages() const = 0;

    virtual void Dispose() = 0;
};

} // namespace Ostrel::Rendering
