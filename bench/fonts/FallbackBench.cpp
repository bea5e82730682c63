// Character fallback: TryMatchCharacter over 10,000 mixed code points (Latin, Cyrillic, Greek, Hebrew,
// Arabic, CJK, Hangul, emoji and symbols), cold (a new catalogue: every distinct code point asks the
// system) and warm (answers remembered). Fonts: Debian's test fonts through a private fontconfig file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "fonts/FontsService.h"

namespace {

using namespace Ostrel::Fonts;

std::filesystem::path ConfigFile() {
    static const std::filesystem::path file = [] {
        auto dir = std::filesystem::temp_directory_path() / "ostrel-fonts-bench";
        std::filesystem::create_directories(dir);
        std::ofstream out(dir / "fonts.conf");
        out << "<?xml version=\"1.0\"?>\n<fontconfig>\n";
        for (const char* d :
             {"/usr/share/fonts/opentype/inter", "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/noto",
              "/usr/share/fonts/truetype/wqy", "/usr/share/fonts/truetype/kacst-one", "/usr/share/fonts/truetype/ezra"})
            out << "<dir>" << d << "</dir>\n";
        out << "<cachedir>" << (dir / "cache").string() << "</cachedir>\n</fontconfig>\n";
        return dir / "fonts.conf";
    }();
    return file;
}

std::vector<char32_t> MixedCodePoints() {
    struct Range {
        char32_t first, last;
        int weight;
    } ranges[] = {
        {0x0041, 0x007A, 30},  {0x00C0, 0x017F, 8}, {0x0391, 0x03C9, 4},     {0x0410, 0x044F, 8},
        {0x05D0, 0x05EA, 8},   {0x0621, 0x064A, 8}, {0x4E00, 0x9FFF, 20},    {0xAC00, 0xD7A3, 4},
        {0x1F300, 0x1F64F, 6}, {0x2190, 0x21FF, 2}, {0x10FFF0, 0x10FFFD, 2},
    };
    std::mt19937 random(42);
    int total = 0;
    for (const auto& r : ranges) total += r.weight;
    std::vector<char32_t> points;
    points.reserve(10000);
    while (points.size() < 10000) {
        int pick = int(random() % unsigned(total));
        for (const auto& r : ranges) {
            if ((pick -= r.weight) >= 0) continue;
            points.push_back(r.first + char32_t(random() % (r.last - r.first + 1)));
            break;
        }
    }
    return points;
}

std::shared_ptr<FontsService> MakeCatalogue(const std::filesystem::path& folder,
                                            const gfx::SKFontManager::Ptr& manager) {
    FontsService::Options options;
    options.Folders = {folder / "Fonts", folder / "Fonts" / "Previews", folder / "Cache"};
    options.FontManager = manager;
    options.ProgramVersion = "bench";
    auto service = std::make_shared<FontsService>(std::move(options));
    service->LoadingTask().Wait();
    return service;
}

void Match(FontsService& fonts, const std::vector<char32_t>& points, benchmark::State& state) {
    const auto face = fonts.DefaultFace();
    int found = 0;
    for (char32_t c : points) {
        FontFace::Ptr result;
        found += fonts.TryMatchCharacter(c, *face, std::nullopt, result);
    }
    benchmark::DoNotOptimize(found);
    state.counters["found"] = found;
}

void BM_TryMatchCharacterCold(benchmark::State& state) {
    const auto points = MixedCodePoints();
    const auto manager = std::make_shared<gfx::SKFontManager>(ConfigFile());
    const auto folder = std::filesystem::temp_directory_path() / "ostrel-fonts-bench" / "cold";
    for (auto _ : state) {
        state.PauseTiming();
        auto fonts = MakeCatalogue(folder, manager);
        state.ResumeTiming();
        Match(*fonts, points, state);
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(points.size()));
}
BENCHMARK(BM_TryMatchCharacterCold)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TryMatchCharacterWarm(benchmark::State& state) {
    const auto points = MixedCodePoints();
    const auto manager = std::make_shared<gfx::SKFontManager>(ConfigFile());
    auto fonts = MakeCatalogue(std::filesystem::temp_directory_path() / "ostrel-fonts-bench" / "warm", manager);
    Match(*fonts, points, state);
    for (auto _ : state) Match(*fonts, points, state);
    state.SetItemsProcessed(state.iterations() * std::int64_t(points.size()));
}
BENCHMARK(BM_TryMatchCharacterWarm)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
