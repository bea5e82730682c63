// Gaussian blurs of premultiplied pixels, as the drawing library computes them: three box passes for
// sigmas of 2 and more (the usual approximation), a true Gaussian kernel below, where boxes would be
// too coarse.
#pragma once

#include "gfx/SKRectI.h"
#include "gfx/SKShader.h"
#include "gfx/canvas/PixelBuffer.h"

namespace gfx::canvas {

// Blurs and offsets reach at most this far (pixels); larger sigmas are clamped, as the library does.
constexpr int MaxFilterReach = 1600;
constexpr float MaxBlurSigma = 532;

// Blurs src in device pixels. src's rectangle is the input's extent: Decal reads transparency beyond it,
// Clamp repeats its edge pixels, Repeat wraps around to the other side and Mirror reflects. A Decal
// result covers src grown by BlurReach, the others src grown by BlurExtent (three sigma), always cut to
// limit.
PixelBuffer Blur(const PixelBuffer& src, float sigmaX, float sigmaY, SKShaderTileMode tile,
                 const SKRectI& limit = {-100000000, -100000000, 100000000, 100000000});
// How far (pixels) the blur of sigma spreads a pixel.
int BlurReach(float sigma);
// Three sigma, rounded up: how far the library extends a tiled input (0 for no blur).
int BlurExtent(float sigma);

// Alpha-only coverage of the rectangle left..right × top..bottom (device pixels) blurred with a true
// Gaussian of sigma, over area: the product of the two edge integrals, exact for any sigma.
PixelBuffer GaussianRectCoverage(const SKRectI& rect, float sigma, const SKRectI& area);
// Whether the library blurs a rectangle of this size analytically (GaussianRectCoverage) rather than
// through its box passes: when both sides leave room for the whole kernel.
bool BlursRectAnalytically(const SKRectI& rect, float sigma);

} // namespace gfx::canvas
