// One frame of a page with 10,000 mixed shapes (fills, strokes, gradients, a few blurs) at 1920 × 1080,
// beside the WebAssembly build's time for the same frame (tests/tools/scenes/reference-timing.json, from
// tests/tools/scenes/bench.mjs). "speedup" is the reference time divided by ours: above 1 is faster.
// Also 2,000 shapes of each kind alone. tests/tools/bench-native.mjs runs the native build of the
// library on the same frames beside this program.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "gfx/SKCanvas.h"
#include "gfx/SKImageFilter.h"
#include "gfx/SKShader.h"
#include "gfx/SKSurface.h"

using namespace gfx;

namespace {

// The kinds of shape the frame mixes, one after the other.
enum class ShapeKind {
    Rect,
    Oval,
    RoundRect,
    StrokedRect,
    StrokedOval,
    Triangle,
    LinearGradient,
    RadialGradient,
    Line,
    Cubic
};
constexpr int ShapeKinds = 10;
const char* const ShapeKindNames[ShapeKinds] = {"fill-rect",   "fill-oval",     "fill-rrect",      "stroke-rect",
                                                "stroke-oval", "fill-triangle", "gradient-linear", "gradient-radial",
                                                "stroke-line", "stroke-cubic"};

// The same pseudo-random sequence as the reference scripts.
class ShapeRandom {
public:
    float Next() {
        m_seed = (m_seed * 1103515245u + 12345u) & 0x7fffffffu;
        return float(double(m_seed) / 2147483648.0);
    }

private:
    uint32_t m_seed = 12345;
};

// Draws count shapes (kind: each in turn, or one kind only); every 500th carries a blur.
void DrawShapes(SKCanvas& canvas, int count, int onlyKind = -1) {
    ShapeRandom random;
    auto r = [&random] { return random.Next(); };
    SKImageFilter::Ptr blur = SKImageFilter::CreateBlur(4, 4);
    canvas.Clear(SKColor(0xFFFFFFFF));
    SKPaint paint;
    for (int i = 0; i < count; ++i) {
        float x = r() * 1920, y = r() * 1080, w = 8 + r() * 120, h = 8 + r() * 120;
        uint32_t rgb = uint32_t(r() * float(0xFFFFFF));
        uint32_t a = 128 + uint32_t(r() * 127);
        SKColor color((a << 24) | rgb);
        float stroke = 1 + r() * 6;
        paint.SetColor(color);
        paint.SetIsAntialias(true);
        paint.SetStyle(SKPaintStyle::Fill);
        paint.SetShader(nullptr);
        paint.SetImageFilter(i % 500 == 0 ? blur : nullptr);
        SKRect rect(x, y, x + w, y + h);
        switch (ShapeKind(onlyKind >= 0 ? onlyKind : i % ShapeKinds)) {
            case ShapeKind::Rect: canvas.DrawRect(rect, paint); break;
            case ShapeKind::Oval: canvas.DrawOval(rect, paint); break;
            case ShapeKind::RoundRect: canvas.DrawRoundRect(rect, w / 5, h / 5, paint); break;
            case ShapeKind::StrokedRect:
                paint.SetStyle(SKPaintStyle::Stroke);
                paint.SetStrokeWidth(stroke);
                canvas.DrawRect(rect, paint);
                break;
            case ShapeKind::StrokedOval:
                paint.SetStyle(SKPaintStyle::Stroke);
                paint.SetStrokeWidth(stroke);
                canvas.DrawOval(rect, paint);
                break;
            case ShapeKind::Triangle: {
                SKPath p;
                p.MoveTo(x, y + h);
                p.LineTo(x + w / 2, y);
                p.LineTo(x + w, y + h);
                p.Close();
                canvas.DrawPath(p, paint);
                break;
            }
            case ShapeKind::LinearGradient: {
                SKColor colors[] = {color, SKColor(0xFF1428C8)};
                paint.SetShader(
                    SKShader::CreateLinearGradient({x, y}, {x + w, y + h}, colors, {}, SKShaderTileMode::Clamp));
                canvas.DrawRect(rect, paint);
                break;
            }
            case ShapeKind::RadialGradient: {
                SKColor colors[] = {color, SKColor(0x00FFFFFF)};
                paint.SetShader(SKShader::CreateRadialGradient({x + w / 2, y + h / 2}, std::max(w, h) / 2, colors, {},
                                                               SKShaderTileMode::Clamp));
                canvas.DrawOval(rect, paint);
                break;
            }
            case ShapeKind::Line:
                paint.SetStyle(SKPaintStyle::Stroke);
                paint.SetStrokeWidth(stroke);
                paint.SetStrokeCap(SKStrokeCap::Round);
                canvas.DrawLine(x, y, x + w, y + h, paint);
                paint.SetStrokeCap(SKStrokeCap::Butt);
                break;
            case ShapeKind::Cubic: {
                SKPath p;
                p.MoveTo(x, y);
                p.CubicTo(x + w, y, x, y + h, x + w, y + h);
                paint.SetStyle(SKPaintStyle::Stroke);
                paint.SetStrokeWidth(stroke);
                canvas.DrawPath(p, paint);
                break;
            }
        }
    }
}

void DrawFrame(SKCanvas& canvas) { DrawShapes(canvas, 10000); }

double ReferenceMs() {
    std::ifstream in(std::string(OSTREL_TEST_DATA) + "/../tools/scenes/reference-timing.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    size_t at = s.find("\"frameMs\"");
    if (at == std::string::npos) return 0;
    at = s.find(':', at);
    return at == std::string::npos ? 0 : std::stod(s.substr(at + 1));
}

void BM_CanvasFrame(benchmark::State& state) {
    auto surface = SKSurface::Create(1920, 1080);
    // A frame draws on a surface in use, not on memory the system has yet to hand over page by page.
    surface->Canvas()->Clear(SKColor(0xFFFFFFFF));
    double totalMs = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        DrawFrame(*surface->Canvas());
        surface->Canvas()->Flush();
        benchmark::DoNotOptimize(surface->PeekPixels().GetPixels());
        totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    double reference = ReferenceMs();
    double ours = totalMs / double(std::max<int64_t>(state.iterations(), 1));
    state.counters["reference_ms"] = reference;
    state.counters["speedup"] = ours > 0 ? reference / ours : 0;
}

// 2,000 shapes of one kind (the frame's sizes and colours).
void BM_CanvasShapes(benchmark::State& state) {
    auto surface = SKSurface::Create(1920, 1080);
    surface->Canvas()->Clear(SKColor(0xFFFFFFFF));
    for (auto _ : state) {
        DrawShapes(*surface->Canvas(), 2000, int(state.range(0)));
        surface->Canvas()->Flush();
        benchmark::DoNotOptimize(surface->PeekPixels().GetPixels());
    }
    state.SetLabel(ShapeKindNames[state.range(0)]);
}

double Fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

} // namespace

// Best of three frames: the machine is shared, so the fastest run is the figure that compares.
BENCHMARK(BM_CanvasFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ComputeStatistics("min", Fastest);
BENCHMARK(BM_CanvasShapes)
    ->DenseRange(0, ShapeKinds - 1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ComputeStatistics("min", Fastest);
