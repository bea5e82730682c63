#include "gfx/SKColor.h"

#include <stdexcept>

namespace gfx {

std::string SKColor::ToString() const {
    static const char digits[] = "0123456789abcdef";
    std::string s = "#";
    for (int shift = 28; shift >= 0; shift -= 4) s += digits[(value >> shift) & 0xF];
    return s;
}

static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<SKColor> SKColor::TryParse(std::string_view text) {
    auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    while (!text.empty() && text.front() == '#') text.remove_prefix(1);
    size_t n = text.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    uint32_t digits[8];
    for (size_t i = 0; i < n; ++i) {
        int d = HexDigit(text[i]);
        if (d < 0) return std::nullopt;
        digits[i] = uint32_t(d);
    }
    uint32_t a = 0xFF, r, g, b;
    if (n <= 4) {
        size_t i = 0;
        if (n == 4) {
            a = digits[i] * 17;
            ++i;
        }
        r = digits[i] * 17;
        g = digits[i + 1] * 17;
        b = digits[i + 2] * 17;
    } else {
        size_t i = 0;
        if (n == 8) {
            a = digits[0] * 16 + digits[1];
            i = 2;
        }
        r = digits[i] * 16 + digits[i + 1];
        g = digits[i + 2] * 16 + digits[i + 3];
        b = digits[i + 4] * 16 + digits[i + 5];
    }
    return SKColor((a << 24) | (r << 16) | (g << 8) | b);
}

SKColor SKColor::Parse(std::string_view text) {
    if (auto c = TryParse(text)) return *c;
    throw std::invalid_argument("Invalid hexadecimal color string: '" + std::string(text) + "'");
}

} // namespace gfx
