#include "platform/ui/media/BoxShadow.h"

#include "platform/base/Exceptions.h"

#include <charconv>

namespace Ostrel::UI {

namespace {

std::string ShadowNumber(double v) {
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, end);
}

} // namespace

BoxShadow BoxShadow::Parse(std::string_view text) {
    std::vector<std::string_view> tokens;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
        if (i > start) tokens.push_back(text.substr(start, i - start));
    }
    auto fail = [text]() { throw FormatException("Invalid box shadow: '" + std::string(text) + "'."); };
    BoxShadow shadow;
    size_t at = 0;
    if (!tokens.empty() && tokens[0] == "inset") {
        shadow.IsInset = true;
        ++at;
    }
    // Two to four numbers, then the colour.
    if (tokens.size() < at + 3 || tokens.size() > at + 5) fail();
    double numbers[4] = {0, 0, 0, 0};
    size_t count = tokens.size() - at - 1;
    for (size_t n = 0; n < count; ++n) {
        std::string_view t = tokens[at + n];
        auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), numbers[n]);
        if (error != std::errc() || end != t.data() + t.size()) fail();
    }
    if (count < 2) fail();
    shadow.OffsetX = numbers[0];
    shadow.OffsetY = numbers[1];
    shadow.Blur = numbers[2];
    shadow.Spread = numbers[3];
    auto color = Color::TryParse(tokens.back());
    if (!color) fail();
    shadow.Color = *color;
    return shadow;
}

std::string BoxShadow::ToString() const {
    std::string text = IsInset ? "inset " : "";
    text += ShadowNumber(OffsetX) + " " + ShadowNumber(OffsetY) + " " + ShadowNumber(Blur) + " " +
            ShadowNumber(Spread) + " " + Color.ToString();
    return text;
}

bool BoxShadows::HasInset() const {
    for (const auto& s : Items) {
        if (s.IsInset) return true;
    }
    return false;
}

BoxShadows BoxShadows::Parse(std::string_view text) {
    BoxShadows shadows;
    size_t start = 0;
    for (;;) {
        size_t comma = text.find(',', start);
        std::string_view part =
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        bool blank = part.find_first_not_of(" \t") == std::string_view::npos;
        if (blank) {
            if (comma != std::string_view::npos || !shadows.Items.empty())
                throw FormatException("Invalid box shadows: '" + std::string(text) + "'.");
        } else {
            shadows.Items.push_back(BoxShadow::Parse(part));
        }
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return shadows;
}

std::string BoxShadows::ToString() const {
    std::string text;
    for (const auto& s : Items) {
        if (!text.empty()) text += ", ";
        text += s.ToString();
    }
    return text;
}

} // namespace Ostrel::UI
