#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "gfx/SKSizeI.h"

namespace Ostrel::Rendering {

// The pixel size an encoded picture declares, read from its header alone, so that a picture can be refused
// before anything is decoded or allocated for it.
class ImageHeader {
public:
    ImageHeader() = delete;

    // The declared size of a PNG, JPEG, GIF (the larger of the screen and the first frame), WebP, BMP, ICO (its
    // largest entry, looking into PNG entries) or TIFF (its first image); none for bytes that are none of
    // these or end before the size.
    static std::optional<gfx::SKSizeI> TryReadSize(std::span<const std::uint8_t> bytes);
};

} // namespace Ostrel::Rendering
