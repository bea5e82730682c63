#pragma once

#include <cstdint>
#include <memory>

namespace gfx {

// Where a blurred mask keeps coverage: Normal everywhere, Solid the shape itself plus the blur outside,
// Outer only the blur outside, Inner only the blur inside.
enum class SKBlurStyle : int32_t { Normal = 0, Solid = 1, Outer = 2, Inner = 3 };

// Changes the coverage of a shape before it is filled (a soft edge). Immutable, shared freely.
class SKMaskFilter {
public:
    using Ptr = std::shared_ptr<SKMaskFilter>;

    // Gaussian blur of the coverage; sigma is in local units, scaled by the canvas matrix unless
    // respectCTM is false. Null for a sigma that is not positive and finite.
    static Ptr CreateBlur(SKBlurStyle style, float sigma, bool respectCTM = true);

    SKBlurStyle BlurStyle() const { return m_style; }
    float Sigma() const { return m_sigma; }
    bool RespectCTM() const { return m_respectCTM; }

    SKMaskFilter(SKBlurStyle style, float sigma, bool respectCTM)
        : m_style(style), m_sigma(sigma), m_respectCTM(respectCTM) {}

private:
    SKBlurStyle m_style;
    float m_sigma;
    bool m_respectCTM;
};

} // namespace gfx
