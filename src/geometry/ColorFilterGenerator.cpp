#include "geometry/ColorFilterGenerator.h"

#include <cmath>

namespace Ostrel::Maths {

namespace {

// Contrast gain per slider step 0..100.
constexpr float kContrastTable[101] = {
    0,     0.01f, 0.02f, 0.04f, 0.05f, 0.06f, 0.07f, 0.08f, 0.1f,  0.11f, 0.12f, 0.14f, 0.15f, 0.16f, 0.17f,
    0.18f, 0.2f,  0.21f, 0.22f, 0.24f, 0.25f, 0.27f, 0.28f, 0.3f,  0.32f, 0.34f, 0.36f, 0.38f, 0.4f,  0.42f,
    0.44f, 0.46f, 0.48f, 0.5f,  0.53f, 0.56f, 0.59f, 0.62f, 0.65f, 0.68f, 0.71f, 0.74f, 0.77f, 0.8f,  0.83f,
    0.86f, 0.89f, 0.92f, 0.95f, 0.98f, 1.0f,  1.06f, 1.12f, 1.18f, 1.24f, 1.3f,  1.36f, 1.42f, 1.48f, 1.54f,
    1.6f,  1.66f, 1.72f, 1.78f, 1.84f, 1.9f,  1.96f, 2.0f,  2.12f, 2.25f, 2.37f, 2.5f,  2.62f, 2.75f, 2.87f,
    3.0f,  3.2f,  3.4f,  3.6f,  3.8f,  4.0f,  4.3f,  4.7f,  4.9f,  5.0f,  5.5f,  6.0f,  6.5f,  6.8f,  7.0f,
    7.3f,  7.5f,  7.8f,  8.0f,  8.4f,  8.7f,  9.0f,  9.4f,  9.6f,  9.8f,  10.0f};

void PostConcat(ColorMatrix& matrix, const ColorMatrix::Array& adjustment) {
    matrix.SetConcat(ColorMatrix(adjustment), matrix);
}

} // namespace

float ColorFilterGenerator::CleanValue(float value, float limit) {
    if (std::isnan(value)) return value;
    return std::fmin(limit, std::fmax(-limit, value));
}

void ColorFilterGenerator::AdjustHue(ColorMatrix& matrix, float value) {
    float theta = CleanValue(value, 180) / 180 * 3.1415927f;
    if (theta == 0) return;
    float c = std::cos(theta);
    float s = std::sin(theta);
    const float lr = 0.213f, lg = 0.715f, lb = 0.072f;
    PostConcat(matrix, {lr + c * (1 - lr) + s * -lr,
                        lg + c * -lg + s * -lg,
                        lb + c * -lb + s * (1 - lb),
                        0,
                        0,
                        lr + c * -lr + s * 0.143f,
                        lg + c * (1 - lg) + s * 0.140f,
                        lb + c * -lb + s * -0.283f,
                        0,
                        0,
                        lr + c * -lr + s * -(1 - lr),
                        lg + c * -lg + s * lg,
                        lb + c * (1 - lb) + s * lb,
                        0,
                        0,
                        0,
                        0,
                        0,
                        1,
                        0});
}

void ColorFilterGenerator::AdjustContrast(ColorMatrix& matrix, int32_t value) {
    int i = static_cast<int>(CleanValue(static_cast<float>(value), 100));
    if (i == 0) return;
    float x = i < 0 ? i / 100.0f * 127 + 127 : kContrastTable[i] * 127 + 127;
    float g = x / 127;
    float o = (127 - x) * 0.5f / 100;
    PostConcat(matrix, {g, 0, 0, 0, o, 0, g, 0, 0, o, 0, 0, g, 0, o, 0, 0, 0, 1, 0});
}

void ColorFilterGenerator::AdjustBrightness(ColorMatrix& matrix, float value) {
    float o = CleanValue(value, 100) / 100;
    if (o == 0) return;
    PostConcat(matrix, {1, 0, 0, 0, o, 0, 1, 0, 0, o, 0, 0, 1, 0, o, 0, 0, 0, 1, 0});
}

void ColorFilterGenerator::AdjustSaturation(ColorMatrix& matrix, float value) {
    float v = CleanValue(value, 100);
    if (v == 0) return;
    float x = v > 0 ? 1 + 3 * v / 100 : 1 + v / 100;
    float r = (1 - x) * 0.3086f;
    float g = (1 - x) * 0.6094f;
    float b = (1 - x) * 0.082f;
    PostConcat(matrix, {r + x, g, b, 0, 0, r, g + x, b, 0, 0, r, g, b + x, 0, 0, 0, 0, 0, 1, 0});
}

ColorMatrix ColorFilterGenerator::CreateColorMatrix(int32_t brightness, int32_t contrast, int32_t saturation,
                                                    int32_t hue) {
    ColorMatrix matrix;
    AdjustHue(matrix, static_cast<float>(hue));
    AdjustContrast(matrix, contrast);
    AdjustBrightness(matrix, static_cast<float>(brightness));
    AdjustSaturation(matrix, static_cast<float>(saturation));
    return matrix;
}

gfx::SKColorFilter::Ptr ColorFilterGenerator::CreateColorFilter(int32_t brightness, int32_t contrast,
                                                                int32_t saturation, int32_t hue) {
    ColorMatrix matrix = CreateColorMatrix(brightness, contrast, saturation, hue);
    return gfx::SKColorFilter::CreateColorMatrix(matrix.Values());
}

} // namespace Ostrel::Maths
