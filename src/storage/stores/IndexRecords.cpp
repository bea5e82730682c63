#include "storage/stores/IndexRecords.h"

#include "storage/json/JsonContracts.h"

namespace Ostrel::Storage {

namespace {

using JsonRead::NameEqualsIgnoreCase;

void WriteHistoryPoint(JsonWriter& w, const HistoryPoint& point) {
    w.StartObject();
    w.PropertyName("UserPoints").StartObject();
    for (const auto& [user, counter] : point.UserPoints()) w.PropertyName(user.ToString()).Int(counter);
    w.EndObject();
    w.EndObject();
}

std::optional<HistoryPoint> ReadHistoryPoint(Utf8JsonReader& r) {
    if (r.TokenType() == JsonTokenType::Null) return std::nullopt;
    HistoryPoint::Map map;
    JsonRead::Members(r, "HistoryPoint", [&](std::string_view name, Utf8JsonReader& value) {
        if (!NameEqualsIgnoreCase(name, "UserPoints")) return false;
        if (value.TokenType() == JsonTokenType::Null) return true;
        JsonRead::Members(value, "UserPoints", [&](std::string_view user, Utf8JsonReader& counter) {
            auto id = Guid::TryParse(user);
            if (!id || user.size() != 36) throw JsonException("A history point names a user that is not a GUID.");
            map[*id] = counter.GetInt32();
            return true;
        });
        return true;
    });
    return HistoryPoint(std::move(map));
}

void WriteBlobItem(JsonWriter& w, const BlobIndexItem& item) {
    w.StartObject();
    w.PropertyName("Start").Int(item.Start);
    w.PropertyName("Length").Int(item.Length);
    w.PropertyName("CreatedAt");
    JsonContracts::DateTime().Write(w, item.CreatedAt);
    w.EndObject();
}

BlobIndexItem ReadBlobItem(Utf8JsonReader& r) {
    BlobIndexItem item;
    JsonRead::Members(r, "BlobIndexItem", [&](std::string_view name, Utf8JsonReader& value) {
        if (NameEqualsIgnoreCase(name, "Start"))
            item.Start = value.GetInt64();
        else if (NameEqualsIgnoreCase(name, "Length"))
            item.Length = value.GetInt32();
        else if (NameEqualsIgnoreCase(name, "CreatedAt"))
            item.CreatedAt = JsonContracts::DateTime().Read(value);
        else
            return false;
        return true;
    });
    return item;
}

void WriteChangeItem(JsonWriter& w, const ChangeIndexItem& item) {
    w.StartObject();
    w.PropertyName("HistoryPoint");
    if (item.HistoryPoint)
        WriteHistoryPoint(w, *item.HistoryPoint);
    else
        w.Null();
    w.PropertyName("UserId").String(item.UserId.ToString());
    w.PropertyName("Start").Int(item.Start);
    w.PropertyName("Length").Int(item.Length);
    w.PropertyName("CreatedAt");
    JsonContracts::DateTime().Write(w, item.CreatedAt);
    w.PropertyName("Format").UInt(static_cast<std::uint8_t>(item.Format));
    w.EndObject();
}

ChangeIndexItem ReadChangeItem(Utf8JsonReader& r) {
    ChangeIndexItem item;
    JsonRead::Members(r, "ChangeIndexItem", [&](std::string_view name, Utf8JsonReader& value) {
        if (NameEqualsIgnoreCase(name, "HistoryPoint"))
            item.HistoryPoint = ReadHistoryPoint(value);
        else if (NameEqualsIgnoreCase(name, "UserId"))
            item.UserId = value.GetGuid();
        else if (NameEqualsIgnoreCase(name, "Start"))
            item.Start = value.GetInt64();
        else if (NameEqualsIgnoreCase(name, "Length"))
            item.Length = value.GetInt32();
        else if (NameEqualsIgnoreCase(name, "CreatedAt"))
            item.CreatedAt = JsonContracts::DateTime().Read(value);
        else if (NameEqualsIgnoreCase(name, "Format"))
            item.Format = JsonContracts::Enum<ChangeIndexFormat>().Read(value);
        else
            return false;
        return true;
    });
    return item;
}

} // namespace

std::string BlobIndexItem::ToString() const {
    return "(" + std::to_string(Start) + ", " + std::to_string(Length) + ")  " + CreatedAt.ToIsoString();
}

BlobIndex::BlobIndex(const BlobIndex& other) : m_items(other.Items()) {}

BlobIndex& BlobIndex::operator=(const BlobIndex& other) {
    if (this == &other) return *this;
    auto items = other.Items();
    std::lock_guard lock(m_mutex);
    m_items = std::move(items);
    return *this;
}

std::optional<BlobIndexItem> BlobIndex::Find(const std::string& key) const {
    std::lock_guard lock(m_mutex);
    auto found = m_items.find(key);
    if (found == m_items.end()) return std::nullopt;
    return found->second;
}

void BlobIndex::Set(const std::string& key, const BlobIndexItem& item) {
    std::lock_guard lock(m_mutex);
    m_items[key] = item;
}

std::size_t BlobIndex::Count() const {
    std::lock_guard lock(m_mutex);
    return m_items.size();
}

std::map<std::string, BlobIndexItem> BlobIndex::Items() const {
    std::lock_guard lock(m_mutex);
    return m_items;
}

HistoryPoint ChangeIndexItem::Point() const { return HistoryPoint ? *HistoryPoint : Storage::HistoryPoint(); }

std::string ChangeIndexItem::ToString() const {
    return "(" + std::to_string(Start) + ", " + std::to_string(Length) + ") " +
           (HistoryPoint ? HistoryPoint->ToString() : std::string()) + " " + CreatedAt.ToIsoString();
}

const JsonTypeInfo<BlobIndex>& StorageJsonContext::BlobIndexInfo() {
    static const JsonTypeInfo<Storage::BlobIndex> info(
        [](JsonWriter& w, const Storage::BlobIndex& index) {
            w.StartObject();
            w.PropertyName("Items").StartObject();
            for (const auto& [key, item] : index.Items()) {
                w.PropertyName(key);
                WriteBlobItem(w, item);
            }
            w.EndObject();
            w.EndObject();
        },
        [](Utf8JsonReader& r) {
            Storage::BlobIndex index;
            JsonRead::Members(r, "BlobIndex", [&](std::string_view name, Utf8JsonReader& value) {
                if (!NameEqualsIgnoreCase(name, "Items")) return false;
                if (value.TokenType() == JsonTokenType::Null) return true;
                JsonRead::Members(value, "BlobIndex items", [&](std::string_view key, Utf8JsonReader& item) {
                    index.Set(std::string(key), ReadBlobItem(item));
                    return true;
                });
                return true;
            });
            return index;
        });
    return info;
}

const JsonTypeInfo<ChangeIndex>& StorageJsonContext::ChangeIndexInfo() {
    static const JsonTypeInfo<Storage::ChangeIndex> info(
        [](JsonWriter& w, const Storage::ChangeIndex& index) {
            w.StartObject();
            w.PropertyName("Items").StartArray();
            for (const auto& item : index.Items) WriteChangeItem(w, item);
            w.EndArray();
            w.EndObject();
        },
        [](Utf8JsonReader& r) {
            Storage::ChangeIndex index;
            JsonRead::Members(r, "ChangeIndex", [&](std::string_view name, Utf8JsonReader& value) {
                if (!NameEqualsIgnoreCase(name, "Items")) return false;
                if (value.TokenType() == JsonTokenType::Null) return true;
                JsonRead::Elements(value, "ChangeIndex items",
                                   [&](Utf8JsonReader& item) { index.Items.push_back(ReadChangeItem(item)); });
                return true;
            });
            return index;
        });
    return info;
}

} // namespace Ostrel::Storage
