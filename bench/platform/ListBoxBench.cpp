// A list box of 10,000 items in a 400 × 600 window, scrolled by 100 wheel steps of one notch (60 units): the
// time per step is the wheel event, the new offset and the frame that shows it. The list's panel is moved under
// a clipping list box, every item laid out once (the list does not virtualize).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "gfx/SKImage.h"
#include "platform/ui/controls/Border.h"
#include "platform/ui/controls/ListBox.h"
#include "platform/ui/controls/Panel.h"
#include "platform/ui/host/Headless.h"
#include "platform/ui/media/Transform.h"
#include "platform/ui/templates/DataTemplate.h"

using namespace Ostrel::UI;

namespace {

constexpr int kItems = 10000;
constexpr int kSteps = 100;
constexpr double kItemHeight = 24;
constexpr double kNotch = 60;

std::shared_ptr<ListBox> BuildList() {
    auto list = std::make_shared<ListBox>();
    list->SetValue(Visual::ClipToBoundsProperty, true);
    auto fill = std::make_shared<SolidColorBrush>(Color::FromArgb(0xFFE5E5E5));
    list->SetItemTemplate(std::make_shared<FuncDataTemplate>(Ostrel::UI::Type::Of<std::string>(), [fill](const Value&) {
        auto row = std::make_shared<Border>();
        row->SetHeight(kItemHeight);
        row->SetMargin(Thickness(2, 1, 2, 1));
        row->SetBackground(fill);
        return std::shared_ptr<Control>(row);
    }));
    for (int i = 0; i < kItems; ++i) list->Items().Add(Value("Item " + std::to_string(i)));
    return list;
}

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void BM_ListBoxWheelStep(benchmark::State& state) {
    HeadlessPlatform platform;
    auto window = platform.CreateWindow(Size(400, 600));
    auto list = BuildList();
    auto offset = std::make_shared<TranslateTransform>();
    double y = 0;
    list->AddHandler<PointerWheelEventArgs>(InputElement::PointerWheelChangedEvent,
                                            [&](Interactive&, PointerWheelEventArgs& e) {
                                                double extent = kItems * kItemHeight - 600;
                                                y = std::clamp(y - e.Delta.Y * kNotch, 0.0, extent);
                                                offset->SetValue(TranslateTransform::YProperty, -y);
                                                e.Handled = true;
                                            });
    window->SetContent(Value(std::shared_ptr<Control>(list)));
    platform.CaptureFrame(*window);
    list->ItemsPanelRoot()->SetValue(Visual::RenderTransformProperty, std::shared_ptr<Transform>(offset));
    platform.CaptureFrame(*window);
    auto& impl = HeadlessPlatform::Impl(*window);
    double total = 0;
    std::int64_t steps = 0;
    for (auto _ : state) {
        y = 0;
        offset->SetValue(TranslateTransform::YProperty, 0.0);
        platform.CaptureFrame(*window);
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kSteps; ++i) {
            impl.MouseWheel(Point(200, 300), Vector(0, -1));
            auto frame = platform.CaptureFrame(*window);
            benchmark::DoNotOptimize(frame);
        }
        double ms = Ms(std::chrono::steady_clock::now() - start);
        state.SetIterationTime(ms / 1000);
        total += ms;
        steps += kSteps;
    }
    state.counters["ms_per_step"] = total / double(steps);
}

} // namespace

BENCHMARK(BM_ListBoxWheelStep)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
