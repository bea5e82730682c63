#include <gtest/gtest.h>

#include "ComponentsTestSupport.h"
#include "model/components/ComponentsHelper.h"
#include "model/components/ForeignComponentsService.h"
#include "model/layout/AutoLayoutStrategy.h"
#include "model/layout/LayoutHelper.h"

using namespace Ostrel;
using namespace Ostrel::Vaz;
using namespace Ostrel::Vaz::Testing;

namespace {

// Component B (one rectangle) and component A holding a rectangle and an instance of B, all on one page,
// with a placed instance of each.
struct ServiceFixture {
    std::shared_ptr<ComponentsDoc> doc = ComponentsDoc::Make();
    std::shared_ptr<TestLayer> page = doc->AddPage();
    std::shared_ptr<ComponentLayer> b = MakeComponent(doc, "B");
    std::shared_ptr<RectangleLayer> bRect = Rect(doc, "b", 0, 0, 10, 10, 0xFF0000FFu);
    std::shared_ptr<ComponentLayer> a = MakeComponent(doc, "A");
    std::shared_ptr<InstanceLayer> bInA;
    std::shared_ptr<InstanceLayer> placedA;
    std::shared_ptr<InstanceLayer> placedB;

    ServiceFixture() {
        b->Layers().Add(bRect);
        a->Layers().Add(Rect(doc, "a", 20, 0, 10, 10));
        bInA = MakeInstance(doc, b);
        a->Layers().Add(bInA);
        page->Layers().Add(b);
        page->Layers().Add(a);
        placedA = MakeInstance(doc, a);
        placedB = MakeInstance(doc, b);
        page->Layers().Add(placedA);
        page->Layers().Add(placedB);
        doc->Components().RebuildAllInstancesOnPage(*page);
    }
    ComponentsService& Service() { return doc->Components(); }
};

} // namespace

TEST(ComponentsService, RegistryFollowsAttachment) {
    ServiceFixture f;
    auto& service = f.Service();
    EXPECT_EQ(service.GetComponent(f.a->GetComponentId()), f.a);
    EXPECT_FALSE(service.IsComponentRegistered(std::nullopt));
    EXPECT_EQ(service.DocumentComponents().size(), 2u);
    EXPECT_EQ(f.b->InstanceCount(), 3u); // the placed one, the one in A's master and its copy in A's instance
    f.page->Layers().Remove(*f.a);
    EXPECT_FALSE(service.IsComponentRegistered(f.a->GetComponentId()));
    EXPECT_EQ(f.a->InstanceCount(), 1u);
}

TEST(ComponentsService, ChangesRebuildInstancesOncePerFlushAndWalkUp) {
    ServiceFixture f;
    auto& service = f.Service();
    int bChanged = 0, aChanged = 0;
    auto s1 = f.b->ComponentChanged().Subscribe([&](ComponentLayer&) { ++bChanged; });
    auto s2 = f.a->ComponentChanged().Subscribe([&](ComponentLayer&) { ++aChanged; });
    int version = f.b->Version();
    for (int i = 0; i < 10; ++i) {
        f.bRect->Style().ApplyFills(
            std::vector<std::shared_ptr<VazFill>>{std::make_shared<VazFill>(gfx::SKColor(0xFF00FF00u))});
        service.TryPushAsComponentChange(*f.bRect);
    }
    EXPECT_EQ(f.b->Version(), version + 1);
    service.TryPushAsComponentChange(*f.page); // outside every component
    EXPECT_EQ(service.PendingCount(), 1u);
    f.doc->render.refreshes.clear();
    service.UpdatePendingInstances();
    EXPECT_EQ(FirstFill(*f.placedB->Layers().At(0)), 0xFF00FF00u);
    auto& nestedCopy = *f.placedA->Layers().At(1);
    EXPECT_EQ(FirstFill(*nestedCopy.Layers().At(0)), 0xFF00FF00u);
    EXPECT_GE(bChanged, 1);
    EXPECT_GE(aChanged, 1);
    auto redraws = [&] { return std::count(f.doc->render.refreshes.begin(), f.doc->render.refreshes.end(), 10); };
    EXPECT_EQ(redraws(), 1);
    service.UpdatePendingInstances();
    EXPECT_EQ(redraws(), 1);
}

TEST(ComponentsService, PagesAreBuiltOnceAndAfterTheDocumentIsBuilt) {
    auto doc = ComponentsDoc::Make();
    auto page = doc->AddPage();
    auto component = MakeComponent(doc, "C");
    component->Layers().Add(Rect(doc, "r", 0, 0, 5, 5));
    page->Layers().Add(component);
    auto instance = MakeInstance(doc, component);
    page->Layers().Add(instance);
    doc->Components().OnSelectedPageChanged(page.get(), false);
    EXPECT_FALSE(instance->IsBuilt());
    doc->Components().OnSelectedPageChanged(page.get(), true);
    EXPECT_TRUE(instance->IsBuilt());
    instance->Destroy();
    instance->SetIsBuilt(false);
    doc->Components().OnSelectedPageChanged(page.get(), true);
    EXPECT_FALSE(instance->IsBuilt());
}

TEST(ComponentsService, FailedPageRebuildIsRetriedOnTheNextPass) {
    auto doc = ComponentsDoc::Make();
    auto page = doc->AddPage();
    auto component = MakeComponent(doc, "C");
    page->Layers().Add(component);
    // A child whose copy throws makes the instance's rebuild fail until the child is gone.
    class Unclonable : public TestLayer {
    public:
        using TestLayer::TestLayer;
        std::shared_ptr<Layer> CloneConstruct(const std::shared_ptr<IDoc>&) override {
            throw InvalidOperationException("cannot copy");
        }
    };
    auto bad = std::make_shared<Unclonable>(doc->Weak(), false);
    component->Layers().Add(bad);
    auto instance = MakeInstance(doc, component);
    page->Layers().Add(instance);
    doc->Components().RebuildAllInstancesOnPage(*page);
    EXPECT_FALSE(instance->IsBuilt());
    component->Layers().Remove(*bad);
    doc->Components().UpdatePendingInstances();
    EXPECT_TRUE(instance->IsBuilt());
}

TEST(ComponentsHelper, PathsOfGeneratedLayers) {
    ServiceFixture f;
    auto& directRect = *f.placedA->Layers().At(0);
    auto& nested = *f.placedA->Layers().At(1);
    auto& nestedRect = *nested.Layers().At(0);
    EXPECT_TRUE(ComponentsHelper::GetOverrideTargetIds(*f.placedA).empty());
    EXPECT_TRUE(ComponentsHelper::GetOverrideTargetIds(*f.bInA).empty()); // placed inside a master
    EXPECT_EQ(ComponentsHelper::GetOverrideTargetIds(directRect), (std::vector<Guid>{f.a->Layers().At(0)->Id()}));
    EXPECT_EQ(ComponentsHelper::GetOverrideTargetIds(nested), (std::vector<Guid>{f.bInA->Id()}));
    EXPECT_EQ(ComponentsHelper::GetOverrideTargetIds(nestedRect), (std::vector<Guid>{f.bInA->Id(), f.bRect->Id()}));
    auto selection = ComponentsHelper::GetGeneratedTargetSelectionIds(nestedRect);
    EXPECT_EQ(selection, (std::vector<Guid>{f.placedA->Id(), f.bInA->Id(), f.bRect->Id()}));
    EXPECT_EQ(InstanceLayer::FindOverrideTarget(*f.placedA, std::vector<Guid>{f.bInA->Id(), f.bRect->Id()}).get(),
              &nestedRect);
    EXPECT_EQ(InstanceLayer::FindOverrideTarget(*f.placedA, std::vector<Guid>{f.bRect->Id()}), nullptr);
    EXPECT_EQ(InstanceLayer::FindOverrideTarget(*f.placedA, {}).get(), f.placedA.get());

    // Overrides for a node and what lies below it, not its siblings.
    ComponentsHelper::AddOverrideToTopInstance<VisibilityOverride>(nestedRect, [](VisibilityOverride&) {});
    ComponentsHelper::AddOverrideToTopInstance<LockOverride>(nested, [](LockOverride&) {});
    ComponentsHelper::AddOverrideToTopInstance<LockOverride>(directRect, [](LockOverride&) {});
    EXPECT_EQ(f.placedA->Overrides().size(), 3u);
    EXPECT_EQ(ComponentsHelper::GetOverridesForNodeAndNestedNodes(nested).size(), 2u);
    EXPECT_FALSE(ComponentsHelper::StartsWith(std::vector<Guid>{f.bInA->Id()}, {}));
}

TEST(ComponentsHelper, RecursionTest) {
    ServiceFixture f;
    auto c = MakeComponent(f.doc, "C");
    f.page->Layers().Add(c);
    struct Case {
        const char* what;
        Layer* target;
        const ComponentLayer* component;
        bool recursive;
    };
    const Case cases[] = {
        {"A into A's master", f.a.get(), f.a.get(), true},
        {"A into a layer of A", f.a->Layers().At(0).get(), f.a.get(), true},
        {"A into an instance of A", f.placedA.get(), f.a.get(), true},
        {"A into B (A holds B)", f.b.get(), f.a.get(), true},
        {"B into A", f.a.get(), f.b.get(), false},
        {"C into A", f.a.get(), c.get(), false},
        {"nothing", f.a.get(), nullptr, false},
    };
    for (const auto& k : cases)
        EXPECT_EQ(ComponentsHelper::IsRecursiveComponents(*k.target, k.component), k.recursive) << k.what;
    EXPECT_FALSE(ComponentsHelper::ContainsItself(*f.a));
}

TEST(ComponentsTree, GroupsComponentsBySlashNamesAndFollowsRenames) {
    auto doc = ComponentsDoc::Make();
    auto page = doc->AddPage();
    auto hover = MakeComponent(doc, "Button/Hover");
    auto pressed = MakeComponent(doc, "button / Pressed");
    auto card = MakeComponent(doc, "Card");
    auto deep = MakeComponent(doc, "Button / Large / Default");
    for (const auto& c : {hover, pressed, card, deep}) page->Layers().Add(c);
    auto& tree = doc->Components().Tree();
    ASSERT_EQ(tree.Items().Count(), 2);
    const auto& button = tree.Items()[0];
    EXPECT_EQ(button->Name(), "Button");
    EXPECT_EQ(button->Children().Count(), 3);
    auto states = doc->Components().GetStates(hover);
    EXPECT_EQ(states, (std::vector<std::shared_ptr<ComponentLayer>>{hover, pressed}));
    EXPECT_EQ(doc->Components().GetStates(card), (std::vector<std::shared_ptr<ComponentLayer>>{card}));
    EXPECT_EQ(ComponentsTreeItemExtensions::GetComponentNameWithoutStateName("Button / Large / Default"),
              "Button / Large");
    EXPECT_EQ(ComponentsTreeItemExtensions::GetComponentNameWithoutStateName("Card"), "");

    card->SetName("Button / Card");
    EXPECT_EQ(tree.Items().Count(), 1);
    EXPECT_EQ(button->Children().Count(), 4);
    EXPECT_TRUE(button->Children()[3]->IsExpanded());
    ComponentsTreeItemExtensions::RenameComponentGroup(*hover, "Link", 0);
    EXPECT_EQ(hover->Name(), "Link / Hover");
    EXPECT_EQ(tree.Items().Count(), 2);
    EXPECT_THROW(ComponentsTreeItemExtensions::RenameComponentGroup(*hover, "x", 5), ArgumentOutOfRangeException);

    page->Layers().Remove(*hover);
    EXPECT_EQ(tree.Items().Count(), 1);
    tree.Dispose();
    EXPECT_EQ(tree.Items().Count(), 0);
}

TEST(ForeignComponents, CopiesLibraryComponentsOnceWithTheirIds) {
    ServiceFixture library;
    auto doc = ComponentsDoc::Make();
    doc->AddPage();
    ForeignComponentsService foreign(doc->Weak(), doc->Components());
    std::vector<std::shared_ptr<ComponentLayer>> request{library.a};
    auto task = foreign.CreateForeignComponents(request);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    auto copies = task.Get();
    ASSERT_EQ(copies.size(), 2u); // A and the B it uses
    EXPECT_EQ(copies[0]->Component()->GetComponentId(), library.a->GetComponentId());
    EXPECT_EQ(copies[0]->Component()->Id(), library.a->Id());
    EXPECT_TRUE(copies[0]->Component()->IsForeignComponent());
    EXPECT_EQ(copies[0]->Component()->ParentLayer(), foreign.Library().get());
    EXPECT_FALSE(doc->Components().IsComponentRegistered(library.a->GetComponentId()));

    // Before registration a second call reuses the copies instead of copying again.
    auto again = foreign.CreateForeignComponents(request).Get();
    EXPECT_EQ(foreign.Library()->Layers().Count(), 2);
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[0]->Component(), copies[0]->Component());

    foreign.Initialize(copies);
    EXPECT_TRUE(doc->Components().IsComponentRegistered(library.a->GetComponentId()));
    EXPECT_TRUE(doc->Components().DocumentComponents().empty());
    EXPECT_TRUE(foreign.CreateForeignComponents(request).Get().empty());
    foreign.BuildUninitialized();
    auto nested = std::dynamic_pointer_cast<InstanceLayer>(copies[0]->Component()->Layers().At(1));
    ASSERT_TRUE(nested);
    EXPECT_TRUE(nested->IsBuilt());
    EXPECT_EQ(nested->ComponentLink()->Component(), copies[1]->Component());

    auto instance = MakeInstance(doc, copies[0]->Component());
    std::vector<std::shared_ptr<InstanceLayer>> instances{instance};
    EXPECT_EQ(foreign.GetUsedForeignComponentLayers(instances).size(), 2u);
    foreign.Dispose();
}

// A creation that fails half-way (here copying B, the component A uses) leaves A's copy unregistered under the
// library layer; the next call takes that copy instead of making a second one.
TEST(ForeignComponents, AFailedCreationIsNotCopiedAgain) {
    class Unclonable : public TestLayer {
    public:
        using TestLayer::TestLayer;
        std::shared_ptr<Layer> CloneConstruct(const std::shared_ptr<IDoc>&) override {
            throw InvalidOperationException("cannot copy");
        }
    };
    ServiceFixture library;
    auto bad = std::make_shared<Unclonable>(library.doc->Weak(), false);
    library.b->Layers().Add(bad);
    auto doc = ComponentsDoc::Make();
    doc->AddPage();
    ForeignComponentsService foreign(doc->Weak(), doc->Components());
    std::vector<std::shared_ptr<ComponentLayer>> request{library.a};
    auto failed = foreign.CreateForeignComponents(request);
    ASSERT_TRUE(failed.IsFaulted());
    ASSERT_EQ(foreign.Library()->Layers().Count(), 1);
    auto firstCopy = foreign.Library()->Layers().At(0);

    library.b->Layers().Remove(*bad);
    auto copies = foreign.CreateForeignComponents(request).Get();
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0]->Component(), firstCopy);
    EXPECT_EQ(copies[1]->Component()->GetComponentId(), library.b->GetComponentId());
    EXPECT_EQ(foreign.Library()->Layers().Count(), 2);
    foreign.Dispose();
}

TEST(LayoutOverrides, LayoutChangesInsideInstancesBecomeOverridesOfTheTopInstance) {
    ServiceFixture f;
    LayoutHelper::ChangeLayoutStrategy(*f.b, LayoutStrategyType::AutoLayout);
    f.placedA->Rebuild();
    auto& nested = dynamic_cast<InstanceLayer&>(*f.placedA->Layers().At(1));
    auto& inner = *nested.Layers().At(0);
    inner.SetLayerFlag(LayerFlags::LayoutStretch, true);
    auto* layout = dynamic_cast<AutoLayoutStrategy*>(nested.LayoutStrategy());
    ASSERT_NE(layout, nullptr);
    LayoutHelper::TryAddOverrides(inner, layout);
    ASSERT_EQ(f.placedA->Overrides().size(), 2u);
    EXPECT_EQ(f.placedA->Overrides()[0]->Type(), OverrideType::LayoutSizing);
    EXPECT_EQ(f.placedA->Overrides()[0]->TargetIds(), (std::vector<Guid>{f.bInA->Id()}));
    EXPECT_EQ(f.placedA->Overrides()[1]->Type(), OverrideType::LayoutStretch);
    EXPECT_EQ(nested.Overrides().size(), 0u);
    f.placedA->Rebuild();
    EXPECT_TRUE(f.placedA->Layers().At(1)->Layers().At(0)->HasLayerFlag(LayerFlags::LayoutStretch));

    LayoutHelper::TryAddOverrides(*f.bRect);
    EXPECT_TRUE(f.placedB->Overrides().empty());
    LayoutHelper::TryAddOverrides(*f.placedB);
    EXPECT_EQ(f.placedB->Overrides().size(), 1u);
}
