#include "formats/native/records/RecordIo.h"

#include <cmath>

#include "app/base/ShortGuid.h"
#include "formats/native/reading/VuruReader.h"
#include "formats/native/writing/VuruWriter.h"
#include "geometry/Matrix.h"
#include "model/DocumentLayer.h"
#include "platform/base/Exceptions.h"
#include "platform/json/JsonWriter.h"
#include "storage/json/Utf8JsonStreamReader.h"

namespace Ostrel::Formats {

namespace {

const char* TokenName(JsonTokenType t) {
    switch (t) {
        case JsonTokenType::StartObject: return "an object";
        case JsonTokenType::EndObject: return "the end of an object";
        case JsonTokenType::StartArray: return "an array";
        case JsonTokenType::EndArray: return "the end of an array";
        case JsonTokenType::PropertyName: return "a property name";
        case JsonTokenType::String: return "a string";
        case JsonTokenType::Number: return "a number";
        case JsonTokenType::True:
        case JsonTokenType::False: return "a boolean";
        case JsonTokenType::Null: return "null";
        default: return "nothing";
    }
}

} // namespace

// ---- RecordOut

RecordOut::RecordOut(VuruWriter& writer) : m_vuru(writer), m_json(writer.Json()) {}

void RecordOut::Name(EncodedName name) { m_vuru.WriteName(name); }

void RecordOut::StartObject(EncodedName name) {
    Name(name);
    m_json.StartObject();
}

void RecordOut::EndObject() { m_json.EndObject(); }

void RecordOut::StartArray(EncodedName name) {
    Name(name);
    m_json.StartArray();
}

void RecordOut::EndArray() { m_json.EndArray(); }

void RecordOut::TypeField(NodeTypeToken token) { m_vuru.WriteTypeField(token); }
void RecordOut::TypeField(LayoutTypeToken token) { m_vuru.WriteTypeField(token); }
void RecordOut::TypeField(GridLayoutTypeToken token) { m_vuru.WriteTypeField(token); }

void RecordOut::Bool(EncodedName name, bool value) {
    Name(name);
    m_json.Bool(value);
}

void RecordOut::Int(EncodedName name, std::int64_t value) {
    Name(name);
    m_json.Int(value);
}

void RecordOut::Float(EncodedName name, float value) {
    Name(name);
    m_json.Float(value);
}

void RecordOut::String(EncodedName name, std::string_view value) {
    Name(name);
    m_json.String(value);
}

void RecordOut::NullableString(EncodedName name, const std::optional<std::string>& value) {
    if (value)
        String(name, std::string_view(*value));
    else
        Null(name);
}

void RecordOut::Null(EncodedName name) {
    Name(name);
    m_json.Null();
}

void RecordOut::Id(EncodedName name, const Guid& id) { m_vuru.WriteId(name, id); }

void RecordOut::Color(EncodedName name, gfx::SKColor color) {
    Name(name);
    m_vuru.WriteColor(EncodedName::Empty, color);
}

void RecordOut::Matrix(EncodedName name, const Maths::Matrix& m) {
    Name(name);
    m_vuru.WriteMatrix(EncodedName::Empty, m);
}

void RecordOut::Point(EncodedName name, float x, float y) {
    Name(name);
    m_vuru.WritePoint(EncodedName::Empty, gfx::SKPoint{x, y});
}

void RecordOut::FloatArray(EncodedName name, const std::vector<float>& values) {
    StartArray(name);
    for (float v : values) m_json.Float(v);
    EndArray();
}

void RecordOut::IntArray(EncodedName name, const std::vector<std::int32_t>& values) {
    StartArray(name);
    for (auto v : values) m_json.Int(v);
    EndArray();
}

void RecordOut::IdArray(EncodedName name, const std::vector<Guid>& ids) {
    StartArray(name);
    for (const auto& id : ids) m_json.String(ShortGuid::ToShortGuid(id));
    EndArray();
}

// ---- RecordIn

RecordIn::RecordIn(VuruReader& reader) : m_vuru(reader), m_json(reader.StreamReader()) {
    if (reader.Document()) m_document = std::static_pointer_cast<Vaz::IDoc>(reader.Document());
}

void RecordIn::Next() {
    if (!m_json.Read()) throw FormatException("The record ends before its last value.");
}

JsonTokenType RecordIn::Token() const { return m_json.TokenType(); }

void RecordIn::Expect(JsonTokenType type) const {
    const JsonTokenType t = Token();
    const bool ok = t == type || (type == JsonTokenType::True && t == JsonTokenType::False);
    if (!ok) throw FormatException(std::string("Expected ") + TokenName(type) + ", found " + TokenName(t) + ".");
}

void RecordIn::TakeName() {
    Expect(JsonTokenType::PropertyName);
    DecodeIntoName();
}

std::string_view RecordIn::TypeToken() {
    Expect(JsonTokenType::String);
    DecodeIntoName();
    return m_name;
}

// Reuses the one buffer: reading a property allocates no string.
void RecordIn::DecodeIntoName() {
    const auto& token = m_json.Tokenizer();
    const std::string_view raw = token.ValueText();
    if (token.ValueIsEscaped())
        m_name = Utf8JsonReader::Unescape(raw);
    else
        m_name.assign(raw);
    if (m_name.size() > VuruReader::NameBufferSize)
        throw FormatException("A property name or kind token is longer than " +
                              std::to_string(VuruReader::NameBufferSize) + " bytes.");
}

void RecordIn::Skip() {
    if (Token() == JsonTokenType::StartObject || Token() == JsonTokenType::StartArray) m_json.Skip();
}

bool RecordIn::Bool() {
    Expect(JsonTokenType::True);
    return Token() == JsonTokenType::True;
}

std::int32_t RecordIn::Int() {
    Expect(JsonTokenType::Number);
    return m_json.GetInt32();
}

std::uint8_t RecordIn::Byte() {
    const std::int32_t v = Int();
    if (v < 0 || v > 255) throw FormatException("A byte value is outside 0 to 255.");
    return static_cast<std::uint8_t>(v);
}

float RecordIn::Float() {
    Expect(JsonTokenType::Number);
    return m_json.GetSingle();
}

std::string RecordIn::String() {
    Expect(JsonTokenType::String);
    return m_json.GetString();
}

std::optional<std::string> RecordIn::StringOrNull() {
    if (Token() == JsonTokenType::Null) return std::nullopt;
    return String();
}

Guid RecordIn::Id() {
    Expect(JsonTokenType::String);
    // Ids are plain ASCII: read them in place, unescaping only the rare escaped one.
    const auto& token = m_json.Tokenizer();
    std::string unescaped;
    std::string_view text = token.ValueText();
    if (token.ValueIsEscaped()) {
        unescaped = Utf8JsonReader::Unescape(text);
        text = unescaped;
    }
    if (text.size() == ShortGuid::Length) {
        try {
            return ShortGuid::ToGuid(std::string_view(text));
        } catch (const FormatException&) {
        }
    }
    if (auto guid = Guid::TryParse(text)) return *guid;
    return Guid::NewGuid();
}

gfx::SKColor RecordIn::Color() {
    Expect(JsonTokenType::String);
    return m_vuru.ReadColor();
}

Maths::Matrix RecordIn::Matrix() {
    Expect(JsonTokenType::StartArray);
    float v[6] = {};
    int n = 0;
    for (;;) {
        Next();
        if (Token() == JsonTokenType::EndArray) break;
        const float f = Float();
        if (n < 6) v[n] = f;
        ++n;
    }
    if (n == 2) return Maths::Matrix(1, 0, v[0], 0, 1, v[1]);
    if (n != 6) throw FormatException("A matrix holds 2 or 6 numbers.");
    return Maths::Matrix(v[0], v[1], v[2], v[3], v[4], v[5]);
}

Vector2 RecordIn::Point() {
    Expect(JsonTokenType::StartArray);
    float v[2] = {};
    int n = 0;
    for (;;) {
        Next();
        if (Token() == JsonTokenType::EndArray) break;
        const float f = Float();
        if (n < 2) v[n] = f;
        ++n;
    }
    if (n != 2) throw FormatException("A point holds 2 numbers.");
    return Vector2(v[0], v[1]);
}

std::vector<float> RecordIn::FloatArray() {
    std::vector<float> out;
    ReadArray([&] { out.push_back(Float()); });
    return out;
}

std::vector<std::int32_t> RecordIn::IntArray() {
    std::vector<std::int32_t> out;
    ReadArray([&] { out.push_back(Int()); });
    return out;
}

std::vector<Guid> RecordIn::IdArray() {
    std::vector<Guid> out;
    ReadArray([&] { out.push_back(Id()); });
    return out;
}

} // namespace Ostrel::Formats
