// 10,000 transform operations (size and absolute transform of one of 100 rectangles before and after a move)
// pushed on one document's undo stack, then all undone and all redone. Reports the time per operation of each
// phase and the heap taken by the pushed operations per operation.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <memory>
#include <vector>

#include "gfx/SKRect.h"
#include "model/DocumentLayer.h"
#include "model/ILayersCollection.h"
#include "model/LayersBag.h"
#include "model/PageLayer.h"
#include "model/RectangleLayer.h"
#include "undo/IUndoDoc.h"
#include "undo/MakeState.h"
#include "undo/OperationBuilder.h"
#include "undo/OperationService.h"
#include "undo/UndoService.h"

namespace {

using namespace Ostrel;
using namespace Ostrel::Undo;

class BenchDocument final : public Vaz::DocumentLayer, public IUndoDoc {
public:
    static std::shared_ptr<BenchDocument> Make() {
        auto doc = std::make_shared<BenchDocument>();
        doc->InitializeRoot();
        doc->m_undo = std::make_unique<Undo::UndoService>(*doc);
        doc->m_operations = std::make_unique<Undo::OperationService>(*doc, *doc->m_undo);
        return doc;
    }
    Vaz::ILayoutService* LayoutService() override { return nullptr; }
    Vaz::IRenderServiceBase* RenderService() override { return nullptr; }
    Vaz::IComponentsService* ComponentsService() override { return nullptr; }
    Vaz::IPrototypingService* PrototypingService() override { return nullptr; }
    Vaz::LayersBag& LayersBag() override { return m_bag; }

    Vaz::DocumentLayer& DocumentRoot() override { return *this; }
    Undo::UndoService& UndoService() override { return *m_undo; }
    Undo::OperationService& OperationService() override { return *m_operations; }
    std::shared_ptr<Vaz::PageLayer> SelectedPage() override { return m_page; }
    void SetSelectedPage(const std::shared_ptr<Vaz::PageLayer>& page) override { m_page = page; }
    std::vector<std::shared_ptr<Vaz::Layer>> SelectedLayers() override { return {}; }
    void Select(const std::vector<std::shared_ptr<Vaz::Layer>>&) override {}
    gfx::SKRect VisibleArea() override { return {0, 0, 1000, 1000}; }
    void ZoomToArea(const gfx::SKRect&, bool) override {}

private:
    std::unique_ptr<Undo::UndoService> m_undo;
    std::unique_ptr<Undo::OperationService> m_operations;
    std::shared_ptr<Vaz::PageLayer> m_page;
    Vaz::LayersBag m_bag;
};

constexpr int Operations = 10'000;

void BM_TransformOperationsPushUndoRedo(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    using B = OperationBuilderExtensions;
    double pushNs = 0, undoNs = 0, redoNs = 0, bytes = 0;
    for (auto _ : state) {
        auto doc = BenchDocument::Make();
        auto page = std::make_shared<Vaz::PageLayer>(std::static_pointer_cast<Vaz::IDoc>(doc));
        doc->InsertPage(-1, page);
        doc->SetSelectedPage(page);
        std::vector<std::shared_ptr<Vaz::RectangleLayer>> rects;
        for (int i = 0; i < 100; ++i) {
            auto rect = std::make_shared<Vaz::RectangleLayer>(std::static_pointer_cast<Vaz::IDoc>(doc));
            rect->SetSize({10, 10});
            rect->SetPos(static_cast<float>(i * 20), 0);
            page->Layers().Add(rect);
            rects.push_back(rect);
        }
        auto& undo = doc->UndoService();

        auto heapBefore = mallinfo2().uordblks;
        auto start = Clock::now();
        for (int i = 0; i < Operations; ++i) {
            auto& rect = *rects[static_cast<std::size_t>(i % 100)];
            auto op = std::make_shared<UndoBase::UndoOperation>(UndoBase::OperationType::TransformLayers);
            B::With(*op, MakeState::Size(rect, *op));
            B::With(*op, MakeState::RenderMatrix(rect, *op));
            B::Perform(*op, [&] { rect.SetPos(rect.PosX() + 1, rect.PosY() + 0.5f); });
            B::With(*op, MakeState::Size(rect, *op));
            B::With(*op, MakeState::RenderMatrix(rect, *op));
            B::Push(op, &undo);
        }
        auto pushed = Clock::now();
        bytes += static_cast<double>(mallinfo2().uordblks - heapBefore);
        while (undo.CanUndo()) undo.Undo();
        auto undone = Clock::now();
        while (undo.CanRedo()) undo.Redo();
        auto redone = Clock::now();

        pushNs += std::chrono::duration<double, std::nano>(pushed - start).count();
        undoNs += std::chrono::duration<double, std::nano>(undone - pushed).count();
        redoNs += std::chrono::duration<double, std::nano>(redone - undone).count();
        if (rects[0]->PosX() != 100) state.SkipWithError("redo did not bring the last position back");
    }
    double runs = static_cast<double>(state.iterations()) * Operations;
    state.counters["push_ns_per_op"] = pushNs / runs;
    state.counters["undo_ns_per_op"] = undoNs / runs;
    state.counters["redo_ns_per_op"] = redoNs / runs;
    state.counters["bytes_per_op"] = bytes / runs;
}
BENCHMARK(BM_TransformOperationsPushUndoRedo)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
