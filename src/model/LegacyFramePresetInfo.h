#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace Ostrel::Vaz {

// The frame preset of an old user-info record, turned into a FramePreset by the readers.
struct LegacyFramePresetInfo {
    std::optional<std::string> Name;
    double Width = 0;
    double Height = 0;
    bool AllowResizedMatching = false;
    bool OffersLandscapeVariant = false;

    LegacyFramePresetInfo Clone() const { return *this; }
    bool operator==(const LegacyFramePresetInfo&) const = default;
    // Combines all five fields; a missing name hashes as an empty one.
    std::size_t GetHashCode() const;
};

} // namespace Ostrel::Vaz
