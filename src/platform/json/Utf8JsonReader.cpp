#include "platform/json/Utf8JsonReader.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/base/Guid.h"
#include "platform/base/Hex.h"

namespace Ostrel {

namespace {

constexpr const char* TokenName(JsonTokenType type) {
    switch (type) {
        case JsonTokenType::None: return "None";
        case JsonTokenType::StartObject: return "StartObject";
        case JsonTokenType::EndObject: return "EndObject";
        case JsonTokenType::StartArray: return "StartArray";
        case JsonTokenType::EndArray: return "EndArray";
        case JsonTokenType::PropertyName: return "PropertyName";
        case JsonTokenType::Comment: return "Comment";
        case JsonTokenType::String: return "String";
        case JsonTokenType::Number: return "Number";
        case JsonTokenType::True: return "True";
        case JsonTokenType::False: return "False";
        case JsonTokenType::Null: return "Null";
    }
    return "?";
}

// Bytes a string scan must look at: the quote, the backslash, control characters and every non-ASCII byte.
constexpr std::array<bool, 256> MakeStringStops() {
    std::array<bool, 256> stops{};
    for (int c = 0; c < 0x20; ++c) stops[static_cast<std::size_t>(c)] = true;
    for (int c = 0x80; c < 0x100; ++c) stops[static_cast<std::size_t>(c)] = true;
    stops['"'] = true;
    stops['\\'] = true;
    return stops;
}
constexpr std::array<bool, 256> s_stringStops = MakeStringStops();

constexpr bool IsDigit(std::uint8_t c) { return c >= '0' && c <= '9'; }

// What a scan found: finished, cut off by the end of the bytes it had, or an error (message set).
struct ScanResult {
    bool Done = false;
    const char* Error = nullptr;
    std::size_t Length = 0;
    bool Escaped = false;
};

ScanResult Cut(bool last, const char* messageWhenLast) {
    ScanResult r;
    if (last) r.Error = messageWhenLast;
    return r;
}

ScanResult Finished(std::size_t length, bool escaped = false) {
    ScanResult r;
    r.Done = true;
    r.Length = length;
    r.Escaped = escaped;
    return r;
}

ScanResult Invalid(const char* message) {
    ScanResult r;
    r.Error = message;
    return r;
}

// p at the opening quote. Length includes both quotes.
[[gnu::always_inline]] inline ScanResult ScanString(const std::uint8_t* p, const std::uint8_t* end, bool last) {
    constexpr const char* unterminated = "Expected end of string, but instead reached end of data.";
    const std::uint8_t* q = p + 1;
    bool escaped = false;
    for (;;) {
        while (q < end && !s_stringStops[*q]) ++q;
        if (q >= end) return Cut(last, unterminated);
        std::uint8_t c = *q;
        if (c == '"') return Finished(static_cast<std::size_t>(q + 1 - p), escaped);
        if (c == '\\') {
            escaped = true;
            if (q + 1 >= end) return Cut(last, unterminated);
            std::uint8_t e = q[1];
            if (e == 'u') {
                if (end - q < 6) return Cut(last, unterminated);
                for (int k = 2; k < 6; ++k)
                    if (HexDigitValue(static_cast<char>(q[k])) < 0)
                        return Invalid("Invalid escape: \\u must be followed by four hexadecimal digits.");
                q += 6;
            } else if (e == '"' || e == '\\' || e == '/' || e == 'b' || e == 'f' || e == 'n' || e == 'r' || e == 't') {
                q += 2;
            } else {
                return Invalid("Invalid escape character in a string.");
            }
            continue;
        }
        if (c < 0x20) return Invalid("A string cannot hold an unescaped control character.");
        // UTF-8: the lead byte gives the length; no overlong forms, no surrogates, nothing past U+10FFFF.
        std::size_t n;
        std::uint32_t cp;
        std::uint32_t min;
        if ((c & 0xE0) == 0xC0) {
            n = 2, cp = c & 0x1Fu, min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            n = 3, cp = c & 0x0Fu, min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            n = 4, cp = c & 0x07u, min = 0x10000;
        } else {
            return Invalid("A string holds bytes that are not UTF-8.");
        }
        std::size_t available = static_cast<std::size_t>(end - q);
        for (std::size_t k = 1; k < n; ++k) {
            if (k >= available) return Cut(last, unterminated);
            if ((q[k] & 0xC0) != 0x80) return Invalid("A string holds bytes that are not UTF-8.");
            cp = (cp << 6) | (q[k] & 0x3Fu);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return Invalid("A string holds bytes that are not UTF-8.");
        q += n;
    }
}

[[gnu::always_inline]] inline ScanResult ScanNumber(const std::uint8_t* p, const std::uint8_t* end, bool last) {
    constexpr const char* cutShort = "Expected a digit, but instead reached end of data.";
    const std::uint8_t* q = p;
    auto length = [&] { return static_cast<std::size_t>(q - p); };
    if (*q == '-') {
        ++q;
        if (q >= end) return Cut(last, cutShort);
    }
    if (*q == '0') {
        ++q;
    } else if (IsDigit(*q)) {
        while (q < end && IsDigit(*q)) ++q;
    } else {
        return Invalid("Invalid number: expected a digit.");
    }
    if (q >= end) return last ? Finished(length()) : Cut(false, nullptr);
    if (*q == '.') {
        ++q;
        if (q >= end) return Cut(last, cutShort);
        if (!IsDigit(*q)) return Invalid("Invalid number: expected a digit after the decimal point.");
        while (q < end && IsDigit(*q)) ++q;
        if (q >= end) return last ? Finished(length()) : Cut(false, nullptr);
    }
    if (*q == 'e' || *q == 'E') {
        ++q;
        if (q >= end) return Cut(last, cutShort);
        if (*q == '+' || *q == '-') {
            ++q;
            if (q >= end) return Cut(last, cutShort);
        }
        if (!IsDigit(*q)) return Invalid("Invalid number: expected a digit in the exponent.");
        while (q < end && IsDigit(*q)) ++q;
        if (q >= end) return last ? Finished(length()) : Cut(false, nullptr);
    }
    return Finished(length());
}

ScanResult ScanLiteral(const std::uint8_t* p, const std::uint8_t* end, bool last, std::string_view literal) {
    std::size_t available = static_cast<std::size_t>(end - p);
    std::size_t n = std::min(available, literal.size());
    if (std::memcmp(p, literal.data(), n) != 0) return Invalid("Invalid literal: expected true, false or null.");
    if (n < literal.size()) return Cut(last, "Invalid literal: the input ends inside it.");
    return Finished(literal.size());
}

void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::uint32_t Hex4(std::string_view s) {
    std::uint32_t v = 0;
    for (char c : s) v = (v << 4) | static_cast<std::uint32_t>(HexDigitValue(c));
    return v;
}

template <class T>
T ParseInteger(std::string_view text, const char* what) {
    T value{};
    if (text.find_first_of(".eE") != std::string_view::npos)
        throw JsonException(std::string("The number is not an integer and cannot be read as ") + what + ".");
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size())
        throw JsonException(std::string("The number does not fit in ") + what + ".");
    return value;
}

} // namespace

JsonException::JsonException(const std::string& message, std::int64_t lineNumber, std::int64_t bytePositionInLine)
    : FormatException(message + " LineNumber: " + std::to_string(lineNumber) +
                      " | BytePositionInLine: " + std::to_string(bytePositionInLine) + "."),
      m_lineNumber(lineNumber),
      m_bytePositionInLine(bytePositionInLine) {}

Utf8JsonReader::Utf8JsonReader(Bytes data, JsonReaderOptions options)
    : Utf8JsonReader(data, true, JsonReaderState(options)) {}

Utf8JsonReader::Utf8JsonReader(std::string_view text, JsonReaderOptions options)
    : Utf8JsonReader(Bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), true,
                     JsonReaderState(options)) {}

Utf8JsonReader::Utf8JsonReader(Bytes data, bool isFinalBlock, JsonReaderState state)
    : m_state(std::move(state)), m_isFinalBlock(isFinalBlock), m_single(data) {
    Init(std::span<const Bytes>(&m_single, 1));
}

Utf8JsonReader::Utf8JsonReader(std::span<const Bytes> segments, bool isFinalBlock, JsonReaderState state)
    : m_state(std::move(state)), m_isFinalBlock(isFinalBlock) {
    Init(segments);
}

Utf8JsonReader::Utf8JsonReader(const Utf8JsonReader& other) { *this = other; }

Utf8JsonReader& Utf8JsonReader::operator=(const Utf8JsonReader& other) {
    if (this == &other) return *this;
    m_state = other.m_state;
    m_isFinalBlock = other.m_isFinalBlock;
    m_segments = other.m_segments;
    m_segmentCount = other.m_segmentCount;
    m_single = other.m_single;
    m_segment = other.m_segment;
    m_pos = other.m_pos;
    m_end = other.m_end;
    m_consumed = other.m_consumed;
    m_tokenStart = other.m_tokenStart;
    m_tokenDepth = other.m_tokenDepth;
    m_value = other.m_value;
    m_escaped = other.m_escaped;
    m_valueIsCopy = other.m_valueIsCopy;
    m_scratch = other.m_scratch;
    Rebase(other);
    return *this;
}

void Utf8JsonReader::Rebase(const Utf8JsonReader& other) {
    if (other.m_segments == &other.m_single) m_segments = &m_single;
    if (m_valueIsCopy)
        m_value = Bytes(m_scratch.data() + (other.m_value.data() - other.m_scratch.data()), other.m_value.size());
}

void Utf8JsonReader::Init(std::span<const Bytes> segments) {
    m_segments = segments.data();
    m_segmentCount = segments.size();
    m_segment = 0;
    if (m_segmentCount == 0) {
        m_pos = m_end = nullptr;
    } else {
        m_pos = m_segments[0].data();
        m_end = m_pos + m_segments[0].size();
    }
    switch (m_state.m_tokenType) {
        case JsonTokenType::StartObject:
        case JsonTokenType::StartArray: m_tokenDepth = m_state.Depth() - 1; break;
        default: m_tokenDepth = m_state.Depth();
    }
}

void Utf8JsonReader::Fail(const std::string& message) const {
    throw JsonException(message, m_state.m_lineNumber, m_state.m_bytePositionInLine);
}

bool Utf8JsonReader::NextSegment() {
    while (m_segment + 1 < m_segmentCount) {
        ++m_segment;
        m_pos = m_segments[m_segment].data();
        m_end = m_pos + m_segments[m_segment].size();
        if (m_pos != m_end) return true;
    }
    return false;
}

void Utf8JsonReader::Take(std::size_t count) {
    m_consumed += static_cast<std::int64_t>(count);
    m_state.m_bytePositionInLine += static_cast<std::int64_t>(count);
    if (count <= static_cast<std::size_t>(m_end - m_pos)) [[likely]] {
        m_pos += count;
        return;
    }
    for (;;) {
        std::size_t here = static_cast<std::size_t>(m_end - m_pos);
        if (count <= here) {
            m_pos += count;
            return;
        }
        count -= here;
        m_pos = m_end;
        if (!NextSegment()) return;
    }
}

bool Utf8JsonReader::SkipWhitespace() {
    for (;;) {
        while (m_pos < m_end) {
            std::uint8_t c = *m_pos;
            if (c == ' ' || c == '\t' || c == '\r') {
                ++m_state.m_bytePositionInLine;
            } else if (c == '\n') {
                ++m_state.m_lineNumber;
                m_state.m_bytePositionInLine = 0;
            } else {
                return true;
            }
            ++m_pos;
            ++m_consumed;
        }
        if (!NextSegment()) return false;
    }
}

bool Utf8JsonReader::AtWindowEnd() {
    if (!m_isFinalBlock) return false;
    using E = JsonReaderState::Expect;
    if (m_state.m_expect == E::RootDone) return false;
    if (m_state.m_expect == E::RootValue) Fail("The input does not contain any JSON tokens.");
    Fail("Expected depth to be zero at the end of the JSON payload.");
}

bool Utf8JsonReader::Read() {
    using E = JsonReaderState::Expect;
    m_value = {};
    m_escaped = false;
    m_valueIsCopy = false;
    for (;;) {
        // Compact JSON has no blanks between tokens: look before calling.
        if ((m_pos >= m_end || *m_pos <= ' ') && !SkipWhitespace()) return AtWindowEnd();
        std::uint8_t c = *m_pos;
        switch (m_state.m_expect) {
            case E::Colon:
                if (c != ':') Fail("Expected ':' after a property name.");
                Take(1);
                m_state.m_expect = E::ValueAfterColon;
                continue;
            case E::CommaOrEnd:
                if (c == ',') {
                    Take(1);
                    m_state.m_expect = m_state.InObject() ? E::NameAfterComma : E::ValueAfterComma;
                    continue;
                }
                if (c == (m_state.InObject() ? '}' : ']')) return EndContainer();
                Fail(std::string("'") + static_cast<char>(c) +
                     "' is invalid after a value. Expected a ',' or the end.");
            case E::RootDone: Fail(std::string("'") + static_cast<char>(c) + "' is invalid after a single JSON value.");
            case E::FirstInObject:
                if (c == '}') return EndContainer();
                [[fallthrough]];
            case E::NameAfterComma:
                if (c != '"') Fail("Expected a property name in double quotes.");
                return QuickToken<JsonTokenType::PropertyName>();
            case E::FirstInArray:
                if (c == ']') return EndContainer();
                [[fallthrough]];
            default:
                switch (c) {
                    case '{': return StartContainer(true);
                    case '[': return StartContainer(false);
                    case '"': return QuickToken<JsonTokenType::String>();
                    case 't': return QuickToken<JsonTokenType::True>();
                    case 'f': return QuickToken<JsonTokenType::False>();
                    case 'n': return QuickToken<JsonTokenType::Null>();
                    default:
                        if (c == '-' || IsDigit(c)) return QuickToken<JsonTokenType::Number>();
                        Fail(std::string("'") + static_cast<char>(c) + "' is an invalid start of a value.");
                }
        }
    }
}

bool Utf8JsonReader::StartContainer(bool isObject) {
    int depth = m_state.Depth();
    if (depth >= m_state.m_options.EffectiveMaxDepth())
        Fail("The maximum configured depth of " + std::to_string(m_state.m_options.EffectiveMaxDepth()) +
             " has been exceeded.");
    m_tokenStart = m_consumed;
    m_tokenDepth = depth;
    m_value = Bytes(m_pos, 1);
    m_state.PushContainer(isObject);
    m_state.m_tokenType = isObject ? JsonTokenType::StartObject : JsonTokenType::StartArray;
    m_state.m_expect = isObject ? JsonReaderState::Expect::FirstInObject : JsonReaderState::Expect::FirstInArray;
    Take(1);
    return true;
}

bool Utf8JsonReader::EndContainer() {
    bool isObject = m_state.InObject();
    m_tokenStart = m_consumed;
    m_value = Bytes(m_pos, 1);
    m_state.PopContainer();
    m_tokenDepth = m_state.Depth();
    m_state.m_tokenType = isObject ? JsonTokenType::EndObject : JsonTokenType::EndArray;
    Take(1);
    AfterValue();
    return true;
}

void Utf8JsonReader::AfterValue() {
    using E = JsonReaderState::Expect;
    if (m_state.Depth() == 0) {
        m_state.m_expect = E::RootDone;
        return;
    }
    m_state.m_expect = E::CommaOrEnd;
    // A comma right after the value is taken now: it saves the next Read a round through the states.
    if (m_pos < m_end && *m_pos == ',') {
        TakeSeparator();
        m_state.m_expect = m_state.InObject() ? E::NameAfterComma : E::ValueAfterComma;
    }
}

void Utf8JsonReader::TakeSeparator() {
    ++m_pos;
    ++m_consumed;
    ++m_state.m_bytePositionInLine;
}

Utf8JsonReader::Scan Utf8JsonReader::ScanToken(JsonTokenType type, const std::uint8_t* p, const std::uint8_t* end,
                                               bool last, std::size_t& length) {
    ScanResult r;
    switch (type) {
        case JsonTokenType::String:
        case JsonTokenType::PropertyName: r = ScanString(p, end, last); break;
        case JsonTokenType::Number: r = ScanNumber(p, end, last); break;
        case JsonTokenType::True: r = ScanLiteral(p, end, last, "true"); break;
        case JsonTokenType::False: r = ScanLiteral(p, end, last, "false"); break;
        default: r = ScanLiteral(p, end, last, "null"); break;
    }
    if (!r.Done) [[unlikely]] {
        if (r.Error) Fail(r.Error);
        return Scan::NeedMore;
    }
    length = r.Length;
    m_escaped = r.Escaped;
    return Scan::Done;
}

template <JsonTokenType Type>
bool Utf8JsonReader::QuickToken() {
    constexpr bool quoted = Type == JsonTokenType::String || Type == JsonTokenType::PropertyName;
    bool last = m_isFinalBlock && m_segment + 1 >= m_segmentCount;
    ScanResult r;
    if constexpr (quoted)
        r = ScanString(m_pos, m_end, last);
    else if constexpr (Type == JsonTokenType::Number)
        r = ScanNumber(m_pos, m_end, last);
    else if constexpr (Type == JsonTokenType::True)
        r = ScanLiteral(m_pos, m_end, last, "true");
    else if constexpr (Type == JsonTokenType::False)
        r = ScanLiteral(m_pos, m_end, last, "false");
    else
        r = ScanLiteral(m_pos, m_end, last, "null");
    // Cut off by the segment's end, or wrong: the general path gathers, waits or reports.
    if (!r.Done) [[unlikely]]
        return ScalarToken(Type, Type == JsonTokenType::PropertyName);
    m_escaped = r.Escaped;
    m_value = quoted ? Bytes(m_pos + 1, r.Length - 2) : Bytes(m_pos, r.Length);
    m_tokenStart = m_consumed;
    m_tokenDepth = m_state.Depth();
    m_state.m_tokenType = Type;
    Take(r.Length);
    if constexpr (Type == JsonTokenType::PropertyName) {
        m_state.m_expect = JsonReaderState::Expect::Colon;
        if (m_pos < m_end && *m_pos == ':') {
            TakeSeparator();
            m_state.m_expect = JsonReaderState::Expect::ValueAfterColon;
        }
    } else {
        AfterValue();
    }
    return true;
}

bool Utf8JsonReader::ScalarToken(JsonTokenType type, bool isName) {
    bool quoted = type == JsonTokenType::String || type == JsonTokenType::PropertyName;
    bool lastSegment = m_segment + 1 >= m_segmentCount;
    std::size_t length = 0;
    const std::uint8_t* start = m_pos;
    if (ScanToken(type, m_pos, m_end, lastSegment && m_isFinalBlock, length) == Scan::Done) {
        m_value = quoted ? Bytes(start + 1, length - 2) : Bytes(start, length);
    } else {
        if (lastSegment) return false; // a later, longer window will hold the whole token
        // The token runs on into the next segments: gather it, in growing pieces, and scan it there.
        m_scratch.assign(m_pos, m_end);
        std::size_t segment = m_segment + 1;
        std::size_t offset = 0;
        std::size_t piece = 256;
        for (;;) {
            while (segment < m_segmentCount && offset >= m_segments[segment].size()) ++segment, offset = 0;
            if (segment < m_segmentCount) {
                const Bytes& s = m_segments[segment];
                std::size_t n = std::min(piece, s.size() - offset);
                m_scratch.insert(m_scratch.end(), s.data() + offset, s.data() + offset + n);
                offset += n;
                piece *= 2;
            }
            while (segment < m_segmentCount && offset >= m_segments[segment].size()) ++segment, offset = 0;
            bool last = segment >= m_segmentCount;
            const std::uint8_t* data = m_scratch.data();
            if (ScanToken(type, data, data + m_scratch.size(), last && m_isFinalBlock, length) == Scan::Done) break;
            if (last) return false;
        }
        m_value = quoted ? Bytes(m_scratch.data() + 1, length - 2) : Bytes(m_scratch.data(), length);
        m_valueIsCopy = true;
    }
    m_tokenStart = m_consumed;
    m_tokenDepth = m_state.Depth();
    m_state.m_tokenType = type;
    Take(length);
    if (isName) {
        m_state.m_expect = JsonReaderState::Expect::Colon;
        if (m_pos < m_end && *m_pos == ':') {
            TakeSeparator();
            m_state.m_expect = JsonReaderState::Expect::ValueAfterColon;
        }
    } else {
        AfterValue();
    }
    return true;
}

void Utf8JsonReader::Skip() {
    if (!m_isFinalBlock) throw InvalidOperationException("Skip needs the whole input: this block is not final.");
    if (TokenType() == JsonTokenType::PropertyName && !Read()) Fail("The input ends after a property name.");
    if (TokenType() != JsonTokenType::StartObject && TokenType() != JsonTokenType::StartArray) return;
    int depth = CurrentDepth();
    do {
        if (!Read()) Fail("The input ends inside an object or array.");
    } while (CurrentDepth() > depth);
}

std::string Utf8JsonReader::Unescape(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size();) {
        char c = raw[i];
        if (c != '\\') {
            std::size_t next = raw.find('\\', i);
            if (next == std::string_view::npos) next = raw.size();
            out.append(raw.substr(i, next - i));
            i = next;
            continue;
        }
        if (i + 1 >= raw.size()) throw JsonException("A string ends inside an escape sequence.");
        char e = raw[i + 1];
        i += 2;
        switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                if (i + 4 > raw.size()) throw JsonException("A \\u escape needs four hexadecimal digits.");
                std::uint32_t unit = Hex4(raw.substr(i, 4));
                i += 4;
                if (unit >= 0xD800 && unit <= 0xDBFF) {
                    if (i + 6 > raw.size() || raw[i] != '\\' || raw[i + 1] != 'u')
                        throw JsonException("A string holds a lone UTF-16 surrogate.");
                    std::uint32_t low = Hex4(raw.substr(i + 2, 4));
                    if (low < 0xDC00 || low > 0xDFFF) throw JsonException("A string holds a lone UTF-16 surrogate.");
                    i += 6;
                    unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
                    throw JsonException("A string holds a lone UTF-16 surrogate.");
                }
                AppendUtf8(out, unit);
                break;
            }
            default: throw JsonException("Invalid escape character in a string.");
        }
    }
    return out;
}

std::string Utf8JsonReader::GetString() const {
    JsonTokenType t = TokenType();
    if (t == JsonTokenType::Null) return {};
    if (t != JsonTokenType::String && t != JsonTokenType::PropertyName)
        throw InvalidOperationException(std::string("Cannot get the value of a token type '") + TokenName(t) +
                                        "' as a string.");
    return m_escaped ? Unescape(ValueText()) : std::string(ValueText());
}

bool Utf8JsonReader::GetBoolean() const {
    if (TokenType() == JsonTokenType::True) return true;
    if (TokenType() == JsonTokenType::False) return false;
    throw InvalidOperationException(std::string("Cannot get the value of a token type '") + TokenName(TokenType()) +
                                    "' as a boolean.");
}

void Utf8JsonReader::RequireNumber() const {
    if (TokenType() != JsonTokenType::Number)
        throw InvalidOperationException(std::string("Cannot get the value of a token type '") + TokenName(TokenType()) +
                                        "' as a number.");
}

std::string_view Utf8JsonReader::NumberText() const {
    RequireNumber();
    return ValueText();
}

std::uint8_t Utf8JsonReader::GetByte() const { return ParseInteger<std::uint8_t>(NumberText(), "a byte"); }
std::int32_t Utf8JsonReader::GetInt32() const { return ParseInteger<std::int32_t>(NumberText(), "an Int32"); }
std::int64_t Utf8JsonReader::GetInt64() const { return ParseInteger<std::int64_t>(NumberText(), "an Int64"); }
std::uint32_t Utf8JsonReader::GetUInt32() const { return ParseInteger<std::uint32_t>(NumberText(), "a UInt32"); }
std::uint64_t Utf8JsonReader::GetUInt64() const { return ParseInteger<std::uint64_t>(NumberText(), "a UInt64"); }

double Utf8JsonReader::GetDouble() const {
    std::string_view text = NumberText();
    double value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(value))
        throw JsonException("The number does not fit in a Double.");
    return value;
}

float Utf8JsonReader::GetSingle() const {
    std::string_view text = NumberText();
    float value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(value))
        throw JsonException("The number does not fit in a Single.");
    return value;
}

Guid Utf8JsonReader::GetGuid() const {
    std::string text = GetString();
    bool hyphenated = text.size() == 36 && text[8] == '-' && text[13] == '-' && text[18] == '-' && text[23] == '-';
    auto guid = hyphenated ? Guid::TryParse(text) : std::nullopt;
    if (!guid) throw JsonException("The string is not a GUID in its 36-character form.");
    return *guid;
}

bool Utf8JsonReader::ValueTextEquals(std::string_view text) const {
    if (TokenType() != JsonTokenType::String && TokenType() != JsonTokenType::PropertyName) return false;
    if (!m_escaped) return ValueText() == text;
    return Unescape(ValueText()) == text;
}

bool Utf8JsonReader::ValueTextEqualsIgnoreCase(std::string_view text) const {
    if (TokenType() != JsonTokenType::String && TokenType() != JsonTokenType::PropertyName) return false;
    if (!m_escaped) return EqualsIgnoreAsciiCase(ValueText(), text);
    return EqualsIgnoreAsciiCase(Unescape(ValueText()), text);
}

bool Utf8JsonReader::EqualsIgnoreAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

} // namespace Ostrel
