#include "geometry/CurveMode.h"

namespace Ostrel::Paths {

std::string CurveModeName(CurveMode mode) {
    switch (mode) {
        case CurveMode::Straight: return "Straight";
        case CurveMode::Mirrored: return "Mirrored";
        case CurveMode::Asymmetric: return "Asymmetric";
        case CurveMode::Disconnected: return "Disconnected";
        case CurveMode::OnlyFrom: return "OnlyFrom";
        case CurveMode::OnlyTo: return "OnlyTo";
    }
    return std::to_string(static_cast<unsigned>(mode));
}

} // namespace Ostrel::Paths
