#include "style/SkiaBlendingModeExtensions.h"

namespace Ostrel {

gfx::SKBlendMode SkiaBlendingModeExtensions::ToSKBlendMode(BlendingMode mode) {
    using gfx::SKBlendMode;
    switch (mode) {
        case BlendingMode::Normal: return SKBlendMode::SrcOver;
        case BlendingMode::Darken: return SKBlendMode::Darken;
        case BlendingMode::Multiply: return SKBlendMode::Multiply;
        case BlendingMode::ColorBurn: return SKBlendMode::ColorBurn;
        case BlendingMode::Lighten: return SKBlendMode::Lighten;
        case BlendingMode::Screen: return SKBlendMode::Screen;
        case BlendingMode::ColorDodge: return SKBlendMode::ColorDodge;
        case BlendingMode::Overlay: return SKBlendMode::Overlay;
        case BlendingMode::SoftLight: return SKBlendMode::SoftLight;
        case BlendingMode::HardLight: return SKBlendMode::HardLight;
        case BlendingMode::Difference: return SKBlendMode::Difference;
        case BlendingMode::Exclusion: return SKBlendMode::Exclusion;
        case BlendingMode::Hue: return SKBlendMode::Hue;
        case BlendingMode::Saturation: return SKBlendMode::Saturation;
        case BlendingMode::Color: return SKBlendMode::Color;
        case BlendingMode::Luminosity: return SKBlendMode::Luminosity;
        case BlendingMode::PlusDarker: return SKBlendMode::ColorBurn;
        case BlendingMode::PlusLighter: return SKBlendMode::Screen;
    }
    return SKBlendMode::SrcOver;
}

} // namespace Ostrel
