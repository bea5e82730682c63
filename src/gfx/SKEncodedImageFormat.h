#pragma once

#include <cstdint>
#include <string_view>

namespace gfx {

// Encoded image formats, numbered as the drawing library numbers them (stored and compared by value).
// Encoding produces Png, Jpeg, Webp, Bmp, Gif and Ico; the other members have no encoder.
enum class SKEncodedImageFormat : int32_t {
    Bmp = 0,
    Gif = 1,
    Ico = 2,
    Jpeg = 3,
    Png = 4,
    Wbmp = 5,
    Webp = 6,
    Pkm = 7,
    Ktx = 8,
    Astc = 9,
    Dng = 10,
    Heif = 11,
    Avif = 12,
};

// The member's name ("Png", "Wbmp", ...); "Unknown" for a value outside the enumeration.
std::string_view ToString(SKEncodedImageFormat format);

} // namespace gfx
