#include "app/base/ShortGuid.h"

#include <array>

#include "platform/base/Exceptions.h"

namespace Ostrel {

namespace {

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

int DecodeChar(uint8_t c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-' || c == '+') return 62;
    if (c == '_' || c == '/') return 63;
    return -1;
}

// Encodes 16 bytes as the 22 URL-safe Base64 characters (the last two "=" left out).
void Encode(const std::array<uint8_t, 16>& bytes, uint8_t* out) {
    size_t o = 0;
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        uint32_t n = (uint32_t(bytes[i]) << 16) | (uint32_t(bytes[i + 1]) << 8) | bytes[i + 2];
        out[o++] = Alphabet[(n >> 18) & 63];
        out[o++] = Alphabet[(n >> 12) & 63];
        out[o++] = Alphabet[(n >> 6) & 63];
        out[o++] = Alphabet[n & 63];
    }
    uint32_t n = uint32_t(bytes[i]) << 16; // one byte left: two characters
    out[o++] = Alphabet[(n >> 18) & 63];
    out[o++] = Alphabet[(n >> 12) & 63];
}

Guid Decode(const uint8_t* chars) {
    std::array<int, ShortGuid::Length> values{};
    for (size_t i = 0; i < ShortGuid::Length; ++i) {
        values[i] = DecodeChar(chars[i]);
        if (values[i] < 0) throw FormatException("A short id holds a character outside its alphabet.");
    }
    std::array<uint8_t, 16> bytes{};
    size_t o = 0;
    size_t i = 0;
    for (; i + 4 <= ShortGuid::Length; i += 4) {
        uint32_t n = (uint32_t(values[i]) << 18) | (uint32_t(values[i + 1]) << 12) | (uint32_t(values[i + 2]) << 6) |
                     uint32_t(values[i + 3]);
        bytes[o++] = uint8_t(n >> 16);
        bytes[o++] = uint8_t(n >> 8);
        bytes[o++] = uint8_t(n);
    }
    // The last two characters carry one byte; their spare low bits are ignored, as Base64 readers do.
    uint32_t n = (uint32_t(values[i]) << 18) | (uint32_t(values[i + 1]) << 12);
    bytes[o] = uint8_t(n >> 16);
    return Guid::FromBytes(bytes);
}

} // namespace

std::string ShortGuid::ToShortGuid(const Guid& guid) {
    std::string text(Length, '\0');
    Encode(guid.ToByteArray(), reinterpret_cast<uint8_t*>(text.data()));
    return text;
}

void ShortGuid::ToShortGuidBytes(const Guid& guid, std::span<uint8_t> buffer) {
    if (buffer.size() < Length + 2) throw ArgumentException("The buffer for a short id must hold at least 24 bytes.");
    Encode(guid.ToByteArray(), buffer.data());
    buffer[Length] = '=';
    buffer[Length + 1] = '=';
}

std::span<const uint8_t> ShortGuid::ToShortGuidBytes(const Guid& guid) {
    thread_local std::array<uint8_t, Length + 2> buffer{};
    ToShortGuidBytes(guid, buffer);
    return std::span<const uint8_t>(buffer.data(), Length);
}

Guid ShortGuid::ToGuid(std::string_view text) {
    if (text.size() < Length) throw FormatException("A short id must have 22 characters.");
    return Decode(reinterpret_cast<const uint8_t*>(text.data()));
}

Guid ShortGuid::ToGuid(std::span<const uint8_t> bytes) {
    if (bytes.size() == Length) return Decode(bytes.data());
    return Guid::Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

Guid ShortGuid::Increment(const Guid& guid) {
    auto bytes = guid.ToByteArray();
    for (auto& byte : bytes) {
        if (++byte != 0) break;
    }
    return Guid::FromBytes(bytes);
}

} // namespace Ostrel
