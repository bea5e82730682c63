#include <gtest/gtest.h>

#include <cmath>

#include "UndoTestSupport.h"
#include "app/base/ShortGuid.h"
#include "model/FrameLayer.h"
#include "model/ResizeReasons.h"
#include "model/TextLayer.h"
#include "model/layout/AutoLayoutStrategy.h"
#include "model/layout/LayoutHelper.h"
#include "model/layout/NestedFrameInfo.h"
#include "style/SharedStyle.h"
#include "style/VazBorder.h"
#include "style/VazFill.h"
#include "style/VazShadowEffect.h"
#include "style/VazStyle.h"
#include "undo/LayerStates.h"
#include "undo/LayoutStates.h"
#include "undo/MakeState.h"
#include "undo/OperationBuilder.h"
#include "undo/PrototypeStates.h"
#include "undo/StyleStates.h"
#include "undo/TextStates.h"
#include "undo/TreeStates.h"

namespace Ostrel::Undo::Testing {
namespace {

using namespace UndoBase;
using B = OperationBuilderExtensions;
using Vaz::Layer;

// page: frame F (A, group G (B, C)), rectangle D.
struct TreeDoc {
    std::shared_ptr<UndoTestDocument> doc = UndoTestDocument::Make();
    std::shared_ptr<Vaz::PageLayer> page = doc->NewPage();
    std::shared_ptr<Vaz::FrameLayer> frame = std::make_shared<Vaz::FrameLayer>(doc->Self());
    std::shared_ptr<Vaz::RectangleLayer> a = doc->Rect("A", 5, 5, 10, 10);
    std::shared_ptr<Vaz::GroupLayer> g = doc->Group("G", 20, 20);
    std::shared_ptr<Vaz::RectangleLayer> b = doc->Rect("B", 0, 0, 5, 5);
    std::shared_ptr<Vaz::RectangleLayer> c = doc->Rect("C", 6, 0, 5, 5);
    std::shared_ptr<Vaz::RectangleLayer> d = doc->Rect("D", 300, 0, 10, 10);

    TreeDoc() {
        frame->SetName("F");
        frame->SetSize({200, 200});
        frame->SetPos(50, 60);
        g->SetSize({11, 5});
        g->Layers().Add(b);
        g->Layers().Add(c);
        frame->Layers().Add(a);
        frame->Layers().Add(g);
        page->Layers().Add(frame);
        page->Layers().Add(d);
    }
    UndoService& Undo() { return doc->UndoService(); }
    std::string Tree() { return Dump(*doc); }
};

TEST(TreeStates, ADeletedFrameComesBackWithEveryDescendantAndItsIds) {
    TreeDoc t;
    const auto before = t.Tree();
    auto op = std::make_shared<UndoOperation>(OperationType::DeleteLayers);
    B::With(*op, MakeState::Create(*t.frame, *op));
    B::Perform(*op, [&] { t.page->Layers().Remove(*t.frame); });
    B::With(*op, MakeState::Delete(*t.frame, *op));
    B::Push(op, &t.Undo());
    const auto deleted = t.Tree();
    ASSERT_NE(deleted, before);
    EXPECT_FALSE(t.doc->bag.Get(t.c->Id()));

    const auto& record = static_cast<const CreateState&>(*op->Start.front());
    const auto recordDump = Dump(*record.Layer);
    for (int cycle = 0; cycle < 3; ++cycle) {
        t.Undo().Undo();
        EXPECT_EQ(t.Tree(), before) << cycle;
        auto restored = t.doc->bag.Get(t.frame->Id());
        ASSERT_TRUE(restored);
        EXPECT_NE(restored, record.Layer); // a fresh clone, never the record's copy
        EXPECT_EQ(t.doc->bag.Get(t.c->Id())->ParentLayer()->Id(), t.g->Id());
        t.Undo().Redo();
        EXPECT_EQ(t.Tree(), deleted) << cycle;
    }
    EXPECT_FALSE(record.Layer->Parent());
    EXPECT_EQ(Dump(*record.Layer), recordDump);
}

TEST(TreeStates, AGroupStandingForANestedFrameIsRecreatedAsThatFrame) {
    TreeDoc t;
    auto info = std::make_shared<Vaz::NestedFrameInfo>();
    info->HasBackgroundColor = true;
    info->BackgroundColor = gfx::SKColor{0xFFFF0000u};
    info->ClipContent = true;
    t.g->SetInfo(info);
    t.g->SetSize({40, 30});
    auto state = MakeState::Create(*t.g, *std::make_shared<UndoOperation>());
    auto plain = MakeState::Create(*t.a, *std::make_shared<UndoOperation>());
    t.frame->Layers().Remove(*t.g);
    t.frame->Layers().Remove(*t.a);
    t.doc->OperationService().ApplyStates({plain, state});

    auto frame = std::dynamic_pointer_cast<Vaz::FrameLayer>(t.doc->bag.Get(t.g->Id()));
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->ParentLayer(), t.frame.get());
    EXPECT_EQ(t.frame->Layers().IndexOf(*frame), 1);
    EXPECT_EQ(frame->Name(), "G");
    EXPECT_EQ(frame->Transform(), t.g->Transform());
    EXPECT_EQ(frame->Size(), (gfx::SKSize{40, 30}));
    EXPECT_TRUE(frame->HasLayerFlag(Vaz::LayerFlags::HasBackground));
    EXPECT_EQ(frame->BackgroundColor(), (gfx::SKColor{0xFFFF0000u}));
    EXPECT_TRUE(frame->HasLayerFlag(Vaz::LayerFlags::ClipContent));
    ASSERT_EQ(frame->Layers().Count(), 2);
    EXPECT_EQ(frame->Layers().At(0)->Id(), t.b->Id());
    EXPECT_EQ(frame->Layers().At(1)->Id(), t.c->Id());
    EXPECT_TRUE(std::dynamic_pointer_cast<Vaz::RectangleLayer>(t.doc->bag.Get(t.a->Id()))); // others stay as they are
}

TEST(TreeStates, ALayerWhoseParentIsGoneComesBackOnTheRecoveryPage) {
    struct Case {
        const char* pageName; // none: the document has no page left
        bool recovers;
    };
    const Case cases[] = {{"Recovery", true}, {nullptr, true}, {"Page", false}};
    for (const auto& c : cases) {
        TreeDoc t;
        auto state = MakeState::Create(*t.b, *std::make_shared<UndoOperation>());
        t.doc->RemovePage(*t.page);
        t.doc->selectedPage.reset();
        std::shared_ptr<Vaz::PageLayer> page;
        if (c.pageName) page = t.doc->NewPage(c.pageName);
        if (!c.recovers) {
            EXPECT_THROW(t.doc->OperationService().ApplyStates({state}), InvalidOperationException);
            continue;
        }
        t.doc->OperationService().ApplyStates({state});
        auto restored = t.doc->bag.Get(t.b->Id());
        ASSERT_TRUE(restored);
        EXPECT_EQ(restored->ParentLayer()->Name(), "Recovery");
    }
}

TEST(TreeStates, TreeStatesMoveWithinAndBetweenParents) {
    struct Case {
        const char* what;
        std::function<TreeState(TreeDoc&)> state;
        std::function<std::string(TreeDoc&)> result; // names of the parent's children afterwards
    };
    auto names = [](Layer& parent) {
        std::string s;
        for (const auto& child : parent.Layers()) s += child->Name();
        return s;
    };
    const Case cases[] = {
        {"into its own child does nothing", [](TreeDoc& t) { return TreeState(t.frame->Id(), 0, t.g->Id()); },
         [&](TreeDoc& t) { return names(*t.g) + "/" + names(*t.page); }},
        {"same parent, index beyond the end does nothing",
         [](TreeDoc& t) { return TreeState(t.b->Id(), 5, t.g->Id()); }, [&](TreeDoc& t) { return names(*t.g); }},
        {"same parent moves", [](TreeDoc& t) { return TreeState(t.b->Id(), 1, t.g->Id()); },
         [&](TreeDoc& t) { return names(*t.g); }},
        {"another parent beyond the end appends", [](TreeDoc& t) { return TreeState(t.d->Id(), 9, t.g->Id()); },
         [&](TreeDoc& t) { return names(*t.g); }},
    };
    const char* expected[] = {"BC/FD", "BC", "CB", "BCD"};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        TreeDoc t;
        t.doc->OperationService().ApplyState(cases[i].state(t));
        EXPECT_EQ(cases[i].result(t), expected[i]) << cases[i].what;
    }
}

TEST(TreeStates, AMoveToAnotherParentKeepsTheCanvasPlacement) {
    TreeDoc t;
    auto before = t.d->GetRenderTransform();
    t.doc->OperationService().ApplyStates({std::make_shared<TreeState>(t.d->Id(), 0, t.g->Id())});
    EXPECT_EQ(t.d->GetRenderTransform(), before);
}

TEST(TreeStates, SiblingsReinsertedTogetherSettleAtTheirIndexes) {
    TreeDoc t;
    auto e = t.doc->Rect("E", 0, 0, 1, 1);
    t.page->Layers().Add(e); // page: F D E
    const auto before = t.Tree();
    auto op = std::make_shared<UndoOperation>(OperationType::DeleteLayers);
    // Recorded top-most first, so a plain replay in list order would put them back in the wrong places.
    for (auto* layer : {static_cast<Layer*>(e.get()), static_cast<Layer*>(t.frame.get())})
        B::With(*op, MakeState::Create(*layer, *op));
    B::Perform(*op, [&] {
        t.page->Layers().Remove(*e);
        t.page->Layers().Remove(*t.frame);
    });
    B::With(*op, MakeState::Delete(*t.frame, *op));
    B::With(*op, MakeState::Delete(*e, *op));
    B::Push(op, &t.Undo());
    t.Undo().Undo();
    EXPECT_EQ(t.Tree(), before);
}

TEST(TreeStates, PagesAreCreatedMovedAndDeleted) {
    auto doc = UndoTestDocument::Make();
    auto p1 = doc->NewPage("P1");
    auto p2 = doc->NewPage("Symbols");
    auto p3 = doc->NewPage("P3");
    auto create = MakeState::PageCreateWithChildren(*p2);
    auto& ops = doc->OperationService();

    ops.ApplyState(PageDeleteState(p2->Id()));
    EXPECT_EQ(doc->SelectedPage(), p3); // the page that followed it
    ops.ApplyState(PageDeleteState(p3->Id()));
    EXPECT_EQ(doc->SelectedPage(), p1); // the new last page
    ops.ApplyState(*create);
    auto pages = doc->Pages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[1]->Id(), p2->Id());
    EXPECT_EQ(pages[1]->Name(), "Components");
    EXPECT_EQ(doc->SelectedPage(), pages[1]);
    ops.ApplyState(*create); // already there: nothing changes
    EXPECT_EQ(doc->Pages().size(), 2u);
    ops.ApplyState(PageMoveState(p2->Id(), 0));
    EXPECT_EQ(doc->Pages().front()->Id(), p2->Id());
}

TEST(StyleStates, UndoRestoresFillValuesWithoutSharingObjectsWithTheRecord) {
    TreeDoc t;
    auto& style = t.a->Style();
    auto kept = style.Fills()[0];
    auto op = std::make_shared<UndoOperation>(OperationType::ChangeFills);
    B::With(*op, MakeState::Fills(*t.a, *op));
    B::Perform(*op, [&] {
        style.Fills()[0]->SetColor(gfx::SKColor{0xFFFF0000u});
        style.AddFill(std::make_shared<VazFill>(gfx::SKColor{0xFF00FF00u}));
    });
    B::With(*op, MakeState::Fills(*t.a, *op));
    B::Push(op, &t.Undo());
    const auto& record = static_cast<const FillsState&>(*op->Start.front());
    for (int cycle = 0; cycle < 2; ++cycle) {
        t.Undo().Undo();
        ASSERT_EQ(style.Fills().size(), 1u);
        EXPECT_EQ(style.Fills()[0], kept); // the same fill object, its values restored
        EXPECT_EQ(style.Fills()[0]->Color(), gfx::SKColor{0xFF336699u});
        t.Undo().Redo();
        ASSERT_EQ(style.Fills().size(), 2u);
        EXPECT_EQ(style.Fills()[1]->Color(), gfx::SKColor{0xFF00FF00u});
    }
    for (const auto& fill : style.Fills())
        for (const auto& copy : record.Fills) EXPECT_NE(fill.get(), copy.get());
}

TEST(StyleStates, ShadowsOpacityAndTheWholeStyleRoundTrip) {
    TreeDoc t;
    auto& style = t.a->Style();
    const auto before = style.ToString();
    auto op = std::make_shared<UndoOperation>(OperationType::ChangeLayerEffects);
    for (auto factory : {&MakeState::Shadows, &MakeState::Opacity, &MakeState::BlendMode, &MakeState::Style})
        B::With(*op, factory(*t.a, *op));
    B::Perform(*op, [&] {
        style.AddShadow(std::make_shared<VazShadowEffect>());
        style.SetOpacity(0.25f);
        style.SetBlendMode(BlendingMode::Multiply);
        style.AddBorder(std::make_shared<VazBorder>());
    });
    for (auto factory : {&MakeState::Shadows, &MakeState::Opacity, &MakeState::BlendMode, &MakeState::Style})
        B::With(*op, factory(*t.a, *op));
    B::Push(op, &t.Undo());
    const auto after = style.ToString();
    t.Undo().Undo();
    EXPECT_EQ(style.ToString(), before);
    t.Undo().Redo();
    EXPECT_EQ(style.ToString(), after);
}

TEST(StyleStates, TheWholeStyleRelinksItsSharedStyleAndAnEmptyIdKeepsTheLink) {
    TreeDoc t;
    auto shared = std::make_shared<SharedStyle>(std::weak_ptr<IDocBase>());
    shared->Style().AddFill(std::make_shared<VazFill>(gfx::SKColor{0xFF00FF00u}));
    ASSERT_TRUE(t.doc->styles.RegisterSharedStyle(shared));
    auto own = std::make_shared<VazStyle>();
    own->AddFill(std::make_shared<VazFill>(gfx::SKColor{0xFF0000FFu}));
    auto& ops = t.doc->OperationService();

    ops.ApplyState(StyleState(t.a->Id(), own, nullptr, shared->Id()));
    ASSERT_TRUE(t.a->StyleLink());
    EXPECT_EQ(t.a->StyleLink()->SharedStyleId(), shared->Id());
    EXPECT_EQ(t.a->Style().Fills()[0]->Color(), gfx::SKColor{0xFF0000FFu}); // the recorded look wins
    auto attached = t.doc->styles.GetAttachedNodes(*shared);
    EXPECT_NE(std::find(attached.begin(), attached.end(), t.a), attached.end());

    ops.ApplyState(StyleState(t.a->Id(), own, nullptr, Guid()));
    EXPECT_EQ(t.a->StyleLink()->SharedStyleId(), shared->Id());
    ops.ApplyState(StyleState(t.a->Id(), own, nullptr, Guid::NewGuid())); // not registered: link kept
    EXPECT_EQ(t.a->StyleLink()->SharedStyleId(), shared->Id());
}

TEST(GeometryStates, AMoveIntoAnotherGroupIsUndoneToTheOldCanvasPosition) {
    TreeDoc t;
    const auto before = t.Tree();
    auto op = std::make_shared<UndoOperation>(OperationType::TransformLayers);
    B::With(*op, MakeState::Tree(*t.d, *op));
    B::With(*op, MakeState::Size(*t.d, *op));
    B::With(*op, MakeState::RenderMatrix(*t.d, *op));
    B::Perform(*op, [&] {
        t.g->Layers().Add(t.d);
        t.d->SetPos(1, 2);
        t.d->SetSize({3, 4});
    });
    B::With(*op, MakeState::Tree(*t.d, *op));
    B::With(*op, MakeState::Size(*t.d, *op));
    B::With(*op, MakeState::RenderMatrix(*t.d, *op));
    B::Push(op, &t.Undo());
    const auto after = t.Tree();
    t.Undo().Undo();
    EXPECT_EQ(t.Tree(), before);
    t.Undo().Redo();
    EXPECT_EQ(t.Tree(), after);
}

TEST(GeometryStates, OlderMirrorRecordsApplyOnlyWhenTheFlagDiffers) {
    TreeDoc t;
    auto& ops = t.doc->OperationService();
    const auto before = t.Tree();
    ops.ApplyState(FlipHorizontalState(t.a->Id(), false));
    ops.ApplyState(TransformOperationState(TransformOperationType::KeyboardMoveLeft));
    ops.ApplyState(ResizeStrategyState(t.a->Id(), 3));
    EXPECT_EQ(t.Tree(), before);
    ops.ApplyState(FlipHorizontalState(t.a->Id(), true));
    const auto flipped = t.Tree();
    ops.ApplyState(FlipHorizontalState(t.a->Id(), true));
    EXPECT_EQ(t.Tree(), flipped);
    EXPECT_TRUE(t.a->IsFlippedHorizontal());
    ops.ApplyState(FlipVerticalState(t.b->Id(), true));
    EXPECT_TRUE(t.b->IsFlippedVertical());

    // An absolute transform, then both mirrors on top of it: a half turn within the layer's box.
    const auto m = t.d->GetRenderTransform().ToSKMatrix();
    ops.ApplyState(NodeRenderTransformState(
        t.d->Id(), {m.scaleX, m.skewX, m.transX, m.skewY, m.scaleY, m.transY, 0, 0, 1}, true, true));
    EXPECT_EQ(t.d->Transform().ScaleX(), -1);
    EXPECT_EQ(t.d->Transform().ScaleY(), -1);
}

// A renamed text layer stops following its text: undoing the rename gives the flag back with the name.
TEST(LayerStates, TheNameComesBackWithItsFixedFlag) {
    TreeDoc t;
    t.a->SetLayerFlag(Vaz::LayerFlags::IsNameFixed, false);
    auto op = std::make_shared<UndoOperation>(OperationType::EditLayerName);
    B::With(*op, MakeState::Name(*t.a, *op));
    B::Perform(*op, [&] {
        t.a->SetName("Title");
        t.a->SetLayerFlag(Vaz::LayerFlags::IsNameFixed, true);
    });
    B::With(*op, MakeState::Name(*t.a, *op));
    B::Push(op, &t.Undo());
    t.Undo().Undo();
    EXPECT_EQ(t.a->Name(), "A");
    EXPECT_FALSE(t.a->HasLayerFlag(Vaz::LayerFlags::IsNameFixed));
    t.Undo().Redo();
    EXPECT_EQ(t.a->Name(), "Title");
    EXPECT_TRUE(t.a->HasLayerFlag(Vaz::LayerFlags::IsNameFixed));
}

TEST(GeometryStates, NudgeValuesAreTruncated) {
    auto doc = UndoTestDocument::Make();
    doc->OperationService().ApplyState(NudgeState(Vector2{10.9f, -0.7f}));
    EXPECT_EQ(doc->SmallNudge(), 10);
    EXPECT_EQ(doc->LargeNudge(), 0);
}

TEST(MaskStates, AMaskChangeNotifiesEverySiblingEvenWhenUnchanged) {
    TreeDoc t;
    std::vector<std::string> notified;
    std::vector<Subscription> subs;
    for (const auto& child : t.frame->Layers())
        subs.push_back(child->PropertyChanged().Subscribe([&, name = child->Name()](auto&, const auto& e) {
            if (e.PropertyName == "HasAppliedMasks") notified.push_back(name);
        }));
    auto& ops = t.doc->OperationService();
    ops.ApplyState(MaskState(t.a->Id(), true));
    EXPECT_TRUE(t.a->IsMask());
    ops.ApplyState(MaskState(t.a->Id(), true));
    EXPECT_EQ(notified, (std::vector<std::string>{"A", "G", "A", "G"}));
    ops.ApplyState(MaskTypeState(t.a->Id(), Vaz::MaskType::Luminance));
    EXPECT_EQ(t.a->MaskType(), Vaz::MaskType::Luminance);
    ops.ApplyState(MaskState(t.a->Id(), false));
    EXPECT_FALSE(t.a->IsMask());
}

TEST(PrototypeStates, LinksAreCapturedAsTextAndParsedBackWhenApplied) {
    TreeDoc t;
    auto links = [](std::initializer_list<const char*> texts) {
        auto flows = std::make_shared<Vaz::FlowArray>();
        for (const char* text : texts) {
            auto parsed = Vaz::FlowLink::Parse(std::string_view(text));
            flows->insert(flows->end(), parsed->begin(), parsed->end());
        }
        return std::shared_ptr<const Vaz::FlowArray>(flows);
    };
    auto linkText = [](const Layer& layer) {
        std::string s;
        for (const auto& flow : *layer.Flows()) s += Vaz::FlowLink::ToStoredText(flow).value_or("-") + ";";
        return s;
    };
    const std::string frameLink = ShortGuid::ToShortGuid(t.frame->Id());
    struct Case {
        std::shared_ptr<const Vaz::FlowArray> flows;
        std::optional<std::string> record;
        std::string applied;
    };
    const Case cases[] = {
        {links({"BACK"}), "back", "back;"},
        {links({"Automatic"}), "automatic", "automatic;"},
        {links({frameLink.c_str()}), frameLink, frameLink + ";"},
        {links({"back", frameLink.c_str()}), std::nullopt, ""}, // several links are not kept
        {links({}), std::nullopt, ""},
    };
    for (const auto& c : cases) {
        t.d->SetFlows(c.flows);
        UndoOperation op(OperationType::ChangePrototypingTarget);
        auto record = MakeState::Link(*t.d, op);
        EXPECT_EQ(static_cast<const LinkState&>(*record).Link, c.record);
        t.d->SetFlows(links({"back"}));
        t.doc->OperationService().ApplyStates({record});
        EXPECT_EQ(linkText(*t.d), c.applied) << c.record.value_or("null");
    }

    t.d->SetFlows(links({"back"}));
    t.doc->OperationService().ApplyStates({std::make_shared<const DeletePrototypingLinkState>(t.d->Id())});
    EXPECT_EQ(linkText(*t.d), "");
    t.doc->OperationService().ApplyStates(
        {std::make_shared<const CreatePrototypingLinkState>(t.d->Id(), LegacyFlow{frameLink, 0, true})});
    EXPECT_EQ(linkText(*t.d), frameLink + ";");
    t.doc->OperationService().ApplyStates({std::make_shared<const LinkState>(t.d->Id(), "not a link")});
    EXPECT_EQ(linkText(*t.d), "");
}

// The layout records put a container's strategy and settings, a child's layout flags and limits, and a frame's
// rulers and grids back.
TEST(LayoutStates, UndoPutsTheAutoLayoutAndItsSettingsBack) {
    TreeDoc t;
    auto capture = [&](UndoOperation& op) {
        B::With(op, MakeState::LayoutStrategy(*t.frame, op));
        for (const auto& s : MakeState::AutoLayoutSettings(*t.frame, op)) B::With(op, s);
    };
    Vaz::LayoutHelper::ChangeLayoutStrategy(*t.frame, Vaz::LayoutStrategyType::AutoLayout);
    auto* layout = dynamic_cast<Vaz::AutoLayoutStrategy*>(t.frame->LayoutStrategy());
    ASSERT_NE(layout, nullptr);
    layout->SetSpacing(4);

    auto op = std::make_shared<UndoOperation>(OperationType::AutoLayout);
    capture(*op);
    B::Perform(*op, [&] {
        layout->SetOrientation(Vaz::LayoutOrientation::Vertical);
        layout->SetSpacing(12);
        layout->SetPadding(Maths::Thickness(8, 4, 8, 4));
        layout->SetVerticalAlignment(Vaz::VerticalAlignment::Bottom);
        layout->SetIsItemReverseZIndex(true);
        layout->SetIncludeBorders(true);
    });
    capture(*op);
    B::Push(op, &t.Undo());
    t.Undo().Undo();
    EXPECT_EQ(layout->Orientation(), Vaz::LayoutOrientation::Horizontal);
    EXPECT_EQ(layout->Spacing(), 4);
    EXPECT_EQ(layout->Padding(), Maths::Thickness());
    EXPECT_EQ(layout->VerticalAlignment(), Vaz::VerticalAlignment::Top);
    EXPECT_FALSE(layout->IsItemReverseZIndex());
    EXPECT_FALSE(layout->IncludeBorders());
    t.Undo().Redo();
    EXPECT_EQ(layout->Orientation(), Vaz::LayoutOrientation::Vertical);
    EXPECT_EQ(layout->Padding(), Maths::Thickness(8, 4, 8, 4));
    EXPECT_TRUE(layout->IncludeBorders());

    // Removing the auto layout: undo gives one back, and its settings with it.
    auto removal = std::make_shared<UndoOperation>(OperationType::AutoLayout);
    capture(*removal);
    B::Perform(*removal, [&] { Vaz::LayoutHelper::ChangeLayoutStrategy(*t.frame, Vaz::LayoutStrategyType::None); });
    capture(*removal);
    B::Push(removal, &t.Undo());
    EXPECT_EQ(t.frame->LayoutStrategy(), nullptr);
    t.Undo().Undo();
    layout = dynamic_cast<Vaz::AutoLayoutStrategy*>(t.frame->LayoutStrategy());
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->Spacing(), 12);
    EXPECT_EQ(layout->Orientation(), Vaz::LayoutOrientation::Vertical);
    t.Undo().Redo();
    EXPECT_EQ(t.frame->LayoutStrategy(), nullptr);

    // Settings applied to a container without an auto layout change nothing.
    EXPECT_NO_THROW(t.doc->OperationService().ApplyState(AutoLayoutSpacingState(t.frame->Id(), 3)));
}

TEST(LayoutStates, ChildFlagsLimitsRulersAndGridsComeBack) {
    TreeDoc t;
    auto capture = [&](UndoOperation& op) {
        B::With(op, MakeState::LayoutStretch(*t.a, op));
        B::With(op, MakeState::LayoutPosition(*t.a, op));
        B::With(op, MakeState::LayoutMinMax(*t.a, op));
        B::With(op, MakeState::Rulers(*t.frame));
        B::With(op, MakeState::GridLayout(*t.frame));
    };
    t.a->LayoutProperties().MinWidth = 5;
    auto op = std::make_shared<UndoOperation>(OperationType::AutoLayout);
    capture(*op);
    // No maximum is stored as 0.
    auto* limits = dynamic_cast<const LayoutMinMaxState*>(op->Start.at(2).get());
    ASSERT_NE(limits, nullptr);
    EXPECT_EQ(limits->MaxWidth, 0);
    auto columns = Vaz::Columns::MakeDefault();
    B::Perform(*op, [&] {
        t.a->SetLayerFlag(Vaz::LayerFlags::LayoutGrowStretch, true);
        t.a->SetLayerFlag(Vaz::LayerFlags::LayoutFixPos, true);
        t.a->LayoutProperties().MaxWidth = 300;
        t.frame->Rulers().SetOrigin({3, 4});
        t.frame->Rulers().SetGuides(std::make_shared<const Vaz::Rulers::GuideArray>(Vaz::Rulers::GuideArray{7}));
        t.frame->SetLayouts(std::make_shared<const Vaz::LayoutGrid::List>(Vaz::LayoutGrid::List{columns}));
    });
    capture(*op);
    B::Push(op, &t.Undo());
    t.Undo().Undo();
    EXPECT_FALSE(t.a->HasLayerFlag(Vaz::LayerFlags::LayoutGrowStretch));
    EXPECT_FALSE(t.a->HasLayerFlag(Vaz::LayerFlags::LayoutFixPos));
    EXPECT_EQ(t.a->LayoutProperties().MinWidth, 5);
    EXPECT_TRUE(std::isinf(t.a->LayoutProperties().MaxWidth));
    EXPECT_TRUE(t.frame->Rulers().IsEmpty());
    EXPECT_TRUE(t.frame->Layouts()->empty());
    t.Undo().Redo();
    EXPECT_TRUE(t.a->HasLayerFlag(Vaz::LayerFlags::LayoutGrowStretch));
    EXPECT_EQ(t.a->LayoutProperties().MaxWidth, 300);
    EXPECT_EQ(*t.frame->Rulers().Guides(), Vaz::Rulers::GuideArray{7});
    // The frame holds copies: editing its grid leaves the record's alone.
    ASSERT_EQ(t.frame->Layouts()->size(), 1u);
    EXPECT_NE(t.frame->Layouts()->at(0), columns);
    std::static_pointer_cast<Vaz::Columns>(t.frame->Layouts()->at(0))->Count = 99;
    t.Undo().Undo();
    t.Undo().Redo();
    EXPECT_EQ(std::static_pointer_cast<Vaz::Columns>(t.frame->Layouts()->at(0))->Count, columns->Count);
}

TEST(TextStates, UndoPutsTheTextAndItsAttributesBack) {
    TreeDoc t;
    auto text = std::make_shared<Vaz::TextLayer>(t.doc->Self());
    text->SetText("Before");
    t.page->Layers().Add(text);
    auto capture = [&](UndoOperation& op) {
        B::With(op, MakeState::TextValue(*text, op));
        B::With(op, MakeState::TextTruncate(*text, op));
        B::With(op, MakeState::TextMaxLines(*text, op));
        B::With(op, MakeState::DrawTextOnPath(*text, op));
        B::With(op, MakeState::TextWarpGlyphs(*text, op));
        B::With(op, MakeState::TextBehavior(*text, op));
    };
    auto op = std::make_shared<UndoOperation>(OperationType::EditText);
    capture(*op);
    B::Perform(*op, [&] {
        text->SetText("After");
        text->SetTruncate(true);
        text->SetMaxLines(3);
        text->SetWarpGlyphs(true);
        text->SetTextBehavior(TextBehavior::Fixed, false, false);
        text->Resize(Vaz::ResizeReasons::Silent, 80, 30);
    });
    capture(*op);
    B::Push(op, &t.Undo());
    t.Undo().Undo();
    EXPECT_EQ(text->Text(), "Before");
    EXPECT_FALSE(text->Truncate());
    EXPECT_EQ(text->MaxLines(), 0);
    EXPECT_FALSE(text->WarpGlyphs());
    EXPECT_EQ(text->TextBehavior(), TextBehavior::Flexible);
    t.Undo().Redo();
    EXPECT_EQ(text->Text(), "After");
    EXPECT_TRUE(text->Truncate());
    EXPECT_EQ(text->MaxLines(), 3);
    EXPECT_TRUE(text->WarpGlyphs());
    EXPECT_EQ(text->TextBehavior(), TextBehavior::Fixed);
    EXPECT_EQ(text->Width(), 80);
    EXPECT_EQ(text->Height(), 30);

    // No text applies as the empty text.
    t.doc->OperationService().ApplyState(TextValueState(text->Id(), std::nullopt));
    EXPECT_EQ(text->Text(), "");
}

} // namespace
} // namespace Ostrel::Undo::Testing
