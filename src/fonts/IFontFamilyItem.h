#pragma once

#include <optional>
#include <string>

#include "fonts/FontEnums.h"
#include "platform/base/Task.h"

namespace Ostrel::Fonts {

// A family as font lists show it: its name and a preview drawing of the name in the family.
class IFontFamilyItem {
public:
    virtual ~IFontFamilyItem() = default;

    virtual std::string Name() const = 0;
    virtual FontProviderType ProviderType() const = 0;
    // SVG path data of the family's name drawn in the family; none until made or loaded. Thread-safe.
    virtual std::optional<std::string> PreviewPathData() const = 0;
    virtual void SetPreviewPathData(std::optional<std::string> data) = 0;
    // Makes the preview, or loads it from the previews folder, off the calling thread. Faults when the
    // family's face cannot be loaded.
    virtual Task<> LoadPreview() = 0;
};

} // namespace Ostrel::Fonts
