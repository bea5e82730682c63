#include "gfx/SKBlendMode.h"

namespace gfx {

const char* SKBlendModeName(SKBlendMode mode) {
    static const char* const names[SKBlendModeCount] = {
        "Clear",    "Src",     "Dst",        "SrcOver",   "DstOver",   "SrcIn",     "DstIn",      "SrcOut",
        "DstOut",   "SrcATop", "DstATop",    "Xor",       "Plus",      "Modulate",  "Screen",     "Overlay",
        "Darken",   "Lighten", "ColorDodge", "ColorBurn", "HardLight", "SoftLight", "Difference", "Exclusion",
        "Multiply", "Hue",     "Saturation", "Color",     "Luminosity"};
    int index = int(mode);
    return index >= 0 && index < SKBlendModeCount ? names[index] : "Unknown";
}

} // namespace gfx
