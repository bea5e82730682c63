#include "platform/ui/controls/GridLength.h"

#include "platform/base/Exceptions.h"

#include <charconv>
#include <cmath>

namespace Ostrel::UI {

namespace {

[[noreturn]] void ThrowBadLength(std::string_view text) {
    throw FormatException("Invalid GridLength string: '" + std::string(text) + "'.");
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

double ParseNumber(std::string_view token, std::string_view text) {
    if (!token.empty() && token.front() == '+') token.remove_prefix(1);
    double v = 0;
    auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), v);
    if (token.empty() || error != std::errc() || end != token.data() + token.size() || !std::isfinite(v) || v < 0)
        ThrowBadLength(text);
    return v;
}

} // namespace

GridLength GridLength::Parse(std::string_view text) {
    std::string_view t = Trim(text);
    if (t.size() == 4) {
        std::string lower;
        for (char c : t) lower += char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        if (lower == "auto") return Auto();
    }
    if (!t.empty() && t.back() == '*') {
        std::string_view weight = t.substr(0, t.size() - 1);
        return Star(weight.empty() ? 1 : ParseNumber(weight, text));
    }
    return GridLength(ParseNumber(t, text));
}

std::vector<GridLength> GridLength::ParseLengths(std::string_view text) {
    std::vector<GridLength> lengths;
    size_t i = 0;
    bool expectValue = true;
    while (i < text.size()) {
        char c = text[i];
        if (IsBlank(c)) {
            ++i;
            continue;
        }
        if (c == ',') {
            if (expectValue) ThrowBadLength(text);
            expectValue = true;
            ++i;
            continue;
        }
        size_t start = i;
        while (i < text.size() && text[i] != ',' && !IsBlank(text[i])) ++i;
        lengths.push_back(Parse(text.substr(start, i - start)));
        expectValue = false;
    }
    if (expectValue && !lengths.empty()) ThrowBadLength(text);
    return lengths;
}

std::string GridLength::ToString() const {
    if (IsAuto()) return "Auto";
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, Value);
    std::string number(buffer, end);
    if (IsStar()) return Value == 1 ? "*" : number + "*";
    return number;
}

} // namespace Ostrel::UI
