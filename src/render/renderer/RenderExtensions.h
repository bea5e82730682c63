#pragma once

namespace Ostrel::Rendering {

class RenderExtensions {
public:
    RenderExtensions() = delete;

    // The Gaussian sigma of a blur radius: half the radius, 0 for a radius that is not positive.
    static float ConvertRadiusToSigma(float radius) { return radius > 0 ? radius * 0.5f : 0; }
};

} // namespace Ostrel::Rendering
