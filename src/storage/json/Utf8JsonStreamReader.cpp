#include "storage/json/Utf8JsonStreamReader.h"

#include <charconv>
#include <cmath>

#include "storage/io/BufferPool.h"
#include "storage/io/Stream.h"

namespace Ostrel::Storage {

namespace {

JsonReaderState InitialState() {
    JsonReaderOptions options;
    options.MaxDepth = Utf8JsonStreamReader::MaxDepth;
    return JsonReaderState(options);
}

bool EndsValue(JsonTokenType t) {
    switch (t) {
        case JsonTokenType::EndObject:
        case JsonTokenType::EndArray:
        case JsonTokenType::String:
        case JsonTokenType::Number:
        case JsonTokenType::True:
        case JsonTokenType::False:
        case JsonTokenType::Null: return true;
        default: return false;
    }
}

bool BeginsValueOrMember(JsonTokenType t) {
    switch (t) {
        case JsonTokenType::StartObject:
        case JsonTokenType::StartArray:
        case JsonTokenType::PropertyName:
        case JsonTokenType::String:
        case JsonTokenType::Number:
        case JsonTokenType::True:
        case JsonTokenType::False:
        case JsonTokenType::Null: return true;
        default: return false;
    }
}

} // namespace

Utf8JsonStreamReader::Utf8JsonStreamReader(Stream& source, std::size_t segmentSize)
    : m_source(&source),
      m_segmentSize(segmentSize == 0 ? 65536 : segmentSize),
      m_tokenizer(Utf8JsonReader::Bytes(), false, InitialState()) {}

Utf8JsonStreamReader::Utf8JsonStreamReader(const Utf8JsonReader& positioned)
    : m_segmentSize(65536), m_finalBlock(true), m_loaded(true), m_tokenizer(positioned) {}

Utf8JsonStreamReader::~Utf8JsonStreamReader() {
    for (auto& segment : m_segments) BufferPool::Return(std::move(segment.Buffer));
}

bool Utf8JsonStreamReader::Read() {
    for (;;) {
        if (m_tokenizer.Read()) return true;
        if (m_finalBlock) return false;
        LoadMore();
    }
}

void Utf8JsonStreamReader::LoadMore() {
    m_startIndex += static_cast<std::size_t>(m_tokenizer.BytesConsumed());
    while (!m_segments.empty() && m_segments.front().Filled <= m_startIndex) {
        m_startIndex -= m_segments.front().Filled;
        BufferPool::Return(std::move(m_segments.front().Buffer));
        m_segments.pop_front();
    }
    if (m_segments.empty()) m_startIndex = 0;
    // A short read leaves room in the last segment: the next read goes there rather than into a new one, so
    // that a stream of tiny reads does not pile up mostly empty segments.
    if (m_segments.empty() || m_segments.back().Filled == m_segments.back().Buffer.size())
        m_segments.push_back({BufferPool::Rent(m_segmentSize), 0});
    Segment& target = m_segments.back();
    std::size_t n = m_source->Read(std::span(target.Buffer).subspan(target.Filled));
    target.Filled += n;
    m_finalBlock = n == 0;
    m_window.clear();
    for (std::size_t i = 0; i < m_segments.size(); ++i) {
        std::size_t begin = i == 0 ? m_startIndex : 0;
        m_window.emplace_back(m_segments[i].Buffer.data() + begin, m_segments[i].Filled - begin);
    }
    JsonReaderState state = m_tokenizer.CurrentState();
    if (!m_loaded && state.Options().MaxDepth != MaxDepth) state = InitialState();
    m_loaded = true;
    m_tokenizer = Utf8JsonReader(std::span<const Utf8JsonReader::Bytes>(m_window), m_finalBlock, std::move(state));
}

std::span<const std::uint8_t> Utf8JsonStreamReader::GetSpan() {
    auto value = m_tokenizer.ValueSpan();
    if (m_spanBuffer.size() < value.size()) m_spanBuffer = std::vector<std::uint8_t>(value.size());
    std::copy(value.begin(), value.end(), m_spanBuffer.begin());
    return std::span<const std::uint8_t>(m_spanBuffer.data(), value.size());
}

float Utf8JsonStreamReader::GetSingleFromSingleOrString() const {
    if (m_tokenizer.TokenType() != JsonTokenType::String) return m_tokenizer.GetSingle();
    std::string text = m_tokenizer.GetString();
    std::string number;
    for (char c : text) {
        if (c == ',') continue; // group separators
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            if (!number.empty() && number.back() != ' ') number += ' ';
            continue;
        }
        number += c;
    }
    while (!number.empty() && number.back() == ' ') number.pop_back();
    if (number.find(' ') != std::string::npos) return 0; // blanks only around the number
    std::string_view digits = number;
    if (digits.starts_with('+')) digits.remove_prefix(1);
    float value = 0;
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || ec != std::errc() || ptr != digits.data() + digits.size()) return 0;
    return value;
}

void Utf8JsonStreamReader::Skip() {
    if (TokenType() == JsonTokenType::PropertyName) Read();
    if (TokenType() != JsonTokenType::StartObject && TokenType() != JsonTokenType::StartArray) return;
    int depth = CurrentDepth();
    while (Read() && CurrentDepth() > depth) {
    }
}

std::string Utf8JsonStreamReader::ReadRawText() {
    m_rawText.clear();
    auto text = [this] {
        auto span = GetSpan();
        return std::string_view(reinterpret_cast<const char*>(span.data()), span.size());
    };
    switch (TokenType()) {
        case JsonTokenType::StartObject:
        case JsonTokenType::StartArray: {
            if (m_rawText.capacity() < 8192) m_rawText.reserve(8192);
            int depth = CurrentDepth();
            JsonTokenType previous = JsonTokenType::None;
            for (;;) {
                JsonTokenType current = TokenType();
                if (EndsValue(previous) && BeginsValueOrMember(current)) m_rawText += ',';
                if (current == JsonTokenType::PropertyName) {
                    m_rawText += '"';
                    m_rawText += text();
                    m_rawText += "\":";
                } else if (current == JsonTokenType::String) {
                    m_rawText += '"';
                    m_rawText += text();
                    m_rawText += '"';
                } else {
                    m_rawText += text();
                }
                previous = current;
                if (!Read()) break;
                if (CurrentDepth() <= depth) {
                    m_rawText += text();
                    break;
                }
            }
            return m_rawText;
        }
        case JsonTokenType::String: return "\"" + std::string(text()) + "\"";
        case JsonTokenType::Number: return std::string(text());
        case JsonTokenType::True: return "true";
        case JsonTokenType::False: return "false";
        default: return "null";
    }
}

} // namespace Ostrel::Storage
