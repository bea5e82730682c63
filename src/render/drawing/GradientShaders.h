#pragma once

#include <memory>
#include <optional>

#include "gfx/SKColor.h"
#include "gfx/SKMatrix.h"
#include "gfx/SKPoint.h"

namespace gfx {
class SKShader;
}

namespace Ostrel {
class VazGradient;
}

namespace Ostrel::Rendering {

// The drawing library's shaders of gradient fills. A shader is kept in its gradient's slot and reused while
// the layer size, tint, opacity and stops it was made for stay the same; any change makes it again.
class GradientShaders {
public:
    GradientShaders() = delete;

    static std::shared_ptr<gfx::SKShader> MakeGradient(VazGradient& gradient, std::optional<gfx::SKColor> tint,
                                                       float width, float height, float opacity);
    // The centre and local matrix of a radial or angular gradient for a layer of width × height.
    static std::pair<gfx::SKPoint, gfx::SKMatrix> GetGradientTransform(const VazGradient& gradient, float width,
                                                                       float height);
    // How many shaders were made since the start (tests).
    static long CreatedCount();
};

} // namespace Ostrel::Rendering
