// Refreshing 1,000 text layers of 200 characters each after their font changed (the font menu applied to a
// selection of every text): each layer takes the other face through its style, then all of them lay their text
// out again (texts over 100 characters on the worker pool) and land back on the render thread. The face
// alternates between DejaVu Sans and DejaVu Sans Bold, both loaded before timing.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/threading/GlThread.h"
#include "app/threading/ThreadRenderPipe.h"
#include "fonts/EmbeddedFontFace.h"
#include "gfx/SKData.h"
#include "model/TextLayer.h"
#include "model/TextStyleParameters.h"
#include "platform/base/Task.h"
#include "style/TextStyle.h"

namespace {

using namespace Ostrel;
using namespace Ostrel::Vaz;

constexpr int kLayers = 1000;
constexpr int kCharacters = 200;

std::shared_ptr<Fonts::EmbeddedFontFace> BenchFace(const std::string& family, const std::string& file, int weight) {
    Fonts::EmbeddedFontFace::Info info;
    info.FamilyName = family;
    info.PostScriptName = family + "-" + std::to_string(weight);
    info.FileName = file;
    info.Weight = weight;
    auto face = std::make_shared<Fonts::EmbeddedFontFace>(
        info, gfx::SKData::Create("/usr/share/fonts/truetype/dejavu/" + file));
    face->EnsureGlyphTypeface();
    return face;
}

std::string BenchText(int index) {
    static const std::string words =
        "the quick brown fox jumps over a lazy dog while five boxing wizards jump quickly ";
    std::string text;
    while (int(text.size()) < kCharacters) text += words;
    text.resize(kCharacters);
    text[0] = char('a' + index % 26);
    return text;
}

void BM_RefreshTextLayersAfterFontChange(benchmark::State& state) {
    auto pipe = std::make_shared<ThreadRenderPipe>();
    GlThread::SetPipe(pipe);
    auto regular = BenchFace("DejaVu Sans", "DejaVuSans.ttf", 400);
    auto bold = BenchFace("DejaVu Sans", "DejaVuSans-Bold.ttf", 700);

    auto layers = std::make_shared<std::vector<std::shared_ptr<TextLayer>>>();
    auto changeAll = [layers](std::shared_ptr<IFontFace> face) -> Task<> {
        std::vector<Task<>> refreshes;
        refreshes.reserve(layers->size());
        for (const auto& layer : *layers) {
            {
                auto hold = layer->RefreshBlocker().Block();
                layer->ChangeBaseStyle(Helpers::TextStyleParameterFontFace(face));
            }
            refreshes.push_back(layer->RefreshAsync(true));
        }
        Task<> all = WhenAll(std::move(refreshes));
        co_await all;
    };
    GlThread::InvokeAsync([layers] {
        for (int i = 0; i < kLayers; ++i) {
            auto layer = std::make_shared<TextLayer>(std::weak_ptr<IDoc>{});
            layer->SetText(BenchText(i));
            auto hold = layer->RefreshBlocker().Block();
            layer->Resize(ResizeReasons::Initialization, 300, 20);
            layer->SetTextBehavior(TextBehavior::AutoHeight, false, false);
            layers->push_back(layer);
        }
    }).Get();
    GlThread::InvokeAsync([&] { return changeAll(regular); }).Get();
    GlThread::InvokeAsync([] {}).Get();

    bool toBold = true;
    for (auto _ : state) {
        std::shared_ptr<IFontFace> face = toBold ? std::shared_ptr<IFontFace>(bold) : regular;
        toBold = !toBold;
        GlThread::InvokeAsync([&] { return changeAll(face); }).Get();
        GlThread::InvokeAsync([] {}).Get(); // the post-refresh steps: sizes follow the new text
    }
    state.counters["layers"] = kLayers;
    state.counters["height0"] = (*layers)[0]->Height();
    GlThread::InvokeAsync([layers] { layers->clear(); }).Get();
    GlThread::SetPipe(nullptr);
}

BENCHMARK(BM_RefreshTextLayersAfterFontChange)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
