#include "geometry/VertexHalf.h"

#include <bit>
#include <cmath>

namespace Ostrel::Paths {

uint16_t FloatToHalf(float value) {
    uint32_t bits = std::bit_cast<uint32_t>(value);
    uint32_t sign = (bits >> 16) & 0x8000u;
    uint32_t abs = bits & 0x7fffffffu;
    if (abs >= 0x7f800000u) {
        // Infinity stays infinity; NaN keeps its top payload bits and stays quiet.
        if (abs == 0x7f800000u) return static_cast<uint16_t>(sign | 0x7c00u);
        return static_cast<uint16_t>(sign | 0x7e00u | ((abs >> 13) & 0x3ffu));
    }
    if (abs >= 0x47800000u) return static_cast<uint16_t>(sign | 0x7c00u); // 65536 and above
    if (abs < 0x38800000u) {
        // Below the smallest normal half: a subnormal (or zero). Scaling by 2^24 is exact, nearbyint
        // rounds ties to even; 1024 carries into the smallest normal naturally.
        float scaled = std::bit_cast<float>(abs) * 16777216.0f;
        return static_cast<uint16_t>(sign | static_cast<uint32_t>(std::nearbyint(scaled)));
    }
    uint32_t exponent = (abs >> 23) - 127 + 15;
    uint32_t mantissa = abs & 0x7fffffu;
    uint32_t half = (exponent << 10) | (mantissa >> 13);
    uint32_t rest = mantissa & 0x1fffu;
    if (rest > 0x1000u || (rest == 0x1000u && (half & 1u))) ++half; // may carry up to infinity
    return static_cast<uint16_t>(sign | half);
}

float HalfToFloat(uint16_t half) {
    uint32_t sign = static_cast<uint32_t>(half & 0x8000u) << 16;
    uint32_t exponent = (half >> 10) & 0x1fu;
    uint32_t mantissa = half & 0x3ffu;
    if (exponent == 0) {
        float magnitude = static_cast<float>(mantissa) / 16777216.0f;
        return sign ? -magnitude : magnitude;
    }
    if (exponent == 31) return std::bit_cast<float>(sign | 0x7f800000u | (mantissa << 13));
    return std::bit_cast<float>(sign | ((exponent - 15 + 127) << 23) | (mantissa << 13));
}

} // namespace Ostrel::Paths
