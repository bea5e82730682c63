#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "render/imaging/SkImageCachedLoader.h"

namespace Ostrel::Rendering {

// Avatars and logos by URL, kept for the life of the process (a failed load stays as none).
class IAvatarCacheService {
public:
    virtual ~IAvatarCacheService() = default;
    // The picture when its load has ended; otherwise none, starting the load when the URL is new.
    virtual gfx::SKImage::Ptr TryGet(const std::string& url, std::optional<std::string> localPath,
                                     SkImageCachedLoader::DownloadFunction download) = 0;
    // The URL's load, started when the URL is new.
    virtual Task<gfx::SKImage::Ptr> GetAsync(const std::string& url, std::optional<std::string> localPath,
                                             SkImageCachedLoader::DownloadFunction download) = 0;
};

// One load per URL, shared by every caller. Used from the UI thread and the render thread (comment pins).
class AvatarCacheService final : public IAvatarCacheService {
public:
    gfx::SKImage::Ptr TryGet(const std::string& url, std::optional<std::string> localPath,
                             SkImageCachedLoader::DownloadFunction download) override;
    Task<gfx::SKImage::Ptr> GetAsync(const std::string& url, std::optional<std::string> localPath,
                                     SkImageCachedLoader::DownloadFunction download) override;

private:
    // The stored load of the URL, or a new one stored under it; started under the lock, so one per URL.
    Task<gfx::SKImage::Ptr> LoadOnce(const std::string& url, std::optional<std::string> localPath,
                                     SkImageCachedLoader::DownloadFunction download, bool& started);

    std::mutex m_mutex;
    std::map<std::string, Task<gfx::SKImage::Ptr>> m_loads;
};

} // namespace Ostrel::Rendering
