#include "render/drawing/GradientShaders.h"

#include <atomic>
#include <cmath>
#include <mutex>
#include <numbers>
#include <unordered_map>
#include <vector>

#include "gfx/SKShader.h"
#include "style/SkColorExtensions.h"
#include "style/VazGradient.h"
#include "style/VazGradientStop.h"

namespace Ostrel::Rendering {

namespace {

// What a kept shader was made for.
struct GradientShaderKey {
    float Width = 0;
    float Height = 0;
    std::uint32_t Tint = 0;
    bool HasTint = false;
    float Opacity = 0;
    std::size_t Hash = 0;
    bool operator==(const GradientShaderKey&) const = default;
};

struct GradientShaderKeys {
    std::mutex Lock;
    struct Entry {
        GradientShaderKey Key;
        std::weak_ptr<gfx::SKShader> Shader;
    };
    std::unordered_map<const gfx::SKShader*, Entry> Keys;
};

GradientShaderKeys& ShaderKeys() {
    static GradientShaderKeys keys;
    return keys;
}

std::atomic<long> s_gradientShadersCreated{0};

} // namespace

long GradientShaders::CreatedCount() { return s_gradientShadersCreated.load(); }

std::pair<gfx::SKPoint, gfx::SKMatrix> GradientShaders::GetGradientTransform(const VazGradient& gradient, float width,
                                                                             float height) {
    Vector2 from = gradient.From();
    const Vector2 to = gradient.To();
    if (from.X == to.X && from.Y == to.Y) from.X -= 0.0001f;
    const gfx::SKPoint c(from.X * width, from.Y * height);
    const float vx = to.X * width - c.x, vy = to.Y * height - c.y;
    const float l = std::sqrt(vx * vx + vy * vy);
    float rx = l;
    const float ry = l;
    const float ar = gradient.GetAspectRatio(width, height);
    if (std::fabs(ar) > 0) rx = l * ar;
    const float angle = std::atan2(vy, vx) - std::numbers::pi_v<float> / 2;
    gfx::SKMatrix m = gfx::SKMatrix::CreateScale(rx, ry, c.x, c.y);
    m = gfx::SKMatrix::Concat(gfx::SKMatrix::CreateRotation(angle, c.x, c.y), m);
    return {c, m};
}

std::shared_ptr<gfx::SKShader> GradientShaders::MakeGradient(VazGradient& gradient, std::optional<gfx::SKColor> tint,
                                                             float width, float height, float opacity) {
    GradientShaderKey key{width, height, tint ? tint->value : 0u, tint.has_value(), opacity, gradient.GetHashCode()};
    auto& keys = ShaderKeys();
    if (const gfx::SKShader* kept = gradient.Shader()) {
        std::lock_guard lock(keys.Lock);
        auto it = keys.Keys.find(kept);
        // A shader made for another size, tint or opacity would paint the old look: make it again.
        if (it != keys.Keys.end() && it->second.Key == key) {
            if (auto shader = it->second.Shader.lock()) return shader;
        }
    }

    const auto& stops = gradient.Stops();
    std::vector<gfx::SKColor> colors;
    std::vector<float> positions;
    for (const auto& stop : stops) {
        if (!stop) continue;
        gfx::SKColor color = stop->Color();
        if (tint) color = tint->WithAlpha(color.Alpha());
        colors.push_back(SkColorExtensions::MultiplyAlpha(color, opacity));
        positions.push_back(stop->Position());
    }
    if (colors.empty()) {
        colors.push_back(gfx::SKColor(0));
        positions.push_back(0);
    }

    std::shared_ptr<gfx::SKShader> shader;
    GradientType type = gradient.Type();
    if (type == GradientType::Angular && colors.size() < 2) type = GradientType::Linear;
    if (type == GradientType::Radial) {
        auto [c, m] = GetGradientTransform(gradient, width, height);
        shader = gfx::SKShader::CreateRadialGradient(c, 1, colors, positions, gfx::SKShaderTileMode::Clamp, m);
    } else if (type == GradientType::Angular) {
        auto [c, m] = GetGradientTransform(gradient, width, height);
        const gfx::SKPoint p(gradient.From().X * width, gradient.From().Y * height);
        m = gfx::SKMatrix::Concat(gfx::SKMatrix::CreateRotation(std::numbers::pi_v<float> / 2, p.x, p.y), m);
        const float f = positions.front();
        if (f > 0)
            m = gfx::SKMatrix::Concat(gfx::SKMatrix::CreateRotation(2 * std::numbers::pi_v<float> * f, p.x, p.y), m);
        for (float& position : positions) position -= f;
        if (positions.front() == 0 && positions.back() == 0) positions.back() = 1;
        if (positions.back() < 1) {
            positions.push_back(1);
            colors.push_back(colors.front());
        }
        shader = gfx::SKShader::CreateSweepGradient(c, colors, positions, gfx::SKShaderTileMode::Clamp, 0, 360, m);
    } else {
        Vector2 from = gradient.From();
        const Vector2 to = gradient.To();
        if (from.X == to.X && from.Y == to.Y) from.X -= 0.0001f;
        shader = gfx::SKShader::CreateLinearGradient(gfx::SKPoint(from.X * width, from.Y * height),
                                                     gfx::SKPoint(to.X * width, to.Y * height), colors, positions,
                                                     gfx::SKShaderTileMode::Clamp);
    }
    ++s_gradientShadersCreated;
    {
        std::lock_guard lock(keys.Lock);
        if (const gfx::SKShader* old = gradient.Shader()) keys.Keys.erase(old);
        // Bounded: entries of shaders whose gradients are gone are dropped now and then.
        if (keys.Keys.size() > 4096) keys.Keys.clear();
        if (shader) keys.Keys[shader.get()] = {key, shader};
    }
    gradient.SetShader(shader);
    return shader;
}

} // namespace Ostrel::Rendering
