#include "render/imaging/InMemoryImageCacheService.h"

#include "platform/base/Clock.h"
#include "render/imaging/HttpImageDownloader.h"

namespace Ostrel::Rendering {

Task<gfx::SKImage::Ptr> InMemoryImageToken::Image() const { return m_image->Load(); }

void InMemoryImageToken::Dispose() {
    if (!m_disposed.exchange(true)) m_image->Release();
}

InMemoryImage::InMemoryImage(DiedCallback died, Task<gfx::SKImage::Ptr> load, std::string url, IClock& clock)
    : m_died(std::move(died)), m_load(std::move(load)), m_url(std::move(url)), m_clock(clock) {}

std::unique_ptr<InMemoryImageToken> InMemoryImage::Use() {
    ++m_users;
    return std::make_unique<InMemoryImageToken>(shared_from_this());
}

void InMemoryImage::Release() {
    if (--m_users != 0) return;
    std::weak_ptr<InMemoryImage> weak = weak_from_this();
    m_clock.ScheduleAfter(IdleLifetime, [weak] {
        auto self = weak.lock();
        if (self && self->m_users.load() == 0 && self->m_died) self->m_died(self);
    });
}

std::string InMemoryImage::ToString() const {
    std::string state = !m_load.IsCompleted()                                         ? "[Loading] "
                        : m_load.IsCompletedSuccessfully() && m_load.Get() != nullptr ? "[IMG] "
                                                                                      : "[NULL] ";
    return "[" + std::to_string(m_users.load()) + "] " + state + HttpImageDownloader::UrlForLog(m_url);
}

InMemoryImageCacheService::InMemoryImageCacheService(IClock* clock)
    : m_clock(clock ? *clock : static_cast<IClock&>(SystemClock::Instance())) {}

std::unique_ptr<IInMemoryImageToken> InMemoryImageCacheService::Get(const std::string& url,
                                                                    std::optional<std::string> localPath,
                                                                    SkImageCachedLoader::DownloadFunction download) {
    std::lock_guard lock(m_mutex);
    auto it = m_images.find(url);
    if (it == m_images.end()) {
        std::weak_ptr<InMemoryImageCacheService> weak = weak_from_this();
        auto died = [weak](const std::shared_ptr<InMemoryImage>& image) {
            if (auto self = weak.lock()) self->Died(image);
        };
        auto load = SkImageCachedLoader::LoadImage(url, std::move(localPath), std::move(download));
        it = m_images.emplace(url, std::make_shared<InMemoryImage>(died, load, url, m_clock)).first;
    }
    return it->second->Use();
}

void InMemoryImageCacheService::Died(const std::shared_ptr<InMemoryImage>& image) {
    std::lock_guard lock(m_mutex);
    auto it = m_images.find(image->Url());
    // Counted under the lock that Get takes, so a user arriving now keeps the entry.
    if (it != m_images.end() && it->second == image && image->UserCount() == 0) m_images.erase(it);
}

std::shared_ptr<InMemoryImage> InMemoryImageCacheService::Find(const std::string& url) const {
    std::lock_guard lock(m_mutex);
    auto it = m_images.find(url);
    return it == m_images.end() ? nullptr : it->second;
}

std::size_t InMemoryImageCacheService::Count() const {
    std::lock_guard lock(m_mutex);
    return m_images.size();
}

} // namespace Ostrel::Rendering
