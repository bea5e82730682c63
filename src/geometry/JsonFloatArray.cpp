#include "geometry/JsonFloatArray.h"

#include <charconv>
#include <cmath>
#include <string>

#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include "platform/base/Exceptions.h"

namespace Ostrel::Maths::JsonFloatArray {

namespace {

// Accepts `[` then exactly `count` numbers then `]`, and nothing else.
class Handler : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, Handler> {
public:
    explicit Handler(std::size_t count) : m_count(count) {}

    bool Default() { return Fail(m_state == State::Start ? "expected an array" : "expected a number"); }

    bool StartArray() {
        if (m_state != State::Start) return Fail("nested arrays are not allowed");
        m_state = State::Items;
        return true;
    }

    bool EndArray(rapidjson::SizeType) {
        if (m_state != State::Items) return Fail("unexpected end of array");
        if (m_values.size() != m_count)
            return Fail("expected " + std::to_string(m_count) + " numbers, found " + std::to_string(m_values.size()));
        m_state = State::Done;
        return true;
    }

    bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
        if (m_state != State::Items) return Fail(m_state == State::Start ? "expected an array" : "unexpected value");
        if (m_values.size() == m_count) return Fail("expected " + std::to_string(m_count) + " numbers, found more");
        float value;
        if (!ParseFloat(std::string_view(text, length), value))
            return Fail("number out of single-precision range: " + std::string(text, length));
        m_values.push_back(value);
        return true;
    }

    std::vector<float> TakeValues() { return std::move(m_values); }
    const std::string& Error() const { return m_error; }

private:
    enum class State { Start, Items, Done };

    bool Fail(std::string message) {
        m_error = std::move(message);
        return false;
    }

    // A finite single-precision value, nearest to the text; tiny values underflow toward zero.
    static bool ParseFloat(std::string_view text, float& out) {
        const char* end = text.data() + text.size();
        auto [ptr, ec] = std::from_chars(text.data(), end, out);
        if (ec == std::errc() && ptr == end) return std::isfinite(out);
        double wide;
        auto [wptr, wec] = std::from_chars(text.data(), end, wide);
        if (wec != std::errc() || wptr != end || std::fabs(wide) > 1.0)
            return false; // too large for single (or even double) precision
        out = static_cast<float>(wide);
        return true;
    }

    std::size_t m_count;
    State m_state = State::Start;
    std::vector<float> m_values;
    std::string m_error;
};

} // namespace

std::vector<float> Read(std::string_view json, std::size_t count, std::string_view what) {
    Handler handler(count);
    rapidjson::Reader reader;
    rapidjson::MemoryStream memory(json.data(), json.size());
    rapidjson::ParseResult result = reader.Parse<rapidjson::kParseNumbersAsStringsFlag>(memory, handler);
    if (!result) {
        std::string detail =
            handler.Error().empty() ? "malformed JSON at offset " + std::to_string(result.Offset()) : handler.Error();
        throw FormatException("Cannot read " + std::string(what) + " from JSON: " + detail);
    }
    return handler.TakeValues();
}

} // namespace Ostrel::Maths::JsonFloatArray
