// Styles on a tree of 5,000 elements: a sheet of 500 rules (type, class, pseudo-class, descendant and
// property rules, a tenth of them reading dynamic resources) applied when the tree joins a window, and a
// theme switch that re-resolves every dynamic reference.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/ui/controls/Border.h"
#include "platform/ui/controls/StackPanel.h"
#include "platform/ui/host/Headless.h"
#include "platform/ui/styling/Style.h"

using namespace Ostrel::UI;

namespace {

constexpr int kStyleRows = 50;
constexpr int kStylePerRow = 99; // 50 rows + 50 × 99 boxes = 5,000 elements
constexpr int kRules = 500;

std::shared_ptr<StackPanel> BuildStyledTree() {
    auto root = std::make_shared<StackPanel>();
    for (int r = 0; r < kStyleRows; ++r) {
        auto row = std::make_shared<StackPanel>();
        row->GetClasses().Add("row" + std::to_string(r % 10));
        for (int c = 0; c < kStylePerRow; ++c) {
            auto box = std::make_shared<Border>();
            box->GetClasses().AddRange("c" + std::to_string(c % 20) + " k" + std::to_string(c % 7));
            row->Children().Add(box);
        }
        root->Children().Add(row);
    }
    return root;
}

// 500 rules of the forms views use; every tenth reads a themed brush.
void FillSheet(Application& app) {
    auto& light = app.Resources().ThemeDictionary(ThemeVariant::Light());
    auto& dark = app.Resources().ThemeDictionary(ThemeVariant::Dark());
    for (int i = 0; i < 50; ++i) {
        light.Add("Brush" + std::to_string(i),
                  Value(IBrushPtr(std::make_shared<SolidColorBrush>(Color::FromArgb(0xFFFFFFFF - i)))));
        dark.Add("Brush" + std::to_string(i),
                 Value(IBrushPtr(std::make_shared<SolidColorBrush>(Color::FromArgb(0xFF000000 + i)))));
    }
    auto& sheet = app.GetStyles();
    for (int i = 0; i < kRules; ++i) {
        std::string selector;
        switch (i % 5) {
            case 0: selector = "Border.c" + std::to_string(i % 20); break;
            case 1: selector = "Border.c" + std::to_string(i % 20) + ":pointerover"; break;
            case 2: selector = "StackPanel.row" + std::to_string(i % 10) + " > Border.k" + std::to_string(i % 7); break;
            case 3: selector = "Border[Opacity=0.5].k" + std::to_string(i % 7); break;
            case 4: selector = ":is(Control).c" + std::to_string(i % 20); break;
        }
        if (i % 10 == 0)
            sheet.Add(
                Style(selector, {{Border::BackgroundProperty, DynamicResource("Brush" + std::to_string(i % 50))}}));
        else
            sheet.Add(Style(selector, {{Border::BorderThicknessProperty, Thickness(i % 4)}}));
    }
}

void BM_ApplySheetTo5000Elements(benchmark::State& state) {
    HeadlessPlatform platform;
    auto& app = Application::Current();
    app.Reset();
    FillSheet(app);
    for (auto _ : state) {
        state.PauseTiming();
        auto window = platform.CreateWindow(Size(1600, 1000));
        auto tree = BuildStyledTree();
        state.ResumeTiming();
        window->SetContent(Value(std::shared_ptr<Control>(tree))); // joins the logical tree: styles apply
        state.PauseTiming();
        window.reset();
        tree.reset();
        state.ResumeTiming();
    }
    app.Reset();
}
BENCHMARK(BM_ApplySheetTo5000Elements)->Unit(benchmark::kMillisecond);

void BM_ThemeSwitch(benchmark::State& state) {
    HeadlessPlatform platform;
    auto& app = Application::Current();
    app.Reset();
    FillSheet(app);
    auto window = platform.CreateWindow(Size(1600, 1000));
    auto tree = BuildStyledTree();
    window->SetContent(Value(std::shared_ptr<Control>(tree)));
    bool dark = false;
    for (auto _ : state) {
        dark = !dark;
        app.SetRequestedThemeVariant(dark ? ThemeVariant::Dark() : ThemeVariant::Light());
    }
    window.reset();
    tree.reset();
    app.Reset();
}
BENCHMARK(BM_ThemeSwitch)->Unit(benchmark::kMillisecond);

} // namespace
