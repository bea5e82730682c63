#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/base/Task.h"
#include "storage/io/MemoryStream.h"
#include "storage/stores/IndexRecords.h"

namespace Ostrel::Storage {

class FileStream;

// What the change log reads of a change message of the push channel (the cloud side implements it).
class IOperationMessage {
public:
    virtual ~IOperationMessage() = default;
    virtual Guid DocumentId() const = 0;
    virtual Guid UserId() const = 0;
    virtual const Storage::HistoryPoint& HistoryPoint() const = 0;
    virtual DateTime CreatedAt() const = 0;
    virtual ChangeIndexFormat Format() const = 0;
};

// A stored change and its payload, read into memory.
struct StoredChange {
    ChangeIndexItem Item;
    std::unique_ptr<MemoryStream> Payload;
};

// A lazy walk over stored changes: each Next reads one payload through the walk's own read handle, which is
// opened at the first Next and closed with the walk.
class ChangeSequence {
public:
    ChangeSequence(std::shared_ptr<const void> owner, std::filesystem::path dataPath,
                   std::vector<ChangeIndexItem> items);
    ~ChangeSequence();
    ChangeSequence(ChangeSequence&&) noexcept;
    ChangeSequence& operator=(ChangeSequence&&) noexcept;

    std::optional<StoredChange> Next();

private:
    std::shared_ptr<const void> m_owner;
    std::filesystem::path m_dataPath;
    std::vector<ChangeIndexItem> m_items;
    std::size_t m_next = 0;
    std::unique_ptr<FileStream> m_reader;
};

// The change log of a cloud document: each change's payload appended to "changes.data", the changes listed
// with their history points in replay order in "changes.index". Pushes and clears run one at a time on the
// log's own queue; a burst of pushes saves the index once. A push reports success only once the index that
// lists it has been saved: when that save fails, or the log is disposed first, every push waiting for it
// fails. Readers work on a snapshot of the list and read payloads through handles of their own.
class ChangesLocalStorage {
public:
    // Opens (creating) both files, reading the index as JSON or in its older binary form. IOErrorException
    // when either cannot be opened or another writer holds it.
    ChangesLocalStorage(std::filesystem::path dataPath, std::filesystem::path indexPath);
    ~ChangesLocalStorage();
    ChangesLocalStorage(const ChangesLocalStorage&) = delete;
    ChangesLocalStorage& operator=(const ChangesLocalStorage&) = delete;

    // Stores the change; its item, or none when the same change (same history point object and creation time)
    // was stored before. The payload is read from its position to its end.
    Task<std::optional<ChangeIndexItem>> Push(const IOperationMessage& message, std::shared_ptr<Stream> payload);
    // The stored changes bigger than point, in list order; nothing when point is the current point.
    ChangeSequence GetIncomingChanges(const HistoryPoint& point) const;
    // Exactly the given items with their payloads, in the given order.
    ChangeSequence GetItems(std::vector<ChangeIndexItem> items) const;
    // Drops the changes that point covers (all of them, data included, when clearAll and point is the current
    // point), then saves the index.
    Task<> TryClear(const HistoryPoint& point, bool clearAll);
    // Empties the data file, the list and the known points, now; the index file is not written.
    void Clear();

    std::vector<ChangeIndexItem> Items() const;
    std::optional<HistoryPoint> CurrentPoint() const;
    // Stops the queue (actions not started fail their tasks with ObjectDisposedException) and closes the files
    // without saving the index.
    void Dispose();

    struct State;

private:
    std::shared_ptr<State> m_state;
};

} // namespace Ostrel::Storage
