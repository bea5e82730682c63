#include "model/LegacyFramePresetInfo.h"

#include <functional>

namespace Ostrel::Vaz {

std::size_t LegacyFramePresetInfo::GetHashCode() const {
    std::size_t seed = 0;
    auto combine = [&seed](std::size_t value) { seed ^= value + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2); };
    combine(std::hash<std::string>{}(Name.value_or(std::string())));
    combine(std::hash<double>{}(Width));
    combine(std::hash<double>{}(Height));
    combine(std::hash<bool>{}(AllowResizedMatching));
    combine(std::hash<bool>{}(OffersLandscapeVariant));
    return seed;
}

} // namespace Ostrel::Vaz
