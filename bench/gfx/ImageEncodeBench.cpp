// Encoding a 4000 x 3000 picture as PNG, JPEG and WebP: a photo-like gradient with noise (the hard case
// for lossless coders) and, for PNG, a flat design-like picture with transparency (the usual export).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "gfx/SKImage.h"

using namespace gfx;

namespace {

SKImage::Ptr Picture() {
    static const SKImage::Ptr picture = [] {
        const int w = 4000, h = 3000;
        std::vector<uint8_t> px(size_t(w) * h * 4);
        uint32_t seed = 12345;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                seed = seed * 1664525u + 1013904223u;
                const int noise = int(seed >> 28) - 8;
                uint8_t* p = &px[(size_t(y) * w + x) * 4];
                p[0] = uint8_t(std::clamp(x * 255 / w + noise, 0, 255));
                p[1] = uint8_t(std::clamp(y * 255 / h + noise, 0, 255));
                p[2] = uint8_t(std::clamp((x + y) * 255 / (w + h) + noise, 0, 255));
                p[3] = 255;
            }
        return SKImage::FromPixels(SKImageInfo(w, h, SKColorType::Bgra8888, SKAlphaType::Premul), px.data());
    }();
    return picture;
}

SKImage::Ptr FlatPicture() {
    static const SKImage::Ptr picture = [] {
        const int w = 4000, h = 3000;
        std::vector<uint8_t> px(size_t(w) * h * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* p = &px[(size_t(y) * w + x) * 4];
                const bool card = (x / 400 + y / 300) % 3 != 0;
                const bool header = y < 240;
                p[0] = header ? uint8_t(x * 255 / w) : card ? 245 : 30;
                p[1] = header ? 90 : card ? 245 : 144;
                p[2] = header ? 200 : card ? 250 : 255;
                p[3] = (x % 400 < 8 || y % 300 < 8) ? 0 : 255;
                if (!p[3]) p[0] = p[1] = p[2] = 0;
            }
        return SKImage::FromPixels(SKImageInfo(w, h, SKColorType::Bgra8888, SKAlphaType::Premul), px.data());
    }();
    return picture;
}

void Encode(benchmark::State& state, SKEncodedImageFormat format, int quality, bool flat = false) {
    const auto picture = flat ? FlatPicture() : Picture();
    size_t bytes = 0;
    for (auto _ : state) {
        const auto data = picture->Encode(format, quality);
        bytes = data ? data->Size() : 0;
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["encoded_MB"] = double(bytes) / 1e6;
}

void BM_EncodePng(benchmark::State& state) { Encode(state, SKEncodedImageFormat::Png, 100); }
void BM_EncodePngFlat(benchmark::State& state) { Encode(state, SKEncodedImageFormat::Png, 100, true); }
void BM_EncodeJpeg100(benchmark::State& state) { Encode(state, SKEncodedImageFormat::Jpeg, 100); }
void BM_EncodeJpeg80(benchmark::State& state) { Encode(state, SKEncodedImageFormat::Jpeg, 80); }
void BM_EncodeWebp100(benchmark::State& state) { Encode(state, SKEncodedImageFormat::Webp, 100); }
void BM_EncodeWebp90(benchmark::State& state) { Encode(state, SKEncodedImageFormat::Webp, 90); }

} // namespace

BENCHMARK(BM_EncodePng)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EncodePngFlat)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EncodeJpeg100)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EncodeJpeg80)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EncodeWebp100)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EncodeWebp90)->Unit(benchmark::kMillisecond)->Iterations(3);
