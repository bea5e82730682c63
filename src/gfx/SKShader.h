#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "gfx/SKColor.h"
#include "gfx/SKMatrix.h"
#include "gfx/SKPoint.h"

namespace gfx {

class SKImage;
namespace canvas {
struct ShaderData;
}

// What a shader does outside its natural range: Clamp repeats the edge colour, Repeat tiles, Mirror tiles
// reflecting every other copy, Decal leaves it transparent.
enum class SKShaderTileMode : int32_t { Clamp = 0, Repeat = 1, Mirror = 2, Decal = 3 };

// The colours a paint fills with, per pixel: a solid colour, a gradient or an image. Immutable once made,
// shared freely across threads. Gradients interpolate straight (unpremultiplied) colours.
//
// Gradient factories take at least one colour; positions, when given, must be as many as the colours
// (ascending values in 0..1, clamped); empty positions spread the colours evenly. They return null when the
// colours are missing, the counts disagree or a value is not finite; a single colour gives a colour shader.
class SKShader {
public:
    using Ptr = std::shared_ptr<SKShader>;

    static Ptr CreateColor(SKColor color);
    // Draws nothing.
    static Ptr CreateEmpty();
    static Ptr CreateLinearGradient(SKPoint start, SKPoint end, std::span<const SKColor> colors,
                                    std::span<const float> positions, SKShaderTileMode mode,
                                    const SKMatrix& localMatrix = SKMatrix());
    // Null for a negative radius.
    static Ptr CreateRadialGradient(SKPoint center, float radius, std::span<const SKColor> colors,
                                    std::span<const float> positions, SKShaderTileMode mode,
                                    const SKMatrix& localMatrix = SKMatrix());
    // The gradient between two circles; null for a negative radius.
    static Ptr CreateTwoPointConicalGradient(SKPoint start, float startRadius, SKPoint end, float endRadius,
                                             std::span<const SKColor> colors, std::span<const float> positions,
                                             SKShaderTileMode mode, const SKMatrix& localMatrix = SKMatrix());
    // Colours round the centre, clockwise on screen from startAngle to endAngle (degrees, 0 along +x).
    static Ptr CreateSweepGradient(SKPoint center, std::span<const SKColor> colors, std::span<const float> positions,
                                   SKShaderTileMode mode, float startAngle, float endAngle,
                                   const SKMatrix& localMatrix = SKMatrix());
    static Ptr CreateSweepGradient(SKPoint center, std::span<const SKColor> colors, std::span<const float> positions,
                                   const SKMatrix& localMatrix = SKMatrix());
    // The image tiled per axis; sampled with the drawing paint's filter quality. Null without an image.
    static Ptr CreateImage(std::shared_ptr<const SKImage> image, SKShaderTileMode tileX, SKShaderTileMode tileY,
                           const SKMatrix& localMatrix = SKMatrix());

    // The same shader with localMatrix applied after its own local matrix (outermost).
    Ptr WithLocalMatrix(const SKMatrix& localMatrix) const;
    const SKMatrix& LocalMatrix() const;

    const canvas::ShaderData& Data() const { return *m_data; }
    explicit SKShader(std::shared_ptr<const canvas::ShaderData> data) : m_data(std::move(data)) {}

private:
    std::shared_ptr<const canvas::ShaderData> m_data;
};

} // namespace gfx
