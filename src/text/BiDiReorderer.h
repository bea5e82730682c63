#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "text/ArrayBuilder.h"
#include "text/FlowDirection.h"
#include "text/IndexedTextRun.h"

namespace Ostrel::Text {

class TextRun;

// Puts the runs of one line into visual order (rule L2 at run granularity, in one walk) and reverses the glyphs
// of right-to-left shaped runs, which shaping leaves in logical order. One per thread; not thread-safe.
class BiDiReorderer {
public:
    struct OrderedBidiRun {
        Text::TextRun* Run = nullptr;
        std::int32_t RunIndex = 0;
        std::int32_t NextRunIndex = -1;
        std::int8_t Level = 0;
    };
    struct BidiRange {
        std::int8_t Level = 0;
        std::int32_t Left = 0;
        std::int32_t Right = 0;
        std::int32_t Previous = -1;
    };

    static BiDiReorderer& Instance();

    // One indexed run per run (in logical order, with the text-source index of each from firstIndex); the span
    // is rewritten in visual order when any run is right to left. A shaped run's level is its buffer's; any
    // other run takes the level of the run before it (the first: 1 for a right-to-left flow, else 0).
    std::vector<IndexedTextRun> BiDiReorder(std::span<std::shared_ptr<TextRun>> textRuns, FlowDirection flowDirection,
                                            std::int32_t firstIndex);

private:
    std::int32_t LinearReorder();
    std::int32_t MergeRangeWithPrevious(std::int32_t range);

    ArrayBuilder<OrderedBidiRun> m_runs;
    ArrayBuilder<BidiRange> m_ranges;
};

} // namespace Ostrel::Text
