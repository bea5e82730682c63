#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <vector>

#include "platform/json/Utf8JsonReader.h"

namespace Ostrel::Storage {

class Stream;

// Reads JSON token by token straight from a stream, without loading the whole text: the tokenizer runs over a
// chain of pooled buffer segments filled from the stream one read at a time, and only segments that still
// hold unread bytes are kept. Nesting up to 512 levels. Adds what the document readers need: reading that
// refills by itself, skipping a value, the raw bytes of a token, a float written as a number or a string, and
// the raw JSON text of a value. Malformed input fails with JsonException. One thread; never closes the stream.
class Utf8JsonStreamReader {
public:
    static constexpr int MaxDepth = 512;

    // segmentSize: bytes asked of each read (65536 for documents).
    Utf8JsonStreamReader(Stream& source, std::size_t segmentSize);
    // Without a stream: goes on from where a caller's tokenizer stands, over the data that tokenizer holds,
    // which counts as all of the data. Tokenizer() gives the position back to the caller afterwards.
    explicit Utf8JsonStreamReader(const Utf8JsonReader& positioned);
    ~Utf8JsonStreamReader();
    Utf8JsonStreamReader(const Utf8JsonStreamReader&) = delete;
    Utf8JsonStreamReader& operator=(const Utf8JsonStreamReader&) = delete;

    // The next token; false only at the end of the input.
    bool Read();

    // The tokenizer, for the current token's kind, depth and typed values.
    const Utf8JsonReader& Tokenizer() const { return m_tokenizer; }
    JsonTokenType TokenType() const { return m_tokenizer.TokenType(); }
    int CurrentDepth() const { return m_tokenizer.CurrentDepth(); }

    // The current token's raw bytes (a string without its quotes, escapes as written), in a buffer that the
    // reader reuses: valid until the next GetSpan or ReadRawText.
    std::span<const std::uint8_t> GetSpan();
    bool GetBoolean() const { return m_tokenizer.GetBoolean(); }
    std::uint8_t GetByte() const { return m_tokenizer.GetByte(); }
    std::int32_t GetInt32() const { return m_tokenizer.GetInt32(); }
    float GetSingle() const { return m_tokenizer.GetSingle(); }
    std::string GetString() const { return m_tokenizer.GetString(); }
    // A number as a float; a string parsed as one (blanks, a sign, a decimal point, group separators and an
    // exponent allowed), 0 when it does not parse.
    float GetSingleFromSingleOrString() const;
    // From a property name to its value; from the start of an object or array to its matching end.
    void Skip();
    // The current value as compact JSON text, escapes as they stand in the input; the reader is left on the
    // value's last token.
    std::string ReadRawText();

    // Segments held now (diagnostics).
    std::size_t SegmentCount() const { return m_segments.size(); }

private:
    struct Segment {
        std::vector<std::uint8_t> Buffer;
        std::size_t Filled = 0;
    };

    void LoadMore();

    Stream* m_source = nullptr;
    std::size_t m_segmentSize;
    std::deque<Segment> m_segments;
    std::size_t m_startIndex = 0;
    bool m_finalBlock = false;
    bool m_loaded = false;
    std::vector<Utf8JsonReader::Bytes> m_window;
    Utf8JsonReader m_tokenizer;
    std::vector<std::uint8_t> m_spanBuffer;
    std::string m_rawText;
};

} // namespace Ostrel::Storage
