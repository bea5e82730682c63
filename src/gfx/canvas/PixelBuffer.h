// Premultiplied native 32-bit pixels covering a rectangle of device space; what filters work on.
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "gfx/SKMatrix.h"
#include "gfx/SKRectI.h"
#include "gfx/SKShader.h"

namespace gfx {
class SKImageFilter;
} // namespace gfx

namespace gfx::canvas {

struct ShaderData;

// Leaves new elements uninitialised, for buffers about to be overwritten whole.
template <typename T>
struct UninitialisedAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = UninitialisedAllocator<U>;
    };
    UninitialisedAllocator() = default;
    template <typename U>
    UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept {}
    template <typename U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

struct PixelBuffer {
    SKRectI rect; // device pixels covered
    std::vector<uint32_t, UninitialisedAllocator<uint32_t>> pixels;

    PixelBuffer() = default;
    // Transparent pixels over r.
    explicit PixelBuffer(const SKRectI& r);
    // Pixels over r left for the caller to write, every one of them.
    static PixelBuffer Uninitialised(const SKRectI& r);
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

// i mapped into 0..n-1 by a tile mode; -1 for Decal outside.
int TileIndex(int i, int n, SKShaderTileMode mode);

// Runs an image filter on src (the layer drawn in device space under matrix ctm). Every step's result
// is cut to limit (device pixels), beyond which nothing is seen.
PixelBuffer ApplyImageFilter(const SKImageFilter& filter, PixelBuffer src, const SKMatrix& ctm, const SKRectI& limit);

// Fills out (its rectangle) with the shader's colours scaled by alpha, for a canvas matrix ctm; quality
// samples images.
void FillShader(const ShaderData& shader, const SKMatrix& ctm, int quality, float alpha, PixelBuffer& out);

// Linear and radial gradients clamped at their ends, without perspective: shaded a run of a row at a
// time, as FillShader would shade those pixels.
class GradientRows {
public:
    // False for any other shader (FillShader fills those).
    bool Reset(const ShaderData& shader, const SKMatrix& ctm, float alpha);
    // Pixels x .. x + count - 1 of row y (device pixels) into out.
    void Shade(int x, int y, int count, uint32_t* out) const;

private:
    const std::vector<uint32_t>* m_lut = nullptr;
    SKMatrix m_inverse;
    float m_p0x = 0, m_p0y = 0, m_dx = 0, m_dy = 0, m_toT = 1;
    bool m_linear = true;
};

} // namespace gfx::canvas
