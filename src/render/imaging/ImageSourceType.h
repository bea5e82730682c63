#pragma once

#include <cstdint>
#include <string_view>

namespace Ostrel::Rendering {

// Where a document image came from. Only three places look at it: File lets the writer copy the file the
// picture came from, BackgroundRemove prefixes the hash, and each image storage names the kind its images
// take on.
enum class ImageSourceType : std::uint8_t {
    Unknown = 0,
    OstrelFile = 1,
    SketchFile = 2,
    LegacySketchFile = 3,
    File = 4,
    Clipboard = 5,
    LocalCache = 6,
    AvatarTool = 7,
    Cloud = 8,
    Photo = 9,
    Illustration = 10,
    Icon = 11,
    Crop = 12,
    BackgroundRemove = 13,
    Upscaler = 14,
    Rasterize = 15,
    InternalAsset = 16,
    RemoteUrl = 17,
    Svg = 18,
    SvgPreview = 19,
    Figma = 20,
};

// The member's name ("OstrelFile"); the number in decimal for a value outside the enumeration.
std::string_view ToString(ImageSourceType type);

} // namespace Ostrel::Rendering
