#include "gfx/SKMaskFilter.h"

#include <cmath>

namespace gfx {

SKMaskFilter::Ptr SKMaskFilter::CreateBlur(SKBlurStyle style, float sigma, bool respectCTM) {
    if (!(sigma > 0) || !std::isfinite(sigma)) return nullptr;
    return std::make_shared<SKMaskFilter>(style, sigma, respectCTM);
}

} // namespace gfx
