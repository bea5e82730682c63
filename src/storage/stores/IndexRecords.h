#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "storage/DateTime.h"
#include "storage/json/JsonTypeInfo.h"
#include "storage/stores/HistoryPoint.h"

namespace Ostrel::Storage {

// Where one blob lies in its store's data file, and when it was written (UTC).
struct BlobIndexItem {
    std::int64_t Start = 0;
    std::int32_t Length = 0;
    DateTime CreatedAt;

    bool operator==(const BlobIndexItem&) const = default;
    // "(Start, Length)  CreatedAt".
    std::string ToString() const;
};

// The keys of one blob store. Lookups may run on any thread while the store's queue adds entries.
class BlobIndex {
public:
    BlobIndex() = default;
    BlobIndex(const BlobIndex& other);
    BlobIndex& operator=(const BlobIndex& other);

    std::optional<BlobIndexItem> Find(const std::string& key) const;
    // Adds or replaces the key's entry.
    void Set(const std::string& key, const BlobIndexItem& item);
    std::size_t Count() const;
    // The entries, keys compared ordinally and case-sensitively.
    std::map<std::string, BlobIndexItem> Items() const;

private:
    mutable std::mutex m_mutex;
    std::map<std::string, BlobIndexItem> m_items;
};

// One stored change of a cloud document: its history point (none when the stored text had none), its author,
// where its payload lies in the data file, when it was made, and its payload's state encoding.
struct ChangeIndexItem {
    std::optional<Storage::HistoryPoint> HistoryPoint = Storage::HistoryPoint();
    Guid UserId;
    std::int64_t Start = 0;
    std::int32_t Length = 0;
    DateTime CreatedAt;
    ChangeIndexFormat Format = ChangeIndexFormat::Sketch;

    // The history point, an empty one when there is none.
    Storage::HistoryPoint Point() const;
    // "(Start, Length) point CreatedAt".
    std::string ToString() const;
};

// The changes of a cloud document's log, in replay order.
struct ChangeIndex {
    std::vector<ChangeIndexItem> Items;
};

// The stored JSON forms of the indexes: members in a fixed order, compact; read with names matched regardless
// of case, unknown members skipped and missing ones left at their defaults.
class StorageJsonContext {
public:
    StorageJsonContext() = delete;

    static const JsonTypeInfo<Storage::BlobIndex>& BlobIndexInfo();
    static const JsonTypeInfo<Storage::ChangeIndex>& ChangeIndexInfo();
};

} // namespace Ostrel::Storage
