#include "storage/stores/BlobLocalStorage.h"

#include "app/base/INetworkService.h"
#include "app/threading/TaskPipe.h"
#include "platform/base/Clock.h"
#include "platform/base/Exceptions.h"
#include "storage/io/MemoryStream.h"
#include "storage/io/SubReadStream.h"
#include "storage/stores/ObjectFiles.h"
#include "storage/stores/StackDataFile.h"

namespace Ostrel::Storage {

struct BlobLocalStorage::State {
    std::unique_ptr<TaskPipe> Pipe;
    JsonObjectFileBlobIndex Index;
    StackDataFile Data;
    IClock& Clock;
    std::mutex Mutex; // a queued write against Dispose
    bool Disposed = false;

    State(std::filesystem::path dataPath, std::filesystem::path indexPath, IClock& clock)
        : Pipe(std::make_unique<TaskPipe>()), Index(std::move(indexPath)), Data(std::move(dataPath)), Clock(clock) {}
};

BlobLocalStorage::BlobLocalStorage(std::filesystem::path dataPath, std::filesystem::path indexPath, IClock& clock)
    : m_state(std::make_shared<State>(std::move(dataPath), std::move(indexPath), clock)) {}

BlobLocalStorage::~BlobLocalStorage() { Dispose(); }

Task<> BlobLocalStorage::Push(const std::string& key, std::shared_ptr<Stream> source) {
    auto state = m_state;
    return state->Pipe->InvokeAsync([state, key, source] {
        std::lock_guard lock(state->Mutex);
        if (state->Disposed) throw ObjectDisposedException("BlobLocalStorage");
        std::exception_ptr failure;
        try {
            auto [start, end] = state->Data.Write(*source);
            state->Index.Value.Set(
                key, {start, static_cast<std::int32_t>(end - start), DateTime::FromTimePoint(state->Clock.UtcNow())});
        } catch (...) {
            failure = std::current_exception();
        }
        // The last write of a burst saves the index, after the data it refers to is written; also when this
        // write failed, so that the entries of the burst before it are kept.
        if (state->Pipe->IsEmpty()) state->Index.Save();
        if (failure) std::rethrow_exception(failure);
    });
}

std::optional<BlobIndexItem> BlobLocalStorage::Find(const std::string& key) const {
    return m_state->Index.Value.Find(key);
}

std::shared_ptr<Stream> BlobLocalStorage::OpenEntry(const BlobIndexItem& item) const {
    std::shared_ptr<Stream> handle = m_state->Data.OpenRead();
    return std::make_shared<SubReadStream>(std::move(handle), item.Start, item.Length, true);
}

void BlobLocalStorage::Dispose() {
    {
        std::lock_guard lock(m_state->Mutex);
        if (m_state->Disposed) return;
        m_state->Disposed = true;
        m_state->Index.Dispose();
        m_state->Data.Dispose();
    }
    m_state->Pipe->Dispose();
}

struct CacheService::Slot {
    std::mutex Mutex;
    bool Built = false;
    std::shared_ptr<BlobLocalStorage> Store;
    std::exception_ptr Failure;
};

CacheService::CacheService(std::filesystem::path cacheFolder, std::shared_ptr<INetworkService> network, IClock* clock)
    : m_folder(std::move(cacheFolder)),
      m_network(std::move(network)),
      m_clock(clock ? *clock : SystemClock::Instance()) {}

CacheService::~CacheService() {
    std::lock_guard lock(m_mutex);
    for (auto& [name, slot] : m_stores) {
        std::lock_guard slotLock(slot->Mutex);
        if (slot->Store) slot->Store->Dispose();
    }
}

bool CacheService::IsValidStoreName(std::string_view name) {
    if (name.empty() || name.front() == '.' || name.find("..") != std::string_view::npos) return false;
    for (char c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    return true;
}

std::shared_ptr<BlobLocalStorage> CacheService::BuildIn(Slot& slot, const std::string& name) {
    std::lock_guard lock(slot.Mutex);
    if (!slot.Built) {
        slot.Built = true;
        try {
            slot.Store =
                std::make_shared<BlobLocalStorage>(m_folder / (name + ".data"), m_folder / (name + ".index"), m_clock);
        } catch (...) {
            slot.Failure = std::current_exception();
        }
    }
    if (slot.Failure) std::rethrow_exception(slot.Failure);
    return slot.Store;
}

std::shared_ptr<BlobLocalStorage> CacheService::GetStore(const std::string& name) {
    if (!IsValidStoreName(name))
        throw ArgumentException("A store name cannot become a file name: " + name, "storeName");
    std::shared_ptr<Slot> slot;
    {
        std::lock_guard lock(m_mutex);
        auto& entry = m_stores[name];
        if (!entry) entry = std::make_shared<Slot>();
        slot = entry;
    }
    return BuildIn(*slot, name);
}

bool CacheService::Fresh(const BlobIndexItem& item, bool checkAge, std::chrono::milliseconds maxAge) const {
    if (!checkAge) return true;
    auto age = m_clock.UtcNow() - item.CreatedAt.ToTimePoint();
    return age < maxAge;
}

Task<std::shared_ptr<Stream>> CacheService::GetOrAddBlob(const std::string& storeName, const std::string& key,
                                                         Loader loader, bool checkAge,
                                                         std::chrono::milliseconds maxAge) {
    auto store = GetStore(storeName);
    auto entry = store->Find(key);
    if (entry && Fresh(*entry, checkAge, maxAge)) co_return store->OpenEntry(*entry);
    std::shared_ptr<Stream> loaded;
    if (!m_network || m_network->IsInternetAvailable()) {
        Task<std::shared_ptr<Stream>> loading = loader();
        loaded = co_await loading;
    }
    if (loaded) {
        // One copy for the caller, one for the queued write: the caller never waits for the disk.
        std::vector<std::uint8_t> bytes = loaded->ReadToEnd();
        auto forStore = std::make_shared<MemoryStream>(bytes);
        Task<> pushing = store->Push(key, forStore);
        co_return std::make_shared<MemoryStream>(std::move(bytes));
    }
    if (entry) co_return store->OpenEntry(*entry);
    co_return nullptr;
}

bool CacheService::Contains(const std::string& storeName, const std::string& key, bool checkAge,
                            std::chrono::milliseconds maxAge) {
    std::shared_ptr<Slot> slot;
    {
        std::lock_guard lock(m_mutex);
        auto found = m_stores.find(storeName);
        if (found == m_stores.end()) return false;
        slot = found->second;
    }
    auto entry = BuildIn(*slot, storeName)->Find(key);
    return entry && Fresh(*entry, checkAge, maxAge);
}

} // namespace Ostrel::Storage
