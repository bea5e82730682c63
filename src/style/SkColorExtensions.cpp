#include "style/SkColorExtensions.h"

#include <algorithm>
#include <cmath>

#include "geometry/SKColorExtensions.h"
#include "style/ColorNames.h"

namespace Ostrel {

namespace {

float Linearize(std::uint8_t channel) {
    float v = static_cast<float>(channel) / 255.0f;
    if (v > 0.04045f)
        v = std::pow((v + 0.055f) / 1.055f, 2.4f);
    else
        v = v / 12.92f;
    return v * 100.0f;
}

constexpr float Third = 0.33333334f;

float RoundTwo(float value) {
    if (std::fabs(value) >= 1e8f || !std::isfinite(value)) return value;
    double scaled = std::nearbyint(static_cast<double>(value) * 100.0); // default rounding: ties to even
    return static_cast<float>(scaled / 100.0);
}

} // namespace

XyzColor SkColorExtensions::ToXyz(gfx::SKColor color) {
    float r = Linearize(color.Red());
    float g = Linearize(color.Green());
    float b = Linearize(color.Blue());
    return {0.4124f * r + 0.3576f * g + 0.1805f * b, 0.2126f * r + 0.7152f * g + 0.0722f * b,
            0.0193f * r + 0.1192f * g + 0.9505f * b};
}

LabColor SkColorExtensions::XyzToLab(float x, float y, float z) {
    x /= 111.144f;
    y /= 100.0f;
    z /= 35.2f;
    float fx = x > 0.008856f ? std::pow(x, Third) : 7.787f * x + 0.13793103f;
    float fy = y > 0.008856f ? std::pow(y, Third) : 7.787f * y + 1.4545455f;
    float fz = z > 0.008856f ? std::pow(z, Third) : 7.787f * z + 0.13793103f;
    return {116.0f * fy - 16.0f, 500.0f * (fx - fy), 200.0f * (fy - fz)};
}

LabColor SkColorExtensions::RoundLab(LabColor lab) { return {RoundTwo(lab.L), RoundTwo(lab.A), RoundTwo(lab.B)}; }

std::string SkColorExtensions::ToColorName(gfx::SKColor color, bool withOpacity) {
    LabColor key = RoundLab(ToLab(color.WithAlpha(255)));
    std::string name;
    if (auto exact = ColorNames::TryGet(key))
        name = std::string(*exact);
    else
        name = std::string(ColorNames::Nearest(key));
    if (name.empty()) return Maths::SKColorExtensions::ToHexString(color, true, false, false);
    if (!withOpacity || color.Alpha() == 255) return name;
    auto percent = static_cast<int>(std::nearbyint(static_cast<double>(color.Alpha()) / 255.0 * 100.0));
    return name + " " + std::to_string(percent) + "%";
}

gfx::SKColor SkColorExtensions::GetAverageColor(std::span<const gfx::SKColor> colors) {
    if (colors.empty()) return gfx::SKColor(0u);
    double sums[4] = {0, 0, 0, 0};
    for (auto c : colors) {
        const double channels[4] = {double(c.Alpha()), double(c.Red()), double(c.Green()), double(c.Blue())};
        for (int i = 0; i < 4; ++i) sums[i] += channels[i] * channels[i];
    }
    std::uint8_t out[4];
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<std::uint8_t>(std::sqrt(sums[i] / static_cast<double>(colors.size())));
    return gfx::SKColor(out[1], out[2], out[3], out[0]);
}

gfx::SKColor SkColorExtensions::MultiplyAlpha(gfx::SKColor color, float factor) {
    if (std::fabs(factor - 1.0f) < 0.0001f) return color;
    float alpha = std::nearbyint(static_cast<float>(color.Alpha()) * factor);
    if (!(alpha > 0)) // also NaN
        alpha = 0;
    return color.WithAlpha(static_cast<std::uint8_t>(std::min(alpha, 255.0f)));
}

gfx::SKColor SkColorExtensions::Lerp(gfx::SKColor from, gfx::SKColor to, float t) {
    auto channel = [t](std::uint8_t a, std::uint8_t b) {
        float v = static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t;
        return static_cast<std::uint8_t>(std::clamp(std::trunc(v), 0.0f, 255.0f));
    };
    return gfx::SKColor(channel(from.Red(), to.Red()), channel(from.Green(), to.Green()),
                        channel(from.Blue(), to.Blue()), channel(from.Alpha(), to.Alpha()));
}

} // namespace Ostrel
