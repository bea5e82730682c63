#include "render/imaging/CachedImageReader.h"

#include <map>
#include <mutex>

#include "platform/base/WorkerPool.h"
#include "render/imaging/CachedImage.h"
#include "render/imaging/LocalCacheImageStorage.h"

namespace Ostrel::Rendering {

namespace {

// Hash -> the write that is filling that image's cache file.
struct PendingCacheWrites {
    std::mutex mutex;
    std::map<std::string, Task<>> byHash;

    static PendingCacheWrites& Instance() {
        static PendingCacheWrites s_pending;
        return s_pending;
    }
};

} // namespace

Task<std::unique_ptr<Storage::Stream>> CachedImageReader::OpenStream(std::shared_ptr<CachedImage> image) {
    auto& pending = PendingCacheWrites::Instance();
    const std::string hash = image->Hash();
    Task<> running;
    {
        std::lock_guard lock(pending.mutex);
        if (auto it = pending.byHash.find(hash); it != pending.byHash.end()) running = it->second;
    }
    if (running.IsValid()) {
        try {
            co_await running;
        } catch (...) {
            // Its failure is its starter's; this caller looks at the cache for itself.
        }
    }

    auto local = LocalCacheImageStorage::Shared();
    const std::string fileName = image->OutputFileName();
    if (local->Contains(fileName)) {
        auto open = local->GetStream(fileName);
        co_return co_await open;
    }

    auto fill = RunAsync(WorkerPool::Shared(), [local, image] { return local->PushWithoutDispose(image); });
    auto done = fill.ContinueWith([](const auto&) {});
    {
        std::lock_guard lock(pending.mutex);
        pending.byHash[hash] = done;
    }
    std::exception_ptr failure;
    std::unique_ptr<Storage::FileStream> file;
    try {
        file = co_await fill;
    } catch (...) {
        failure = std::current_exception();
    }
    {
        std::lock_guard lock(pending.mutex);
        if (auto it = pending.byHash.find(hash); it != pending.byHash.end() && it->second.StatePtr() == done.StatePtr())
            pending.byHash.erase(it);
    }
    if (failure) std::rethrow_exception(failure);
    co_return std::unique_ptr<Storage::Stream>(std::move(file));
}

} // namespace Ostrel::Rendering
