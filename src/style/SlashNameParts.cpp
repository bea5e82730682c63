#include "style/SlashNameParts.h"

#include "platform/base/Exceptions.h"

namespace Ostrel {

namespace {

// Length of the white-space character starting at s[i] (UTF-8), 0 when it is not one.
std::size_t SpaceLength(std::string_view s, std::size_t i) {
    auto c = static_cast<unsigned char>(s[i]);
    if (c == ' ' || (c >= 0x09 && c <= 0x0D)) return 1;
    auto at = [&](std::size_t k) { return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0u; };
    if (c == 0xC2 && (at(1) == 0x85 || at(1) == 0xA0)) return 2; // NEL, no-break space
    if (c == 0xE1 && at(1) == 0x9A && at(2) == 0x80) return 3;   // ogham space mark
    if (c == 0xE2 && at(1) == 0x80 &&
        ((at(2) >= 0x80 && at(2) <= 0x8A) || at(2) == 0xA8 || at(2) == 0xA9 || at(2) == 0xAF))
        return 3; // en quad .. hair space, line and paragraph separators, narrow no-break space
    if (c == 0xE2 && at(1) == 0x81 && at(2) == 0x9F) return 3; // medium mathematical space
    if (c == 0xE3 && at(1) == 0x80 && at(2) == 0x80) return 3; // ideographic space
    return 0;
}

// The white-space character ending just before s[end], its length or 0.
std::size_t SpaceLengthBefore(std::string_view s, std::size_t end) {
    for (std::size_t len = 1; len <= 3 && len <= end; ++len) {
        if (SpaceLength(s, end - len) == len) return len;
    }
    return 0;
}

std::string_view Trim(std::string_view s) {
    std::size_t n;
    while (!s.empty() && (n = SpaceLength(s, 0)) > 0) s.remove_prefix(n);
    while (!s.empty() && (n = SpaceLengthBefore(s, s.size())) > 0) s.remove_suffix(n);
    return s;
}

} // namespace

std::vector<std::string> SlashNameParts::GetSlashNameParts(std::string_view name) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t slash = name.find('/', start);
        std::size_t end = slash == std::string_view::npos ? name.size() : slash;
        std::string_view piece = Trim(name.substr(start, end - start));
        if (!piece.empty()) parts.emplace_back(piece);
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return parts;
}

bool SlashNameParts::EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

std::string SlashNameParts::ReplacePart(std::string_view name, const std::string& text, int index) {
    auto parts = GetSlashNameParts(name);
    if (index < 0 || static_cast<std::size_t>(index) >= parts.size()) throw ArgumentOutOfRangeException("index");
    parts[static_cast<std::size_t>(index)] = text;
    std::string joined;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) joined += " / ";
        joined += parts[i];
    }
    return joined;
}

std::string SlashNameParts::SpacedSlashes(const std::string& name) {
    if (name.find(" / ") != std::string::npos) return name;
    std::string stored;
    stored.reserve(name.size() + 8);
    for (char c : name) {
        if (c == '/')
            stored += " / ";
        else
            stored += c;
    }
    return stored;
}

} // namespace Ostrel
