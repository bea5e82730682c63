#include "app/localization/LocalizationIndex.h"

namespace Ostrel {

const std::vector<std::pair<std::string, uint32_t>>& LocalizationIndex::Offsets() {
    static const std::vector<std::pair<std::string, uint32_t>> offsets{
#include "app/localization/LocalizationOffsets.inc"
    };
    return offsets;
}

const uint32_t* LocalizationIndex::Find(const std::string& code) {
    for (const auto& [culture, offset] : Offsets()) {
        if (culture == code) return &offset;
    }
    return nullptr;
}

} // namespace Ostrel
