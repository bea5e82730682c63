#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ModelTestSupport.h"

using namespace Ostrel;
using namespace Ostrel::Vaz;
using namespace Ostrel::Vaz::Testing;

namespace {
void Record(Layer& layer, std::vector<std::string>& names, Subscription& sub) {
    sub = layer.PropertyChanged().Subscribe(
        [&names](INotifyPropertyChanged&, const PropertyChangedEventArgs& e) { names.push_back(e.PropertyName); });
}

// page > group > child > grandchild
struct Chain {
    std::shared_ptr<TestLayer> page = TestLayer::Make(true, LayerKind::Page);
    std::shared_ptr<TestLayer> group = TestLayer::Make();
    std::shared_ptr<TestLayer> child = TestLayer::Make();
    std::shared_ptr<TestLayer> grandchild = TestLayer::Make(false);
    Chain() {
        page->Layers().Add(group);
        group->Layers().Add(child);
        child->Layers().Add(grandchild);
    }
};
} // namespace

TEST(LayerStateTest, NewLayerDefaults) {
    auto layer = TestLayer::Make(false);
    EXPECT_EQ(layer->Flags(), NodeFlags::HitTestable);
    EXPECT_EQ(layer->GetLayoutFlags(), LayoutFlags::MeasureValid | LayoutFlags::ArrangeValid);
    EXPECT_EQ(layer->NodesCount(), 1);
    EXPECT_EQ(layer->BooleanOperation(), BoolOp::None);
    EXPECT_EQ(layer->ResizingConstraint(), 54);
    EXPECT_EQ(layer->Size().width, 100);
    EXPECT_EQ(layer->ExportOptions(), Layer::EmptyExportOptions());
    EXPECT_FALSE(layer->HasLayoutProperties());
    // The id is made on first read and then stable; a stored id is kept.
    Guid id = layer->Id();
    EXPECT_FALSE(id.IsEmpty());
    EXPECT_EQ(layer->Id(), id);
    Guid stored = Guid::NewGuid();
    layer->SetId(stored);
    EXPECT_EQ(layer->Id(), stored);
}

TEST(LayerStateTest, HidingAGroupHidesItsSubtreeUntilShownAgain) {
    Chain t;
    t.group->SetIsVisible(false);
    EXPECT_TRUE(t.child->InsideHide());
    EXPECT_TRUE(t.grandchild->InsideHide());
    EXPECT_TRUE(t.group->SkipRender());
    t.child->SetIsVisible(false);
    t.group->SetIsVisible(true);
    EXPECT_FALSE(t.child->InsideHide());
    EXPECT_TRUE(t.grandchild->InsideHide()); // child itself is still hidden
    t.child->SetIsVisible(true);
    EXPECT_FALSE(t.grandchild->InsideHide());
}

TEST(LayerStateTest, APagesStateDoesNotReachItsContentThroughReparenting) {
    Chain t;
    t.page->SetIsVisible(false);
    EXPECT_FALSE(t.group->InsideHide());
    t.page->SetIsSelected(true);
    EXPECT_FALSE(t.group->InsideSelection());
    // The lock push has no page exception ...
    t.page->SetIsLocked(true);
    EXPECT_TRUE(t.group->InsideLock());
    EXPECT_TRUE(t.grandchild->InsideLock());
    // ... but taking a layer onto a page recomputes its flags from the page rule.
    t.group->SetIsVisible(false);
    EXPECT_TRUE(t.grandchild->InsideHide());
    t.page->Layers().Add(t.grandchild);
    EXPECT_FALSE(t.grandchild->InsideHide());
    EXPECT_FALSE(t.grandchild->InsideLock());
}

TEST(LayerStateTest, TreeFlagsFollowALayerDownTheTree) {
    auto doc = TestDoc::Make();
    auto page = doc->AddPage();
    auto instance = doc->NewLayer(true, LayerKind::Instance);
    auto shapes = doc->NewLayer(true, LayerKind::ShapeGroup);
    auto mask = doc->NewLayer(true);
    auto auto_ = doc->NewLayer(true);
    auto_->SetStrategy(std::make_shared<TestStrategy>(LayoutStrategyType::AutoLayout));
    auto leaf = doc->NewLayer(false);
    mask->SetIsMask(true);
    mask->SetIsLocked(true);
    page->Layers().Add(instance);
    instance->Layers().Add(shapes);
    shapes->Layers().Add(mask);
    mask->Layers().Add(auto_);
    auto_->Layers().Add(leaf);
    EXPECT_EQ(leaf->GetTreeFlags(), TreeFlags::InsideLock | TreeFlags::InsideInstance | TreeFlags::InsideShapeGroup |
                                        TreeFlags::InsideMask | TreeFlags::InsideDocument |
                                        TreeFlags::InsideAutoLayout);
    EXPECT_TRUE(leaf->IsComponentGenerated());
    EXPECT_EQ(instance->GetTreeFlags(), TreeFlags::InsideDocument);
    // Moving the layer to the page keeps only what the page gives.
    page->Layers().Add(leaf);
    EXPECT_EQ(leaf->GetTreeFlags(), TreeFlags::InsideDocument);
    // Detached: nothing.
    page->Layers().Remove(*leaf);
    EXPECT_EQ(leaf->GetTreeFlags(), TreeFlags::None);
    // Dropping the auto-layout strategy clears the flag below it.
    auto second = doc->NewLayer(false);
    auto_->Layers().Add(second);
    EXPECT_TRUE(second->InsideAutoLayout());
    auto_->SetStrategy(nullptr);
    EXPECT_FALSE(second->InsideAutoLayout());
}

TEST(LayerStateTest, OnlyTheFirstThreeTreeFlagsAreAnnounced) {
    Chain t;
    std::vector<std::string> names;
    Subscription sub;
    Record(*t.grandchild, names, sub);
    t.group->SetIsVisible(false);
    t.group->SetIsLocked(true);
    t.group->SetIsSelected(true);
    t.group->SetIsMask(true);
    EXPECT_EQ(names, (std::vector<std::string>{"InsideHide", "InsideLock", "InsideSelection"}));
}

TEST(LayerStateTest, RenamingIsIgnoredInsideAnInstance) {
    auto instance = TestLayer::Make(true, LayerKind::Instance);
    auto child = TestLayer::Make(false);
    instance->Layers().Add(child);
    std::vector<std::string> names;
    Subscription sub;
    Record(*child, names, sub);
    child->SetIsRenaming(true);
    EXPECT_FALSE(child->IsRenaming());
    EXPECT_TRUE(names.empty());
    instance->SetIsRenaming(true);
    EXPECT_TRUE(instance->IsRenaming());
}

TEST(LayerStateTest, SwitchSettersNotifyOnlyOnChange) {
    auto layer = TestLayer::Make(false);
    std::vector<std::string> names;
    Subscription sub;
    Record(*layer, names, sub);
    layer->SetIsHovered(true);
    layer->SetIsHovered(true);
    layer->SetExpanded(true);
    layer->SetIgnoreMask(true);
    layer->SetNameAnimated(true);
    layer->SetName("A");
    layer->SetName("A"); // the name notifies every time
    EXPECT_EQ(names, (std::vector<std::string>{"IsHovered", "Expanded", "IgnoreMask", "NameAnimated", "Name", "Name"}));
}

TEST(LayerStateTest, HidingInvalidatesMeasureOnlyWithLayoutProperties) {
    auto doc = TestDoc::Make();
    auto page = doc->AddPage();
    auto container = doc->NewLayer(true);
    container->SetStrategy(std::make_shared<TestStrategy>(LayoutStrategyType::AutoLayout));
    page->Layers().Add(container);
    auto a = doc->NewLayer(false);
    auto b = doc->NewLayer(false);
    container->Layers().AddRange({a, b});
    (void)a->LayoutProperties();
    a->SetIsVisible(false);
    b->SetIsVisible(false);
    EXPECT_EQ(doc->layout.invalidated, (std::vector<Layer*>{a.get()}));
    EXPECT_FALSE(b->HasLayoutProperties());
}

TEST(LayerStateTest, MaskTypeUsesTwoBits) {
    auto layer = TestLayer::Make(false);
    layer->SetMaskType(MaskType::Alpha);
    layer->SetMaskType(MaskType::Luminance);
    EXPECT_FALSE(layer->HasLayerFlag(LayerFlags::MaskTypeAlpha));
    EXPECT_TRUE(layer->HasLayerFlag(LayerFlags::MaskTypeLuminance));
    EXPECT_EQ(layer->MaskType(), MaskType::Luminance);
    layer->SetMaskType(MaskType::Vector);
    EXPECT_EQ(layer->GetLayerFlags(), LayerFlags::None);
}

TEST(LayerStateTest, AppliedMasksFollowTheSiblingsBelow) {
    struct Case {
        const char* name;
        std::vector<int> maskAt;
        std::vector<int> ignoreAt;
        std::vector<bool> masked; // per sibling, bottom to top
    };
    const Case cases[] = {
        {"mask, A, B", {0}, {}, {false, true, true}},
        {"mask, A(ignore), B", {0}, {1}, {false, false, false}},
        {"mask(ignore), A", {0}, {0}, {false, true}},
        {"A, B", {}, {}, {false, false}},
    };
    for (const auto& c : cases) {
        auto parent = TestLayer::Make();
        std::vector<std::shared_ptr<TestLayer>> siblings;
        for (std::size_t i = 0; i < c.masked.size(); ++i) {
            siblings.push_back(TestLayer::Make(false));
            parent->Layers().Add(siblings.back());
        }
        for (int i : c.maskAt) siblings[static_cast<std::size_t>(i)]->SetIsMask(true);
        for (int i : c.ignoreAt) siblings[static_cast<std::size_t>(i)]->SetIgnoreMask(true);
        for (std::size_t i = 0; i < siblings.size(); ++i)
            EXPECT_EQ(siblings[i]->HasAppliedMasks(), c.masked[i]) << c.name << " #" << i;
    }
}

TEST(LayerStateTest, TreePositionCountsFromThePageAndFollowsChanges) {
    auto doc = TestDoc::Make();
    auto page0 = doc->AddPage();
    auto page1 = doc->AddPage();
    auto first = doc->NewLayer();
    auto group = doc->NewLayer();
    page1->Layers().AddRange({first, group});
    std::vector<std::shared_ptr<Layer>> children{doc->NewLayer(false), doc->NewLayer(false), doc->NewLayer(false)};
    group->Layers().AddRange(children);
    EXPECT_EQ(doc->TreePosition(), (std::vector<int>{0}));
    EXPECT_EQ(page1->TreePosition(), (std::vector<int>{0, 1}));
    EXPECT_EQ(children[2]->TreePosition(), (std::vector<int>{1, 2}));
    EXPECT_EQ(children[2]->Index(), 2);
    group->Layers().Move(2, 0);
    EXPECT_EQ(children[2]->TreePosition(), (std::vector<int>{1, 0}));
    page1->Layers().Remove(*first);
    EXPECT_EQ(children[2]->TreePosition(), (std::vector<int>{0, 0}));
}

TEST(LayerStateTest, LockedThreadAndHitTestVisibility) {
    Chain t;
    t.group->SetIsLocked(true);
    EXPECT_TRUE(t.grandchild->IsInLockedThread());
    EXPECT_FALSE(t.grandchild->IsHitTestVisible());
    EXPECT_FALSE(t.page->IsInLockedThread());
    t.group->SetIsLocked(false);
    EXPECT_TRUE(t.grandchild->IsHitTestVisible());
    t.grandchild->SetIsHitTestable(false);
    EXPECT_FALSE(t.grandchild->IsHitTestVisible());
}
