#pragma once

#include <cstdint>
#include <memory>

#include "text/TextRun.h"

namespace Ostrel::Text {

// A run of a reordered line with its text-source index and its place in the visual chain of runs.
struct IndexedTextRun {
    std::shared_ptr<Text::TextRun> TextRun;
    std::int32_t TextSourceCharacterIndex = 0;
    std::int32_t RunIndex = 0;
    std::int32_t NextRunIndex = 0;
};

} // namespace Ostrel::Text
