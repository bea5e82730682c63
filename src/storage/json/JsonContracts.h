#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/base/Guid.h"
#include "storage/DateTime.h"
#include "storage/json/JsonTypeInfo.h"

namespace Ostrel::Storage {

// An array value as settings hold it: shared and immutable; null when the stored text says null.
template <class T>
using SharedArray = std::shared_ptr<const std::vector<T>>;
// A string-keyed dictionary value, keys in ordinal order.
template <class V>
using SharedMap = std::shared_ptr<const std::map<std::string, V>>;

// The contracts of the primitive types, arrays and dictionaries that settings and stores are made of. A string
// is an optional (JSON null reads as none); a GUID is its 36-character hyphenated lower-case text; a date and
// time is its ISO 8601 text; an enumeration is its integer.
class JsonContracts {
public:
    JsonContracts() = delete;

    static const JsonTypeInfo<bool>& Boolean();
    static const JsonTypeInfo<std::optional<bool>>& NullableBoolean();
    static const JsonTypeInfo<std::int32_t>& Int32();
    static const JsonTypeInfo<std::int64_t>& Int64();
    static const JsonTypeInfo<std::uint32_t>& UInt32();
    static const JsonTypeInfo<float>& Single();
    static const JsonTypeInfo<double>& Double();
    static const JsonTypeInfo<std::optional<std::string>>& String();
    static const JsonTypeInfo<Ostrel::Guid>& Guid();
    static const JsonTypeInfo<std::optional<Ostrel::Guid>>& NullableGuid();
    static const JsonTypeInfo<Ostrel::DateTime>& DateTime();
    static const JsonTypeInfo<SharedArray<Ostrel::Guid>>& GuidArray();
    static const JsonTypeInfo<SharedArray<std::uint32_t>>& UInt32Array();
    static const JsonTypeInfo<SharedArray<double>>& DoubleArray();
    static const JsonTypeInfo<SharedArray<std::optional<std::string>>>& StringArray();
    static const JsonTypeInfo<SharedMap<std::optional<std::string>>>& DictionaryStringString();

    // An enumeration as its underlying integer; values outside the named members read and stay as they are.
    template <class E>
    static const JsonTypeInfo<E>& Enum() {
        static const JsonTypeInfo<E> info(
            [](JsonWriter& writer, const E& value) {
                using U = std::underlying_type_t<E>;
                if constexpr (std::is_signed_v<U>)
                    writer.Int(static_cast<std::int64_t>(value));
                else
                    writer.UInt(static_cast<std::uint64_t>(value));
            },
            [](Utf8JsonReader& reader) {
                using U = std::underlying_type_t<E>;
                if constexpr (std::is_same_v<U, std::uint8_t>)
                    return static_cast<E>(reader.GetByte());
                else if constexpr (std::is_signed_v<U>)
                    return static_cast<E>(static_cast<U>(reader.GetInt32()));
                else
                    return static_cast<E>(static_cast<U>(reader.GetUInt32()));
            });
        return info;
    }

    // An array of elements with their contract; JSON null reads as a null array.
    template <class T>
    static JsonTypeInfo<SharedArray<T>> ArrayOf(const JsonTypeInfo<T>& element) {
        return JsonTypeInfo<SharedArray<T>>(
            [&element](JsonWriter& writer, const SharedArray<T>& value) {
                if (!value) {
                    writer.Null();
                    return;
                }
                writer.StartArray();
                for (const T& item : *value) element.Write(writer, item);
                writer.EndArray();
            },
            [&element](Utf8JsonReader& reader) -> SharedArray<T> {
                if (reader.TokenType() == JsonTokenType::Null) return nullptr;
                auto items = std::make_shared<std::vector<T>>();
                JsonRead::Elements(reader, "an array", [&](Utf8JsonReader& r) { items->push_back(element.Read(r)); });
                return items;
            });
    }
};

} // namespace Ostrel::Storage
