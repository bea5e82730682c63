#include <gtest/gtest.h>

#include "UndoTestSupport.h"
#include "undo/LayerStates.h"
#include "undo/MakeState.h"
#include "undo/OperationBuilder.h"
#include "undo/PostActionStates.h"
#include "undo/StyleStates.h"

namespace Ostrel::Undo::Testing {
namespace {

using namespace UndoBase;
using B = OperationBuilderExtensions;

StatePtr Named(const char* name) { return std::make_shared<NameState>(Guid(), name); }

// The names of the NameStates of a list, "*" for anything else.
std::vector<std::string> Names(const StateList& list) {
    std::vector<std::string> names;
    for (const auto& s : list) {
        auto* named = dynamic_cast<const NameState*>(s.get());
        names.push_back(named ? named->Name : "*");
    }
    return names;
}

TEST(OperationBuilder, TheSkipRuleGuardsExactlyTheNextAdd) {
    UndoOperation op(OperationType::EditLayerName);
    B::If(op, false);
    B::With(op, Named("skipped"));
    B::With(op, Named("a"));
    B::If(op, false);
    B::If(op, true); // clears the pending skip
    B::With(op, Named("b"));
    B::If(op, false);
    B::Perform(op, [] {}); // ignores the skip: it lands on the next add, which goes to Final
    B::With(op, Named("skipped too"));
    B::With(op, Named("c"));
    EXPECT_EQ(Names(op.Start), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Names(op.Final), (std::vector<std::string>{"c"}));
    EXPECT_FALSE(op.SkipNextAdd);
}

TEST(OperationBuilder, InsertionStepsHeadTheList) {
    UndoOperation op(OperationType::EditLayerName);
    B::With(op, Named("c"));
    B::WithAddToStart(op, {Named("a"), nullptr, Named("b")});
    B::WithOnStart(op, Named("first"));
    B::With(op, StateList{nullptr});
    EXPECT_EQ(Names(op.Start), (std::vector<std::string>{"first", "a", "b", "c"}));
}

TEST(OperationBuilder, ASelectionPostActionReplacesTheEarlierOnesOthersAccumulate) {
    UndoOperation op(OperationType::EditLayerName);
    B::Attach(op, std::make_shared<SelectionState>(std::vector<IdPath>{{Guid::NewGuid()}}));
    B::Attach(op, std::make_shared<UpdateLayoutState>(IdList{Guid::NewGuid()}));
    B::Attach(op, std::make_shared<UpdateLayoutState>(IdList{Guid::NewGuid()}));
    auto second = std::make_shared<SelectionState>(std::vector<IdPath>{});
    B::Attach(op, second);
    ASSERT_EQ(op.Start.size(), 3u);
    EXPECT_EQ(op.Start.back(), second);
}

TEST(OperationBuilder, PushRunsTheFinalPostActionsAndPutsThemLast) {
    auto doc = UndoTestDocument::Make();
    auto page = doc->NewPage();
    auto rect = doc->Rect("r", 0, 0, 10, 10);
    page->Layers().Add(rect);
    auto op = std::make_shared<UndoOperation>(OperationType::ChangeFills);
    B::Perform(*op, [] {});
    auto select = UndoActionsExtensions::GetSelectPostAction(*rect);
    auto layout = std::make_shared<UpdateLayoutState>(IdList{rect->Id()});
    B::Attach(*op, select);
    B::With(*op, MakeState::Fills(*rect, *op));
    B::Attach(*op, layout);
    B::Push(op, &doc->UndoService());
    ASSERT_EQ(op->Final.size(), 3u);
    EXPECT_TRUE(dynamic_cast<const FillsState*>(op->Final[0].get()));
    EXPECT_EQ(op->Final[1], select);
    EXPECT_EQ(op->Final[2], layout);
    EXPECT_EQ(doc->SelectedLayers(), (std::vector<std::shared_ptr<Vaz::Layer>>{rect}));
    ASSERT_TRUE(op->View);
    EXPECT_EQ(op->View->PageId, page->Id());
}

TEST(OperationBuilder, PushRecordsNoViewForPageOperationsAndNothingWithoutAService) {
    auto doc = UndoTestDocument::Make();
    doc->NewPage();
    auto move = std::make_shared<UndoOperation>(OperationType::MovePage);
    B::Push(move, &doc->UndoService());
    EXPECT_FALSE(move->View);
    EXPECT_EQ(doc->UndoService().Stack().Count(), 1);

    auto dropped = std::make_shared<UndoOperation>(OperationType::ChangeFills);
    B::Push(dropped, nullptr);
    EXPECT_EQ(doc->UndoService().Stack().Count(), 1);
}

TEST(OperationBuilder, SendToOperationMergesBothLists) {
    UndoOperation source(OperationType::DeleteLayers), target(OperationType::Group);
    source.Start = {Named("s1"), Named("s2")};
    source.Final = {Named("f")};
    source.IsPerformed = true;
    target.Start = {Named("t")};
    target.Final = {Named("g")};
    B::SendToOperation(source, target);
    EXPECT_EQ(Names(target.Start), (std::vector<std::string>{"s1", "s2", "t"}));
    EXPECT_EQ(Names(target.Final), (std::vector<std::string>{"g", "f"}));
    EXPECT_FALSE(source.IsPerformed);
}

} // namespace
} // namespace Ostrel::Undo::Testing
