// Hash helpers of the style model. Hashes combine only what equality compares exactly: floats compared
// within a tolerance are left out, so that equal objects never hash apart.
#pragma once

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/base/HashCombine.h"

namespace Ostrel::StyleHash {

inline void Combine(std::size_t& seed, std::size_t value) { HashCombine(seed, value); }

// A float under exact equality in which NaN equals NaN and 0 equals -0.
inline std::size_t Float(float value) {
    if (std::isnan(value)) return 0x7fc00000u;
    if (value == 0) return 0;
    return std::hash<std::uint32_t>{}(std::bit_cast<std::uint32_t>(value));
}

// Exact float equality in which NaN equals NaN.
inline bool FloatSame(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// |a - b| below the style model's tolerance of 0.0001.
inline bool FloatNear(float a, float b) { return std::fabs(a - b) < 0.0001f; }

} // namespace Ostrel::StyleHash
