#pragma once

#include "geometry/Matrix.h"
#include "gfx/SKSize.h"
#include "style/StyleEnums.h"

namespace Ostrel {

class VazFill;

// Conversions between a pattern's Transform and the placement of its image. A·B below means: B, then A.
// Sizes are divided without guards: the caller avoids zero sizes.
class VazPatternExtensions {
public:
    VazPatternExtensions() = delete;

    struct TransformData {
        Maths::Matrix Transform;
        float Width = 0;
        float Height = 0;
    };

    // S(1/w1, 1/h1) · first⁻¹ · second · S(w2, h2): with the image node's and the layer's render transforms
    // and sizes, the pattern Transform mapping the layer's unit square onto the image's.
    static Maths::Matrix GetImageTransformInternal(const Maths::Matrix& first, const Maths::Matrix& second,
                                                   gfx::SKSize firstSize, gfx::SKSize secondSize);
    static Maths::Matrix GetImageTransformInvert(const Maths::Matrix& first, const Maths::Matrix& second,
                                                 gfx::SKSize firstSize, gfx::SKSize secondSize);
    // second · (S(w, h) · first · S(1/w, 1/h))⁻¹: the image's placement for a layer of size (w, h).
    static TransformData ApplyImageTransform(const Maths::Matrix& first, const Maths::Matrix& second, float width,
                                             float height);
    // The placement with its rotation-free bounds as the size.
    static TransformData GetTransformDataFromImageTransform(const Maths::Matrix& first, const Maths::Matrix& second,
                                                            float width, float height);
    // For Fill and Fit: fits size to the image's aspect ratio (covering or inside), moves transform by the
    // new rectangle's corner and folds the pattern's rotation into it (the rotation becomes 0). Other types
    // change nothing.
    static void CorrectTransformDataByPatternType(PatternFillType type, VazFill* fill, gfx::SKSize& size,
                                                  Maths::Matrix& transform);

    // a·b.
    static Maths::Matrix Multiply(const Maths::Matrix& a, const Maths::Matrix& b);
    static Maths::Matrix Scale(float sx, float sy) { return {sx, 0, 0, 0, sy, 0}; }
};

} // namespace Ostrel
