// Decoding and caching 1,000 document images of 1000 x 1000 pixels (PNG and JPEG) through a document's image
// cache, the way a package's images load: each key asked for, read from its storage (the local image cache
// folder here), decoded, hashed, its hit mask made and uploaded on the render thread.
//   cold: a new cache loads every image (the files themselves sit in the system's file cache after the
//         first run, as they do for a document opened again);
//   warm: the cache already holds every image and is asked for them again.
// Background loads run on 3 worker threads (the machine is shared). Images are held in batches: "held" is how
// many decoded images one cache keeps at once (100 x 4 MB by default; 1000 holds all 4 GB); "upload" 0 leaves
// the pictures raster instead of passing them through the render thread's upload queue.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/threading/GlThread.h"
#include "gfx/SKBitmap.h"
#include "gfx/SKImage.h"
#include "platform/base/WorkerPool.h"
#include "render/imaging/CachedImage.h"
#include "render/imaging/CachedImageFactory.h"
#include "render/imaging/ImageCacheService.h"
#include "render/imaging/InternalImagesStorage.h"
#include "render/imaging/LocalCacheImageStorage.h"
#include "render/pipe/RenderPipe.h"
#include "storage/CryptographyService.h"
#include "storage/io/FileStream.h"
#include "storage/io/MemoryStream.h"

using namespace Ostrel;
using namespace Ostrel::Rendering;

namespace {

constexpr int s_imageCount = 1000;
constexpr int s_side = 1000;

// A photograph-like picture: smooth gradients with some fine texture, so that both codecs work for a living.
gfx::SKImage::Ptr BenchPicture() {
    gfx::SKBitmap bitmap(s_side, s_side, true);
    std::uint32_t noise = 12345;
    for (int y = 0; y < s_side; ++y) {
        for (int x = 0; x < s_side; ++x) {
            noise = noise * 1664525u + 1013904223u;
            auto grain = static_cast<int>((noise >> 24) & 15);
            bitmap.SetPixel(x, y,
                            gfx::SKColor(static_cast<std::uint8_t>((x * 255) / s_side),
                                         static_cast<std::uint8_t>(((y * 255) / s_side + grain) & 255),
                                         static_cast<std::uint8_t>(((x + y) / 8 + grain) & 255)));
        }
    }
    bitmap.SetImmutable();
    return gfx::SKImage::FromBitmap(std::move(bitmap));
}

struct BenchSet {
    std::filesystem::path folder;
    std::vector<std::string> keys;
};

// 1,000 files of one format, each the same picture with 8 bytes of its own after the picture's end (decoders
// ignore them), so that every file has its own content hash. Files are named by that hash.
const BenchSet& Files(gfx::SKEncodedImageFormat format) {
    static std::map<gfx::SKEncodedImageFormat, BenchSet> s_sets;
    auto& set = s_sets[format];
    if (!set.keys.empty()) return set;
    set.folder = std::filesystem::temp_directory_path() / ("ostrel-image-bench-" + std::to_string(::getpid())) /
                 std::string(gfx::ToString(format));
    std::filesystem::create_directories(set.folder);
    static const auto s_picture = BenchPicture();
    auto encoded = s_picture->Encode(format, 90);
    const std::string extension = format == gfx::SKEncodedImageFormat::Png ? ".png" : ".jpg";
    Storage::CryptographyService sha1;
    for (int i = 0; i < s_imageCount; ++i) {
        std::vector<std::uint8_t> bytes(encoded->Data(), encoded->Data() + encoded->Size());
        for (int k = 0; k < 8; ++k) bytes.push_back(static_cast<std::uint8_t>(i >> (k % 4 * 8)));
        auto hash = sha1.GetSha1(bytes);
        Storage::FileSystem::WriteAllBytesAtomically(set.folder / (hash + extension), bytes);
        set.keys.push_back("images/" + hash + extension);
    }
    return set;
}

struct BenchEnvironment {
    std::shared_ptr<RenderPipe> pipe = std::make_shared<RenderPipe>();
    WorkerPool background{3, "bench-images"};
    BenchEnvironment() { GlThread::SetPipe(pipe); }
    ~BenchEnvironment() { GlThread::SetPipe(nullptr); }
};

BenchEnvironment& Environment() {
    static BenchEnvironment s_environment;
    return s_environment;
}

std::unique_ptr<ImageCacheService> NewCache(const BenchSet& set) {
    ImageCacheService::Options options;
    options.InternalImages = std::make_shared<InternalImagesStorage>(set.folder / "none");
    options.LocalCache = std::make_shared<LocalCacheImageStorage>(set.folder);
    options.Background = &Environment().background;
    return std::make_unique<ImageCacheService>(std::move(options));
}

std::vector<std::shared_ptr<CachedImage>> LoadAll(ImageCacheService& cache, const std::vector<std::string>& keys,
                                                  std::size_t from, std::size_t count) {
    std::vector<std::shared_ptr<CachedImage>> images;
    for (std::size_t i = from; i < from + count; ++i)
        images.push_back(cache.GetOrAddToFlush(keys[i], ImageSourceType::OstrelFile));
    for (auto& image : images) image->Loaded().Wait();
    return images;
}

void BM_ColdCache(benchmark::State& state, gfx::SKEncodedImageFormat format) {
    const auto& set = Files(format);
    const auto held = static_cast<std::size_t>(state.range(0));
    const bool upload = state.range(1) != 0;
    std::size_t missing = 0;
    for (auto _ : state) {
        for (std::size_t from = 0; from < set.keys.size(); from += held) {
            auto cache = NewCache(set);
            cache->SetPutToGpu(upload);
            auto images = LoadAll(*cache, set.keys, from, std::min(held, set.keys.size() - from));
            for (auto& image : images) missing += image->IsLoaded() ? 0 : 1;
            state.PauseTiming(); // freeing 400 MB is not loading
            images.clear();
            cache.reset();
            state.ResumeTiming();
        }
    }
    state.counters["images"] = s_imageCount;
    if (missing) state.SkipWithError("an image did not load");
}

void BM_WarmCache(benchmark::State& state, gfx::SKEncodedImageFormat format) {
    const auto& set = Files(format);
    const auto held = static_cast<std::size_t>(state.range(0));
    // The cache holds `held` images; 1,000 requests go round them.
    auto cache = NewCache(set);
    auto images = LoadAll(*cache, set.keys, 0, held);
    for (auto _ : state) {
        for (int i = 0; i < s_imageCount; ++i) {
            auto image =
                cache->GetOrAddToFlush(set.keys[static_cast<std::size_t>(i) % held], ImageSourceType::OstrelFile);
            benchmark::DoNotOptimize(image->Image());
        }
    }
    state.counters["images"] = s_imageCount;
}

void BM_AddFromMemory(benchmark::State& state, gfx::SKEncodedImageFormat format) {
    // The Add path: decoding and hashing on the caller's thread, bytes already in memory.
    const auto& set = Files(format);
    auto bytes = Storage::FileSystem::ReadAllBytes(set.folder / (set.keys[0].substr(7)));
    for (auto _ : state) {
        auto cache = NewCache(set);
        cache->SetPutToGpu(false);
        Storage::MemoryStream stream(bytes);
        benchmark::DoNotOptimize(cache->Add(ImageSourceType::Clipboard, stream, ".png"));
    }
}

void BM_DecodeOnly(benchmark::State& state, gfx::SKEncodedImageFormat format) {
    // The drawing library's decode alone, for comparison with the cache's own work around it.
    const auto& set = Files(format);
    auto bytes = Storage::FileSystem::ReadAllBytes(set.folder / (set.keys[0].substr(7)));
    state.counters["file_kb"] = double(bytes.size()) / 1024;
    for (auto _ : state) benchmark::DoNotOptimize(gfx::SKBitmap::Decode(bytes));
}

void BM_UploadOnly(benchmark::State& state, gfx::SKEncodedImageFormat format) {
    // One upload of a decoded picture on this thread (what the render thread does per picture).
    const auto& set = Files(format);
    auto bytes = Storage::FileSystem::ReadAllBytes(set.folder / (set.keys[0].substr(7)));
    for (auto _ : state) {
        state.PauseTiming();
        auto bitmap = gfx::SKBitmap::Decode(bytes);
        bitmap.SetImmutable();
        CachedImage image(ImageSourceType::OstrelFile, set.keys[0], "hash");
        state.ResumeTiming();
        benchmark::DoNotOptimize(CachedImageFactory::TryPutBitmapToGpu(image, bitmap));
    }
}

} // namespace

BENCHMARK_CAPTURE(BM_UploadOnly, png, gfx::SKEncodedImageFormat::Png)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_UploadOnly, jpeg, gfx::SKEncodedImageFormat::Jpeg)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DecodeOnly, png, gfx::SKEncodedImageFormat::Png)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeOnly, jpeg, gfx::SKEncodedImageFormat::Jpeg)->Unit(benchmark::kMillisecond);
// Arguments: images held at once, and whether pictures go through the render thread's upload queue.
BENCHMARK_CAPTURE(BM_ColdCache, png, gfx::SKEncodedImageFormat::Png)
    ->Args({100, 1})
    ->Args({100, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK_CAPTURE(BM_ColdCache, jpeg, gfx::SKEncodedImageFormat::Jpeg)
    ->Args({100, 1})
    ->Args({100, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK_CAPTURE(BM_WarmCache, png, gfx::SKEncodedImageFormat::Png)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WarmCache, jpeg, gfx::SKEncodedImageFormat::Jpeg)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AddFromMemory, png, gfx::SKEncodedImageFormat::Png)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AddFromMemory, jpeg, gfx::SKEncodedImageFormat::Jpeg)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(
        std::filesystem::temp_directory_path() / ("ostrel-image-bench-" + std::to_string(::getpid())), ec);
    return 0;
}
