#include <gtest/gtest.h>

#include "UndoTestSupport.h"
#include "model/components/ComponentLayer.h"
#include "model/components/ComponentLink.h"
#include "model/components/ComponentsService.h"
#include "model/components/ForeignComponent.h"
#include "model/components/InstanceLayer.h"
#include "undo/ComponentStates.h"
#include "undo/LayerStates.h"
#include "undo/MakeState.h"
#include "undo/OperationBuilder.h"
#include "undo/PostActionStates.h"

namespace Ostrel::Undo::Testing {
namespace {

using namespace UndoBase;
using Vaz::Layer;

// A component of two rectangles on the page and an instance of it.
struct InstanceDoc {
    std::shared_ptr<UndoTestDocument> doc = [] {
        auto d = UndoTestDocument::Make();
        d->UseRealComponents();
        return d;
    }();
    std::shared_ptr<Vaz::PageLayer> page = doc->NewPage();
    std::shared_ptr<Vaz::ComponentLayer> component = std::make_shared<Vaz::ComponentLayer>(doc->Self());
    std::shared_ptr<Vaz::InstanceLayer> instance;

    InstanceDoc() {
        component->SetComponentId(Guid::NewGuid());
        component->SetSize({100, 50});
        component->Layers().Add(doc->Rect("R1", 0, 0, 10, 10));
        component->Layers().Add(doc->Rect("R2", 20, 0, 10, 10));
        page->Layers().Add(component);
        instance = std::make_shared<Vaz::InstanceLayer>(doc->Self(), component);
        instance->SetPos(300, 0);
        page->Layers().Add(instance);
        instance->Rebuild();
    }
};

TEST(ComponentStates, AnUnknownComponentIdLeavesAnUnresolvedLinkAndAKnownOneRelinks) {
    InstanceDoc t;
    auto& ops = t.doc->OperationService();
    auto gone = Guid::NewGuid();
    ops.ApplyState(ComponentIdState(t.instance->Id(), gone));
    ASSERT_TRUE(t.instance->ComponentLink());
    EXPECT_TRUE(std::dynamic_pointer_cast<Vaz::UnresolvedComponentLink>(t.instance->ComponentLink()));
    EXPECT_EQ(t.instance->ComponentLink()->ComponentId(), gone);
    ops.ApplyState(ComponentIdState(t.instance->Id(), t.component->ComponentId().value()));
    EXPECT_EQ(t.instance->ComponentLink(), t.component);
}

TEST(ComponentStates, ATypeChangeReachesTheComponentAndItsInstancesOnly) {
    InstanceDoc t;
    int icons = 0;
    auto sub = t.instance->PropertyChanged().Subscribe([&](auto&, const PropertyChangedEventArgs& e) {
        if (e.PropertyName == "Icon") ++icons;
    });
    auto& ops = t.doc->OperationService();
    auto frame = t.doc->Rect("not a component", 0, 0, 1, 1);
    t.page->Layers().Add(frame);
    ops.ApplyState(ComponentTypeEnumState(frame->Id(), Vaz::ComponentType::Button));
    ops.ApplyState(ComponentTypeEnumState(Guid::NewGuid(), Vaz::ComponentType::Button));
    EXPECT_EQ(icons, 0);
    auto record = MakeState::ComponentType(*t.component);
    ops.ApplyState(ComponentTypeEnumState(t.component->Id(), Vaz::ComponentType::Button));
    EXPECT_EQ(t.component->ComponentType(), Vaz::ComponentType::Button);
    EXPECT_EQ(icons, 1);
    ops.ApplyState(*record);
    EXPECT_EQ(t.component->ComponentType(), Vaz::ComponentType::None);
}

TEST(ComponentStates, OlderTypeAndNameRecordsApplyToComponentsOnly) {
    InstanceDoc t;
    auto& ops = t.doc->OperationService();
    auto frame = t.doc->Rect("not a component", 0, 0, 1, 1);
    t.page->Layers().Add(frame);
    ops.ApplyState(ComponentTypeState(t.component->Id(), "Radio Button"));
    EXPECT_EQ(t.component->ComponentType(), Vaz::ComponentType::RadioButton);
    ops.ApplyState(ComponentNameState(t.component->Id(), "Ok button"));
    EXPECT_EQ(t.component->Name(), "Ok button");
    for (const Guid& id : {frame->Id(), Guid::NewGuid()}) {
        ops.ApplyState(ComponentTypeState(id, "Button"));
        ops.ApplyState(ComponentNameState(id, "renamed"));
    }
    EXPECT_EQ(frame->Name(), "not a component");
}

TEST(ComponentStates, AnOlderImportAddsTheComponentToTheComponentsPageOnce) {
    InstanceDoc t;
    auto& ops = t.doc->OperationService();
    auto other = UndoTestDocument::Make();
    auto imported = std::make_shared<Vaz::ComponentLayer>(other->Self());
    imported->SetComponentId(Guid::NewGuid());
    imported->SetName("Imported");
    imported->Layers().Add(other->Rect("inside", 0, 0, 5, 5));
    const ImportComponentState record(imported);
    ops.ApplyState(record); // no components page yet: nothing
    auto page = t.doc->NewPage("Components");
    ops.ApplyState(record);
    ASSERT_EQ(page->Layers().Count(), 1);
    auto copy = page->Layers().At(0);
    EXPECT_EQ(copy->Id(), imported->Id());
    EXPECT_EQ(copy->Layers().At(0)->Id(), imported->Layers().At(0)->Id());
    EXPECT_NE(copy, imported);
    ops.ApplyState(record); // registered now
    EXPECT_EQ(page->Layers().Count(), 1);
}

TEST(ComponentStates, ALibrarySyncReplacesTheRegisteredCopysContent) {
    InstanceDoc t;
    auto& ops = t.doc->OperationService();
    auto* components = t.doc->realComponents.get();
    auto copy = std::make_shared<Vaz::ComponentLayer>(t.doc->Self());
    copy->SetComponentId(Guid::NewGuid());
    copy->Layers().Add(t.doc->Rect("old", 0, 0, 5, 5));
    auto registered = std::make_shared<Vaz::ForeignComponent>(nullptr, copy);
    components->RegisterForeignComponents(std::vector{registered});
    auto oldChild = copy->Layers().At(0);

    auto library = UndoTestDocument::Make();
    auto newer = std::make_shared<Vaz::ComponentLayer>(library->Self());
    newer->SetComponentId(copy->GetComponentId());
    newer->SetName("Newer");
    newer->Layers().Add(library->Rect("new", 0, 0, 8, 8));
    ops.ApplyState(SyncComponentState(std::make_shared<Vaz::ForeignComponent>(nullptr, newer)));
    EXPECT_EQ(components->GetForeignComponent(copy->GetComponentId()), registered);
    ASSERT_EQ(copy->Layers().Count(), 1);
    EXPECT_EQ(copy->Layers().At(0)->Name(), "new");
    EXPECT_EQ(copy->Layers().At(0)->Id(), newer->Layers().At(0)->Id());
    EXPECT_TRUE(oldChild->IsDisposed());

    // A library component that is not registered changes nothing.
    auto stranger = std::make_shared<Vaz::ComponentLayer>(library->Self());
    stranger->SetComponentId(Guid::NewGuid());
    ops.ApplyState(SyncComponentState(std::make_shared<Vaz::ForeignComponent>(nullptr, stranger)));
    EXPECT_EQ(copy->Layers().At(0)->Name(), "new");
}

TEST(ComponentStates, LayersInsideOneInstanceRecordItsOverridesOncePerList) {
    InstanceDoc t;
    ASSERT_EQ(t.instance->Layers().Count(), 2);
    auto r1 = t.instance->Layers().At(0);
    auto r2 = t.instance->Layers().At(1);
    ASSERT_TRUE(r1->InsideInstance());
    UndoOperation op(OperationType::ChangeFills);
    auto first = MakeState::Fills(*r1, op);
    ASSERT_TRUE(dynamic_cast<const OverridesState*>(first.get()));
    OperationBuilderExtensions::With(op, first);
    EXPECT_FALSE(MakeState::Shadows(*r2, op));     // the instance's overrides are in the list already
    EXPECT_FALSE(MakeState::WindingRule(*r1, op)); // nothing for a layer inside an instance
    EXPECT_FALSE(MakeState::Size(*r1, op));
    EXPECT_FALSE(MakeState::TopInstanceOverrides(*t.component->Layers().At(0), op)); // not in an instance
}

TEST(PostActions, RebuildForInstancesAndLayoutForTheRest) {
    InstanceDoc t;
    auto inside = t.instance->Layers().At(0);
    auto loose = t.doc->Rect("S", 0, 200, 5, 5);
    t.page->Layers().Add(loose);
    auto actions =
        UndoActionsExtensions::GetRebuildInstancesOrUpdateLayoutPostAction(LayerList{t.instance, inside, loose});
    ASSERT_EQ(actions.size(), 2u);
    auto* rebuild = dynamic_cast<const RebuildState*>(actions[0].get());
    auto* layout = dynamic_cast<const UpdateLayoutState*>(actions[1].get());
    ASSERT_TRUE(rebuild && layout);
    EXPECT_EQ(rebuild->Ids, (IdList{t.instance->Id(), t.instance->Id()}));
    EXPECT_EQ(layout->Ids, (IdList{inside->Id(), loose->Id()}));

    auto single = UndoActionsExtensions::GetUpdateLayoutPostAction(*inside);
    EXPECT_EQ(static_cast<const UpdateLayoutState&>(*single).Ids, (IdList{t.instance->Id()}));
}

TEST(PostActions, SelectionPathsResolveInsideInstancesAndSkipDeletedLayers) {
    InstanceDoc t;
    auto inside = t.instance->Layers().At(1);
    auto select = UndoActionsExtensions::GetSelectPostAction(LayerList{inside, t.component});
    auto& ops = t.doc->OperationService();
    ops.ApplyState(*select);
    EXPECT_EQ(t.doc->SelectedLayers(), (LayerList{inside, t.component}));

    ops.ApplyState(SelectionState({{Guid::NewGuid()}}));
    EXPECT_TRUE(t.doc->SelectedLayers().empty());
    t.doc->Select({t.component});
    ops.ApplyState(*UndoActionsExtensions::GetSelectPostAction(LayerList{}));
    EXPECT_TRUE(t.doc->SelectedLayers().empty());
}

} // namespace
} // namespace Ostrel::Undo::Testing
