#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Ostrel::Storage {

// Standard Base64 (RFC 4648, with padding).
class Base64 {
public:
    Base64() = delete;

    static std::string Encode(std::span<const std::uint8_t> bytes);
    // None for text that is not padded standard Base64.
    static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);
};

} // namespace Ostrel::Storage
