// The small reading and writing vocabulary of the layer records: a property by name and value, the
// document's primitive values, and a reader that walks objects and arrays. Private to the record files.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/native/writing/EncodedNames.h"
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

// Writes named properties into the object the caller has open; EncodedName::Empty writes a bare array element.
// Names come only from the encoded tables, like every record writer's.
class RecordOut {
public:
    explicit RecordOut(VuruWriter& writer);

    VuruWriter& Vuru() { return m_vuru; }
    JsonWriter& Json() { return m_json; }

    void Name(EncodedName name);
    void StartObject(EncodedName name = EncodedName::Empty);
    void EndObject();
    void StartArray(EncodedName name = EncodedName::Empty);
    void EndArray();
    // "_t" and the kind token, the first property of a record that names its kind.
    void TypeField(NodeTypeToken token);
    void TypeField(LayoutTypeToken token);
    void TypeField(GridLayoutTypeToken token);
    void Bool(EncodedName name, bool value);
    void Int(EncodedName name, std::int64_t value);
    void Float(EncodedName name, float value);
    void String(EncodedName name, std::string_view value);
    // None writes null.
    void NullableString(EncodedName name, const std::optional<std::string>& value);
    void Null(EncodedName name);
    // The 22-character form.
    void Id(EncodedName name, const Guid& id);
    void Color(EncodedName name, gfx::SKColor color);
    void Matrix(EncodedName name, const Maths::Matrix& matrix);
    void Point(EncodedName name, float x, float y);
    void FloatArray(EncodedName name, const std::vector<float>& values);
    void IntArray(EncodedName name, const std::vector<std::int32_t>& values);
    void IdArray(EncodedName name, const std::vector<Guid>& ids);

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
        ReadRestOfObject(std::forward<Fn>(fn));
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
    // A kind token ("_t"), decoded into the name buffer like a property name: valid until the next name.
    std::string_view TypeToken();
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
    void DecodeIntoName();

    VuruReader& m_vuru;
    Storage::Utf8JsonStreamReader& m_json;
    std::weak_ptr<Vaz::IDoc> m_document;
    std::string m_name;
};

} // namespace Ostrel::Formats
