// Whole layouts of 100,000 characters of mixed text (Latin with some Hebrew, CJK and emoji) at three widths and
// without a limit: characters per second, the memory a layout keeps, and, in the same run, HarfBuzz shaping alone
// over the very runs the engine shaped. The engine's work beyond shaping (Unicode data, breaking, bidi, fallback,
// line building and metrics) is the layout's time less the shaping time; the goal is that it costs no more than
// the shaping itself ("beyond_shaping_ratio" at most 1). Both times are the shortest of the iterations, each
// iteration timing one layout and then HarfBuzz alone, so that both see the same machine. "layout_kib" is the heap
// a finished layout keeps. Fonts: Debian's test fonts through a private fontconfig file, DejaVu Sans at 14 with
// fallback to the emoji, CJK and Hebrew faces.
#include <benchmark/benchmark.h>
#include <hb.h>
#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <vector>

#include "fonts/FontsService.h"
#include "fonts/GlyphTypeface.h"
#include "gfx/SKFontManager.h"
#include "style/TextStyle.h"
#include "text/FormattedTextSource.h"
#include "text/ShapedTextRun.h"
#include "text/TextLayout.h"
#include "text/TextLine.h"
#include "text/TextServices.h"

#include "MixedText.h"

using namespace Ostrel;
using namespace Ostrel::Text;
using namespace Ostrel::Text::Bench;

namespace {

std::filesystem::path BenchFolder() {
    static const std::filesystem::path folder = [] {
        auto dir = std::filesystem::temp_directory_path() / "ostrel-text-bench";
        std::filesystem::create_directories(dir);
        std::ofstream out(dir / "fonts.conf");
        out << "<?xml version=\"1.0\"?>\n<fontconfig>\n";
        for (const char* d :
             {"/usr/share/fonts/opentype/inter", "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/noto",
              "/usr/share/fonts/truetype/wqy", "/usr/share/fonts/truetype/kacst-one", "/usr/share/fonts/truetype/ezra"})
            out << "<dir>" << d << "</dir>\n";
        out << "<cachedir>" << (dir / "cache").string() << "</cachedir>\n</fontconfig>\n";
        return dir;
    }();
    return folder;
}

// The catalogue and the style of every benchmark here, made once.
struct BenchSetup {
    std::shared_ptr<Fonts::FontsService> Fonts;
    std::shared_ptr<TextStyle> Style;
    std::shared_ptr<const std::u16string> Text;
};

const BenchSetup& Setup() {
    static const BenchSetup setup = [] {
        BenchSetup s;
        Fonts::FontsService::Options options;
        const auto folder = BenchFolder();
        options.Folders = {folder / "Fonts", folder / "Fonts" / "Previews", folder / "Cache"};
        options.FontManager = std::make_shared<gfx::SKFontManager>(folder / "fonts.conf");
        options.ProgramVersion = "bench";
        s.Fonts = std::make_shared<Fonts::FontsService>(std::move(options));
        s.Fonts->LoadingTask().Wait();
        TextServices::SetFontsService(s.Fonts);
        TextServices::SetCurrentCulture("en-US");
        auto face = s.Fonts->FindFace("DejaVu Sans", 400, false, 5);
        face->EnsureGlyphTypeface();
        s.Style = std::make_shared<TextStyle>();
        s.Style->SetFontFace(face);
        s.Style->SetFontSize(14);
        s.Text = std::make_shared<const std::u16string>(MixedText());
        return s;
    }();
    return setup;
}

float WidthOf(const benchmark::State& state) {
    return state.range(0) > 0 ? static_cast<float>(state.range(0)) : std::numeric_limits<float>::infinity();
}

std::unique_ptr<TextLayout> MakeLayout(float width) {
    const BenchSetup& s = Setup();
    return std::make_unique<TextLayout>(std::make_shared<FormattedTextSource>(s.Text, s.Style), s.Style, false, 0, 0,
                                        width, std::numeric_limits<float>::infinity());
}

// One shaping call of the engine: neighbouring runs of one typeface and level shaped together.
struct ShapingCall {
    std::int32_t Start;
    std::int32_t Length;
    const Fonts::GlyphTypeface* Typeface;
    std::int8_t Level;
};

// The engine's shaping calls, found again from the runs of its lines: the pieces of one call lie side by side in
// the text with the same typeface and level (lines only cut them further).
std::vector<ShapingCall> ShapingCalls(const TextLayout& layout) {
    std::vector<ShapingCall> calls;
    for (const auto& line : layout.TextLines()) {
        for (const auto& textRun : line->LogicalTextRuns()) {
            const auto* run = dynamic_cast<const ShapedTextRun*>(textRun.get());
            if (!run || run->Length() == 0) continue;
            const ShapedBuffer& buffer = *run->ShapedBuffer();
            const ShapingCall piece{buffer.Text().Start(), buffer.Text().Length(), buffer.GlyphTypeface().get(),
                                    buffer.BidiLevel()};
            if (!calls.empty()) {
                ShapingCall& last = calls.back();
                if (last.Start + last.Length == piece.Start && last.Typeface == piece.Typeface &&
                    last.Level == piece.Level) {
                    last.Length += piece.Length;
                    continue;
                }
            }
            calls.push_back(piece);
        }
    }
    return calls;
}

// HarfBuzz alone, as the engine calls it: the whole text as context, guessed properties, the direction, the
// language, liga off and kern on.
std::uint64_t ShapeWithHarfBuzz(const std::vector<ShapingCall>& calls, hb_buffer_t* buffer) {
    static const hb_feature_t features[] = {{HB_TAG('l', 'i', 'g', 'a'), 0, 0, ~0u},
                                            {HB_TAG('k', 'e', 'r', 'n'), 1, 0, ~0u}};
    const std::u16string& text = *Setup().Text;
    const hb_language_t language = hb_language_from_string("en", 2);
    std::uint64_t glyphs = 0;
    for (const ShapingCall& call : calls) {
        hb_buffer_clear_contents(buffer);
        hb_buffer_add_utf16(buffer, reinterpret_cast<const std::uint16_t*>(text.data()), static_cast<int>(text.size()),
                            static_cast<unsigned>(call.Start), call.Length);
        hb_buffer_guess_segment_properties(buffer);
        hb_buffer_set_direction(buffer, (call.Level & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        hb_buffer_set_language(buffer, language);
        hb_shape(call.Typeface->HbFont(), buffer, features, 2);
        unsigned count = 0;
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
        glyphs += count + static_cast<std::uint64_t>(count ? positions[0].x_advance & 1 : 0);
    }
    return glyphs;
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void SetCharacters(benchmark::State& state) {
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(Setup().Text->size()));
}

void BM_TextLayout(benchmark::State& state) {
    const float width = WidthOf(state);
    std::size_t lines = 0;
    std::vector<ShapingCall> calls;
    double keptBytes = 0;
    {
        // Warm: faces loaded, fallback answers remembered, pools filled.
        const auto before = mallinfo2().uordblks;
        auto warm = MakeLayout(width);
        keptBytes = static_cast<double>(mallinfo2().uordblks) - static_cast<double>(before);
        lines = warm->TextLines().size();
        calls = ShapingCalls(*warm);
    }
    // Each iteration also times HarfBuzz alone over the same calls (outside the benchmark's own timing), so that
    // both minimums come from the same conditions.
    hb_buffer_t* buffer = hb_buffer_create();
    double best = std::numeric_limits<double>::max();
    double shaping = std::numeric_limits<double>::max();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto layout = MakeLayout(width);
        benchmark::DoNotOptimize(layout->TextLines().size());
        best = std::min(best, Seconds(std::chrono::steady_clock::now() - start));
        state.PauseTiming();
        layout.reset();
        const auto shapingStart = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(ShapeWithHarfBuzz(calls, buffer));
        shaping = std::min(shaping, Seconds(std::chrono::steady_clock::now() - shapingStart));
        state.ResumeTiming();
    }
    hb_buffer_destroy(buffer);
    SetCharacters(state);
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["shaping_calls"] = static_cast<double>(calls.size());
    state.counters["layout_kib"] = keptBytes / 1024;
    state.counters["layout_ms"] = best * 1000;
    state.counters["shaping_ms"] = shaping * 1000;
    state.counters["beyond_shaping_ratio"] = (best - shaping) / shaping;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_kib"] = static_cast<double>(usage.ru_maxrss);
}
BENCHMARK(BM_TextLayout)->Arg(200)->Arg(600)->Arg(1600)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_HarfBuzzShapingOfLayoutRuns(benchmark::State& state) {
    const auto calls = ShapingCalls(*MakeLayout(WidthOf(state)));
    hb_buffer_t* buffer = hb_buffer_create();
    for (auto _ : state) benchmark::DoNotOptimize(ShapeWithHarfBuzz(calls, buffer));
    hb_buffer_destroy(buffer);
    SetCharacters(state);
    state.counters["shaping_calls"] = static_cast<double>(calls.size());
}
BENCHMARK(BM_HarfBuzzShapingOfLayoutRuns)->Arg(200)->Arg(600)->Arg(1600)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace
