#include <stdexcept>

#include <gtest/gtest.h>

#include "LayoutTestSupport.h"
#include "model/layout/IBoundingBoxEditor.h"
#include "model/layout/IViewStateRestorer.h"

using namespace Ostrel;
using namespace Ostrel::Vaz;
using namespace Ostrel::Vaz::Testing;

namespace {

// A rectangle of the document, w x h.
std::shared_ptr<RectangleLayer> DocRect(const std::shared_ptr<LayoutDoc>& doc, float w, float h) {
    auto r = std::make_shared<RectangleLayer>(doc->Weak());
    r->UpdatePaths();
    r->Resize(ResizeReasons::Default, w, h);
    return r;
}

// A document on a queueing pipe with a page holding an auto-layout frame of two rectangles.
struct QueuedLayout {
    std::shared_ptr<LayoutTestPipe> pipe = std::make_shared<LayoutTestPipe>();
    std::shared_ptr<LayoutDoc> doc = LayoutDoc::Make(pipe);
    std::shared_ptr<TestLayer> page = doc->AddPage();
    std::shared_ptr<CountingFrame> frame = AutoFrame(1, 1, doc->Weak());
    std::shared_ptr<RectangleLayer> a = DocRect(doc, 10, 10);
    std::shared_ptr<RectangleLayer> b = DocRect(doc, 20, 20);

    QueuedLayout() {
        page->Layers().Add(frame);
        frame->Layers().Add(a);
        frame->Layers().Add(b);
    }
    Vaz::LayoutService& Service() { return *doc->service; }
};

// A frame whose every arrange asks for another layout.
class RestlessFrame : public CountingFrame {
public:
    using CountingFrame::CountingFrame;
    Vaz::LayoutService* service = nullptr;
    gfx::SKSize ArrangeOverride(ResizeReasons reasons, float w, float h) override {
        gfx::SKSize size = CountingFrame::ArrangeOverride(reasons, w, h);
        service->InvalidateMeasure(*this);
        return size;
    }
};

class FailingFrame : public CountingFrame {
public:
    using CountingFrame::CountingFrame;
    bool fail = true;
    gfx::SKSize MeasureOverride(float w, float h) override {
        if (fail) throw std::runtime_error("measure failed");
        return CountingFrame::MeasureOverride(w, h);
    }
};

struct RecordingEditor : IBoundingBoxEditor {
    int updates = 0;
    void UpdateLayout() override { ++updates; }
};

struct RecordingRestorer : IViewStateRestorer {
    std::vector<OperationViewState> restored;
    void TryRestoreViewState(const OperationViewState& state) override { restored.push_back(state); }
};

} // namespace

TEST(LayoutServiceTest, InvalidationsOfOneLayoutShareOnePassThatStartsAtTheRoot) {
    QueuedLayout t;
    t.a->InvalidateMeasure(); // through the layer, as edits do
    t.b->InvalidateMeasure();
    EXPECT_EQ(t.pipe->queue.size(), 1u);
    EXPECT_TRUE(t.Service().IsPassQueued());
    EXPECT_EQ(t.Service().MeasureQueue().Count(), 2);
    EXPECT_EQ(t.frame->measures, 0);

    t.pipe->Drain();
    EXPECT_EQ(t.frame->measures, 1);
    EXPECT_EQ(t.frame->Size(), (gfx::SKSize{30, 20}));
    ExpectRect(t.b->BoundsLocal(), 10, 0, 30, 20);
    EXPECT_FALSE(t.Service().IsPassQueued());
    EXPECT_EQ(t.Service().MeasureQueue().Count(), 0);
    EXPECT_TRUE(t.pipe->queue.empty());
}

TEST(LayoutServiceTest, IgnoredInvalidations) {
    QueuedLayout t;
    t.b->SetIsVisible(false);
    t.Service().InvalidateMeasure(*t.b);
    EXPECT_TRUE(t.pipe->queue.empty());

    // A frame without strategy outside any layout has nothing to lay out.
    auto plain = std::make_shared<FrameLayer>(t.doc->Weak());
    t.page->Layers().Add(plain);
    t.Service().InvalidateMeasure(*plain);
    EXPECT_TRUE(t.pipe->queue.empty());

    // While suspended, invalidations are lost; the holder lays the layers out itself.
    {
        auto hold = t.Service().Blocker().Block();
        t.Service().InvalidateMeasure(*t.a);
    }
    EXPECT_TRUE(t.pipe->queue.empty());
    EXPECT_EQ(t.Service().MeasureQueue().Count(), 0);

    t.Service().Dispose();
    t.Service().InvalidateMeasure(*t.a);
    EXPECT_TRUE(t.pipe->queue.empty());
}

TEST(LayoutServiceTest, ARootAutoLayoutIsMeasuredWithItsFixedSides) {
    QueuedLayout t;
    t.frame->SetSize({300, 50});
    AutoOf(*t.frame).SetHorizontalSizing(SizingMode::Fixed);
    t.Service().InvalidateMeasure(*t.a);
    t.pipe->Drain();
    EXPECT_EQ(t.frame->LayoutProperties().PreviousMeasure, (gfx::SKSize{300, kInf}));
    EXPECT_EQ(t.frame->Size(), (gfx::SKSize{300, 20}));
}

TEST(LayoutServiceTest, APassEndsByTellingTheEditorsAndTheRenderer) {
    QueuedLayout t;
    auto editor = std::make_shared<RecordingEditor>();
    auto restorer = std::make_shared<RecordingRestorer>();
    t.Service().SetBoundingBoxEditor(editor);
    t.Service().SetViewStateRestorer(restorer);
    int updated = 0;
    auto sub = t.Service().LayoutUpdated().Subscribe([&](Vaz::LayoutService&) { ++updated; });

    // After a redo the view goes back to where the change happened, once the layout has settled.
    OperationViewState view{Guid::NewGuid(), {1, 2, 3, 4}};
    t.Service().SetDelayRestoreViewState(view);
    t.Service().SetDelayRestoreViewState(std::nullopt); // keeps it
    t.Service().InvalidateMeasure(*t.a);
    EXPECT_TRUE(restorer->restored.empty());
    t.pipe->Drain();
    EXPECT_EQ(updated, 1);
    EXPECT_EQ(editor->updates, 1);
    ASSERT_FALSE(t.doc->render.refreshes.empty());
    EXPECT_EQ(t.doc->render.refreshes.back(), 8);
    ASSERT_EQ(restorer->restored.size(), 1u);
    EXPECT_EQ(restorer->restored[0], view);

    // Forcing a pass when none is queued does nothing.
    t.Service().ExecuteLayoutPass();
    EXPECT_EQ(updated, 1);
}

TEST(LayoutServiceTest, ARestlessLayoutStopsWithinAPassAndIsFollowedUpByTheService) {
    auto pipe = std::make_shared<LayoutTestPipe>();
    auto doc = LayoutDoc::Make(pipe);
    auto page = doc->AddPage();
    auto frame = std::make_shared<RestlessFrame>(doc->Weak());
    frame->service = doc->service.get();
    LayoutHelper::ChangeLayoutStrategy(*frame, LayoutStrategyType::AutoLayout);
    frame->Layers().Add(MakeRect(0, 0, 10, 10));
    page->Layers().Add(frame);

    doc->service->InvalidateMeasure(*frame);
    pipe->Drain();
    // Three times from the queue, and once more when an arrange finds the measure invalid.
    EXPECT_EQ(frame->arranges, LayoutService::MaxPerLoop);
    EXPECT_LE(frame->measures, LayoutService::MaxPerLoop + 1);
    // Still invalid: queued again for the next pass with a fresh count, which the service requests itself.
    EXPECT_EQ(doc->service->ArrangeQueue().Count(), 1);
    EXPECT_EQ(doc->service->ArrangeQueue().InfoOf(*frame).value().Count, 0);
    EXPECT_EQ(pipe->queue.size(), 1u);
    EXPECT_FALSE(doc->service->IsPassRunning());

    // The follow-ups stop after three in a row and leave the layer queued for the next invalidation.
    int passes = 1;
    while (pipe->Drain() > 0) ++passes;
    EXPECT_EQ(passes, 1 + LayoutService::MaxFollowUpPasses);
    // A follow-up starts with the carried entry (count 0), which may then be queued three more times.
    EXPECT_EQ(frame->arranges,
              LayoutService::MaxPerLoop + LayoutService::MaxFollowUpPasses * (LayoutService::MaxPerLoop + 1));
    EXPECT_EQ(doc->service->ArrangeQueue().Count(), 1);
    doc->service->InvalidateMeasure(*frame);
    EXPECT_EQ(pipe->queue.size(), 1u);
    frame->service = nullptr;
}

TEST(LayoutServiceTest, AFailedPassDoesNotStopLaterPasses) {
    auto pipe = std::make_shared<LayoutTestPipe>();
    auto doc = LayoutDoc::Make(pipe);
    auto page = doc->AddPage();
    auto frame = std::make_shared<FailingFrame>(doc->Weak());
    LayoutHelper::ChangeLayoutStrategy(*frame, LayoutStrategyType::AutoLayout);
    frame->Layers().Add(MakeRect(0, 0, 10, 10));
    page->Layers().Add(frame);

    doc->service->InvalidateMeasure(*frame);
    EXPECT_THROW(pipe->Drain(), std::runtime_error);
    EXPECT_FALSE(doc->service->IsPassQueued());
    EXPECT_FALSE(doc->service->IsPassRunning());

    frame->fail = false;
    doc->service->InvalidateMeasure(*frame);
    EXPECT_EQ(pipe->queue.size(), 1u);
    pipe->Drain();
    EXPECT_EQ(frame->Size(), (gfx::SKSize{10, 10}));
}

TEST(LayoutServiceTest, AnInvalidationFromAnotherThreadIsHandedToThePipe) {
    QueuedLayout t;
    t.pipe->onRenderThread = false;
    t.Service().InvalidateMeasure(*t.a);
    EXPECT_TRUE(t.a->HasLayoutFlag(LayoutFlags::MeasureValid));
    EXPECT_EQ(t.Service().MeasureQueue().Count(), 0);
    ASSERT_EQ(t.pipe->queue.size(), 1u);

    t.pipe->onRenderThread = true;
    t.pipe->Drain(); // the invalidation, which posts the pass
    EXPECT_EQ(t.Service().MeasureQueue().Count(), 1);
    t.pipe->Drain();
    EXPECT_EQ(t.frame->Size(), (gfx::SKSize{30, 20}));
}

TEST(LayoutServiceTest, AChangeDeepInsideRemeasuresOnlyTheChainAboveIt) {
    // root > 3 columns > 3 cells > 2 rectangles, all auto layouts that hug.
    auto doc = LayoutDoc::Make();
    auto page = doc->AddPage();
    auto root = AutoFrame(1, 1, doc->Weak());
    page->Layers().Add(root);
    std::vector<std::shared_ptr<CountingFrame>> columns, cells;
    std::shared_ptr<RectangleLayer> leaf;
    for (int c = 0; c < 3; ++c) {
        auto column = AutoFrame(1, 1, doc->Weak());
        AutoOf(*column).SetOrientation(LayoutOrientation::Vertical);
        root->Layers().Add(column);
        columns.push_back(column);
        for (int r = 0; r < 3; ++r) {
            auto cell = AutoFrame(1, 1, doc->Weak());
            column->Layers().Add(cell);
            cells.push_back(cell);
            for (int k = 0; k < 2; ++k) {
                leaf = DocRect(doc, 10, 10);
                cell->Layers().Add(leaf);
            }
        }
    }
    doc->service->InvalidateMeasure(*root);
    EXPECT_EQ(root->Size(), (gfx::SKSize{60, 30}));
    for (const auto& frame : cells) frame->measures = frame->arranges = 0;
    for (const auto& frame : columns) frame->measures = frame->arranges = 0;
    root->measures = root->arranges = 0;

    // The last leaf (last cell of the last column) grows.
    leaf->Resize(ResizeReasons::Default, 30, 10);
    leaf->InvalidateMeasure();
    EXPECT_EQ(root->Size(), (gfx::SKSize{80, 30}));
    EXPECT_EQ(root->measures, 1);
    EXPECT_EQ(columns[2]->measures, 1);
    EXPECT_EQ(cells[8]->measures, 1);
    int offChain = 0;
    for (int i = 0; i < 8; ++i)
        offChain += cells[static_cast<std::size_t>(i)]->measures + cells[static_cast<std::size_t>(i)]->arranges;
    offChain += columns[0]->measures + columns[1]->measures + columns[0]->arranges + columns[1]->arranges;
    EXPECT_EQ(offChain, 0);
    ExpectRect(cells[8]->Bounds(), 40, 20, 80, 30);
}

TEST(LayoutServiceTest, PendingLayersAreLaidOutOncePerRoot) {
    QueuedLayout t;
    auto nested = AutoFrame(1, 1, t.doc->Weak());
    auto deep = DocRect(t.doc, 5, 5);
    nested->Layers().Add(deep);
    t.frame->Layers().Add(nested);
    auto loose = MakeRect(0, 0, 5, 5);
    t.page->Layers().Add(loose);

    EXPECT_EQ(LayoutPendingBag::GetRootContainer(*deep), t.frame.get());
    EXPECT_EQ(LayoutPendingBag::GetRootContainer(*t.frame), t.frame.get());
    EXPECT_EQ(LayoutPendingBag::GetRootContainer(*loose), nullptr);

    auto& bag = t.Service().PendingBag();
    for (auto layer : std::initializer_list<std::shared_ptr<Layer>>{t.a, deep, t.b, loose}) bag.Add(layer);
    bag.Invalidate();
    EXPECT_TRUE(bag.Pending().empty());
    EXPECT_EQ(t.Service().MeasureQueue().Snapshot(), (std::vector<std::shared_ptr<Layer>>{t.frame}));
    t.pipe->Drain();
    EXPECT_EQ(t.frame->Size(), (gfx::SKSize{35, 20}));
}

TEST(LayoutServiceTest, ANestedFrameChangedWithoutItsOwnInvalidationIsMeasuredAgain) {
    // root (auto) > nested (auto, fixed width) > rectangle.
    auto doc = LayoutDoc::Make();
    auto page = doc->AddPage();
    auto root = AutoFrame(1, 1, doc->Weak());
    page->Layers().Add(root);
    auto nested = AutoFrame(40, 10, doc->Weak());
    AutoOf(*nested).SetHorizontalSizing(SizingMode::Fixed);
    nested->Layers().Add(DocRect(doc, 10, 10));
    root->Layers().Add(nested);
    doc->service->InvalidateMeasure(*root);
    ASSERT_EQ(root->Size(), (gfx::SKSize{40, 10}));

    // Resized from outside (a group scaling its children does this while layout is suspended).
    nested->Resize(ResizeReasons::Child, 70, 10);
    root->InvalidateMeasure();
    EXPECT_EQ(root->Size(), (gfx::SKSize{70, 10}));

    // New limits reach the parent's next pass.
    nested->LayoutProperties().MaxWidth = 50;
    nested->NotifyParentChildrenPropertiesChanged();
    EXPECT_EQ(nested->Size(), (gfx::SKSize{50, 10}));
    EXPECT_EQ(root->Size(), (gfx::SKSize{50, 10}));
}
