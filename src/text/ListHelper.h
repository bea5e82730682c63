#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "style/TextStyleEnums.h"

namespace Ostrel::Text {

// One list marker found in a text, with its UTF-16 index and length.
struct ListMarkerInfo {
    std::u16string Value;
    std::int32_t Index = 0;
    std::int32_t Length = 0;

    bool operator==(const ListMarkerInfo&) const = default;
};

// Finds list markers in text with two fixed patterns: BulletRegex, TAB then "•" or "• " then TAB, and
// NumberedRegex, TAB then ASCII digits, a full stop and at most one space, then TAB.
class ListHelper {
public:
    static const wchar_t* const BulletRegex;
    static const wchar_t* const NumberedRegex;

    // Every index at which value occurs (ordinal, left to right, without overlaps); none for an empty value.
    static std::vector<std::int32_t> GetAllIndexesOf(std::u16string_view text, std::u16string_view value);
    // Every marker of the type's pattern, in order; none for ListMarkerType::None.
    static std::vector<ListMarkerInfo> GetAllMarkersFromText(ListMarkerType type, std::u16string_view text);
    // The first marker of each paragraph (cut at every LF), with its index in the whole text.
    static std::vector<ListMarkerInfo> GetMarkersFromParagraphs(ListMarkerType type, std::u16string_view text);
};

} // namespace Ostrel::Text
