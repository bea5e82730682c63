#include "formats/native/writing/VuruWriter.h"

#include <algorithm>
#include <cmath>

#include "app/base/ShortGuid.h"
#include "geometry/Matrix.h"
#include "geometry/Thickness.h"
#include "geometry/Vector2.h"
#include "platform/base/Exceptions.h"
#include "platform/json/JsonWriter.h"
#include "render/imaging/CachedImage.h"
#include "storage/io/Stream.h"
#include "storage/json/Utf8JsonStreamReader.h"

namespace Ostrel::Formats {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

bool IsDoubled(std::uint8_t byte) { return (byte >> 4) == (byte & 0xF); }

float FiniteOrZero(float value) { return std::isfinite(value) ? value : 0.0f; }

bool Near(float value, float target) { return std::abs(value - target) <= 1e-10f; }

} // namespace

const int VuruWriter::MaxDepth = Storage::Utf8JsonStreamReader::MaxDepth;

VuruWriter::VuruWriter(Storage::Stream& stream, bool indented) : m_indented(indented) {
    JsonWriter::Options options;
    options.Indent = indented ? 2 : 0;
    options.MaxDepth = MaxDepth;
    m_owned = std::make_unique<JsonWriter>(options);
    m_owned->SetSink([&stream](std::string_view text) {
        stream.Write(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    });
    m_json = m_owned.get();
}

VuruWriter::VuruWriter(JsonWriter& json) : m_json(&json) {}

VuruWriter::~VuruWriter() {
    try {
        Dispose();
    } catch (...) {
        // A stream that fails while being flushed from a destructor has nowhere to report to; an explicit
        // Dispose reports it.
    }
}

void VuruWriter::Dispose() {
    if (m_owned) m_owned->Flush();
}

void VuruWriter::Name(EncodedName name) {
    if (name != EncodedName::Empty) m_json->EncodedPropertyName(EncodedText(name));
}

void VuruWriter::StartObject(EncodedName name) {
    Name(name);
    m_json->StartObject();
}

void VuruWriter::EndObject() { m_json->EndObject(); }

void VuruWriter::StartArray(EncodedName name) {
    Name(name);
    m_json->StartArray();
}

void VuruWriter::EndArray() { m_json->EndArray(); }

void VuruWriter::WriteName(EncodedName name) { Name(name); }

void VuruWriter::WriteTypeField(NodeTypeToken token) {
    Name(EncodedName::T);
    m_json->String(EncodedText(token));
}

void VuruWriter::WriteTypeField(LayoutTypeToken token) {
    Name(EncodedName::T);
    m_json->String(EncodedText(token));
}

void VuruWriter::WriteTypeField(GridLayoutTypeToken token) {
    Name(EncodedName::T);
    m_json->String(EncodedText(token));
}

void VuruWriter::WriteTypeField(StateName state) {
    Name(EncodedName::T);
    m_json->String(EncodedText(state));
}

void VuruWriter::WriteString(EncodedName name, std::string_view utf8) {
    Name(name);
    m_json->String(utf8);
}

void VuruWriter::WriteNullableString(EncodedName name, const std::optional<std::string>& utf8) {
    Name(name);
    if (utf8)
        m_json->String(*utf8);
    else
        m_json->Null();
}

void VuruWriter::WriteNull(EncodedName name) {
    Name(name);
    m_json->Null();
}

void VuruWriter::WriteBool(EncodedName name, bool value) {
    Name(name);
    m_json->Bool(value);
}

void VuruWriter::WriteInt(EncodedName name, std::int64_t value) {
    Name(name);
    m_json->Int(value);
}

void VuruWriter::WriteFloat(EncodedName name, float value) {
    // The number text is made before the name so that a non-finite value leaves nothing half written.
    const std::string text = JsonWriter::NumberText(value);
    Name(name);
    m_json->RawValue(text);
}

void VuruWriter::WriteDouble(EncodedName name, double value) {
    const std::string text = JsonWriter::NumberText(value);
    Name(name);
    m_json->RawValue(text);
}

void VuruWriter::WriteId(EncodedName name, const Guid& id) {
    const auto bytes = ShortGuid::ToShortGuidBytes(id);
    Name(name);
    // The short form uses only letters, digits, "-" and "_": nothing to escape.
    char quoted[ShortGuid::Length + 2];
    quoted[0] = '"';
    std::copy(bytes.begin(), bytes.end(), quoted + 1);
    quoted[ShortGuid::Length + 1] = '"';
    m_json->RawValue(std::string_view(quoted, sizeof quoted));
}

void VuruWriter::WriteRaw(EncodedName name, std::string_view json) {
    Name(name);
    m_json->RawValue(json);
}

template <typename Fn>
void VuruWriter::CompactArray(EncodedName name, Fn&& elements) {
    if (!m_indented) {
        Name(name);
        m_json->StartArray();
        elements(*m_json);
        m_json->EndArray();
        return;
    }
    // Under indentation a point or matrix still stands on one line: "origin": [10,20].
    JsonWriter compact;
    compact.StartArray();
    elements(compact);
    compact.EndArray();
    Name(name);
    m_json->RawValue(compact.Str());
}

void VuruWriter::WritePoint(EncodedName name, gfx::SKPoint point) {
    CompactArray(name, [&](JsonWriter& json) { json.Float(point.x).Float(point.y); });
}

void VuruWriter::WritePoint(EncodedName name, Vector2 point) { WritePoint(name, gfx::SKPoint(point.X, point.Y)); }

void VuruWriter::WritePoint(EncodedName name, gfx::SKSize size) {
    WritePoint(name, gfx::SKPoint(size.width, size.height));
}

void VuruWriter::WritePoint(EncodedName name, std::int64_t x, std::int64_t y) {
    CompactArray(name, [&](JsonWriter& json) { json.Int(x).Int(y); });
}

void VuruWriter::WriteMatrix(EncodedName name, const Maths::Matrix& m) {
    const bool translation = (std::abs(m.TransX()) > 1e-10f || std::abs(m.TransY()) > 1e-10f) && Near(m.ScaleX(), 1) &&
                             Near(m.ScaleY(), 1) && Near(m.SkewX(), 0) && Near(m.SkewY(), 0);
    if (translation) {
        WriteSimpleMatrix(name, m);
        return;
    }
    CompactArray(name, [&](JsonWriter& json) {
        for (float v : {m.ScaleX(), m.SkewX(), m.TransX(), m.SkewY(), m.ScaleY(), m.TransY()})
            json.Float(FiniteOrZero(v));
    });
}

void VuruWriter::WriteSimpleMatrix(EncodedName name, const Maths::Matrix& m) {
    CompactArray(name, [&](JsonWriter& json) { json.Float(m.TransX()).Float(m.TransY()); });
}

void VuruWriter::WriteColor(EncodedName name, gfx::SKColor color) {
    const std::uint32_t v = color.value;
    const std::uint8_t a = v >> 24, r = (v >> 16) & 0xFF, g = (v >> 8) & 0xFF, b = v & 0xFF;
    const bool doubled = IsDoubled(r) && IsDoubled(g) && IsDoubled(b);
    std::size_t count = 0;
    auto digit = [&](unsigned value) { m_scratch[count++] = kHexDigits[value & 0xF]; };
    auto byte = [&](std::uint8_t value) {
        digit(value >> 4);
        digit(value);
    };
    if (a == 0xFF) {
        if (doubled && r == g && g == b) {
            digit(r);
        } else if (r == g && g == b) {
            byte(r);
        } else if (doubled) {
            digit(r), digit(g), digit(b);
        } else {
            byte(r), byte(g), byte(b);
        }
    } else if (doubled && IsDoubled(a)) {
        digit(a), digit(r), digit(g), digit(b);
    } else {
        byte(a), byte(r), byte(g), byte(b);
    }
    Name(name);
    m_json->String(std::string_view(m_scratch, count));
}

std::string VuruWriter::ImageLinkName(const Rendering::CachedImage& image) const {
    return m_forceWebp ? image.Hash() + ".webp" : image.OutputFileName();
}

void VuruWriter::WriteImageLink(EncodedName name, const std::shared_ptr<ICachedImage>& image) {
    auto cached = std::dynamic_pointer_cast<Rendering::CachedImage>(image);
    if (image && !cached) throw ArgumentException("An image link names an image of the document's image cache");
    if (!cached) {
        if (name != EncodedName::Empty) WriteString(name, std::string_view());
        return;
    }
    WriteString(name, ImageLinkName(*cached));
    AddToUsedImages(cached);
}

void VuruWriter::AddToUsedImages(const std::shared_ptr<Rendering::CachedImage>& image) {
    if (!m_usedImages || !image) return;
    if (std::find(m_usedImages->begin(), m_usedImages->end(), image) == m_usedImages->end())
        m_usedImages->push_back(image);
}

void VuruWriter::WriteThicknessArray(EncodedName name, const Maths::Thickness& t) {
    CompactArray(name,
                 [&](JsonWriter& json) { json.Float(t.Left()).Float(t.Top()).Float(t.Right()).Float(t.Bottom()); });
}

void VuruWriter::WriteStringArray(EncodedName name, std::span<const std::string> values) {
    StartArray(name);
    for (const auto& value : values) m_json->String(value);
    EndArray();
}

void VuruWriter::WriteFloatArray(EncodedName name, std::span<const float> values) {
    StartArray(name);
    for (float value : values) m_json->Float(value);
    EndArray();
}

void VuruWriter::WriteIntArray(EncodedName name, std::span<const std::int32_t> values) {
    StartArray(name);
    for (std::int32_t value : values) m_json->Int(value);
    EndArray();
}

void VuruWriter::WriteGuidArray(EncodedName name, std::span<const Guid> values) {
    StartArray(name);
    for (const Guid& value : values) WriteId(EncodedName::Empty, value);
    EndArray();
}

void VuruWriter::WriteStringFloatDictionary(EncodedName name, const std::map<std::string, float>& values) {
    StartObject(name);
    for (const auto& [key, value] : values) {
        m_json->PropertyName(key);
        m_json->Float(value);
    }
    EndObject();
}

} // namespace Ostrel::Formats
