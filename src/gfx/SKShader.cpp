#include "gfx/SKShader.h"

#include <algorithm>
#include <cmath>

#include "gfx/canvas/ShaderData.h"

namespace gfx {

using canvas::ShaderData;
using canvas::ShaderKind;

namespace {

SKShader::Ptr Make(ShaderData data) {
    return std::make_shared<SKShader>(std::make_shared<const ShaderData>(std::move(data)));
}

bool Finite(SKPoint p) { return std::isfinite(p.x) && std::isfinite(p.y); }

bool MatrixFinite(const SKMatrix& m) {
    const float v[] = {m.scaleX, m.skewX, m.transX, m.skewY, m.scaleY, m.transY, m.persp0, m.persp1, m.persp2};
    return std::all_of(std::begin(v), std::end(v), [](float f) { return std::isfinite(f); });
}

// Fills in colours and positions; false when the stops are unusable.
bool SetStops(ShaderData& data, std::span<const SKColor> colors, std::span<const float> positions) {
    if (colors.empty() || (!positions.empty() && positions.size() != colors.size())) return false;
    data.colors.assign(colors.begin(), colors.end());
    data.positions.resize(colors.size());
    float last = 0;
    for (size_t i = 0; i < colors.size(); ++i) {
        float t;
        if (positions.empty()) {
            t = colors.size() == 1 ? 0 : float(i) / float(colors.size() - 1);
        } else {
            if (!std::isfinite(positions[i])) return false;
            t = std::clamp(positions[i], 0.0f, 1.0f);
        }
        // Positions never go backwards.
        t = std::max(t, last);
        data.positions[i] = last = t;
    }
    return true;
}

SKShader::Ptr Gradient(ShaderData data, std::span<const SKColor> colors, std::span<const float> positions,
                       SKShaderTileMode mode, const SKMatrix& local) {
    if (!SetStops(data, colors, positions) || !MatrixFinite(local)) return nullptr;
    if (data.colors.size() == 1) return SKShader::CreateColor(data.colors[0]);
    data.tileX = data.tileY = mode;
    data.local = local;
    return Make(std::move(data));
}

} // namespace

SKShader::Ptr SKShader::CreateColor(SKColor color) {
    ShaderData data;
    data.kind = ShaderKind::Color;
    data.color = color;
    return Make(std::move(data));
}

SKShader::Ptr SKShader::CreateEmpty() { return Make(ShaderData{}); }

SKShader::Ptr SKShader::CreateLinearGradient(SKPoint start, SKPoint end, std::span<const SKColor> colors,
                                             std::span<const float> positions, SKShaderTileMode mode,
                                             const SKMatrix& localMatrix) {
    if (!Finite(start) || !Finite(end)) return nullptr;
    ShaderData data;
    data.kind = ShaderKind::Linear;
    data.p0 = start;
    data.p1 = end;
    return Gradient(std::move(data), colors, positions, mode, localMatrix);
}

SKShader::Ptr SKShader::CreateRadialGradient(SKPoint center, float radius, std::span<const SKColor> colors,
                                             std::span<const float> positions, SKShaderTileMode mode,
                                             const SKMatrix& localMatrix) {
    if (!Finite(center) || !(radius >= 0) || !std::isfinite(radius)) return nullptr;
    ShaderData data;
    data.kind = ShaderKind::Radial;
    data.p0 = center;
    data.r0 = radius;
    return Gradient(std::move(data), colors, positions, mode, localMatrix);
}

SKShader::Ptr SKShader::CreateTwoPointConicalGradient(SKPoint start, float startRadius, SKPoint end, float endRadius,
                                                      std::span<const SKColor> colors, std::span<const float> positions,
                                                      SKShaderTileMode mode, const SKMatrix& localMatrix) {
    if (!Finite(start) || !Finite(end) || !(startRadius >= 0) || !(endRadius >= 0) || !std::isfinite(startRadius) ||
        !std::isfinite(endRadius))
        return nullptr;
    ShaderData data;
    data.kind = ShaderKind::Conical;
    data.p0 = start;
    data.p1 = end;
    data.r0 = startRadius;
    data.r1 = endRadius;
    return Gradient(std::move(data), colors, positions, mode, localMatrix);
}

SKShader::Ptr SKShader::CreateSweepGradient(SKPoint center, std::span<const SKColor> colors,
                                            std::span<const float> positions, SKShaderTileMode mode, float startAngle,
                                            float endAngle, const SKMatrix& localMatrix) {
    if (!Finite(center) || !std::isfinite(startAngle) || !std::isfinite(endAngle) || !(startAngle < endAngle))
        return nullptr;
    ShaderData data;
    data.kind = ShaderKind::Sweep;
    data.p0 = center;
    data.t0 = startAngle;
    data.t1 = endAngle;
    return Gradient(std::move(data), colors, positions, mode, localMatrix);
}

SKShader::Ptr SKShader::CreateSweepGradient(SKPoint center, std::span<const SKColor> colors,
                                            std::span<const float> positions, const SKMatrix& localMatrix) {
    return CreateSweepGradient(center, colors, positions, SKShaderTileMode::Clamp, 0, 360, localMatrix);
}

SKShader::Ptr SKShader::CreateImage(std::shared_ptr<const SKImage> image, SKShaderTileMode tileX,
                                    SKShaderTileMode tileY, const SKMatrix& localMatrix) {
    if (!image || !MatrixFinite(localMatrix)) return nullptr;
    ShaderData data;
    data.kind = ShaderKind::Image;
    data.image = std::move(image);
    data.tileX = tileX;
    data.tileY = tileY;
    data.local = localMatrix;
    return Make(std::move(data));
}

SKShader::Ptr SKShader::WithLocalMatrix(const SKMatrix& localMatrix) const {
    ShaderData data = *m_data;
    data.local = SKMatrix::Concat(localMatrix, data.local);
    return Make(std::move(data));
}

const SKMatrix& SKShader::LocalMatrix() const { return m_data->local; }

} // namespace gfx
