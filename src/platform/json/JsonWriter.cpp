#include "platform/json/JsonWriter.h"

#include "platform/base/Exceptions.h"

#include <charconv>
#include <cmath>

namespace Ostrel {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

void AppendUnicodeEscape(std::string& out, std::uint32_t unit) {
    out += "\\u";
    out += kHex[(unit >> 12) & 0xF];
    out += kHex[(unit >> 8) & 0xF];
    out += kHex[(unit >> 4) & 0xF];
    out += kHex[unit & 0xF];
}

// Decodes one UTF-8 sequence at text[i]. Returns its length, or 0 when the bytes there are not
// well-formed UTF-8 (overlong forms, surrogates and values past U+10FFFF included).
std::size_t DecodeUtf8(std::string_view text, std::size_t i, std::uint32_t& codePoint) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    std::size_t length;
    std::uint32_t min;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, min = 0x80, codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, min = 0x800, codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, min = 0x10000, codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (byte(i + k) & 0x3F);
    }
    if (codePoint < min || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return 0;
    return length;
}

template <typename T>
std::string ShortestText(T value) {
    if (!std::isfinite(value)) throw ArgumentException("JSON cannot hold a number that is not finite");
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace

JsonWriter::JsonWriter() : JsonWriter(Options{}) {}

JsonWriter::JsonWriter(Options options) : m_options(options) {}

bool JsonWriter::IsWellFormedUtf8(std::string_view text) {
    std::uint32_t codePoint;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = DecodeUtf8(text, i, codePoint);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::string JsonWriter::Quote(std::string_view text, bool escapeNonAscii) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    std::size_t i = 0;
    while (i < text.size()) {
        std::uint32_t cp;
        std::size_t length = DecodeUtf8(text, i, cp);
        bool invalid = length == 0;
        if (invalid) {
            cp = 0xFFFD;
            length = 1;
        }
        switch (cp) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (cp < 0x20) {
                    AppendUnicodeEscape(out, cp);
                } else if (cp < 0x80) {
                    out += static_cast<char>(cp);
                } else if (escapeNonAscii) {
                    if (cp >= 0x10000) {
                        std::uint32_t v = cp - 0x10000;
                        AppendUnicodeEscape(out, 0xD800 + (v >> 10));
                        AppendUnicodeEscape(out, 0xDC00 + (v & 0x3FF));
                    } else {
                        AppendUnicodeEscape(out, cp);
                    }
                } else if (invalid) {
                    out += "\xEF\xBF\xBD";
                } else {
                    out.append(text.substr(i, length));
                }
        }
        i += length;
    }
    out += '"';
    return out;
}

std::string JsonWriter::NumberText(double value) { return ShortestText(value); }

std::string JsonWriter::NumberText(float value) { return ShortestText(value); }

void JsonWriter::NewLine() {
    if (m_options.Indent <= 0) return;
    m_out += '\n';
    m_out.append(m_stack.size() * static_cast<std::size_t>(m_options.Indent), ' ');
}

void JsonWriter::BeforeValue() {
    if (m_stack.empty()) {
        if (m_complete) throw InvalidOperationException("A JSON document holds only one top-level value");
        return;
    }
    Level& level = m_stack.back();
    if (level.Kind == Scope::Object) {
        if (!level.NameWritten)
            throw InvalidOperationException("A property name must come before a value inside an object");
        level.NameWritten = false;
        return;
    }
    if (level.HasItems) m_out += ',';
    level.HasItems = true;
    NewLine();
}

JsonWriter& JsonWriter::PropertyName(std::string_view name) {
    BeforeName();
    m_out += Quote(name, m_options.EscapeNonAscii);
    m_out += m_options.Indent > 0 ? ": " : ":";
    return *this;
}

JsonWriter& JsonWriter::EncodedPropertyName(std::string_view escapedName) {
    BeforeName();
    m_out += '"';
    m_out += escapedName;
    m_out += m_options.Indent > 0 ? "\": " : "\":";
    return *this;
}

void JsonWriter::BeforeName() {
    if (m_stack.empty() || m_stack.back().Kind != Scope::Object || m_stack.back().NameWritten)
        throw InvalidOperationException("A property name can only be written inside an object, before its value");
    Level& level = m_stack.back();
    if (level.HasItems) m_out += ',';
    level.HasItems = true;
    level.NameWritten = true;
    NewLine();
}

void JsonWriter::Open(Scope kind, char bracket) {
    if (m_options.MaxDepth > 0 && m_stack.size() >= static_cast<std::size_t>(m_options.MaxDepth))
        throw InvalidOperationException("JSON nesting deeper than " + std::to_string(m_options.MaxDepth) +
                                        " levels cannot be read back");
    BeforeValue();
    m_out += bracket;
    m_stack.push_back({kind});
    FlushIfFull();
}

JsonWriter& JsonWriter::StartObject() {
    Open(Scope::Object, '{');
    return *this;
}

JsonWriter& JsonWriter::StartArray() {
    Open(Scope::Array, '[');
    return *this;
}

void JsonWriter::End(Scope kind) {
    if (m_stack.empty() || m_stack.back().Kind != kind)
        throw InvalidOperationException(kind == Scope::Object ? "No open object to end" : "No open array to end");
    if (m_stack.back().NameWritten) throw InvalidOperationException("A property name has no value");
    bool hadItems = m_stack.back().HasItems;
    m_stack.pop_back();
    if (hadItems) NewLine();
    m_out += kind == Scope::Object ? '}' : ']';
    if (m_stack.empty()) m_complete = true;
    FlushIfFull();
}

JsonWriter& JsonWriter::EndObject() {
    End(Scope::Object);
    return *this;
}

JsonWriter& JsonWriter::EndArray() {
    End(Scope::Array);
    return *this;
}

JsonWriter& JsonWriter::Scalar(std::string_view text) {
    BeforeValue();
    m_out += text;
    if (m_stack.empty()) m_complete = true;
    FlushIfFull();
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view utf8) { return Scalar(Quote(utf8, m_options.EscapeNonAscii)); }

JsonWriter& JsonWriter::Int(std::int64_t value) { return Scalar(std::to_string(value)); }

JsonWriter& JsonWriter::UInt(std::uint64_t value) { return Scalar(std::to_string(value)); }

// The text is made first so that a non-finite number throws before anything is written.
JsonWriter& JsonWriter::Double(double value) { return Scalar(NumberText(value)); }

JsonWriter& JsonWriter::Float(float value) { return Scalar(NumberText(value)); }

JsonWriter& JsonWriter::Bool(bool value) { return Scalar(value ? "true" : "false"); }

JsonWriter& JsonWriter::Null() { return Scalar("null"); }

JsonWriter& JsonWriter::RawValue(std::string_view json) { return Scalar(json); }

void JsonWriter::SetSink(Sink sink) {
    m_sink = std::move(sink);
    Flush();
}

void JsonWriter::Flush() {
    if (!m_sink || m_out.empty()) return;
    m_sink(m_out);
    m_out.clear();
}

void JsonWriter::FlushIfFull() {
    if (m_sink && m_out.size() >= FlushThreshold) Flush();
}

bool JsonWriter::IsComplete() const { return m_complete; }

std::string JsonWriter::TakeString() {
    std::string out = std::move(m_out);
    m_out.clear();
    m_stack.clear();
    m_complete = false;
    return out;
}

} // namespace Ostrel
