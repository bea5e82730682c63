#include <gtest/gtest.h>

#include "UndoTestSupport.h"
#include "app/threading/Waiter.h"
#include "undo/LayerStates.h"
#include "undo/MakeState.h"
#include "undo/OperationBuilder.h"
#include "undo/PostActionStates.h"
#include "undo/TreeStates.h"

namespace Ostrel::Undo::Testing {
namespace {

using namespace UndoBase;
using B = OperationBuilderExtensions;

// A document with one page and one rectangle whose name each operation changes.
struct NamedDoc {
    std::shared_ptr<UndoTestDocument> doc = UndoTestDocument::Make();
    std::shared_ptr<Vaz::PageLayer> page = doc->NewPage();
    std::shared_ptr<Vaz::RectangleLayer> rect = doc->Rect("start", 0, 0, 10, 10);
    std::vector<OperationEventType> events;
    Subscription subscription;

    NamedDoc() {
        page->Layers().Add(rect);
        subscription = doc->UndoService().OperationInvoked().Subscribe(
            [this](const UndoableOperationInvokeEventArgs& e) { events.push_back(e.EventType); });
    }

    // Renames the rectangle as one pushed operation.
    void Rename(const std::string& name, OperationType type = OperationType::EditLayerName) {
        auto op = std::make_shared<UndoOperation>(type);
        B::With(*op, MakeState::Name(*rect, *op));
        B::Perform(*op, [&] { rect->SetName(name); });
        B::With(*op, MakeState::Name(*rect, *op));
        B::Push(op, &doc->UndoService());
    }
    UndoService& Undo() { return doc->UndoService(); }
};

TEST(UndoService, PushUndoRedoAndTheRedoTail) {
    struct Case {
        const char* steps; // p<name>: push a rename, u: undo, r: redo
        const char* name;  // the rectangle's name afterwards
        int count;
        int position;
        bool canUndo;
        bool canRedo;
    };
    const Case cases[] = {
        {"pA", "A", 1, 0, true, false},
        {"pA pB u", "A", 2, 0, true, true},
        {"pA pB u u", "start", 2, -1, false, true},
        {"pA pB u u pC", "C", 1, 0, true, false},
        {"pA pB u u r", "A", 2, 0, true, true},
        {"pA pB u u r r r", "B", 2, 1, true, false},
        {"pA u u u", "start", 1, -1, false, true},
        {"pA pB u pC", "C", 2, 1, true, false},
    };
    for (const auto& c : cases) {
        NamedDoc d;
        std::istringstream steps(c.steps);
        for (std::string step; steps >> step;) {
            if (step[0] == 'p') d.Rename(step.substr(1));
            if (step == "u") d.Undo().Undo();
            if (step == "r") d.Undo().Redo();
        }
        SCOPED_TRACE(c.steps);
        EXPECT_EQ(d.rect->Name(), c.name);
        EXPECT_EQ(d.Undo().Stack().Count(), c.count);
        EXPECT_EQ(d.Undo().Stack().Position(), c.position);
        EXPECT_EQ(d.Undo().CanUndo(), c.canUndo);
        EXPECT_EQ(d.Undo().CanRedo(), c.canRedo);
    }
}

TEST(UndoService, EventsAreRaisedOnlyForStepsThatHappen) {
    NamedDoc d;
    d.Rename("A");
    d.Undo().Undo();
    d.Undo().Undo(); // nothing left: no event
    d.Undo().Redo();
    d.Undo().Redo(); // nothing to redo: no event
    EXPECT_EQ(d.events, (std::vector<OperationEventType>{OperationEventType::Push, OperationEventType::Undo,
                                                         OperationEventType::Redo}));
}

TEST(UndoService, TheInitialOperationCannotBeUndone) {
    struct Case {
        std::vector<OperationType> pushed;
        bool canUndo;
    };
    const Case cases[] = {
        {{}, false},
        {{OperationType::Initialize}, false},
        {{OperationType::Initialize, OperationType::EditLayerName}, true},
    };
    for (const auto& c : cases) {
        NamedDoc d;
        for (auto type : c.pushed) d.Rename("x", type);
        EXPECT_EQ(d.Undo().CanUndo(), c.canUndo);
        EXPECT_EQ(d.Undo().OperationToUndo() != nullptr, c.canUndo);
    }
    NamedDoc d;
    d.Rename("init", OperationType::Initialize);
    d.Undo().Undo();
    EXPECT_EQ(d.rect->Name(), "init");
    EXPECT_EQ(d.Undo().Stack().Position(), 0);
}

TEST(UndoService, AnOperationOfAnotherPageFirstOnlySwitchesToIt) {
    NamedDoc d;
    auto other = d.doc->NewPage("Other");
    d.Rename("A"); // made while the first page is shown
    d.doc->selectedPage = other;

    d.Undo().Undo();
    EXPECT_EQ(d.doc->SelectedPage(), d.page);
    EXPECT_EQ(d.rect->Name(), "A");
    EXPECT_EQ(d.Undo().Stack().Position(), 0);

    d.Undo().Undo();
    EXPECT_EQ(d.rect->Name(), "start");

    // Redo behaves the same way.
    d.doc->selectedPage = other;
    d.Undo().Redo();
    EXPECT_EQ(d.rect->Name(), "start");
    d.Undo().Redo();
    EXPECT_EQ(d.rect->Name(), "A");
}

TEST(UndoService, AMissingPageDoesNotBlockUndo) {
    NamedDoc d;
    d.Rename("A");
    auto op = d.Undo().Stack().PeekUndo();
    op->View->PageId = Guid::NewGuid();
    d.Undo().Undo();
    EXPECT_EQ(d.rect->Name(), "start");
}

TEST(UndoService, StatesThatFailToApplyLeaveThePositionAndTheDocumentInAgreement) {
    for (bool undo : {true, false}) {
        SCOPED_TRACE(undo ? "undo" : "redo");
        NamedDoc d;
        // A rename whose lists also name a layer that is gone by the time they are applied.
        auto ghost = d.doc->Rect("ghost", 0, 0, 1, 1);
        d.page->Layers().Add(ghost);
        auto op = std::make_shared<UndoOperation>(OperationType::EditLayerName);
        B::With(*op, MakeState::Name(*d.rect, *op));
        B::With(*op, MakeState::Name(*ghost, *op));
        B::Perform(*op, [&] { d.rect->SetName("A"); });
        B::With(*op, MakeState::Name(*d.rect, *op));
        B::With(*op, MakeState::Name(*ghost, *op));
        B::Push(op, &d.Undo());
        if (!undo) {
            d.Undo().Undo();
            ASSERT_EQ(d.rect->Name(), "start");
        }
        d.page->Layers().Remove(*ghost);
        d.events.clear();
        int position = d.Undo().Stack().Position();

        EXPECT_THROW(undo ? d.Undo().Undo() : d.Undo().Redo(), KeyNotFoundException);
        EXPECT_EQ(d.Undo().Stack().Position(), position);
        EXPECT_EQ(d.rect->Name(), undo ? "A" : "start"); // the partial change was taken back
        EXPECT_TRUE(d.events.empty());
    }
}

TEST(UndoService, AnEditableCloudDocumentLogsAFailureAndSkipsTheRestOfTheList) {
    NamedDoc d;
    d.doc->cloud = true;
    auto op = std::make_shared<UndoOperation>(OperationType::EditLayerName);
    op->Start.push_back(std::make_shared<NameState>(d.rect->Id(), "first"));
    op->Start.push_back(std::make_shared<DeleteState>(Guid::NewGuid()));
    op->Start.push_back(std::make_shared<NameState>(d.rect->Id(), "skipped"));
    op->IsPerformed = true;
    B::Push(op, &d.Undo());
    d.Undo().Undo();
    EXPECT_EQ(d.rect->Name(), "first");
    EXPECT_EQ(d.Undo().Stack().Position(), -1);
}

TEST(UndoService, APendingDelayedOperationIsPushedFirst) {
    for (bool undo : {true, false}) {
        NamedDoc d;
        d.Rename("A");
        if (!undo) d.Undo().Undo();
        auto waiter = std::make_shared<Waiter>();
        waiter->Run([&] { d.Rename("nudged"); }, 1000);
        d.Undo().SetOperationWaiter(waiter);
        if (undo) {
            d.Undo().Undo(); // pushes the pending rename and undoes it at once
            EXPECT_EQ(d.rect->Name(), "A");
            EXPECT_EQ(d.Undo().Stack().Count(), 2);
        } else {
            d.Undo().Redo(); // the forced push dropped the redo tail: nothing to redo
            EXPECT_EQ(d.rect->Name(), "nudged");
            EXPECT_FALSE(d.Undo().CanRedo());
        }
        EXPECT_FALSE(d.Undo().OperationWaiter());
    }
}

TEST(UndoService, RestoreAppliesFinalStatesAndRollbackTakesThemBack) {
    NamedDoc d;
    auto op = std::make_shared<UndoOperation>(OperationType::EditLayerName);
    op->Start.push_back(std::make_shared<NameState>(d.rect->Id(), "before"));
    op->Final.push_back(std::make_shared<NameState>(d.rect->Id(), "after"));
    op->Final.push_back(std::make_shared<SelectionState>(std::vector<IdPath>{{d.rect->Id()}}));
    bool restored = false;
    auto sub =
        d.Undo().OperationRestored().Subscribe([&](const OperationRestoredEventArgs& e) { restored = e.IsApply; });
    d.Undo().Restore(op, true, true);
    EXPECT_EQ(d.rect->Name(), "after");
    EXPECT_TRUE(restored);
    EXPECT_TRUE(d.doc->SelectedLayers().empty()); // a restore never changes the selection

    auto redoPart = std::make_shared<UndoOperation>(OperationType::EditLayerName);
    d.Undo().Restore(redoPart, false, false);
    EXPECT_TRUE(d.Undo().CanRedo());
    EXPECT_EQ(d.Undo().Stack().Position(), 0);

    d.Undo().Rollback(*op);
    EXPECT_EQ(d.rect->Name(), "before");
    EXPECT_EQ(d.Undo().Stack().Position(), 0);

    d.Undo().Clear();
    EXPECT_FALSE(d.Undo().CanUndo());
    EXPECT_FALSE(d.Undo().CanRedo());
}

TEST(OperationService, PerformedEventsCarryTheListThatApplied) {
    NamedDoc d;
    std::vector<std::pair<OperationEventType, std::size_t>> seen;
    auto sub = d.doc->OperationService().OperationPerformed().Subscribe(
        [&](const OperationPerformArgs& a) { seen.emplace_back(a.EventType, a.States.size()); });
    auto op = std::make_shared<UndoOperation>(OperationType::EditLayerName);
    op->Start.push_back(std::make_shared<NameState>(d.rect->Id(), "a"));
    op->Final.push_back(std::make_shared<NameState>(d.rect->Id(), "b"));
    op->Final.push_back(std::make_shared<NameState>(d.rect->Id(), "c"));
    op->IsPerformed = true;
    B::Push(op, &d.Undo());
    d.Undo().Undo();
    d.Undo().Redo();
    d.Undo().Restore(std::make_shared<UndoOperation>(OperationType::EditLayerName), false, true);
    EXPECT_EQ(seen, (std::vector<std::pair<OperationEventType, std::size_t>>{
                        {OperationEventType::Push, 2}, {OperationEventType::Undo, 1}, {OperationEventType::Redo, 2}}));
}

TEST(OperationService, EveryRecordTypeHasItsOwnHandlerAndUnknownOnesFail) {
    NamedDoc d;
    struct Unregistered : StateRecord<Unregistered> {
        bool operator==(const Unregistered&) const = default;
    };
    EXPECT_THROW(d.doc->OperationService().ApplyState(Unregistered{}), KeyNotFoundException);
    EXPECT_TRUE(d.doc->OperationService().Handler(typeid(TreeState)));
    EXPECT_TRUE(StateComparer{}(std::make_shared<TreeState>(d.rect->Id(), 1, d.page->Id()),
                                std::make_shared<TreeState>(d.rect->Id(), 1, d.page->Id())));
    EXPECT_FALSE(StateComparer{}(std::make_shared<TreeState>(d.rect->Id(), 1, d.page->Id()), nullptr));
}

} // namespace
} // namespace Ostrel::Undo::Testing
