// Rebuilding the instances of a component of 50 layers (the component and 49 rectangles) after one change
// in the component, with 100, 1,000 and 10,000 instances placed on a page.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/threading/Blocker.h"
#include "model/IDoc.h"
#include "model/ILayersCollection.h"
#include "model/LayersBag.h"
#include "model/RectangleLayer.h"
#include "model/components/ComponentLayer.h"
#include "model/components/ComponentsService.h"
#include "model/components/InstanceLayer.h"
#include "style/VazFill.h"
#include "style/VazStyle.h"

namespace {

using namespace Ostrel;
using namespace Ostrel::Vaz;

class ComponentsBenchPage final : public Layer {
public:
    explicit ComponentsBenchPage(std::weak_ptr<Vaz::IDoc> doc) : Layer(std::move(doc), true) {}
    using Layer::Dispose;
    LayerKind Kind() const override { return LayerKind::Page; }
};

class ComponentsBenchDoc final : public Layer, public Vaz::IDoc {
public:
    ComponentsBenchDoc() : Layer({}, true) {}
    using Layer::Dispose;
    static std::shared_ptr<ComponentsBenchDoc> Make() {
        auto doc = std::make_shared<ComponentsBenchDoc>();
        doc->SetDocument(std::static_pointer_cast<Vaz::IDoc>(doc));
        doc->m_components = std::make_unique<Vaz::ComponentsService>(std::static_pointer_cast<Vaz::IDoc>(doc));
        return doc;
    }
    LayerKind Kind() const override { return LayerKind::DocumentRoot; }
    ILayoutService* LayoutService() override { return nullptr; }
    IRenderServiceBase* RenderService() override { return nullptr; }
    IComponentsService* ComponentsService() override { return m_components.get(); }
    IPrototypingService* PrototypingService() override { return nullptr; }
    Vaz::LayersBag& LayersBag() override { return m_bag; }
    Blocker& Loading() override { return m_loading; }
    Vaz::ComponentsService& Components() { return *m_components; }

private:
    std::unique_ptr<Vaz::ComponentsService> m_components;
    Vaz::LayersBag m_bag;
    Blocker m_loading;
};

void BM_RebuildInstancesAfterOneChange(benchmark::State& state) {
    auto doc = ComponentsBenchDoc::Make();
    std::weak_ptr<Vaz::IDoc> weak = std::static_pointer_cast<Vaz::IDoc>(doc);
    auto page = std::make_shared<ComponentsBenchPage>(weak);
    doc->Layers().Add(page);
    auto component = std::make_shared<ComponentLayer>(weak);
    component->SetComponentId(Guid::NewGuid());
    component->SetSize({500, 500});
    std::vector<std::shared_ptr<RectangleLayer>> rects;
    for (int i = 0; i < 49; ++i) {
        auto rect = std::make_shared<RectangleLayer>(weak);
        rect->UpdatePaths();
        rect->SetSize({10, 10});
        rect->SetPos(float(i % 7) * 12, float(i / 7) * 12);
        rect->Style().ApplyFills(
            std::vector<std::shared_ptr<VazFill>>{std::make_shared<VazFill>(gfx::SKColor(0xFF336699u))});
        component->Layers().Add(rect);
        rects.push_back(rect);
    }
    page->Layers().Add(component);
    auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto instance = std::make_shared<InstanceLayer>(weak, component);
        instance->SetPos(float(i % 100) * 600, float(i / 100) * 600);
        page->Layers().Add(instance);
    }
    doc->Components().RebuildAllInstancesOnPage(*page);
    std::uint32_t colour = 0xFF000000u;
    for (auto _ : state) {
        colour ^= 0x00FFFFFFu;
        auto fill = *rects[24]->Style().Fills().begin();
        fill->SetColor(gfx::SKColor(colour));
        doc->Components().TryPushAsComponentChange(*rects[24]);
        doc->Components().UpdatePendingInstances();
    }
    state.SetComplexityN(count);
    state.counters["instances"] = count;
    state.counters["layers_rebuilt"] =
        benchmark::Counter(double(count) * 50, benchmark::Counter::kIsIterationInvariantRate);
    page->Layers().Clear();
    doc->Dispose();
}
BENCHMARK(BM_RebuildInstancesAfterOneChange)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace
