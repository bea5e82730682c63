#include "formats/native/reading/VuruReader.h"

#include "app/base/ShortGuid.h"
#include "app/container/IoC.h"
#include "app/container/PicoContainer.h"
#include "fonts/FontFace.h"
#include "fonts/IFontsService.h"
#include "fonts/IMissingFontsService.h"
#include "platform/base/Exceptions.h"
#include "render/imaging/IImageCacheService.h"

namespace Ostrel::Formats {

namespace {

std::span<const std::uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

const char* KindName(JsonTokenType type) {
    switch (type) {
        case JsonTokenType::StartObject: return "an object";
        case JsonTokenType::StartArray: return "an array";
        case JsonTokenType::PropertyName: return "a property name";
        case JsonTokenType::String: return "a string";
        default: return "a value";
    }
}

} // namespace

VuruReader::VuruReader(Storage::Stream& stream, std::shared_ptr<Vaz::DocumentLayer> document)
    : m_document(std::move(document)), m_json(stream, ChunkSize) {
    m_name.reserve(NameBufferSize);
}

VuruReader::VuruReader(const Utf8JsonReader& positioned) : m_json(positioned) { m_name.reserve(NameBufferSize); }

const std::shared_ptr<Fonts::IFontsService>& VuruReader::FontsService() {
    if (!m_fonts && !m_fontsLookedUp) {
        m_fontsLookedUp = true;
        try {
            m_fonts = IoC::TryGet<Fonts::IFontsService>();
        } catch (const InvalidOperationException&) {
            // No container yet (tools and tests): names are then not turned into faces.
        }
    }
    return m_fonts;
}

std::shared_ptr<Fonts::FontFace> VuruReader::FindFace(std::string_view name) {
    if (auto found = m_faces.find(name); found != m_faces.end()) return found->second;
    const auto& fonts = FontsService();
    if (!fonts) return nullptr;
    auto face = fonts->FindFace(name, m_missingFonts.get());
    m_faces.emplace(std::string(name), face);
    return face;
}

void VuruReader::Advance() {
    if (!m_json.Read()) throw JsonException("The JSON data ended inside a record.");
}

bool VuruReader::Read() { return m_json.Read() && m_json.TokenType() != JsonTokenType::EndObject; }

bool VuruReader::ArrayRead() { return m_json.Read() && m_json.TokenType() != JsonTokenType::EndArray; }

void VuruReader::Expect(JsonTokenType type, const char* what) const {
    if (m_json.TokenType() != type)
        throw JsonException(std::string("Expected ") + what + " but found " + KindName(m_json.TokenType()) + ".");
}

void VuruReader::ExpectStartObject() const { Expect(JsonTokenType::StartObject, "an object"); }

void VuruReader::ExpectStartArray() const { Expect(JsonTokenType::StartArray, "an array"); }

std::string_view VuruReader::DecodeIntoNameBuffer() {
    const auto& token = m_json.Tokenizer();
    const std::string_view raw = token.ValueText();
    if (token.ValueIsEscaped())
        m_name = Utf8JsonReader::Unescape(raw);
    else
        m_name.assign(raw);
    if (m_name.size() > NameBufferSize)
        throw FormatException("A property name or kind token is longer than " + std::to_string(NameBufferSize) +
                              " bytes.");
    return m_name;
}

std::string_view VuruReader::ReadNameValue() {
    Expect(JsonTokenType::PropertyName, "a property name");
    std::string_view name = DecodeIntoNameBuffer();
    Advance();
    return name;
}

std::string_view VuruReader::ReadTypeToken() {
    Expect(JsonTokenType::String, "a string");
    return DecodeIntoNameBuffer();
}

void VuruReader::SkipProperty() {
    const JsonTokenType type = m_json.TokenType();
    if (type == JsonTokenType::StartObject || type == JsonTokenType::StartArray) m_json.Skip();
}

std::string VuruReader::GetString() const { return m_json.GetString(); }

std::optional<std::string> VuruReader::GetNullableString() const {
    if (m_json.TokenType() == JsonTokenType::Null) return std::nullopt;
    return m_json.GetString();
}

Guid VuruReader::ReadGuid() {
    Expect(JsonTokenType::String, "an id");
    try {
        return ShortGuid::ToGuid(Bytes(m_json.Tokenizer().ValueText()));
    } catch (const FormatException&) {
        return Guid::NewGuid();
    }
}

Vector2 VuruReader::ReadVector2() {
    ExpectStartArray();
    Advance();
    const float x = GetSingle();
    Advance();
    const float y = GetSingle();
    Advance();
    // Only a closing bracket can follow here without breaking the array's nesting for the next read.
    Expect(JsonTokenType::EndArray, "the end of a point");
    return {x, y};
}

Maths::Matrix VuruReader::ReadMatrix() {
    ExpectStartArray();
    float v[6];
    Advance();
    v[0] = GetSingle();
    Advance();
    v[1] = GetSingle();
    Advance();
    if (m_json.TokenType() == JsonTokenType::EndArray) return {1, 0, v[0], 0, 1, v[1]};
    v[2] = GetSingle();
    for (int i = 3; i < 6; ++i) {
        Advance();
        v[i] = GetSingle();
    }
    Advance();
    Expect(JsonTokenType::EndArray, "the end of a matrix");
    return {v[0], v[1], v[2], v[3], v[4], v[5]};
}

std::uint8_t VuruReader::HexDigitToByte(std::uint8_t c) { return static_cast<std::uint8_t>(c < 'A' ? c - 48 : c - 55); }

gfx::SKColor VuruReader::ReadColor() {
    Expect(JsonTokenType::String, "a colour");
    const std::string_view raw = m_json.Tokenizer().ValueText();
    auto d = [&](std::size_t i) -> std::uint32_t { return HexDigitToByte(static_cast<std::uint8_t>(raw[i])); };
    // Two digits into one byte; digits outside 0-15 merge into neighbouring bits, as stored files expect.
    auto b = [&](std::size_t i) -> std::uint32_t { return ((d(i) << 4) + d(i + 1)) & 0xFF; };
    auto twice = [&](std::size_t i) -> std::uint32_t { return ((d(i) << 4) + d(i)) & 0xFF; };
    auto argb = [](std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t bl) {
        return gfx::SKColor((a << 24) | (r << 16) | (g << 8) | bl);
    };
    switch (raw.size()) {
        case 1: return argb(0xFF, twice(0), twice(0), twice(0));
        case 2: return argb(0xFF, b(0), b(0), b(0));
        case 3: return argb(0xFF, twice(0), twice(1), twice(2));
        case 4: return argb(twice(0), twice(1), twice(2), twice(3));
        case 6: return argb(0xFF, b(0), b(2), b(4));
        case 8: return argb(b(0), b(2), b(4), b(6));
        default: return gfx::SKColor(0xFF000000u);
    }
}

gfx::SKSize VuruReader::ReadSKSize() {
    ExpectStartArray();
    m_floats.clear();
    while (ArrayRead()) m_floats.push_back(GetSingle());
    if (m_floats.size() < 2) return {0, 0};
    return {m_floats[0], m_floats[1]};
}

Maths::Thickness VuruReader::ReadThicknessArray() {
    ExpectStartArray();
    m_floats.clear();
    while (ArrayRead()) m_floats.push_back(GetSingle());
    if (m_floats.size() < 4) return {};
    return {m_floats[0], m_floats[1], m_floats[2], m_floats[3]};
}

std::vector<std::string> VuruReader::ReadStringArray() {
    ExpectStartArray();
    std::vector<std::string> values;
    while (ArrayRead()) values.push_back(GetString());
    return values;
}

std::vector<float> VuruReader::ReadFloatArray() {
    ExpectStartArray();
    std::vector<float> values;
    while (ArrayRead()) values.push_back(GetSingle());
    return values;
}

std::vector<Guid> VuruReader::ReadGuidArray() {
    ExpectStartArray();
    std::vector<Guid> values;
    while (ArrayRead()) values.push_back(ReadGuid());
    return values;
}

std::vector<std::int32_t> VuruReader::ReadIntArray() {
    ExpectStartArray();
    std::vector<std::int32_t> values;
    while (ArrayRead()) values.push_back(GetInt32());
    return values;
}

std::map<std::string, float> VuruReader::ReadStringFloatDictionary() {
    ExpectStartObject();
    std::map<std::string, float> values;
    while (Read()) {
        std::string key(ReadNameValue());
        values[std::move(key)] = GetSingle();
    }
    return values;
}

} // namespace Ostrel::Formats
