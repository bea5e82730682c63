// Blurring a whole 1920 × 1080 layer through its image filter, per sigma and tile mode. The layer's
// content reaches its bounds, so the tile modes have edges to work on.
#include <benchmark/benchmark.h>

#include "gfx/SKCanvas.h"
#include "gfx/SKImageFilter.h"
#include "gfx/SKShader.h"
#include "gfx/SKSurface.h"

using namespace gfx;

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

void DrawContent(SKCanvas& canvas) {
    SKPaint paint;
    for (int y = 0; y < kHeight; y += 120)
        for (int x = 0; x < kWidth; x += 160) {
            paint.SetColor(SKColor(0xFF000000u | uint32_t(x * 131 + y * 71) * 2654435761u >> 8));
            canvas.DrawRect(SKRect::Create(float(x), float(y), 120, 90), paint);
        }
}

void BM_LayerBlur(benchmark::State& state) {
    const float sigma = float(state.range(0));
    const auto tile = SKShaderTileMode(state.range(1));
    auto surface = SKSurface::Create(SKImageInfo(kWidth, kHeight));
    SKCanvas& canvas = *surface->Canvas();
    SKPaint layer;
    layer.SetImageFilter(SKImageFilter::CreateBlur(sigma, sigma, tile));
    const SKRect bounds = SKRect::Create(float(kWidth), float(kHeight));
    for (auto _ : state) {
        canvas.Clear(SKColor(0xFFFFFFFF));
        canvas.SaveLayer(&bounds, &layer);
        DrawContent(canvas);
        canvas.Restore();
        canvas.Flush();
    }
    static const char* const names[] = {"clamp", "repeat", "mirror", "decal"};
    state.SetLabel(names[state.range(1)]);
}

} // namespace

BENCHMARK(BM_LayerBlur)->ArgsProduct({{5, 20}, {0, 1, 2, 3}})->Unit(benchmark::kMillisecond);
