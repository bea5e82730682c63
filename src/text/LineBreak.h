#pragma once

#include <cstdint>

namespace Ostrel::Text {

// One line-break opportunity, in UTF-16 units from the start of the enumerated text.
struct LineBreak {
    // Where the measured text of the line ends: the break less its trailing spaces and less one final BK, CR
    // or LF code point.
    std::int32_t MeasurePosition = 0;
    // Where the next line starts.
    std::int32_t WrapPosition = 0;
    // After BK, LF, NL, or a CR that no LF follows.
    bool IsRequired = false;

    bool operator==(const LineBreak&) const = default;
};

} // namespace Ostrel::Text
