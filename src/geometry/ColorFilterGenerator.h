#pragma once

#include <cstdint>

#include "geometry/ColorMatrix.h"
#include "gfx/SKColorFilter.h"

namespace Ostrel::Maths {

// Colour matrices for the hue, contrast, brightness and saturation adjustments of image filters, each
// given on the slider scale −100..100. Each Adjust… post-concatenates its matrix (it acts after what the
// matrix already does); a value that cleans to 0 leaves the matrix unchanged.
class ColorFilterGenerator {
public:
    // Hue turned by `value` degrees (clamped to ±180).
    static void AdjustHue(ColorMatrix& matrix, float value);
    static void AdjustContrast(ColorMatrix& matrix, int32_t value);
    static void AdjustBrightness(ColorMatrix& matrix, float value);
    static void AdjustSaturation(ColorMatrix& matrix, float value);
    // The value clamped to [−limit, limit]; NaN stays NaN.
    static float CleanValue(float value, float limit);
    // Identity, then hue, contrast, brightness and saturation, in that order.
    static ColorMatrix CreateColorMatrix(int32_t brightness, int32_t contrast, int32_t saturation, int32_t hue);
    // The colour-matrix filter made from the 20 values of CreateColorMatrix.
    static gfx::SKColorFilter::Ptr CreateColorFilter(int32_t brightness, int32_t contrast, int32_t saturation,
                                                     int32_t hue);
};

} // namespace Ostrel::Maths
