#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "style/LabColor.h"

namespace Ostrel {

// The table of 1,566 named colours keyed by rounded Lab value, built once on first use (thread-safe) and
// read-only afterwards. Table order decides ties in the nearest search.
class ColorNames {
public:
    struct Entry {
        LabColor Key;
        std::string_view Name;
    };

    ColorNames() = delete;

    static const std::vector<Entry>& Entries();
    // The name stored under exactly this key; nothing when there is none.
    static std::optional<std::string_view> TryGet(LabColor key);
    // The name of the nearest key (Euclidean); the first in table order among equally near ones. Empty
    // text only for an empty table.
    static std::string_view Nearest(LabColor key);
};

} // namespace Ostrel
