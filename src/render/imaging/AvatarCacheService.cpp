#include "render/imaging/AvatarCacheService.h"

namespace Ostrel::Rendering {

Task<gfx::SKImage::Ptr> AvatarCacheService::LoadOnce(const std::string& url, std::optional<std::string> localPath,
                                                     SkImageCachedLoader::DownloadFunction download, bool& started) {
    std::lock_guard lock(m_mutex);
    if (auto it = m_loads.find(url); it != m_loads.end()) {
        started = false;
        return it->second;
    }
    started = true;
    auto load = SkImageCachedLoader::LoadImage(url, std::move(localPath), std::move(download));
    m_loads.emplace(url, load);
    return load;
}

gfx::SKImage::Ptr AvatarCacheService::TryGet(const std::string& url, std::optional<std::string> localPath,
                                             SkImageCachedLoader::DownloadFunction download) {
    bool started = false;
    auto load = LoadOnce(url, std::move(localPath), std::move(download), started);
    if (started || !load.IsCompletedSuccessfully()) return nullptr;
    return load.Get();
}

Task<gfx::SKImage::Ptr> AvatarCacheService::GetAsync(const std::string& url, std::optional<std::string> localPath,
                                                     SkImageCachedLoader::DownloadFunction download) {
    bool started = false;
    return LoadOnce(url, std::move(localPath), std::move(download), started);
}

} // namespace Ostrel::Rendering
