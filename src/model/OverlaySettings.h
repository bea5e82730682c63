#pragma once

#include <cstdint>

#include "gfx/SKPoint.h"

namespace Ostrel::Vaz {

// How a frame opens as a prototype overlay. Kept and written back by the file formats.
struct OverlaySettings {
    std::int32_t OverlayType = 0;
    gfx::SKPoint Offset;
    gfx::SKPoint OverlayAnchor;
    gfx::SKPoint SourceAnchor;

    bool operator==(const OverlaySettings&) const = default;
};

} // namespace Ostrel::Vaz
