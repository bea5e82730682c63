#pragma once

#include <array>
#include <vector>

#include "style/ColorVariableData.h"

namespace Ostrel {

// The eight built-in palettes of ten palette variables each.
class ColorVariablePaletteFactory {
public:
    ColorVariablePaletteFactory() = delete;

    static constexpr int PaletteCount = 8;

    // Built on first use, so the records' ids stay the same for the whole run (and differ between runs).
    static const std::array<std::vector<ColorVariableData>, PaletteCount>& Palettes();

    // Ten records with new ids and version 0, in the order Primary, Dark Primary, Secondary, Dark Secondary,
    // Light Primary, Accent (the given colours), then Background, Primary Text, Secondary Text and Divider,
    // which every palette shares.
    static std::vector<ColorVariableData> Make(gfx::SKColor primary, gfx::SKColor darkPrimary, gfx::SKColor secondary,
                                               gfx::SKColor darkSecondary, gfx::SKColor lightPrimary,
                                               gfx::SKColor accent);
};

} // namespace Ostrel
