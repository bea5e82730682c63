// Layout of a tree of 10,581 layers in auto-layout frames nested six deep (1,365 frames, four frames or
// nine rectangles in each, rows and columns alternating, every frame hugging its content), from scratch
// and after one rectangle's size changed. The counters give the frames whose measure ran per pass.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/threading/Blocker.h"
#include "model/FrameLayer.h"
#include "model/IDoc.h"
#include "model/ILayersCollection.h"
#include "model/LayersBag.h"
#include "model/RectangleLayer.h"
#include "model/layout/AutoLayoutStrategy.h"
#include "model/layout/LayoutHelper.h"
#include "model/layout/LayoutService.h"

namespace {

using namespace Ostrel;
using namespace Ostrel::Vaz;

int g_measures = 0;

class BenchFrame final : public FrameLayer {
public:
    using FrameLayer::FrameLayer;
    using Layer::Dispose;
    gfx::SKSize MeasureOverride(float w, float h) override {
        ++g_measures;
        return FrameLayer::MeasureOverride(w, h);
    }
};

class BenchPage final : public Layer {
public:
    explicit BenchPage(std::weak_ptr<Vaz::IDoc> doc) : Layer(std::move(doc), true) {}
    using Layer::Dispose;
    LayerKind Kind() const override { return LayerKind::Page; }
};

class BenchDoc final : public Layer, public Vaz::IDoc {
public:
    BenchDoc() : Layer({}, true) {}
    using Layer::Dispose;
    static std::shared_ptr<BenchDoc> Make() {
        auto doc = std::make_shared<BenchDoc>();
        doc->SetDocument(std::static_pointer_cast<Vaz::IDoc>(doc));
        doc->m_service = std::make_unique<Vaz::LayoutService>(std::static_pointer_cast<Vaz::IDoc>(doc), nullptr);
        return doc;
    }
    LayerKind Kind() const override { return LayerKind::DocumentRoot; }
    ILayoutService* LayoutService() override { return m_service.get(); }
    IRenderServiceBase* RenderService() override { return nullptr; }
    IComponentsService* ComponentsService() override { return nullptr; }
    IPrototypingService* PrototypingService() override { return nullptr; }
    Vaz::LayersBag& LayersBag() override { return m_bag; }
    Blocker& Loading() override { return m_loading; }
    Vaz::LayoutService& Service() { return *m_service; }

private:
    std::unique_ptr<Vaz::LayoutService> m_service;
    Vaz::LayersBag m_bag;
    Blocker m_loading;
};

constexpr int kDepth = 6;
constexpr int kFramesPerFrame = 4;
constexpr int kLeavesPerFrame = 9;

struct Tree {
    std::shared_ptr<BenchDoc> doc;
    std::shared_ptr<BenchFrame> root;
    std::vector<std::shared_ptr<RectangleLayer>> leaves;
    int layers = 0;
};

std::shared_ptr<BenchFrame> Frame(Tree& tree, int level) {
    auto frame = std::make_shared<BenchFrame>(std::static_pointer_cast<Vaz::IDoc>(tree.doc));
    frame->SetSize({1, 1});
    LayoutHelper::ChangeLayoutStrategy(*frame, LayoutStrategyType::AutoLayout);
    auto& strategy = dynamic_cast<AutoLayoutStrategy&>(*frame->LayoutStrategy());
    strategy.SetOrientation(level % 2 == 0 ? LayoutOrientation::Horizontal : LayoutOrientation::Vertical);
    strategy.SetSpacing(4);
    strategy.SetPadding(Maths::Thickness(2));
    ++tree.layers;
    if (level + 1 < kDepth) {
        for (int i = 0; i < kFramesPerFrame; ++i) frame->Layers().Add(Frame(tree, level + 1));
    } else {
        for (int i = 0; i < kLeavesPerFrame; ++i) {
            auto leaf = std::make_shared<RectangleLayer>(std::static_pointer_cast<Vaz::IDoc>(tree.doc));
            leaf->UpdatePaths();
            leaf->Resize(ResizeReasons::Default, 10, 10);
            frame->Layers().Add(leaf);
            tree.leaves.push_back(leaf);
            ++tree.layers;
        }
    }
    return frame;
}

Tree Build() {
    Tree tree;
    tree.doc = BenchDoc::Make();
    auto page = std::make_shared<BenchPage>(std::static_pointer_cast<Vaz::IDoc>(tree.doc));
    tree.doc->Layers().Add(page);
    tree.root = Frame(tree, 0);
    page->Layers().Add(tree.root);
    return tree;
}

void BM_LayoutFromScratch(benchmark::State& state) {
    int layers = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Tree tree = Build();
        layers = tree.layers;
        g_measures = 0;
        state.ResumeTiming();
        tree.doc->Service().InvalidateMeasure(*tree.root);
        state.PauseTiming();
        benchmark::DoNotOptimize(tree.root->Width());
        tree = {};
        state.ResumeTiming();
    }
    state.counters["layers"] = layers;
    state.counters["frames_measured"] = g_measures;
}
BENCHMARK(BM_LayoutFromScratch)->Unit(benchmark::kMillisecond);

// Arg 0: the first rectangle changes (every later sibling on the chain moves); 1: the last one.
void BM_LayoutAfterOneChange(benchmark::State& state) {
    Tree tree = Build();
    tree.doc->Service().InvalidateMeasure(*tree.root);
    auto& leaf = state.range(0) == 0 ? tree.leaves.front() : tree.leaves.back();
    float width = 10;
    for (auto _ : state) {
        g_measures = 0;
        width = width == 10 ? 14 : 10;
        leaf->Resize(ResizeReasons::Default, width, 10);
        leaf->InvalidateMeasure();
    }
    state.counters["layers"] = tree.layers;
    state.counters["frames_measured"] = g_measures;
    benchmark::DoNotOptimize(tree.root->Width());
}
BENCHMARK(BM_LayoutAfterOneChange)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
