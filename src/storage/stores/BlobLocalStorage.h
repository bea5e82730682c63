#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/base/Task.h"
#include "storage/io/Stream.h"
#include "storage/stores/IndexRecords.h"

namespace Ostrel {
class IClock;
class INetworkService;
class TaskPipe;
} // namespace Ostrel

namespace Ostrel::Storage {

class JsonObjectFileBlobIndex;
class StackDataFile;

// One named blob store: the blobs appended to a data file, their keys in an index file. Every write runs on
// the store's own queue; a burst of writes saves the index once, after the data is on disk.
class BlobLocalStorage {
public:
    // Opens (creating) both files. IOErrorException when either cannot be opened or is held by another writer.
    BlobLocalStorage(std::filesystem::path dataPath, std::filesystem::path indexPath, IClock& clock);
    ~BlobLocalStorage();

    // Queues storing source (from its position) under key; the task ends once it is stored, or fails with the
    // write's error, or with ObjectDisposedException when the store ends first.
    Task<> Push(const std::string& key, std::shared_ptr<Stream> source);
    std::optional<BlobIndexItem> Find(const std::string& key) const;
    // A read-only stream of the entry's bytes through a handle of its own.
    std::shared_ptr<Stream> OpenEntry(const BlobIndexItem& item) const;
    // Stops the queue (writes not started fail their tasks) and closes the files.
    void Dispose();

    struct State;

private:
    std::shared_ptr<State> m_state;
};

// The asset cache: downloaded asset data kept in named blob stores in the cache folder, fetched once and then
// served locally, also without a network.
class ICacheService {
public:
    using Loader = std::function<Task<std::shared_ptr<Stream>>()>;

    virtual ~ICacheService() = default;

    // The blob under key in the named store, or what loader fetches (kept for next time), or, when nothing can
    // be loaded, an expired entry; null when there is none. A loader failure fails the task. ArgumentException
    // for a store name that cannot be a file name.
    virtual Task<std::shared_ptr<Stream>> GetOrAddBlob(const std::string& storeName, const std::string& key,
                                                       Loader loader, bool checkAge,
                                                       std::chrono::milliseconds maxAge) = 0;
    // Whether the key can be served without loading; false for a store not asked for in this run.
    virtual bool Contains(const std::string& storeName, const std::string& key, bool checkAge,
                          std::chrono::milliseconds maxAge) = 0;
};

class CacheService final : public ICacheService {
public:
    // network may be null (then it counts as usable); clock stamps and ages entries (the system clock when null).
    CacheService(std::filesystem::path cacheFolder, std::shared_ptr<INetworkService> network, IClock* clock = nullptr);
    ~CacheService();

    Task<std::shared_ptr<Stream>> GetOrAddBlob(const std::string& storeName, const std::string& key, Loader loader,
                                               bool checkAge, std::chrono::milliseconds maxAge) override;
    bool Contains(const std::string& storeName, const std::string& key, bool checkAge,
                  std::chrono::milliseconds maxAge) override;

    // Whether a name can become a store's file names: not empty, no separators, no "..", no control characters,
    // not starting with a dot.
    static bool IsValidStoreName(std::string_view name);

private:
    struct Slot;
    std::shared_ptr<BlobLocalStorage> GetStore(const std::string& name);
    std::shared_ptr<BlobLocalStorage> BuildIn(Slot& slot, const std::string& name);
    bool Fresh(const BlobIndexItem& item, bool checkAge, std::chrono::milliseconds maxAge) const;

    std::filesystem::path m_folder;
    std::shared_ptr<INetworkService> m_network;
    IClock& m_clock;
    std::mutex m_mutex;
    std::map<std::string, std::shared_ptr<Slot>> m_stores;
};

} // namespace Ostrel::Storage
