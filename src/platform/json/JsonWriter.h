#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Ostrel {

// Streaming writer for the JSON that the program stores in fixed forms: members come out in the
// order they are written, numbers in the shortest text that reads back to the same value
// (invariant, never locale dependent), strings escaped the same way every time.
//
// Misuse (a value where a property name is due, unbalanced ends, a second top-level value)
// throws InvalidOperationException; non-finite numbers throw ArgumentException because JSON
// cannot hold them.
class JsonWriter {
public:
    struct Options {
        // Spaces per nesting level; 0 writes everything on one line without blanks.
        int Indent = 0;
        // Writes every character outside ASCII as \uXXXX (surrogate pairs above U+FFFF)
        // instead of keeping it as UTF-8.
        bool EscapeNonAscii = false;
        // Objects and arrays may nest this deep; opening one more throws InvalidOperationException before
        // anything of it is written. 0: no limit.
        int MaxDepth = 0;
    };

    // Receives the text in pieces: whenever at least FlushThreshold bytes are pending, and at Flush().
    using Sink = std::function<void(std::string_view)>;
    static constexpr std::size_t FlushThreshold = 16384;

    JsonWriter();
    explicit JsonWriter(Options options);

    JsonWriter& StartObject();
    JsonWriter& EndObject();
    JsonWriter& StartArray();
    JsonWriter& EndArray();
    JsonWriter& PropertyName(std::string_view name);
    // A property name that is already escaped for JSON (without its quotes): written as it stands.
    JsonWriter& EncodedPropertyName(std::string_view escapedName);

    JsonWriter& String(std::string_view utf8);
    JsonWriter& Int(std::int64_t value);
    JsonWriter& UInt(std::uint64_t value);
    JsonWriter& Double(double value);
    JsonWriter& Float(float value);
    JsonWriter& Bool(bool value);
    JsonWriter& Null();
    // A value that is already complete JSON text (not checked), written as it stands.
    JsonWriter& RawValue(std::string_view json);

    // From now on the text goes to sink in pieces instead of collecting in Str(); what is pending is
    // handed over at once.
    void SetSink(Sink sink);
    // Hands the pending text to the sink; nothing without one.
    void Flush();
    // Objects and arrays open around the current position.
    int CurrentDepth() const { return static_cast<int>(m_stack.size()); }

    // True once one complete top-level value has been written.
    bool IsComplete() const;
    // The text written so far (with a sink: only what it has not yet received).
    const std::string& Str() const { return m_out; }
    // Hands the text over and leaves the writer empty, ready for a new document.
    std::string TakeString();

    // The quoted, escaped JSON string for a UTF-8 text. Invalid UTF-8 becomes U+FFFD.
    static std::string Quote(std::string_view utf8, bool escapeNonAscii = false);
    // True when text is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF): text that
    // String writes unchanged. Readers use it to refuse what they could not write back as read.
    static bool IsWellFormedUtf8(std::string_view text);
    // Shortest round-trip invariant text of a number ("0.1", "1e+21", "-0").
    static std::string NumberText(double value);
    static std::string NumberText(float value);

private:
    enum class Scope : std::uint8_t { Object, Array };
    struct Level {
        Scope Kind;
        bool HasItems = false;
        bool NameWritten = false;
    };

    void BeforeValue();
    void BeforeName();
    void NewLine();
    void End(Scope kind);
    JsonWriter& Scalar(std::string_view text);
    void Open(Scope kind, char bracket);
    void FlushIfFull();

    Options m_options;
    std::string m_out;
    std::vector<Level> m_stack;
    bool m_complete = false;
    Sink m_sink;
};

} // namespace Ostrel
