#pragma once

#include <vector>

#include "style/ColorVariableData.h"

namespace Ostrel {

// The eight built-in palettes of ten palette variables each.
class ColorVariablePaletteFactory {
public:
    ColorVariablePaletteFactory() = delete;

    static constexpr int PaletteCount = 8;

    // Palette index 0..7 (ArgumentOutOfRangeException otherwise): ten records with new random ids and
    // version 0, in the order Primary, Dark Primary, Secondary, Dark Secondary, Light Primary, Accent,
    // Background, Primary Text, Secondary Text, Divider.
    static std::vector<ColorVariableData> Create(int index);
    // All eight, in order.
    static std::vector<std::vector<ColorVariableData>> CreateAll();
};

} // namespace Ostrel
