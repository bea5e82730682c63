#include "render/imaging/ImageSourceType.h"

#include <array>
#include <string>

namespace Ostrel::Rendering {

std::string_view ToString(ImageSourceType type) {
    static constexpr std::array<std::string_view, 21> names = {
        "Unknown",    "OstrelFile", "SketchFile",    "LegacySketchFile", "File", "Clipboard",  "LocalCache",
        "AvatarTool", "Cloud",      "Photo",         "Illustration",     "Icon", "Crop",       "BackgroundRemove",
        "Upscaler",   "Rasterize",  "InternalAsset", "RemoteUrl",        "Svg",  "SvgPreview", "Figma"};
    static const std::array<std::string, 256> numbers = [] {
        std::array<std::string, 256> texts;
        for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = std::to_string(i);
        return texts;
    }();
    auto index = static_cast<std::size_t>(type);
    return index < names.size() ? names[index] : std::string_view(numbers[index]);
}

} // namespace Ostrel::Rendering
