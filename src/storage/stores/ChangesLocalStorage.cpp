#include "storage/stores/ChangesLocalStorage.h"

#include <algorithm>
#include <mutex>
#include <unordered_set>

#include "app/threading/TaskPipe.h"
#include "platform/base/Exceptions.h"
#include "storage/stores/ObjectFiles.h"
#include "storage/stores/StackDataFile.h"

namespace Ostrel::Storage {

using Points = HistoryPointExtensions;

struct ChangesLocalStorage::State {
    std::unique_ptr<TaskPipe> Pipe;
    ProtoObjectFileChangeIndex Index;
    StackDataFile Data;
    std::unordered_set<HistoryPoint> Known;
    // Guards the list, the known points, the files and the waiting pushes: queued actions, Clear on a caller's
    // thread, readers' snapshots and Dispose take it.
    mutable std::mutex Mutex;
    bool Disposed = false;
    // Pushes whose item is in the list but not yet in a saved index.
    std::vector<TaskCompletionSource<>> AwaitingSave;

    State(std::filesystem::path dataPath, std::filesystem::path indexPath)
        : Pipe(std::make_unique<TaskPipe>()), Index(std::move(indexPath)), Data(std::move(dataPath)) {
        for (const auto& item : Index.Value.Items)
            if (item.HistoryPoint) Known.insert(*item.HistoryPoint);
    }

    std::vector<ChangeIndexItem>& List() { return Index.Value.Items; }

    void ThrowIfDisposed() const {
        if (Disposed) throw ObjectDisposedException("ChangesLocalStorage");
    }

    void ClearLocked() {
        Data.Clear();
        List().clear();
        Known.clear();
    }

    // Saves the index and settles every push that waited for it.
    void SaveLocked() {
        std::vector<TaskCompletionSource<>> waiting;
        waiting.swap(AwaitingSave);
        try {
            Index.Save();
        } catch (...) {
            for (auto& w : waiting) w.TrySetException(std::current_exception());
            throw;
        }
        for (auto& w : waiting) w.TrySetResult();
    }

    void Insert(const ChangeIndexItem& item) {
        auto& list = List();
        HistoryPoint point = item.Point();
        for (const auto& stored : list)
            if (Points::IsEqualTo(stored.Point(), point)) return; // the payload stays unreferenced
        if (list.empty() || Points::IsBiggerThan(point, list.back().Point())) {
            list.push_back(item);
            return;
        }
        for (std::size_t i = list.size(); i-- > 0;) {
            if (Points::IsBiggerThan(point, list[i].Point())) {
                list.insert(list.begin() + static_cast<std::ptrdiff_t>(i) + 1, item);
                return;
            }
        }
        list.push_back(item);
    }

    bool IsDuplicate(const ChangeIndexItem& item) const {
        if (!item.HistoryPoint || !Known.contains(*item.HistoryPoint)) return false;
        for (const auto& stored : Index.Value.Items)
            if (stored.CreatedAt == item.CreatedAt && Points::IsEqualTo(stored.Point(), *item.HistoryPoint))
                return true;
        return false;
    }
};

ChangesLocalStorage::ChangesLocalStorage(std::filesystem::path dataPath, std::filesystem::path indexPath)
    : m_state(std::make_shared<State>(std::move(dataPath), std::move(indexPath))) {}

ChangesLocalStorage::~ChangesLocalStorage() { Dispose(); }

Task<std::optional<ChangeIndexItem>> ChangesLocalStorage::Push(const IOperationMessage& message,
                                                               std::shared_ptr<Stream> payload) {
    ChangeIndexItem item;
    item.HistoryPoint = message.HistoryPoint();
    item.UserId = message.UserId();
    item.CreatedAt = message.CreatedAt();
    item.Format = message.Format();
    auto state = m_state;
    auto result = std::make_shared<std::optional<ChangeIndexItem>>();
    TaskCompletionSource<> saved;
    Task<> queued = state->Pipe->InvokeAsync([state, item, payload, result, saved]() mutable {
        std::lock_guard lock(state->Mutex);
        state->ThrowIfDisposed();
        try {
            if (!state->IsDuplicate(item)) {
                auto [start, end] = state->Data.Write(*payload);
                item.Start = start;
                item.Length = static_cast<std::int32_t>(end - start);
                state->Insert(item);
                state->Known.insert(*item.HistoryPoint);
                *result = item;
            }
        } catch (...) {
            // The pushes before this one get their index saved (or their failure) now, not at some later push.
            if (state->Pipe->IsEmpty() && !state->AwaitingSave.empty()) state->SaveLocked();
            throw;
        }
        state->AwaitingSave.push_back(saved);
        if (state->Pipe->IsEmpty()) state->SaveLocked();
    });
    co_await queued;
    Task<> persisted = saved.Task();
    co_await persisted;
    co_return *result;
}

ChangeSequence ChangesLocalStorage::GetIncomingChanges(const HistoryPoint& point) const {
    std::vector<ChangeIndexItem> items;
    {
        std::lock_guard lock(m_state->Mutex);
        const auto& list = m_state->Index.Value.Items;
        if (!list.empty() && !Points::IsEqualTo(list.back().Point(), point)) {
            for (const auto& item : list)
                if (Points::IsBiggerThan(item.Point(), point)) items.push_back(item);
        }
    }
    return ChangeSequence(m_state, m_state->Data.Path(), std::move(items));
}

ChangeSequence ChangesLocalStorage::GetItems(std::vector<ChangeIndexItem> items) const {
    return ChangeSequence(m_state, m_state->Data.Path(), std::move(items));
}

Task<> ChangesLocalStorage::TryClear(const HistoryPoint& point, bool clearAll) {
    auto state = m_state;
    return state->Pipe->InvokeAsync([state, point, clearAll] {
        std::lock_guard lock(state->Mutex);
        state->ThrowIfDisposed();
        auto& list = state->List();
        bool cleared = false;
        if (clearAll && !list.empty() && Points::IsEqualTo(list.back().Point(), point)) {
            try {
                state->ClearLocked();
                cleared = true;
            } catch (...) {
            }
        }
        if (!cleared) {
            std::erase_if(list, [&](const ChangeIndexItem& item) { return Points::IsBiggerThan(point, item.Point()); });
            std::erase_if(state->Known, [&](const HistoryPoint& known) { return Points::IsBiggerThan(point, known); });
        }
        state->SaveLocked();
    });
}

void ChangesLocalStorage::Clear() {
    std::lock_guard lock(m_state->Mutex);
    m_state->ThrowIfDisposed();
    m_state->ClearLocked();
}

std::vector<ChangeIndexItem> ChangesLocalStorage::Items() const {
    std::lock_guard lock(m_state->Mutex);
    return m_state->Index.Value.Items;
}

std::optional<HistoryPoint> ChangesLocalStorage::CurrentPoint() const {
    std::lock_guard lock(m_state->Mutex);
    const auto& list = m_state->Index.Value.Items;
    if (list.empty()) return std::nullopt;
    return list.back().Point();
}

void ChangesLocalStorage::Dispose() {
    std::vector<TaskCompletionSource<>> waiting;
    {
        std::lock_guard lock(m_state->Mutex);
        if (m_state->Disposed) return;
        m_state->Disposed = true;
        waiting.swap(m_state->AwaitingSave);
        m_state->Index.Dispose();
        m_state->Data.Dispose();
    }
    auto unsaved = std::make_exception_ptr(ObjectDisposedException("ChangesLocalStorage"));
    for (auto& w : waiting) w.TrySetException(unsaved);
    m_state->Pipe->Dispose();
}

ChangeSequence::ChangeSequence(std::shared_ptr<const void> owner, std::filesystem::path dataPath,
                               std::vector<ChangeIndexItem> items)
    : m_owner(std::move(owner)), m_dataPath(std::move(dataPath)), m_items(std::move(items)) {}

ChangeSequence::~ChangeSequence() = default;
ChangeSequence::ChangeSequence(ChangeSequence&&) noexcept = default;
ChangeSequence& ChangeSequence::operator=(ChangeSequence&&) noexcept = default;

std::optional<StoredChange> ChangeSequence::Next() {
    if (m_next >= m_items.size()) {
        m_reader.reset();
        return std::nullopt;
    }
    if (!m_reader) m_reader = std::make_unique<FileStream>(m_dataPath, FileMode::OpenOrCreate, FileAccess::Read);
    const ChangeIndexItem& item = m_items[m_next++];
    return StoredChange{item, StackDataFile::ReadStream(*m_reader, item.Start, item.Length)};
}

} // namespace Ostrel::Storage
