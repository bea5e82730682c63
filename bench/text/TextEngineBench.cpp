// The text engine's work beyond shaping (Unicode data, graphemes, line breaking, bidi levels and level runs)
// over 100,000 characters of mixed text, set against HarfBuzz shaping the same level runs.
#include <benchmark/benchmark.h>
#include <hb.h>
#include <sys/resource.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "text/BidiAlgorithm.h"
#include "text/BidiData.h"
#include "text/Codepoint.h"
#include "text/CodepointEnumerator.h"
#include "text/GraphemeEnumerator.h"
#include "text/LineBreakEnumerator.h"

#include "MixedText.h"

using namespace Ostrel::Text;
using namespace Ostrel::Text::Bench;

namespace {

struct LevelRun {
    std::size_t Start;
    std::size_t Length;
    std::int8_t Level;
};

// Bidi levels of a paragraph cut into runs of one level, in UTF-16 units.
void ResolveLevelRuns(std::u16string_view paragraph, BidiData& data, BidiAlgorithm& algorithm,
                      std::vector<LevelRun>& runs) {
    data.Reset();
    data.SetParagraphEmbeddingLevel(0);
    data.Append(paragraph);
    algorithm.Process(data);
    const auto levels = algorithm.ResolvedLevels();
    runs.clear();
    CodepointEnumerator codepoints(paragraph);
    Codepoint c;
    std::int32_t index = 0;
    std::size_t offset = 0;
    while (codepoints.MoveNext(c)) {
        const std::int8_t level = levels[index++];
        const std::size_t next = static_cast<std::size_t>(codepoints.Offset());
        if (runs.empty() || runs.back().Level != level) {
            runs.push_back({offset, next - offset, level});
        } else {
            runs.back().Length += next - offset;
        }
        offset = next;
    }
    algorithm.Reset();
}

void SetCharacters(benchmark::State& state) {
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(MixedText().size()));
}

void BM_UnicodeProperties(benchmark::State& state) {
    const std::u16string& text = MixedText();
    for (auto _ : state) {
        std::uint32_t sum = 0;
        CodepointEnumerator codepoints(text);
        Codepoint c;
        while (codepoints.MoveNext(c)) {
            sum += static_cast<std::uint32_t>(c.GeneralCategory()) + static_cast<std::uint32_t>(c.Script()) +
                   static_cast<std::uint32_t>(c.LineBreakClass()) + static_cast<std::uint32_t>(c.BidiClass());
        }
        benchmark::DoNotOptimize(sum);
    }
    SetCharacters(state);
}
BENCHMARK(BM_UnicodeProperties);

void BM_Graphemes(benchmark::State& state) {
    const std::u16string& text = MixedText();
    for (auto _ : state) {
        GraphemeEnumerator graphemes(text);
        Grapheme grapheme;
        std::int32_t count = 0;
        while (graphemes.MoveNext(grapheme)) ++count;
        benchmark::DoNotOptimize(count);
    }
    SetCharacters(state);
}
BENCHMARK(BM_Graphemes);

void BM_LineBreaks(benchmark::State& state) {
    const std::u16string& text = MixedText();
    for (auto _ : state) {
        LineBreakEnumerator breaks(text);
        LineBreak lineBreak;
        std::int32_t count = 0;
        while (breaks.MoveNext(lineBreak)) ++count;
        benchmark::DoNotOptimize(count);
    }
    SetCharacters(state);
}
BENCHMARK(BM_LineBreaks);

void BM_BidiLevelRuns(benchmark::State& state) {
    const auto paragraphs = Paragraphs();
    BidiData data;
    BidiAlgorithm algorithm;
    std::vector<LevelRun> runs;
    for (auto _ : state) {
        std::size_t count = 0;
        for (std::u16string_view paragraph : paragraphs) {
            ResolveLevelRuns(paragraph, data, algorithm, runs);
            count += runs.size();
        }
        benchmark::DoNotOptimize(count);
    }
    SetCharacters(state);
}
BENCHMARK(BM_BidiLevelRuns);

// Everything the engine does so far for a paragraph before and after shaping: level runs, then the line-break
// opportunities and graphemes (caret stops) of the paragraph.
void BM_EngineWithoutShaping(benchmark::State& state) {
    const auto paragraphs = Paragraphs();
    BidiData data;
    BidiAlgorithm algorithm;
    std::vector<LevelRun> runs;
    for (auto _ : state) {
        std::size_t count = 0;
        for (std::u16string_view paragraph : paragraphs) {
            ResolveLevelRuns(paragraph, data, algorithm, runs);
            LineBreakEnumerator breaks(paragraph);
            LineBreak lineBreak;
            while (breaks.MoveNext(lineBreak)) ++count;
            GraphemeEnumerator graphemes(paragraph);
            Grapheme grapheme;
            while (graphemes.MoveNext(grapheme)) ++count;
        }
        benchmark::DoNotOptimize(count);
    }
    SetCharacters(state);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_kib"] = static_cast<double>(usage.ru_maxrss);
}
BENCHMARK(BM_EngineWithoutShaping);

hb_font_t* BenchFont() {
    static hb_font_t* font = [] {
        for (const char* path :
             {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/truetype/inter-vf/Inter.var.ttf"}) {
            hb_blob_t* blob = hb_blob_create_from_file_or_fail(path);
            if (!blob) continue;
            hb_face_t* face = hb_face_create(blob, 0);
            hb_blob_destroy(blob);
            hb_font_t* made = hb_font_create(face);
            hb_face_destroy(face);
            return made;
        }
        return static_cast<hb_font_t*>(nullptr);
    }();
    return font;
}

// HarfBuzz alone over the same level runs, each shaped with its paragraph as context, as the engine will.
void BM_HarfBuzzShaping(benchmark::State& state) {
    hb_font_t* font = BenchFont();
    if (!font) {
        state.SkipWithError("no font to shape with");
        return;
    }
    const auto paragraphs = Paragraphs();
    BidiData data;
    BidiAlgorithm algorithm;
    std::vector<std::vector<LevelRun>> runsByParagraph;
    for (std::u16string_view paragraph : paragraphs) {
        std::vector<LevelRun> runs;
        ResolveLevelRuns(paragraph, data, algorithm, runs);
        runsByParagraph.push_back(runs);
    }
    const hb_feature_t features[] = {{HB_TAG('l', 'i', 'g', 'a'), 0, 0, ~0u}, {HB_TAG('k', 'e', 'r', 'n'), 1, 0, ~0u}};
    hb_buffer_t* buffer = hb_buffer_create();
    for (auto _ : state) {
        std::uint64_t glyphs = 0;
        for (std::size_t p = 0; p < paragraphs.size(); ++p) {
            const std::u16string_view paragraph = paragraphs[p];
            for (const LevelRun& run : runsByParagraph[p]) {
                hb_buffer_clear_contents(buffer);
                hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(paragraph.data()),
                                    static_cast<int>(paragraph.size()), static_cast<unsigned>(run.Start),
                                    static_cast<int>(run.Length));
                hb_buffer_guess_segment_properties(buffer);
                hb_buffer_set_direction(buffer, (run.Level & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
                hb_shape(font, buffer, features, 2);
                glyphs += hb_buffer_get_length(buffer);
            }
        }
        benchmark::DoNotOptimize(glyphs);
    }
    hb_buffer_destroy(buffer);
    SetCharacters(state);
}
BENCHMARK(BM_HarfBuzzShaping);

} // namespace

BENCHMARK_MAIN();
