#include "platform/base/Guid.h"
#include "platform/base/Hex.h"

#include "platform/base/AsciiText.h"
#include "platform/base/Exceptions.h"

#include <sys/random.h>
#include <cstring>

namespace Ostrel {

namespace {

// Byte index in storage order of each hex-digit pair as written in the text form.
constexpr int kTextOrder[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};

void FillRandom(std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        ssize_t got = getrandom(data, size, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw IOException("Cannot read the system's random source.");
        }
        data += got;
        size -= static_cast<std::size_t>(got);
    }
}

} // namespace

Guid Guid::NewGuid() {
    Guid g;
    FillRandom(g.m_bytes.data(), g.m_bytes.size());
    // Version 4 lives in the high nibble of the third field (little-endian, so byte 7);
    // the variant (10xx) in the first byte of the last eight.
    g.m_bytes[7] = static_cast<std::uint8_t>((g.m_bytes[7] & 0x0F) | 0x40);
    g.m_bytes[8] = static_cast<std::uint8_t>((g.m_bytes[8] & 0x3F) | 0x80);
    return g;
}

Guid Guid::FromBytes(std::span<const std::uint8_t> bytes) {
    if (bytes.size() != 16) throw ArgumentException("Byte array for Guid must be exactly 16 bytes long.", "bytes");
    Guid g;
    std::memcpy(g.m_bytes.data(), bytes.data(), 16);
    return g;
}

std::string Guid::ToString(char format) const {
    static constexpr char kDigits[] = "0123456789abcdef";
    bool dashes = true;
    char open = 0, close = 0;
    switch (format) {
        case 'D':
        case 'd': break;
        case 'N':
        case 'n': dashes = false; break;
        case 'B':
        case 'b':
            open = '{';
            close = '}';
            break;
        case 'P':
        case 'p':
            open = '(';
            close = ')';
            break;
        default:
            throw ArgumentException(
                "Format string can be only \"D\", \"d\", \"N\", \"n\", \"P\", \"p\", \"B\" or \"b\".", "format");
    }
    std::string out;
    out.reserve(38);
    if (open) out.push_back(open);
    for (int i = 0; i < 16; ++i) {
        if (dashes && (i == 4 || i == 6 || i == 8 || i == 10)) out.push_back('-');
        std::uint8_t b = m_bytes[static_cast<std::size_t>(kTextOrder[i])];
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 0x0F]);
    }
    if (close) out.push_back(close);
    return out;
}

std::optional<Guid> Guid::TryParse(std::string_view text) {
    text = TrimAsciiSpace(text);
    if (text.size() == 38) {
        if (!((text.front() == '{' && text.back() == '}') || (text.front() == '(' && text.back() == ')')))
            return std::nullopt;
        text = text.substr(1, 36);
    }
    bool dashes;
    if (text.size() == 36)
        dashes = true;
    else if (text.size() == 32)
        dashes = false;
    else
        return std::nullopt;

    Guid g;
    std::size_t pos = 0;
    for (int i = 0; i < 16; ++i) {
        if (dashes && (i == 4 || i == 6 || i == 8 || i == 10)) {
            if (text[pos] != '-') return std::nullopt;
            ++pos;
        }
        int hi = HexDigitValue(text[pos]);
        int lo = HexDigitValue(text[pos + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        g.m_bytes[static_cast<std::size_t>(kTextOrder[i])] = static_cast<std::uint8_t>(hi << 4 | lo);
        pos += 2;
    }
    return g;
}

Guid Guid::Parse(std::string_view text) {
    if (auto g = TryParse(text)) return *g;
    throw FormatException("Unrecognized Guid format.");
}

std::strong_ordering operator<=>(const Guid& a, const Guid& b) {
    for (int i = 0; i < 16; ++i) {
        auto x = a.m_bytes[static_cast<std::size_t>(kTextOrder[i])];
        auto y = b.m_bytes[static_cast<std::size_t>(kTextOrder[i])];
        if (x != y) return x <=> y;
    }
    return std::strong_ordering::equal;
}

std::size_t Guid::Hash() const {
    // FNV-1a over the bytes: cheap and well spread for random ids.
    std::uint64_t h = 1469598103934665603ull;
    for (auto b : m_bytes) {
        h ^= b;
        h *= 1099511628211ull;
    }
    return static_cast<std::size_t>(h);
}

} // namespace Ostrel
