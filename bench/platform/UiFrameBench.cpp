// The UI toolkit with a tree of 5,000 elements in a 1600 × 1000 window: the first frame (layout, recording
// and compositing of everything), a frame after one property change (only that element is recorded and
// its area redrawn), and the memory the tree takes per element.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <memory>

#include "gfx/SKImage.h"
#include "platform/ui/controls/Border.h"
#include "platform/ui/controls/StackPanel.h"
#include "platform/ui/host/Headless.h"
#include "platform/ui/rendering/SceneRenderer.h"

using namespace Ostrel::UI;

namespace {

constexpr int kRows = 50;
constexpr int kPerRow = 99; // 50 rows + 50 × 99 boxes = 5,000 elements

struct Tree {
    std::shared_ptr<StackPanel> root;
    std::shared_ptr<Border> sample;
};

Tree BuildTree() {
    Tree tree;
    tree.root = std::make_shared<StackPanel>();
    auto fill = std::make_shared<SolidColorBrush>(Color::FromArgb(0xFFE5E5E5));
    auto line = std::make_shared<SolidColorBrush>(Color::FromArgb(0xFF179DE3));
    for (int r = 0; r < kRows; ++r) {
        auto row = std::make_shared<StackPanel>();
        row->SetOrientation(Orientation::Horizontal);
        for (int c = 0; c < kPerRow; ++c) {
            auto box = std::make_shared<Border>();
            box->SetWidth(14);
            box->SetHeight(16);
            box->SetMargin(Thickness(1));
            box->SetBackground(fill);
            box->SetBorderBrush(line);
            box->SetBorderThickness(Thickness(1));
            box->SetCornerRadius(CornerRadius(2));
            row->Children().Add(box);
            if (r == kRows / 2 && c == kPerRow / 2) tree.sample = box;
        }
        tree.root->Children().Add(row);
    }
    return tree;
}

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void BM_FirstFrame(benchmark::State& state) {
    HeadlessPlatform platform;
    double total = 0;
    for (auto _ : state) {
        auto window = platform.CreateWindow(Size(1600, 1000));
        Tree tree = BuildTree();
        auto start = std::chrono::steady_clock::now();
        window->SetContent(Value(tree.root));
        auto frame = platform.CaptureFrame(*window);
        double ms = Ms(std::chrono::steady_clock::now() - start);
        benchmark::DoNotOptimize(frame);
        state.SetIterationTime(ms / 1000);
        total += ms;
    }
    state.counters["ms"] = total / double(state.iterations());
}

void BM_FrameAfterOneChange(benchmark::State& state) {
    HeadlessPlatform platform;
    auto window = platform.CreateWindow(Size(1600, 1000));
    Tree tree = BuildTree();
    window->SetContent(Value(tree.root));
    platform.CaptureFrame(*window);
    auto red = std::make_shared<SolidColorBrush>(Color::FromArgb(0xFFF25555));
    auto grey = std::make_shared<SolidColorBrush>(Color::FromArgb(0xFFE5E5E5));
    double total = 0;
    bool flip = false;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        tree.sample->SetBackground((flip = !flip) ? red : grey);
        // Layout (nothing to do), recording of the changed element and compositing of its area.
        window->RunRenderPass();
        double ms = Ms(std::chrono::steady_clock::now() - start);
        state.SetIterationTime(ms / 1000);
        total += ms;
    }
    state.counters["ms"] = total / double(state.iterations());
    state.counters["recorded"] = double(window->Renderer().LastUpdateCount());
}

void BM_MemoryPerElement(benchmark::State& state) {
    HeadlessPlatform platform;
    double perElement = 0;
    for (auto _ : state) {
        auto window = platform.CreateWindow(Size(1600, 1000));
        platform.CaptureFrame(*window);
        auto before = mallinfo2().uordblks;
        Tree tree = BuildTree();
        window->SetContent(Value(tree.root));
        platform.CaptureFrame(*window);
        auto after = mallinfo2().uordblks;
        perElement = double(after - before) / (kRows * (kPerRow + 1));
        benchmark::DoNotOptimize(tree);
    }
    state.counters["bytes_per_element"] = perElement;
}

} // namespace

BENCHMARK(BM_FirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FrameAfterOneChange)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_MemoryPerElement)->Iterations(1);

BENCHMARK_MAIN();
