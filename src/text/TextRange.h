#pragma once

#include <algorithm>
#include <cstdint>

namespace Ostrel::Text {

// A range of characters (UTF-16 units): Start .. Start + Length - 1.
struct TextRange {
    std::int32_t Start = 0;
    std::int32_t Length = 0;

    std::int32_t End() const { return Start + Length; }

    // True when the two ranges share at least one character; an empty range intersects nothing.
    bool Intersects(const TextRange& other) const {
        const std::int64_t lastA = static_cast<std::int64_t>(Start) + Length - 1;
        const std::int64_t lastB = static_cast<std::int64_t>(other.Start) + other.Length - 1;
        return std::min(lastA, lastB) >= std::max<std::int64_t>(Start, other.Start) && Length > 0 && other.Length > 0;
    }

    bool operator==(const TextRange&) const = default;
};

} // namespace Ostrel::Text
