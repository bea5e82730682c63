#include "style/SkColorJsonConverter.h"
#include "platform/base/Hex.h"

#include <cstdint>

#include "geometry/SKColorExtensions.h"
#include "platform/json/JsonWriter.h"

namespace Ostrel {

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
} // namespace

void SkColorJsonConverter::Write(JsonWriter& writer, gfx::SKColor color) {
    writer.String(Maths::SKColorExtensions::ToHexString(color, true, true, false));
}

gfx::SKColor SkColorJsonConverter::Read(std::optional<std::string_view> text) {
    if (!text) return gfx::SKColor(0u);
    std::string_view s = *text;
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    while (!s.empty() && s.front() == '#') s.remove_prefix(1);
    int digits[8];
    if (s.size() != 3 && s.size() != 4 && s.size() != 6 && s.size() != 8) return gfx::SKColor(0u);
    for (std::size_t i = 0; i < s.size(); ++i) {
        digits[i] = HexDigitValue(s[i]);
        if (digits[i] < 0) return gfx::SKColor(0u);
    }
    auto pair = [&](int i) { return static_cast<std::uint8_t>(digits[i] * 16 + digits[i + 1]); };
    auto twice = [&](int i) { return static_cast<std::uint8_t>(digits[i] * 17); };
    switch (s.size()) {
        case 3: return gfx::SKColor(twice(0), twice(1), twice(2), 255);
        case 4: return gfx::SKColor(twice(1), twice(2), twice(3), twice(0));
        case 6: return gfx::SKColor(pair(0), pair(2), pair(4), 255);
        default: return gfx::SKColor(pair(0), pair(2), pair(4), pair(6));
    }
}

} // namespace Ostrel
