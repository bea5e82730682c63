#include "style/StyleEnums.h"

namespace Ostrel {

std::string ToString(GradientType type) {
    switch (type) {
        case GradientType::Linear: return "Linear";
        case GradientType::Radial: return "Radial";
        case GradientType::Angular: return "Angular";
    }
    return std::to_string(static_cast<int>(type));
}

std::string ToString(PatternFillType type) {
    switch (type) {
        case PatternFillType::Tile: return "Tile";
        case PatternFillType::Fill: return "Fill";
        case PatternFillType::Stretch: return "Stretch";
        case PatternFillType::Fit: return "Fit";
        case PatternFillType::Crop: return "Crop";
    }
    return std::to_string(static_cast<int>(type));
}

} // namespace Ostrel
