#pragma once

#include <cstdint>
#include <string>

#include "style/TextStyleEnums.h"

namespace Ostrel::Text {

// The marker text that starts a list paragraph: TAB, a bullet or a number with a full stop, TAB.
struct ListMarker {
    std::u16string Text;
    ListMarkerType Type = ListMarkerType::None;

    ListMarker() = default;
    // "\t•\t" for Bullet; "\t", index + 1 and ".\t" for Numbered; empty for anything else.
    ListMarker(ListMarkerType type, std::int32_t index);

    const std::u16string& ToString() const { return Text; }
};

} // namespace Ostrel::Text
