#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Ostrel {

// Where each culture's texts start in the localization file. Generated together with the file
// (resources/localization/generate_localization.py): the two are always replaced together.
class LocalizationIndex {
public:
    // Texts per culture, one per LocKey value.
    static constexpr uint16_t Count = 1752;

    // Culture code (exact, case-sensitive) -> byte offset of its JSON array, in file order.
    // The order also decides prefix matches when a culture code is resolved.
    static const std::vector<std::pair<std::string, uint32_t>>& Offsets();

    // The offset of a culture, or nullptr when the code is not a key.
    static const uint32_t* Find(const std::string& code);
};

} // namespace Ostrel
