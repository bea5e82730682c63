#pragma once

#include <cstdint>

namespace Ostrel::Text {

// A caret position: the first character (text index) of the cluster hit, and 0 for its leading edge or the
// cluster's length for its trailing edge.
struct CharacterHit {
    std::int32_t FirstCharacterIndex = 0;
    std::int32_t TrailingLength = 0;
    bool IsRightToLeft = false;

    CharacterHit() = default;
    CharacterHit(std::int32_t firstCharacterIndex, std::int32_t trailingLength = 0, bool isRightToLeft = false)
        : FirstCharacterIndex(firstCharacterIndex), TrailingLength(trailingLength), IsRightToLeft(isRightToLeft) {}

    // The caret's character position.
    std::int32_t CaretIndex() const { return FirstCharacterIndex + TrailingLength; }

    bool operator==(const CharacterHit&) const = default;
};

} // namespace Ostrel::Text
