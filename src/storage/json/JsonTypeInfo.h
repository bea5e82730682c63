#pragma once
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/json/JsonWriter.h"
#include "platform/json/Utf8JsonReader.h"

namespace Ostrel::Storage {

// The JSON contract of one type: how a value is written (in its fixed stored form) and read back. Reading
// starts with the reader on the value's first token and leaves it on the value's last token. Contracts are
// built once and shared; they keep no state. Thread-safe.
template <class T>
class JsonTypeInfo {
public:
    using Writer = std::function<void(JsonWriter&, const T&)>;
    using Reader = std::function<T(Utf8JsonReader&)>;

    JsonTypeInfo(Writer writer, Reader reader) : m_writer(std::move(writer)), m_reader(std::move(reader)) {}

    void Write(JsonWriter& writer, const T& value) const { m_writer(writer, value); }
    T Read(Utf8JsonReader& reader) const { return m_reader(reader); }

    // The value's compact JSON text. ArgumentException for a number JSON cannot hold.
    std::string Serialize(const T& value) const {
        JsonWriter writer;
        m_writer(writer, value);
        return writer.TakeString();
    }
    // Exactly one value (white space around it allowed). JsonException or another FormatException for
    // malformed text, a member of the wrong kind or a number out of range; InvalidOperationException for a
    // token the contract cannot take.
    T Deserialize(std::string_view json) const {
        Utf8JsonReader reader(json);
        if (!reader.Read()) throw JsonException("The input does not contain any JSON tokens.");
        T value = m_reader(reader);
        while (reader.Read()) {
        }
        return value;
    }

private:
    Writer m_writer;
    Reader m_reader;
};

namespace JsonRead {

// Throws unless the reader is on the start of an object.
void ExpectObject(const Utf8JsonReader& reader, const char* type);
void ExpectArray(const Utf8JsonReader& reader, const char* type);

// Walks an object's members: for each, calls member(name, reader) with the reader on the member's value;
// a callback that returns false has the value skipped. Leaves the reader on the end of the object.
template <class Member>
void Members(Utf8JsonReader& reader, const char* type, Member&& member) {
    ExpectObject(reader, type);
    while (reader.Read() && reader.TokenType() != JsonTokenType::EndObject) {
        std::string unescaped;
        std::string_view name = reader.ValueText();
        if (reader.ValueIsEscaped()) {
            unescaped = reader.GetString();
            name = unescaped;
        }
        reader.Read();
        if (!member(name, reader)) reader.Skip();
    }
}

// Walks an array's elements: element(reader) with the reader on each element's first token.
template <class Element>
void Elements(Utf8JsonReader& reader, const char* type, Element&& element) {
    ExpectArray(reader, type);
    while (reader.Read() && reader.TokenType() != JsonTokenType::EndArray) element(reader);
}

// Names compared ignoring ASCII case.
bool NameEqualsIgnoreCase(std::string_view a, std::string_view b);

} // namespace JsonRead

} // namespace Ostrel::Storage
