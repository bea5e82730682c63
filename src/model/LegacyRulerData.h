#pragma once

#include <cstdint>
#include <vector>

namespace Ostrel::Vaz {

// One ruler (vertical or horizontal) of an old user-info record, turned into Rulers by the readers.
struct LegacyRulerData {
    std::int32_t Base = 0;
    std::vector<std::int32_t> Guides;

    bool operator==(const LegacyRulerData&) const = default;
};

} // namespace Ostrel::Vaz
