// The small reading and writing vocabulary of the layer records: a property by name and value, the
// document's primitive values, and a reader that walks objects and arrays. Private to the record files.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/Matrix.h"
#include "geometry/Vector2.h"
#include "gfx/SKColor.h"
#include "platform/base/Guid.h"
#include "platform/json/Utf8JsonReader.h"

namespace Ostrel {
class JsonWriter;
}
namespace Ostrel::Storage {
class Utf8JsonStreamReader;
}
namespace Ostrel::Vaz {
class IDoc;
}

namespace Ostrel::Formats {

class VuruWriter;
class VuruReader;

// Writes named properties into the object the caller has open; an empty name writes a bare array element.
class RecordOut {
public:
    explicit RecordOut(VuruWriter& writer);

    VuruWriter& Vuru() { return m_vuru; }
    JsonWriter& Json() { return m_json; }

    void Name(std::string_view name);
    void StartObject(std::string_view name = {});
    void EndObject();
    void StartArray(std::string_view name = {});
    void EndArray();
    void Bool(std::string_view name, bool value);
    void Int(std::string_view name, std::int64_t value);
    void Float(std::string_view name, float value);
    void String(std::string_view name, std::string_view value);
    // None writes null.
    void NullableString(std::string_view name, const std::optional<std::string>& value);
    void Null(std::string_view name);
    // The 22-character form.
    void Id(std::string_view name, const Guid& id);
    void Color(std::string_view name, gfx::SKColor color);
    void Matrix(std::string_view name, const Maths::Matrix& matrix);
    void Point(std::string_view name, float x, float y);
    void FloatArray(std::string_view name, const std::vector<float>& values);
    void IntArray(std::string_view name, const std::vector<std::int32_t>& values);
    void IdArray(std::string_view name, const std::vector<Guid>& ids);

private:
    VuruWriter& m_vuru;
    JsonWriter& m_json;
};

// Walks the JSON of a record. The reader stands on one token at a time; the value readers read the token
// the reader stands on and fail with a FormatException when it is of another kind.
class RecordIn {
public:
    explicit RecordIn(VuruReader& reader);

    VuruReader& Vuru() { return m_vuru; }
    Storage::Utf8JsonStreamReader& Json() { return m_json; }
    // The document the layers are made for (may be none).
    const std::weak_ptr<Vaz::IDoc>& Document() const { return m_document; }

    // Advances one token; a FormatException at the end of the data.
    void Next();
    JsonTokenType Token() const;
    // Calls fn(name) for each property of the object the reader stands on (its start), with the reader on
    // the property's value; fn reads the value or calls Skip. Ends on the object's closing brace.
    template <class Fn>
    void ReadObject(Fn&& fn) {
        Expect(JsonTokenType::StartObject);
        for (;;) {
            Next();
            if (Token() == JsonTokenType::EndObject) return;
            TakeName();
            Next();
            fn(std::string_view(m_name));
        }
    }
    // The properties after the one the reader stands on, to the object's closing brace.
    template <class Fn>
    void ReadRestOfObject(Fn&& fn) {
        for (;;) {
            Next();
            if (Token() == JsonTokenType::EndObject) return;
            TakeName();
            Next();
            fn(std::string_view(m_name));
        }
    }
    // Calls fn() for each element of the array the reader stands on, with the reader on the element.
    template <class Fn>
    void ReadArray(Fn&& fn) {
        Expect(JsonTokenType::StartArray);
        for (;;) {
            Next();
            if (Token() == JsonTokenType::EndArray) return;
            fn();
        }
    }
    // Moves past the value the reader stands on (a whole object or array).
    void Skip();

    bool Bool();
    std::int32_t Int();
    // An integer that keeps its low byte.
    std::uint8_t LowByte() { return static_cast<std::uint8_t>(Int()); }
    // An integer from 0 to 255.
    std::uint8_t Byte();
    float Float();
    std::string String();
    std::optional<std::string> StringOrNull();
    Guid Id();
    gfx::SKColor Color();
    Maths::Matrix Matrix();
    Vector2 Point();
    std::vector<float> FloatArray();
    std::vector<std::int32_t> IntArray();
    std::vector<Guid> IdArray();

    void Expect(JsonTokenType type) const;

private:
    void TakeName();

    VuruReader& m_vuru;
    Storage::Utf8JsonStreamReader& m_json;
    std::weak_ptr<Vaz::IDoc> m_document;
    std::string m_name;
};

} // namespace Ostrel::Formats
