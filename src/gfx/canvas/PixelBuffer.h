// Premultiplied native 32-bit pixels covering a rectangle of device space; what filters work on.
#pragma once

#include <cstdint>
#include <vector>

#include "gfx/SKMatrix.h"
#include "gfx/SKRectI.h"

namespace gfx {
class SKImageFilter;
} // namespace gfx

namespace gfx::canvas {

struct ShaderData;

struct PixelBuffer {
    SKRectI rect; // device pixels covered
    std::vector<uint32_t> pixels;

    PixelBuffer() = default;
    explicit PixelBuffer(const SKRectI& r);
    int Width() const { return rect.right - rect.left; }
    int Height() const { return rect.bottom - rect.top; }
    bool Empty() const { return Width() <= 0 || Height() <= 0; }
    uint32_t* Row(int deviceY) { return pixels.data() + size_t(deviceY - rect.top) * size_t(Width()); }
    const uint32_t* Row(int deviceY) const { return pixels.data() + size_t(deviceY - rect.top) * size_t(Width()); }
    // The pixel at device (x, y); transparent outside.
    uint32_t At(int x, int y) const;
};

bool RectEmpty(const SKRectI& r);
SKRectI IntersectRects(const SKRectI& a, const SKRectI& b);
SKRectI UnionRects(const SKRectI& a, const SKRectI& b);
SKRectI OutsetRect(const SKRectI& r, int dx, int dy);
SKRectI RoundOut(const SKRect& r);

// Blurs and offsets reach at most this far (pixels); larger sigmas are clamped, as the library does.
constexpr int MaxFilterReach = 1600;
constexpr float MaxBlurSigma = 532;

// A Gaussian blur in device pixels. Decal: the result grows by the blur's reach; Clamp: edges repeat and
// the result keeps the rectangle. Either way it is cut to limit.
PixelBuffer Blur(const PixelBuffer& src, float sigmaX, float sigmaY, bool clamp,
                 const SKRectI& limit = {-100000000, -100000000, 100000000, 100000000});
// How far (pixels) a blur of sigma reaches beyond its input.
int BlurReach(float sigma);

// Runs an image filter on src (the layer drawn in device space under matrix ctm). Every step's result
// is cut to limit (device pixels), beyond which nothing is seen.
PixelBuffer ApplyImageFilter(const SKImageFilter& filter, const PixelBuffer& src, const SKMatrix& ctm,
                             const SKRectI& limit);

// Fills out (its rectangle) with the shader's colours scaled by alpha, for a canvas matrix ctm; quality
// samples images.
void FillShader(const ShaderData& shader, const SKMatrix& ctm, int quality, float alpha, PixelBuffer& out);

} // namespace gfx::canvas
