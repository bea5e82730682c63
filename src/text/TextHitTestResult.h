#pragma once

#include <cstdint>

#include "text/CharacterHit.h"

namespace Ostrel::Text {

// Where a point falls in laid-out text.
struct TextHitTestResult {
    Text::CharacterHit CharacterHit;
    // The point lies on the line's text (within its width and height).
    bool IsInside = false;
    // The caret position, before a line terminator rather than after it.
    std::int32_t TextPosition = 0;
    bool IsTrailing = false;

    bool operator==(const TextHitTestResult&) const = default;
};

} // namespace Ostrel::Text
