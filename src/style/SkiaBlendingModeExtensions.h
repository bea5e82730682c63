#pragma once

#include "gfx/SKBlendMode.h"
#include "style/StyleEnums.h"

namespace Ostrel {

class SkiaBlendingModeExtensions {
public:
    SkiaBlendingModeExtensions() = delete;
    // The drawing library's mode; PlusDarker draws as ColorBurn, PlusLighter as Screen, unknown as SrcOver.
    static gfx::SKBlendMode ToSKBlendMode(BlendingMode mode);
};

} // namespace Ostrel
