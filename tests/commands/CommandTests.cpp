#include <gtest/gtest.h>

#include "app/base/ShortGuid.h"
#include "app/localization/LocKeyExtensions.h"
#include "app/localization/LocalizationService.h"
#include "commands/BoolOperationCommand.h"
#include "commands/ChangeStructureCommand.h"
#include "commands/GroupCommands.h"
#include "commands/MaskCommands.h"
#include "model/Flow.h"
#include "model/FrameLayer.h"
#include "model/PathLayer.h"
#include "model/PathNodeExtensions.h"
#include "model/ShapeLayer.h"
#include "undo/UndoTestSupport.h"

namespace Ostrel::OpCommands {
namespace {

using Undo::Testing::CurrentDocumentScope;
using Undo::Testing::Dump;
using Undo::Testing::UndoTestDocument;
using Vaz::Layer;

// page: frame F (A, B, group G (C, D)), E, H.
struct CommandDoc {
    std::shared_ptr<UndoTestDocument> doc = UndoTestDocument::Make();
    CurrentDocumentScope current{doc};
    std::shared_ptr<Vaz::PageLayer> page = doc->NewPage();
    std::shared_ptr<Vaz::FrameLayer> frame = std::make_shared<Vaz::FrameLayer>(doc->Self());
    std::shared_ptr<Vaz::RectangleLayer> a = doc->Rect("A", 5, 5, 30, 30);
    std::shared_ptr<Vaz::RectangleLayer> b = doc->Rect("B", 20, 20, 30, 30, gfx::SKColor{0xFFAA0000u});
    std::shared_ptr<Vaz::GroupLayer> g = doc->Group("G", 60, 10);
    std::shared_ptr<Vaz::RectangleLayer> c = doc->Rect("C", 0, 0, 10, 10);
    std::shared_ptr<Vaz::RectangleLayer> d = doc->Rect("D", 12, 0, 10, 10);
    std::shared_ptr<Vaz::RectangleLayer> e = doc->Rect("E", 400, 0, 10, 10);
    std::shared_ptr<Vaz::RectangleLayer> h = doc->Rect("H", 405, 5, 10, 10);

    CommandDoc() {
        frame->SetName("F");
        frame->SetSize({200, 200});
        frame->SetPos(50, 60);
        g->SetSize({22, 10});
        g->Layers().Add(c);
        g->Layers().Add(d);
        for (auto layer : std::vector<std::shared_ptr<Layer>>{a, b, g}) frame->Layers().Add(layer);
        page->Layers().Add(frame);
        page->Layers().Add(e);
        page->Layers().Add(h);
    }
    void Select(std::vector<std::shared_ptr<Layer>> layers) { doc->Select(layers); }
    Undo::UndoService& Undo() { return doc->UndoService(); }
    std::string Tree() { return Dump(*doc); }
    std::string Names(const Layer& parent) {
        std::string s;
        for (const auto& child : parent.Layers()) s += child->Name().substr(0, 1);
        return s;
    }
};

// The command's change ran as one operation; undo gives back the model exactly, redo the changed one, twice.
void ExpectUndoRedoExact(CommandDoc& t, const std::string& before, const char* what) {
    SCOPED_TRACE(what);
    const auto after = t.Tree();
    ASSERT_NE(after, before);
    ASSERT_EQ(t.Undo().Stack().Count(), 1);
    for (int cycle = 0; cycle < 2; ++cycle) {
        t.Undo().Undo();
        EXPECT_EQ(t.Tree(), before) << "undo " << cycle;
        t.Undo().Redo();
        EXPECT_EQ(t.Tree(), after) << "redo " << cycle;
    }
}

class LocalizedTexts : public ::testing::Environment {
public:
    void SetUp() override { LocKeyExtensions::SetService(std::make_shared<LocalizationService>()); }
    void TearDown() override { LocKeyExtensions::SetService(nullptr); }
};
const auto* const localizedTexts = ::testing::AddGlobalTestEnvironment(new LocalizedTexts);

TEST(Commands, EachCommandIsUndoneAndRedoneToTheExactModel) {
    struct Case {
        const char* what;
        std::function<void(CommandDoc&)> prepare;
        std::function<void(CommandDoc&)> run;
    };
    auto none = [](CommandDoc&) {};
    ChangeStructureCommand order;
    const Case cases[] = {
        {"group across parents", none,
         [](CommandDoc& t) {
             GroupCommand::Group({t.b, t.c, t.e});
         }},
        {"group emptying a group", none,
         [](CommandDoc& t) {
             GroupCommand::Group({t.c, t.d, t.a});
         }},
        {"ungroup group and frame", none,
         [](CommandDoc& t) {
             UngroupCommand::Ungroup({t.g, t.frame});
         }},
        {"ungroup a linked frame",
         [](CommandDoc& t) { t.e->SetFlows(Vaz::FlowLink::Parse(ShortGuid::ToShortGuid(t.frame->Id()))); },
         [](CommandDoc& t) {
             UngroupCommand::Ungroup({t.frame});
             EXPECT_TRUE(t.e->Flows()->empty());
         }},
        {"convert group to frame", none,
         [](CommandDoc& t) { ConvertGroupToFrameCommand::InternalConvertGroupToFrame(t.g, true); }},
        {"boolean union", none,
         [](CommandDoc& t) {
             BoolOperationCommand::ExecuteBoolOperation({t.a, t.b}, Vaz::BoolOp::Union);
         }},
        {"boolean change",
         [](CommandDoc& t) {
             BoolOperationCommand::ExecuteBoolOperation({t.a, t.b}, Vaz::BoolOp::Union);
             t.Undo().Clear();
         },
         [](CommandDoc& t) { BoolOperationCommand::ChangeBoolOperation({t.b}, Vaz::BoolOp::Xor); }},
        {"mask", none,
         [](CommandDoc& t) {
             MaskCommand::Mask({t.b, t.d, t.a});
         }},
        {"unmask", [](CommandDoc& t) { t.c->SetIsMask(true); },
         [](CommandDoc& t) { UnmaskCommand::UnmaskAndUngroup(t.g); }},
        {"use as mask", none, [](CommandDoc& t) { UseAsMaskCommand::ChangeMask(t.c, true); }},
        {"ignore mask", none, [](CommandDoc& t) { IgnoreMaskCommand::ChangeIgnoreMask(t.d, true); }},
        {"flatten one layer", none, [](CommandDoc& t) { BoolOperationCommand::FlattenNodes({t.a}); }},
        {"flatten a linked frame",
         [](CommandDoc& t) { t.e->SetFlows(Vaz::FlowLink::Parse(ShortGuid::ToShortGuid(t.frame->Id()))); },
         [](CommandDoc& t) {
             BoolOperationCommand::FlattenNodes({t.frame});
             EXPECT_TRUE(t.e->Flows()->empty());
         }},
        {"union and flatten", none,
         [](CommandDoc& t) {
             BoolOperationCommand::UnionAndFlattenNodes({t.a, t.b});
         }},
        {"union and flatten apart", none,
         [](CommandDoc& t) {
             BoolOperationCommand::UnionAndFlattenNodes({t.c, t.d});
         }},
        {"flatten children of a boolean group",
         [](CommandDoc& t) {
             BoolOperationCommand::ExecuteBoolOperation({t.a, t.b}, Vaz::BoolOp::Xor);
             t.Undo().Clear();
         },
         [](CommandDoc& t) {
             BoolOperationCommand::FlattenNodes({t.a, t.b});
         }},
        {"bring forward", none,
         [&](CommandDoc& t) {
             order.Run(ChangeStructureType::BringForward, {t.a, t.e});
         }},
        {"bring to front", none,
         [&](CommandDoc& t) {
             order.Run(ChangeStructureType::BringToFront, {t.a, t.c});
         }},
        {"send backward", none,
         [&](CommandDoc& t) {
             order.Run(ChangeStructureType::SendBackward, {t.g, t.h});
         }},
        {"send to back", none,
         [&](CommandDoc& t) {
             order.Run(ChangeStructureType::SendToBack, {t.g, t.b});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CommandDoc t;
        c.prepare(t);
        const auto before = t.Tree();
        try {
            c.run(t);
            ExpectUndoRedoExact(t, before, c.what);
        } catch (const std::exception& e) {
            ADD_FAILURE() << c.what << ": " << e.what();
        }
    }
}

TEST(Commands, GroupPlacesTheGroupWhereTheBottomMostLayerWas) {
    CommandDoc t;
    GroupCommand::Group({t.e, t.b}); // B (in F) is below E (on the page)
    auto group = t.frame->Layers().At(1);
    EXPECT_EQ(group->Name(), "Group");
    EXPECT_EQ(t.Names(*t.frame), "AGG");
    EXPECT_EQ(t.Names(*group), "BE");
    EXPECT_EQ(t.Names(*t.page), "FH");
    auto bounds = group->GetBounds();
    EXPECT_FLOAT_EQ(bounds.left, 70);
    EXPECT_FLOAT_EQ(bounds.right, 410);
    EXPECT_EQ(t.e->GetBounds().left, 400); // the layers keep their placement
    EXPECT_EQ(t.doc->SelectedLayers(), (std::vector<std::shared_ptr<Layer>>{group}));
}

TEST(Commands, UngroupWithNothingToUngroupPushesNothing) {
    CommandDoc t;
    UngroupCommand::Ungroup({});
    t.Select({t.a});
    UngroupCommand command;
    EXPECT_FALSE(command.CanExecute());
    command.Execute();
    EXPECT_EQ(t.Undo().Stack().Count(), 0);

    // A boolean group reports Group but is not dissolved by ungrouping.
    BoolOperationCommand::ExecuteBoolOperation({t.a, t.b}, Vaz::BoolOp::Union);
    t.Undo().Clear();
    auto shape = t.frame->Layers().At(0);
    t.Select({shape});
    EXPECT_TRUE(command.CanExecute());
    command.Execute();
    EXPECT_EQ(t.Undo().Stack().Count(), 0);
    EXPECT_EQ(t.Names(*shape), "AB");
}

TEST(Commands, UseAsMaskIsOfferedInGroupsUnderMasksAndToTurnAMaskOff) {
    CommandDoc t;
    UseAsMaskCommand command;
    t.Select({t.e}); // on the page, no mask below, not a mask
    EXPECT_FALSE(command.CanExecute());
    t.Select({t.c}); // directly in a plain group
    EXPECT_TRUE(command.CanExecute());
    t.Select({t.a}); // in a frame
    EXPECT_FALSE(command.CanExecute());
    t.a->SetIsMask(true);
    EXPECT_TRUE(command.CanExecute()); // turning the mask off
    t.Select({t.b});                   // the mask below applies to it
    EXPECT_TRUE(command.CanExecute());
    t.Select({t.frame}); // a root frame
    EXPECT_FALSE(command.CanExecute());

    t.Select({t.c});
    command.Execute();
    EXPECT_TRUE(t.c->IsMask());
    EXPECT_EQ(t.c->Name(), "Mask");
    t.Undo().Undo();
    EXPECT_FALSE(t.c->IsMask());
    EXPECT_EQ(t.c->Name(), "C");
}

TEST(Commands, OrderMovesSelectedRunsTogether) {
    struct Case {
        ChangeStructureType type;
        std::vector<char> selected; // of the page's children P Q R S T, in selection order
        const char* order;
    };
    const Case cases[] = {
        {ChangeStructureType::BringForward, {'Q', 'R'}, "PSQRT"},
        {ChangeStructureType::BringForward, {'T', 'S', 'Q'}, "PRQST"},
        {ChangeStructureType::SendBackward, {'P', 'Q', 'S'}, "PQSRT"},
        {ChangeStructureType::BringToFront, {'R', 'P'}, "QSTPR"},
        {ChangeStructureType::SendToBack, {'S', 'Q'}, "QSPRT"},
        {ChangeStructureType::SendToBack, {'Q', 'S'}, "SQPRT"},
    };
    for (const auto& c : cases) {
        auto doc = UndoTestDocument::Make();
        CurrentDocumentScope current{doc};
        auto page = doc->NewPage();
        std::map<char, std::shared_ptr<Layer>> layers;
        for (char n : std::string("PQRST")) page->Layers().Add(layers[n] = doc->Rect(std::string(1, n), 0, 0, 1, 1));
        std::vector<std::shared_ptr<Layer>> selection;
        for (char n : c.selected) selection.push_back(layers[n]);
        ChangeStructureCommand command;
        command.Run(c.type, selection);
        std::string order;
        for (const auto& child : page->Layers()) order += child->Name();
        EXPECT_EQ(order, c.order) << static_cast<int>(c.type) << std::string(c.selected.begin(), c.selected.end());
    }
}

TEST(Commands, BooleanGroupTakesTheBottomLayersPlaceAndUnionForIt) {
    CommandDoc t;
    BoolOperationCommand::ExecuteBoolOperation({t.a, t.b}, Vaz::BoolOp::Xor);
    auto shape = std::dynamic_pointer_cast<Vaz::ShapeLayer>(t.frame->Layers().At(0));
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->Name(), "A Difference");
    EXPECT_EQ(t.a->BooleanOperation(), Vaz::BoolOp::Union);
    EXPECT_EQ(t.b->BooleanOperation(), Vaz::BoolOp::Xor);
    EXPECT_EQ(shape->Style().Fills()[0]->Color(), t.a->Style().Fills()[0]->Color());
}

TEST(Commands, BooleanCanExecuteFollowsTheSelection) {
    CommandDoc t;
    BoolOperationCommand command;
    struct Case {
        std::vector<std::shared_ptr<Layer>> selection;
        Vaz::BoolOp op;
        bool can;
    };
    const Case cases[] = {
        {{t.a, t.b}, Vaz::BoolOp::Intersect, true},  // overlapping
        {{t.a, t.e}, Vaz::BoolOp::Intersect, false}, // apart
        {{t.a, t.e}, Vaz::BoolOp::Union, true},      // union needs no overlap
        {{t.a}, Vaz::BoolOp::Union, false},          // one layer outside a boolean group
        {{}, Vaz::BoolOp::Union, false},
    };
    for (const auto& c : cases) {
        t.Select(c.selection);
        EXPECT_EQ(command.CanExecute(c.op), c.can) << c.selection.size() << static_cast<int>(c.op);
    }
    BoolOperationCommand::ExecuteBoolOperation({t.a, t.b}, Vaz::BoolOp::Union);
    t.Select({t.a}); // the bottom-most child cannot change its operation
    EXPECT_FALSE(command.CanExecute(Vaz::BoolOp::Xor));
    t.Select({t.b});
    EXPECT_TRUE(command.CanExecute(Vaz::BoolOp::Xor));
}

TEST(Commands, MaskSkipsImageLayersAndNamesTheGroup) {
    CommandDoc t;
    MaskCommand::Mask({t.a, t.b});
    auto group = t.a->ParentLayer();
    EXPECT_EQ(group->Name(), "A Mask");
    EXPECT_TRUE(t.b->IsMask());
    EXPECT_EQ(t.b->Name(), "Mask");
    EXPECT_EQ(t.Names(*group), "MA");
}

TEST(Commands, CachedCanExecuteRaisesOnlyWhenARememberedAnswerChanged) {
    CommandDoc t;
    ChangeStructureCommand command;
    ICommand& bound = command;
    int raised = 0;
    auto sub = bound.CanExecuteChanged().Subscribe([&](ICommand&) { ++raised; });
    t.Select({t.a});
    EXPECT_FALSE(bound.CanExecute(std::any(ChangeStructureType::SendBackward)));
    EXPECT_TRUE(bound.CanExecute(std::any(ChangeStructureType::BringForward)));
    EXPECT_FALSE(bound.CanExecute(std::any(42))); // another type: refused, not cached
    command.TryRaiseCanExecuteChanged();
    EXPECT_EQ(raised, 0);
    t.Select({t.b}); // in the middle: both directions now possible
    command.TryRaiseCanExecuteChanged();
    EXPECT_EQ(raised, 1);
}

TEST(Commands, UncachedCommandRaisesWhenItsAnswerDiffersFromTheLastQuery) {
    CommandDoc t;
    GroupCommand command;
    ICommand& bound = command;
    int raised = 0, executed = 0;
    auto sub = bound.CanExecuteChanged().Subscribe([&](ICommand&) { ++raised; });
    auto ex = command.Executed().Subscribe([&](ICommand&) { ++executed; });
    EXPECT_FALSE(bound.CanExecute({}));
    EXPECT_FALSE(command.TryExecute());
    EXPECT_EQ(executed, 0);
    command.TryRaiseCanExecuteChanged();
    EXPECT_EQ(raised, 0);
    t.Select({t.a});
    EXPECT_TRUE(command.TryExecute()); // does not update the remembered answer
    EXPECT_EQ(executed, 1);
    command.TryRaiseCanExecuteChanged();
    EXPECT_EQ(raised, 1);
}

// A flattened layer draws the same outline as a plain path in its place, with the source's style.
TEST(Commands, FlattenKeepsTheOutlineAndTheStyle) {
    CommandDoc t;
    BoolOperationCommand::FlattenNodes({t.a});
    auto vector = t.frame->Layers().At(0);
    EXPECT_EQ(t.Names(*t.frame), "VBG");
    EXPECT_EQ(vector->Name(), "Vector");
    EXPECT_TRUE(dynamic_cast<Vaz::PathLayer*>(vector.get()));
    EXPECT_FALSE(dynamic_cast<Vaz::RectangleLayer*>(vector.get()));
    auto bounds = vector->GetBounds();
    EXPECT_NEAR(bounds.left, 55, 1e-3);
    EXPECT_NEAR(bounds.top, 65, 1e-3);
    EXPECT_NEAR(bounds.right, 85, 1e-3);
    EXPECT_NEAR(bounds.bottom, 95, 1e-3);
    EXPECT_EQ(static_cast<Vaz::StyledLayer&>(*vector).Style().Fills()[0]->Color(), t.a->Style().Fills()[0]->Color());
    EXPECT_EQ(t.doc->SelectedLayers(), (std::vector<std::shared_ptr<Layer>>{vector}));

    // A frame with a hole cut out of it: the outer outline and the hole become two paths.
    CommandDoc u;
    auto hole = u.doc->Rect("hole", 10, 10, 10, 10);
    u.frame->Layers().Insert(1, hole);
    BoolOperationCommand::ExecuteBoolOperation({u.a, hole}, Vaz::BoolOp::Difference);
    auto ring = u.frame->Layers().At(0);
    ASSERT_EQ(ring->Layers().Count(), 2);
    BoolOperationCommand::FlattenNodes({ring});
    auto shape = u.frame->Layers().At(0);
    ASSERT_TRUE(dynamic_cast<Vaz::ShapeLayer*>(shape.get())) << Dump(*u.frame);
    EXPECT_EQ(shape->Name(), "Vector");
    ASSERT_EQ(shape->Layers().Count(), 2);
    EXPECT_EQ(shape->Layers().At(0)->Name(), "Path 1");
    EXPECT_EQ(shape->Layers().At(1)->Name(), "Path 2");
    EXPECT_EQ(shape->Layers().At(1)->BooleanOperation(), Vaz::BoolOp::Difference);
    const gfx::SKPath outline = shape->CombinedPath().SkPath();
    EXPECT_TRUE(outline.Contains(6, 6));    // in the ring (frame space)
    EXPECT_FALSE(outline.Contains(15, 15)); // in the hole
}

TEST(Commands, FlattenIsOfferedForOutlinesThatAreNotOnePlainPath) {
    CommandDoc t;
    BoolOperationCommand command;
    auto plain = std::make_shared<Vaz::PathLayer>(t.doc->Self());
    plain->Path().SetVertexes(
        std::vector<Paths::Vertex>{Paths::Vertex({0, 0}, {}, {}, 0, Paths::CurveMode::Straight, false, false),
                                   Paths::Vertex({10, 0}, {}, {}, 0, Paths::CurveMode::Straight, false, false),
                                   Paths::Vertex({0, 10}, {}, {}, 0, Paths::CurveMode::Straight, false, false)});
    Vaz::PathNodeExtensions::InvalidatePathNodeOnVertexChange(*plain);
    t.page->Layers().Add(plain);
    auto empty = t.doc->Group("empty");
    t.page->Layers().Add(empty);
    struct Case {
        const char* what;
        std::vector<std::shared_ptr<Layer>> selection;
        bool can;
    };
    const Case cases[] = {
        {"a rectangle", {t.a}, true},
        {"a plain path", {plain}, false},
        {"a group of rectangles", {t.g}, true},
        {"a group without children", {empty}, false},
        {"a plain path with a rectangle", {plain, t.e}, true},
        {"nothing", {}, false},
    };
    for (const auto& c : cases) {
        t.Select(c.selection);
        EXPECT_EQ(command.CanExecute(Vaz::BoolOp::Flatten), c.can) << c.what;
    }
    plain->SetTransform(Maths::Matrix(0, -1, 5, 1, 0, 5)); // turned a quarter
    t.Select({plain});
    EXPECT_TRUE(command.CanExecute(Vaz::BoolOp::Flatten));

    // While a flatten waits for its render-thread work, a second one is not offered.
    std::vector<std::function<void()>> uiQueue;
    CommandUiHook::Set([&](std::function<void()> action) { uiQueue.push_back(std::move(action)); });
    int raised = 0;
    auto sub = command.CanExecuteChanged().Subscribe([&](ICommand&) { ++raised; });
    t.Select({t.e});
    ICommand& bound = command;
    EXPECT_TRUE(bound.CanExecute(std::any(Vaz::BoolOp::Flatten)));
    command.Execute(Vaz::BoolOp::Flatten);
    EXPECT_EQ(t.Undo().Stack().Count(), 1);
    t.Select({t.h});
    EXPECT_FALSE(bound.CanExecute(std::any(Vaz::BoolOp::Flatten)));
    ASSERT_EQ(uiQueue.size(), 1u);
    uiQueue.front()();
    CommandUiHook::Set(nullptr);
    EXPECT_TRUE(command.CanExecute(Vaz::BoolOp::Flatten));
    EXPECT_EQ(raised, 1);
}

} // namespace
} // namespace Ostrel::OpCommands
