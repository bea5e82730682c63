#include "model/LegacyFramePresetInfo.h"

#include "platform/base/HashCombine.h"

namespace Ostrel::Vaz {

std::size_t LegacyFramePresetInfo::GetHashCode() const {
    return HashOf(Name.value_or(std::string()), Width, Height, AllowResizedMatching, OffersLandscapeVariant);
}

} // namespace Ostrel::Vaz
