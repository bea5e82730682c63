#pragma once

#include <array>
#include <cstdint>

#include "text/UnicodeEnums.h"

namespace Ostrel::Text {

// What the pair table says about a position between two line-break classes.
enum class LineBreakPairType : std::uint8_t {
    DirectBreak = 0,
    // Break only when spaces stand between the two.
    IndirectBreak = 1,
    // Before a CM: as indirect; without spaces the mark joins what precedes it.
    CombiningIndirectBreak = 2,
    // Before a CM: no break; without spaces the mark joins what precedes it.
    CombiningProhibitedBreak = 3,
    // No break, not even after spaces.
    ProhibitedBreak = 4,
};

// The pair table of the line breaker: the class before a position (row) and the class after it (column), both
// OP..CB. Constant; readable from any thread.
class LineBreakPairTable {
public:
    static constexpr int Size = 33;

    static LineBreakPairType Get(LineBreakClass before, LineBreakClass after) {
        return static_cast<LineBreakPairType>(s_table[static_cast<int>(before)][static_cast<int>(after)]);
    }

private:
    static const std::array<std::array<std::uint8_t, Size>, Size> s_table;
};

} // namespace Ostrel::Text
