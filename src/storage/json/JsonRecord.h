#pragma once
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "storage/json/JsonTypeInfo.h"

namespace Ostrel::Storage {

// One member of a record's JSON form: its stored name and how it is written and read.
template <class R>
struct JsonField {
    const char* Name;
    std::function<void(JsonWriter&, const R&)> Write;
    std::function<void(Utf8JsonReader&, R&)> Read;
};

// A member held as a public field of R, through the contract of its type.
template <class R, class T>
JsonField<R> Field(const char* name, T R::*member, const JsonTypeInfo<T>& info) {
    return {name, [member, &info](JsonWriter& w, const R& r) { info.Write(w, r.*member); },
            [member, &info](Utf8JsonReader& reader, R& r) { r.*member = info.Read(reader); }};
}

// The contract of a record held as a shared immutable value: an object with the fields in order, every one
// written; null for no record. Reading starts from start() (the values a missing member keeps), matches names
// exactly (case-sensitive), skips unknown members and ends with finish(record) when given.
template <class R>
JsonTypeInfo<std::shared_ptr<const R>> RecordContract(const char* typeName, std::vector<JsonField<R>> fields,
                                                      std::function<R()> start,
                                                      std::function<void(R&)> finish = nullptr) {
    auto shared = std::make_shared<const std::vector<JsonField<R>>>(std::move(fields));
    return JsonTypeInfo<std::shared_ptr<const R>>(
        [shared](JsonWriter& writer, const std::shared_ptr<const R>& value) {
            if (!value) {
                writer.Null();
                return;
            }
            writer.StartObject();
            for (const auto& field : *shared) {
                writer.PropertyName(field.Name);
                field.Write(writer, *value);
            }
            writer.EndObject();
        },
        [shared, typeName, start = std::move(start),
         finish = std::move(finish)](Utf8JsonReader& reader) -> std::shared_ptr<const R> {
            if (reader.TokenType() == JsonTokenType::Null) return nullptr;
            R record = start();
            JsonRead::Members(reader, typeName, [&](std::string_view name, Utf8JsonReader& value) {
                for (const auto& field : *shared) {
                    if (name == field.Name) {
                        field.Read(value, record);
                        return true;
                    }
                }
                return false;
            });
            if (finish) finish(record);
            return std::make_shared<const R>(std::move(record));
        });
}

// The same for a record held by value (an element of an array): null is not accepted.
template <class R>
JsonTypeInfo<R> ValueContract(const JsonTypeInfo<std::shared_ptr<const R>>& shared) {
    return JsonTypeInfo<R>([&shared](JsonWriter& w, const R& r) { shared.Write(w, std::make_shared<const R>(r)); },
                           [&shared](Utf8JsonReader& reader) {
                               auto value = shared.Read(reader);
                               if (!value) throw JsonException("A null where a record must stand.");
                               return *value;
                           });
}

} // namespace Ostrel::Storage
