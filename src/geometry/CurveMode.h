#pragma once

#include <cstdint>
#include <string>

namespace Ostrel::Paths {

// Which control points a vertex has. The editor decides how partner handles move; here the mode only
// says which handles exist.
enum class CurveMode : uint8_t {
    Straight = 0,
    Mirrored = 1,
    Asymmetric = 2,
    Disconnected = 3,
    OnlyFrom = 4,
    OnlyTo = 5,
};

constexpr bool CurveModeHasFrom(CurveMode mode) {
    return mode == CurveMode::Mirrored || mode == CurveMode::Asymmetric || mode == CurveMode::Disconnected ||
           mode == CurveMode::OnlyFrom;
}

constexpr bool CurveModeHasTo(CurveMode mode) {
    return mode == CurveMode::Mirrored || mode == CurveMode::Asymmetric || mode == CurveMode::Disconnected ||
           mode == CurveMode::OnlyTo;
}

// The member name ("Straight", "Mirrored", ...), or the number for a value outside the enumeration.
std::string CurveModeName(CurveMode mode);

} // namespace Ostrel::Paths
