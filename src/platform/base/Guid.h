// A 128-bit identifier stored in the byte order of the common runtime's ToByteArray(): the first three fields
// (4, 2 and 2 bytes) little-endian, the last eight bytes as written. Stored files and peers rely on that order.
#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Ostrel {

class Guid {
public:
    // The all-zero Guid.
    constexpr Guid() = default;

    // A random (version 4) Guid from the operating system's random source. Thread-safe.
    static Guid NewGuid();
    static constexpr Guid Empty() { return Guid(); }

    // From 16 bytes in ToByteArray() order; ArgumentException when bytes.size() != 16.
    static Guid FromBytes(std::span<const std::uint8_t> bytes);
    std::array<std::uint8_t, 16> ToByteArray() const { return m_bytes; }

    // Formats: 'D' "00112233-4455-6677-8899-aabbccddeeff" (default), 'N' (32 digits), 'B' ({D}), 'P' ((D)).
    // Lower-case hex. ArgumentException on another format letter.
    std::string ToString(char format = 'D') const;

    // Accepts the D, N, B and P forms, either case, surrounding white space ignored.
    // Parse throws FormatException on anything else; TryParse returns nullopt.
    static Guid Parse(std::string_view text);
    static std::optional<Guid> TryParse(std::string_view text);

    bool IsEmpty() const { return *this == Guid(); }

    friend bool operator==(const Guid&, const Guid&) = default;
    // Orders as the common runtime does: by the first field as an unsigned number, then the second and
    // third, then the last eight bytes.
    friend std::strong_ordering operator<=>(const Guid& a, const Guid& b);

    std::size_t Hash() const;

private:
    std::array<std::uint8_t, 16> m_bytes{};
};

} // namespace Ostrel

template <>
struct std::hash<Ostrel::Guid> {
    std::size_t operator()(const Ostrel::Guid& g) const noexcept { return g.Hash(); }
};
