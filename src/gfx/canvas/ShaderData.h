// What a shader is made of; read by the canvas when it fills.
#pragma once

#include <memory>
#include <vector>

#include "gfx/SKColor.h"
#include "gfx/SKMatrix.h"
#include "gfx/SKShader.h"

namespace gfx::canvas {

enum class ShaderKind : uint8_t { Empty, Color, Linear, Radial, Conical, Sweep, Image };

struct ShaderData {
    ShaderKind kind = ShaderKind::Empty;
    SKColor color;
    // Gradients: colours and their positions (always as many as the colours, ascending in 0..1).
    std::vector<SKColor> colors;
    std::vector<float> positions;
    SKPoint p0, p1;         // linear ends; radial/sweep centre in p0; conical circle centres
    float r0 = 0, r1 = 0;   // radial radius in r0; conical radii
    float t0 = 0, t1 = 360; // sweep angles in degrees
    SKShaderTileMode tileX = SKShaderTileMode::Clamp;
    SKShaderTileMode tileY = SKShaderTileMode::Clamp;
    SKMatrix local;
    std::shared_ptr<const SKImage> image;
};

} // namespace gfx::canvas
