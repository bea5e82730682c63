#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "model/LayersObservableCollection.h"
#include "platform/base/Exceptions.h"

using namespace Ostrel;
using namespace Ostrel::Vaz;
using namespace Ostrel::Vaz::Testing;

namespace {
struct Names {
    std::vector<std::string> list;
    Subscription sub;
    explicit Names(Layer& layer) {
        sub = layer.PropertyChanged().Subscribe(
            [this](INotifyPropertyChanged&, const PropertyChangedEventArgs& e) { list.push_back(e.PropertyName); });
    }
    int Count(const std::string& name) const { return static_cast<int>(std::count(list.begin(), list.end(), name)); }
};

// Gives each layer one raster cache and counts which are given back.
struct Caches {
    std::map<const Layer*, std::shared_ptr<int>> released;
    void Give(Layer& layer) {
        auto& count = released[&layer];
        count = std::make_shared<int>(0);
        layer.SetRenderCache(0, std::make_unique<TestRenderCache>(count));
    }
    bool Released(const Layer& layer) { return released.count(&layer) && *released.at(&layer) > 0; }
};

void ExpectNear(const Maths::Matrix& a, const Maths::Matrix& b) {
    EXPECT_NEAR(a.ScaleX(), b.ScaleX(), 1e-5f);
    EXPECT_NEAR(a.SkewX(), b.SkewX(), 1e-5f);
    EXPECT_NEAR(a.TransX(), b.TransX(), 1e-3f);
    EXPECT_NEAR(a.SkewY(), b.SkewY(), 1e-5f);
    EXPECT_NEAR(a.ScaleY(), b.ScaleY(), 1e-5f);
    EXPECT_NEAR(a.TransY(), b.TransY(), 1e-3f);
}
} // namespace

TEST(LayerTreeTest, AddingASubtreeCountsItUpToTheRootAndRegistersIt) {
    auto doc = TestDoc::Make();
    auto page = doc->AddPage();
    auto group = doc->NewLayer();
    page->Layers().Add(group);
    auto sub = doc->NewLayer();
    auto inner = doc->NewLayer();
    sub->Layers().AddRange({doc->NewLayer(false), inner});
    inner->Layers().AddRange({doc->NewLayer(false), doc->NewLayer(false)});
    ASSERT_EQ(sub->NodesCount(), 5);
    int docBefore = doc->NodesCount();
    Names names(*group);
    group->Layers().Add(sub);
    EXPECT_EQ(group->NodesCount(), 6);
    EXPECT_EQ(page->NodesCount(), 7);
    EXPECT_EQ(doc->NodesCount(), docBefore + 5);
    EXPECT_EQ(names.Count("NodesCount"), 1);
    EXPECT_EQ(doc->bag.Get(inner->Id()), inner);
    EXPECT_EQ(doc->bag.Get<TestLayer>(sub->Layers().At(0)->Id()), sub->Layers().At(0));
    EXPECT_EQ(doc->prototyping.registered.size(), 7u); // the page, the group and the five
    EXPECT_TRUE(inner->Layers().At(1)->InsideDocument());
}

TEST(LayerTreeTest, RemovingDetachesAndUnregistersTheSubtree) {
    auto doc = TestDoc::Make();
    auto page = doc->AddPage();
    auto group = doc->NewLayer();
    auto leaf = doc->NewLayer(false);
    group->Layers().Add(leaf);
    page->Layers().Add(group);
    group->SetIsLocked(true);
    page->Layers().Remove(*group);
    EXPECT_EQ(group->Parent(), nullptr);
    EXPECT_EQ(group->GetTreeFlags(), TreeFlags::None);
    EXPECT_FALSE(leaf->InsideDocument());
    EXPECT_TRUE(leaf->InsideLock()); // from its own parent, still attached to it
    EXPECT_EQ(doc->bag.Get(group->Id()), nullptr);
    EXPECT_EQ(doc->bag.Get(leaf->Id()), nullptr);
    EXPECT_EQ(doc->prototyping.unregistered, (std::vector<Layer*>{group.get(), leaf.get()}));
    EXPECT_EQ(page->NodesCount(), 1);
    EXPECT_EQ(group->parentChangedSilent, (std::vector<int>{0, 1}));
}

TEST(LayerTreeTest, MembershipErrorsChangeNothing) {
    auto doc = TestDoc::Make();
    auto page = doc->AddPage();
    auto group = doc->NewLayer();
    auto child = doc->NewLayer();
    auto grandchild = doc->NewLayer();
    page->Layers().Add(group);
    group->Layers().Add(child);
    child->Layers().Add(grandchild);
    int pageCount = page->NodesCount();
    EXPECT_THROW(group->Layers().Add(group), InvalidOperationException);
    EXPECT_THROW(grandchild->Layers().Add(group), InvalidOperationException);
    EXPECT_THROW(child->Layers().InsertSilent(0, page), InvalidOperationException);
    EXPECT_THROW(child->Layers().AddRange({doc->NewLayer(false), group}), InvalidOperationException);
    EXPECT_THROW(group->Layers().Add(child), ArgumentException); // already a child
    // A batch remove of a layer that is not a member is an error, not a silent detach.
    EXPECT_THROW(dynamic_cast<LayersObservableCollection&>(page->Layers()).RemoveRange({grandchild}),
                 ArgumentException);
    EXPECT_FALSE(page->Layers().Remove(*grandchild));
    EXPECT_EQ(group->Parent(), page.get());
    EXPECT_EQ(grandchild->Parent(), child.get());
    EXPECT_EQ(child->Layers().Count(), 1);
    EXPECT_EQ(page->NodesCount(), pageCount);
    EXPECT_EQ(grandchild->TreePosition(), (std::vector<int>{0, 0, 0}));
}

TEST(LayerTreeTest, MovingBetweenParentsKeepsThePlaceOnTheCanvas) {
    auto page = TestLayer::Make(true, LayerKind::Page);
    auto a = TestLayer::Make();
    auto b = TestLayer::Make();
    page->Layers().AddRange({a, b});
    a->SetPos(100, 50);
    a->SetRotationRad(0.4f);
    b->SetPos(-30, 200);
    b->SetRotationRad(-1.2f);
    auto leaf = TestLayer::Make(false);
    leaf->SetSize({40, 20});
    a->Layers().Add(leaf);
    leaf->SetRotationRad(0.7f);
    leaf->SetPos(10, 5);
    Maths::Matrix render = leaf->RenderTransform();
    gfx::SKRect bounds = leaf->Bounds();
    Maths::Matrix local = leaf->Transform();
    b->Layers().Add(leaf);
    EXPECT_EQ(a->Layers().Count(), 0);
    EXPECT_EQ(leaf->Parent(), b.get());
    ExpectNear(leaf->RenderTransform(), render);
    EXPECT_NEAR(leaf->Bounds().left, bounds.left, 1e-3f);
    EXPECT_NEAR(leaf->Bounds().bottom, bounds.bottom, 1e-3f);
    EXPECT_GT(std::fabs(leaf->Transform().TransX() - local.TransX()), 1);
    EXPECT_EQ(a->NodesCount(), 1);
    EXPECT_EQ(b->NodesCount(), 2);
    // A fresh layer keeps its render transform only with the keep-transform variant.
    auto fresh = TestLayer::Make(false);
    fresh->SetPos(7, 7);
    b->Layers().AddKeepTransform(fresh);
    ExpectNear(fresh->RenderTransform(), Maths::Matrix(1, 0, 7, 0, 1, 7));
    auto plain = TestLayer::Make(false);
    plain->SetPos(7, 7);
    b->Layers().Add(plain);
    EXPECT_EQ(plain->Transform(), Maths::Matrix(1, 0, 7, 0, 1, 7));
}

TEST(LayerTreeTest, SilentAddsSkipNotificationsAndRedraw) {
    auto parent = TestLayer::Make();
    Caches caches;
    caches.Give(*parent);
    auto quiet = TestLayer::Make(false);
    Names names(*quiet);
    parent->Layers().AddSilent(quiet);
    EXPECT_EQ(names.Count("Parent"), 0);
    EXPECT_EQ(quiet->parentChangedSilent, (std::vector<int>{1}));
    EXPECT_FALSE(caches.Released(*parent));
    auto loud = TestLayer::Make(false);
    Names loudNames(*loud);
    parent->Layers().Add(loud);
    EXPECT_EQ(loudNames.Count("Parent"), 1);
    EXPECT_TRUE(caches.Released(*parent));
}

TEST(LayerTreeTest, InvalidationRunsUpTheTree) {
    auto page = TestLayer::Make(true, LayerKind::Page);
    auto group = TestLayer::Make();
    auto leaf = TestLayer::Make(false);
    auto sibling = TestLayer::Make(false);
    page->Layers().Add(group);
    group->Layers().AddRange({leaf, sibling});
    Caches caches;
    for (Layer* l : {static_cast<Layer*>(page.get()), static_cast<Layer*>(group.get()), static_cast<Layer*>(leaf.get()),
                     static_cast<Layer*>(sibling.get())})
        caches.Give(*l);
    (void)group->Bounds();
    (void)page->BoundsExternal();
    leaf->SetDirty();
    EXPECT_TRUE(caches.Released(*page));
    EXPECT_TRUE(caches.Released(*group));
    EXPECT_TRUE(caches.Released(*leaf));
    EXPECT_FALSE(caches.Released(*sibling));
    EXPECT_FALSE(group->HasFlag(NodeFlags::BoundsValid));
    EXPECT_FALSE(page->HasFlag(NodeFlags::BoundsExternalValid));
}

TEST(LayerTreeTest, APureMoveKeepsTheLayersOwnRasterCache) {
    auto group = TestLayer::Make();
    auto leaf = TestLayer::Make(false);
    group->Layers().Add(leaf);
    Caches caches;
    caches.Give(*group);
    caches.Give(*leaf);
    leaf->SetPos(10, 10);
    EXPECT_FALSE(caches.Released(*leaf));
    EXPECT_TRUE(caches.Released(*group));
    caches.Give(*group);
    leaf->SetRotationRad(0.1f);
    EXPECT_TRUE(caches.Released(*leaf));
}

TEST(LayerTreeTest, DirtyInsideAShapeGroupOrAMaskPicksTheOutermostTarget) {
    auto page = TestLayer::Make(true, LayerKind::Page);
    auto outer = TestLayer::Make(true, LayerKind::ShapeGroup);
    auto inner = TestLayer::Make(true, LayerKind::ShapeGroup);
    auto leaf = TestLayer::Make(false);
    auto outerSibling = TestLayer::Make(false);
    page->Layers().AddRange({outer, outerSibling});
    outer->Layers().Add(inner);
    inner->Layers().Add(leaf);
    Caches caches;
    for (Layer* l : {static_cast<Layer*>(page.get()), static_cast<Layer*>(outer.get()),
                     static_cast<Layer*>(inner.get()), static_cast<Layer*>(outerSibling.get())})
        caches.Give(*l);
    leaf->SetDirty();
    EXPECT_TRUE(caches.Released(*page));
    EXPECT_TRUE(caches.Released(*outer));
    EXPECT_TRUE(caches.Released(*inner));
    EXPECT_FALSE(caches.Released(*outerSibling));

    auto group = TestLayer::Make();
    auto mask = TestLayer::Make();
    auto masked = TestLayer::Make(false);
    page->Layers().Add(group);
    group->Layers().Add(mask);
    mask->SetIsMask(true);
    mask->Layers().Add(masked);
    Caches caches2;
    caches2.Give(*group);
    caches2.Give(*mask);
    masked->SetDirty();
    EXPECT_TRUE(caches2.Released(*mask));
    EXPECT_FALSE(caches2.Released(*group)); // ancestors of the mask keep theirs
}

TEST(LayerTreeTest, MovingAMaskDirtiesItsContainer) {
    auto page = TestLayer::Make(true, LayerKind::Page);
    auto group = TestLayer::Make();
    auto mask = TestLayer::Make(false);
    auto clipped = TestLayer::Make(false);
    page->Layers().Add(group);
    group->Layers().AddRange({mask, clipped});
    mask->SetIsMask(true);
    Caches caches;
    caches.Give(*group);
    caches.Give(*clipped);
    mask->SetPos(5, 5);
    EXPECT_TRUE(caches.Released(*group));
    EXPECT_TRUE(caches.Released(*clipped));
}

TEST(LayerTreeTest, SilentResizeClearsGeometryButNoRasterCaches) {
    auto group = TestLayer::Make();
    auto leaf = TestLayer::Make(false);
    group->Layers().Add(leaf);
    Caches caches;
    caches.Give(*group);
    caches.Give(*leaf);
    (void)leaf->Bounds();
    leaf->Resize(ResizeReasons::Silent, 10, 10);
    EXPECT_FALSE(leaf->HasFlag(NodeFlags::BoundsValid));
    EXPECT_FALSE(caches.Released(*leaf));
    EXPECT_FALSE(caches.Released(*group));
    leaf->Resize(ResizeReasons::Default, 20, 10);
    EXPECT_TRUE(caches.Released(*leaf));
    EXPECT_TRUE(caches.Released(*group));
}

TEST(LayerTreeTest, RedrawIsAskedOnlyOnScreenAndNotWhileLoading) {
    auto doc = TestDoc::Make();
    auto page = doc->AddPage();
    auto leaf = doc->NewLayer(false);
    page->Layers().Add(leaf);
    leaf->SetSize({10, 10});
    doc->render.visibleArea = {0, 0, 100, 100};
    leaf->SetPos(100, 50); // touches the edge only
    leaf->OnLayerChanged(3);
    leaf->SetPos(101, 50);
    leaf->OnLayerChanged(4);
    {
        auto hold = doc->loading.Block();
        leaf->SetPos(0, 0);
        leaf->OnLayerChanged(5);
    }
    leaf->SetMaskType(MaskType::Alpha); // dirty, then reason 6
    leaf->Dispose();
    leaf->OnLayerChanged(7);
    EXPECT_EQ(doc->render.refreshes, (std::vector<int>{3, 6}));
}

TEST(LayerTreeTest, AffectReportsOnlyPerformedOperations) {
    auto doc = TestDoc::Make();
    auto leaf = doc->NewLayer(false);
    leaf->Affect(false);
    EXPECT_TRUE(doc->components.pushed.empty());
    leaf->Affect(true);
    EXPECT_EQ(doc->components.pushed, (std::vector<Layer*>{leaf.get()}));
}

TEST(LayerTreeTest, DisposingAGroupDisposesEveryDescendantOnce) {
    auto doc = TestDoc::Make();
    auto page = doc->AddPage();
    auto group = doc->NewLayer();
    auto child = doc->NewLayer();
    auto leaf = doc->NewLayer(false);
    child->Layers().Add(leaf);
    group->Layers().Add(child);
    page->Layers().Add(group);
    Caches caches;
    caches.Give(*group);
    group->Dispose();
    EXPECT_EQ(group->disposeCalls, 1);
    EXPECT_EQ(child->disposeCalls, 1);
    EXPECT_EQ(leaf->disposeCalls, 1);
    EXPECT_TRUE(caches.Released(*group));
    EXPECT_EQ(group->Parent(), nullptr);
    EXPECT_EQ(group->Layers().Count(), 0);
    EXPECT_FALSE(group->InsideDocument());
    EXPECT_TRUE(leaf->IsDisposed());
}

TEST(LayerTreeTest, DestroyedParentLeavesNoDanglingLinks) {
    auto leaf = TestLayer::Make(false);
    {
        auto parent = TestLayer::Make();
        parent->Layers().Add(leaf);
        EXPECT_EQ(leaf->Parent(), parent.get());
    }
    EXPECT_EQ(leaf->Parent(), nullptr);
    EXPECT_EQ(leaf->RenderTransform(), leaf->Transform());
}

TEST(LayerTreeTest, ReplacingAChildDetachesTheOldOneAndAttachesTheNewOne) {
    auto doc = TestDoc::Make();
    auto page = doc->AddPage();
    auto old = doc->NewLayer(false);
    auto replacement = doc->NewLayer();
    replacement->Layers().Add(doc->NewLayer(false));
    page->Layers().Add(old);
    page->Layers().SetAt(0, replacement);
    EXPECT_EQ(old->Parent(), nullptr);
    EXPECT_FALSE(old->InsideDocument());
    EXPECT_EQ(doc->bag.Get(old->Id()), nullptr);
    EXPECT_EQ(replacement->Parent(), page.get());
    EXPECT_EQ(doc->bag.Get(replacement->Id()), replacement);
    EXPECT_EQ(page->NodesCount(), 3);
}

// Every change of a children list keeps each child's index and tree position right, also for a layer on
// its way from one parent to another and after the list let a layer go.
TEST(LayerTreeTest, ChildIndexesFollowEveryChangeOfTheList) {
    auto page = TestLayer::Make(true, LayerKind::Page);
    auto group = TestLayer::Make();
    auto other = TestLayer::Make();
    page->Layers().AddRange({group, other});
    std::vector<std::shared_ptr<TestLayer>> made;
    for (int i = 0; i < 6; ++i) made.push_back(TestLayer::Make(false));
    auto expectOrder = [](Layer& parent) {
        for (int i = 0; i < parent.Layers().Count(); ++i) {
            Layer& child = *parent.Layers().At(i);
            EXPECT_EQ(parent.Layers().IndexOf(child), i);
            EXPECT_EQ(child.Index(), i);
        }
    };
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"add",
         [&] {
             group->Layers().AddRange({made[0], made[1], made[2]});
         }},
        {"insert", [&] { group->Layers().Insert(0, made[3]); }},
        {"move", [&] { group->Layers().Move(0, 3); }},
        {"remove", [&] { group->Layers().RemoveAt(1); }},
        {"replace", [&] { group->Layers().SetAt(0, made[4]); }},
        {"reparent", [&] { other->Layers().Add(group->Layers().At(1)); }},
        {"batch remove", [&] { group->Layers().Clear(); }},
        {"re-add",
         [&] {
             group->Layers().AddRange({made[0], made[5]});
         }},
    };
    for (const auto& [name, step] : steps) {
        SCOPED_TRACE(name);
        step();
        expectOrder(*group);
        expectOrder(*other);
        for (const auto& layer : made) {
            if (layer->Parent() != group.get()) {
                EXPECT_EQ(group->Layers().IndexOf(*layer), -1);
            }
            if (layer->Parent() != other.get()) {
                EXPECT_EQ(other->Layers().IndexOf(*layer), -1);
            }
        }
    }
    EXPECT_EQ(made[5]->TreePosition(), (std::vector<int>{0, 1}));
    // A free-standing list finds its items by looking.
    LayersObservableCollection loose;
    loose.Add(made[1]);
    loose.Add(made[0]);
    EXPECT_EQ(loose.IndexOf(*made[0]), 1);
    EXPECT_EQ(group->Layers().IndexOf(*made[0]), 0);
}
