#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "render/imaging/SkImageCachedLoader.h"

namespace Ostrel {
class IClock;
}

namespace Ostrel::Rendering {

class InMemoryImage;

// One user's hold on a cached preview; disposing it (or destroying it) lets go.
class IInMemoryImageToken {
public:
    virtual ~IInMemoryImageToken() = default;
    // The picture's load (none when it gave no picture).
    virtual Task<gfx::SKImage::Ptr> Image() const = 0;
    virtual void Dispose() = 0;
};

class InMemoryImageToken final : public IInMemoryImageToken {
public:
    explicit InMemoryImageToken(std::shared_ptr<InMemoryImage> image) : m_image(std::move(image)) {}
    ~InMemoryImageToken() override { Dispose(); }
    InMemoryImageToken(const InMemoryImageToken&) = delete;
    InMemoryImageToken& operator=(const InMemoryImageToken&) = delete;

    Task<gfx::SKImage::Ptr> Image() const override;
    // One user fewer (once); the entry goes 30 s after its last user unless it is used again.
    void Dispose() override;

private:
    std::shared_ptr<InMemoryImage> m_image;
    std::atomic<bool> m_disposed{false};
};

// A preview held while something shows it.
class InMemoryImage : public std::enable_shared_from_this<InMemoryImage> {
public:
    using DiedCallback = std::function<void(const std::shared_ptr<InMemoryImage>&)>;

    InMemoryImage(DiedCallback died, Task<gfx::SKImage::Ptr> load, std::string url, IClock& clock);

    // A new token: one user more.
    std::unique_ptr<InMemoryImageToken> Use();
    // One user fewer; at zero, the died callback runs after IdleLifetime when the count is still zero.
    void Release();

    const Task<gfx::SKImage::Ptr>& Load() const { return m_load; }
    const std::string& Url() const { return m_url; }
    int UserCount() const { return m_users.load(); }
    // "[" count "] ", "[Loading] ", "[IMG] " or "[NULL] ", then the URL without its query.
    std::string ToString() const;

    static constexpr std::chrono::milliseconds IdleLifetime{30000};

private:
    DiedCallback m_died;
    Task<gfx::SKImage::Ptr> m_load;
    std::string m_url;
    std::atomic<int> m_users{0};
    IClock& m_clock;
};

class IInMemoryImageCacheService {
public:
    virtual ~IInMemoryImageCacheService() = default;
    virtual std::unique_ptr<IInMemoryImageToken> Get(const std::string& url, std::optional<std::string> localPath,
                                                     SkImageCachedLoader::DownloadFunction download) = 0;
};

// Document previews by URL, kept while used and dropped 30 s after their last user let go; one load per
// entry. Thread-safe.
class InMemoryImageCacheService final : public IInMemoryImageCacheService,
                                        public std::enable_shared_from_this<InMemoryImageCacheService> {
public:
    // clock: runs the 30-second waits (the system clock when null).
    explicit InMemoryImageCacheService(IClock* clock = nullptr);

    std::unique_ptr<IInMemoryImageToken> Get(const std::string& url, std::optional<std::string> localPath,
                                             SkImageCachedLoader::DownloadFunction download) override;
    // Removes the URL's entry when it is this image and still has no user.
    void Died(const std::shared_ptr<InMemoryImage>& image);

    // The entry of a URL, or null.
    std::shared_ptr<InMemoryImage> Find(const std::string& url) const;
    std::size_t Count() const;

private:
    IClock& m_clock;
    mutable std::mutex m_mutex;
    std::map<std::string, std::shared_ptr<InMemoryImage>> m_images;
};

} // namespace Ostrel::Rendering
