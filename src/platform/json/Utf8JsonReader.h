#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Exceptions.h"

namespace Ostrel {

class Guid;

// The kinds of token the reader stops at.
enum class JsonTokenType : std::uint8_t {
    None = 0,
    StartObject = 1,
    EndObject = 2,
    StartArray = 3,
    EndArray = 4,
    PropertyName = 5,
    Comment = 6,
    String = 7,
    Number = 8,
    True = 9,
    False = 10,
    Null = 11,
};

// Malformed JSON: what was wrong and where (lines from 0, bytes within the line from 0).
class JsonException : public FormatException {
public:
    JsonException(const std::string& message, std::int64_t lineNumber, std::int64_t bytePositionInLine);
    explicit JsonException(const std::string& message) : FormatException(message) {}

    std::int64_t LineNumber() const { return m_lineNumber; }
    std::int64_t BytePositionInLine() const { return m_bytePositionInLine; }

private:
    std::int64_t m_lineNumber = 0;
    std::int64_t m_bytePositionInLine = 0;
};

struct JsonReaderOptions {
    // Containers may nest this deep; opening one more is an error. 0 means 64.
    int MaxDepth = 0;

    int EffectiveMaxDepth() const { return MaxDepth > 0 ? MaxDepth : 64; }
    bool operator==(const JsonReaderOptions&) const = default;
};

// Where a reader stopped: enough to resume on a later, longer window of the same input. Cheap to copy.
class JsonReaderState {
public:
    explicit JsonReaderState(JsonReaderOptions options = {}) : m_options(options) {}

    const JsonReaderOptions& Options() const { return m_options; }

private:
    friend class Utf8JsonReader;

    // What may come next.
    enum class Expect : std::uint8_t {
        RootValue,
        FirstInObject,  // a name or '}'
        NameAfterComma, // a name only
        Colon,
        ValueAfterColon,
        FirstInArray,    // a value or ']'
        ValueAfterComma, // a value only
        CommaOrEnd,
        RootDone,
    };

    bool InObject() const { return m_inObject; }
    int Depth() const { return m_depth; }
    void PushContainer(bool isObject) {
        std::size_t word = static_cast<std::size_t>(m_depth) / 64;
        if (word >= m_containers.size()) m_containers.push_back(0);
        std::uint64_t bit = std::uint64_t{1} << (m_depth % 64);
        m_containers[word] = isObject ? m_containers[word] | bit : m_containers[word] & ~bit;
        ++m_depth;
        m_inObject = isObject;
    }
    void PopContainer() {
        --m_depth;
        m_inObject =
            m_depth > 0 && ((m_containers[static_cast<std::size_t>(m_depth - 1) / 64] >> ((m_depth - 1) % 64)) & 1);
    }

    JsonReaderOptions m_options;
    // One bit per open container, innermost highest: set for an object, clear for an array.
    std::vector<std::uint64_t> m_containers;
    int m_depth = 0;
    bool m_inObject = false;
    Expect m_expect = Expect::RootValue;
    JsonTokenType m_tokenType = JsonTokenType::None;
    std::int64_t m_lineNumber = 0;
    std::int64_t m_bytePositionInLine = 0;
};

// A forward-only tokenizer of UTF-8 JSON (RFC 8259: no comments, no trailing commas, one top-level value),
// over one buffer or a sequence of buffers read as one. Given a block that is not final, it stops before a
// token cut off by the block's end (Read returns false) so that a new reader over a longer window, started
// from CurrentState() at BytesConsumed(), goes on where it stopped. Strings are checked (escapes, control
// characters, UTF-8) but kept raw; typed getters decode the current token on demand.
//
// The buffers must outlive the reader. One thread.
class Utf8JsonReader {
public:
    using Bytes = std::span<const std::uint8_t>;

    // The whole input in one buffer.
    explicit Utf8JsonReader(Bytes data, JsonReaderOptions options = {});
    explicit Utf8JsonReader(std::string_view text, JsonReaderOptions options = {});
    // A window of the input, resuming from state.
    Utf8JsonReader(Bytes data, bool isFinalBlock, JsonReaderState state);
    // A window made of several buffers (segments) in order, resuming from state.
    Utf8JsonReader(std::span<const Bytes> segments, bool isFinalBlock, JsonReaderState state);
    // A copy reads on from where other stands.
    Utf8JsonReader(const Utf8JsonReader& other);
    Utf8JsonReader& operator=(const Utf8JsonReader& other);

    // Moves to the next token. False at the end of a final block once the top-level value is complete, or
    // at the end of a block that is not final (more input is needed). JsonException for malformed input.
    bool Read();
    // From a property name: to its value, then, for an object or array, to its matching end token.
    // Final blocks only (InvalidOperationException otherwise). JsonException when the input ends first.
    void Skip();

    JsonTokenType TokenType() const { return m_state.m_tokenType; }
    // Containers open around the current token; a start or end token counts at its container's level.
    int CurrentDepth() const { return m_tokenDepth; }
    // Bytes of the window taken by complete tokens so far.
    std::int64_t BytesConsumed() const { return m_consumed; }
    // Where the token starts in the window.
    std::int64_t TokenStartIndex() const { return m_tokenStart; }
    bool IsFinalBlock() const { return m_isFinalBlock; }
    // The state after the last complete token, for a reader over a later window.
    JsonReaderState CurrentState() const { return m_state; }

    // The current token's raw bytes: a string's or name's content between the quotes with its escapes as
    // written, a number's text, a literal, or the bracket. Valid until the next Read.
    Bytes ValueSpan() const { return m_value; }
    std::string_view ValueText() const { return {reinterpret_cast<const char*>(m_value.data()), m_value.size()}; }
    // True when the token crossed from one segment to the next (ValueSpan is then a copy).
    bool HasValueSequence() const { return m_valueIsCopy; }
    // True when the string or name holds escape sequences.
    bool ValueIsEscaped() const { return m_escaped; }

    // Typed values of the current token. InvalidOperationException for a token of another kind;
    // FormatException (JsonException) for a number that does not fit or text that is not in the form.
    std::string GetString() const;   // strings and names; a null token gives ""
    bool GetBoolean() const;         // true and false
    std::uint8_t GetByte() const;    // integers only
    std::int32_t GetInt32() const;   // integers only
    std::int64_t GetInt64() const;   // integers only
    std::uint32_t GetUInt32() const; // integers only
    std::uint64_t GetUInt64() const; // integers only
    double GetDouble() const;        // finite values only
    float GetSingle() const;         // finite values only
    Guid GetGuid() const;            // a string of the 36-character hyphenated form
    // Whether the (unescaped) string or name equals text, without making a copy when it has no escapes.
    bool ValueTextEquals(std::string_view text) const;
    // Whether it equals text ignoring ASCII letter case.
    bool ValueTextEqualsIgnoreCase(std::string_view text) const;

    // Decodes the escapes of a raw string's content. JsonException for a lone surrogate.
    static std::string Unescape(std::string_view raw);
    // Equal texts when ASCII letters are compared without their case.
    static bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b);

private:
    enum class Scan : std::uint8_t { Done, NeedMore };

    void Init(std::span<const Bytes> segments);
    // After a memberwise copy from other: views into other's own storage are moved to this one's.
    void Rebase(const Utf8JsonReader& other);
    [[noreturn]] void Fail(const std::string& message) const;
    bool SkipWhitespace();
    bool AtWindowEnd();
    bool NextSegment();
    void Take(std::size_t count);
    bool StartContainer(bool isObject);
    bool EndContainer();
    bool ScalarToken(JsonTokenType type, bool isName);
    // The common case of a token wholly inside the current segment; anything else goes to ScalarToken.
    template <JsonTokenType Type>
    bool QuickToken();
    Scan ScanToken(JsonTokenType type, const std::uint8_t* p, const std::uint8_t* end, bool last, std::size_t& length);
    void AfterValue();
    // Takes the ':' or ',' at the position.
    void TakeSeparator();
    void RequireNumber() const;
    std::string_view NumberText() const;

    JsonReaderState m_state;
    bool m_isFinalBlock = true;
    // The window's segments (or the single buffer).
    const Bytes* m_segments = nullptr;
    std::size_t m_segmentCount = 0;
    Bytes m_single;
    std::size_t m_segment = 0; // current segment
    const std::uint8_t* m_pos = nullptr;
    const std::uint8_t* m_end = nullptr;
    std::int64_t m_consumed = 0;
    std::int64_t m_tokenStart = 0;
    int m_tokenDepth = 0;
    Bytes m_value;
    bool m_escaped = false;
    bool m_valueIsCopy = false;
    std::vector<std::uint8_t> m_scratch; // a token that crosses segments
};

} // namespace Ostrel
