#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "AdornerTestSupport.h"
#include "editing/adorners/AdornersRoot.h"
#include "editing/adorners/PreviewAdorner.h"
#include "gfx/SKSurface.h"
#include "model/ILayersCollection.h"
#include "model/INodesCollection.h"
#include "model/Paint.h"
#include "model/RenderContext.h"
#include "platform/base/Exceptions.h"

using namespace Ostrel;
using namespace Ostrel::Adorners;
using namespace Ostrel::Adorners::Testing;
using Ostrel::Vaz::NodeFlags;

namespace {

void ExpectMatrixNear(const Maths::Matrix& a, const Maths::Matrix& b) {
    EXPECT_NEAR(a.ScaleX(), b.ScaleX(), 1e-4);
    EXPECT_NEAR(a.SkewX(), b.SkewX(), 1e-4);
    EXPECT_NEAR(a.TransX(), b.TransX(), 1e-3);
    EXPECT_NEAR(a.SkewY(), b.SkewY(), 1e-4);
    EXPECT_NEAR(a.ScaleY(), b.ScaleY(), 1e-4);
    EXPECT_NEAR(a.TransY(), b.TransY(), 1e-3);
}

std::vector<int> Position(const Adorner& adorner) { return adorner.TreePosition(); }

} // namespace

TEST(AdornerTests, NewAdornersAndTheStandardKinds) {
    auto doc = std::make_shared<TestDoc>();
    TestAdorner plain(doc, true);
    EXPECT_TRUE(plain.IsVisible());
    EXPECT_TRUE(plain.IsHitTestable());
    EXPECT_TRUE(plain.Transform().IsIdentity());
    EXPECT_EQ(plain.Size(), gfx::SKSize(100, 100));
    EXPECT_EQ(plain.Owner(), doc);
    EXPECT_EQ(plain.ZLevel(), 0);
    EXPECT_FALSE(plain.HasFlag(NodeFlags::AlwaysOnScreen));

    AdornersRoot root(doc);
    EXPECT_TRUE(root.HasFlag(NodeFlags::AlwaysOnScreen));
    EXPECT_TRUE(root.IsHitTestable());
    EXPECT_FALSE(root.Children().IsReadOnly());

    PreviewAdorner preview(doc);
    EXPECT_TRUE(preview.HasFlag(NodeFlags::AlwaysOnScreen));
    EXPECT_FALSE(preview.IsHitTestable());
    // Previews hold layers.
    auto layer = std::make_shared<PlainLayer>();
    preview.Children().Add(layer);
    EXPECT_EQ(layer->Parent(), &preview);
}

TEST(AdornerTests, AnAdornerMadeWithoutChildrenIsALeaf) {
    TestAdorner leaf({}, false);
    EXPECT_TRUE(leaf.Children().IsReadOnly());
    EXPECT_EQ(leaf.Children().Count(), 0);
    EXPECT_THROW(leaf.Children().Add(TestAdorner::Make()), NotSupportedException);
    // Clearing an empty leaf is harmless.
    leaf.ClearBoundsCache();
    leaf.Dispose();
    EXPECT_TRUE(leaf.IsDisposed());
}

TEST(AdornerTests, TreePositionsFollowInsertions) {
    AdornersRoot root({});
    std::vector<std::shared_ptr<TestAdorner>> children;
    for (int i = 0; i < 3; ++i) {
        children.push_back(TestAdorner::Make());
        root.Children().Add(children.back());
    }
    auto first = TestAdorner::Make();
    auto grandchild = TestAdorner::Make();
    children[2]->Children().Add(first);
    children[2]->Children().Add(grandchild);

    EXPECT_EQ(Position(root), (std::vector<int>{0}));
    EXPECT_EQ(Position(*children[0]), (std::vector<int>{0, 0}));
    EXPECT_EQ(Position(*grandchild), (std::vector<int>{0, 2, 1}));

    root.Children().Insert(2, TestAdorner::Make());
    EXPECT_EQ(Position(*grandchild), (std::vector<int>{0, 3, 1}));
    EXPECT_EQ(Position(*children[1]), (std::vector<int>{0, 1}));

    // A removed adorner is a top of its own again; an adorner under a layer starts a new path too.
    root.Children().Remove(*children[2]);
    EXPECT_EQ(children[2]->Parent(), nullptr);
    EXPECT_EQ(Position(*children[2]), (std::vector<int>{0}));
    EXPECT_EQ(Position(*grandchild), (std::vector<int>{0, 1}));
}

TEST(AdornerTests, ContainsPointTestsTheGrownBoxWithHalfOpenEdges) {
    auto adorner = TestAdorner::Make(0, 0, 10, 10);
    struct Case {
        float x, y, tolerance;
        bool inside;
    };
    for (const Case& c : {Case{0, 0, 0, true}, Case{10, 5, 0, false}, Case{9.99f, 9.99f, 0, true},
                          Case{5, 10, 0, false}, Case{-0.01f, 5, 0, false}, Case{-2, -2, 2, true},
                          Case{12, 5, 2, false}, Case{11.99f, 11.99f, 2, true}, Case{-2.01f, 0, 2, false}}) {
        EXPECT_EQ(adorner->ContainsPoint(true, Vector2(c.x, c.y), c.tolerance), c.inside)
            << c.x << ", " << c.y << " ± " << c.tolerance;
    }

    // The point is taken into the adorner's space through its whole parent chain.
    AdornersRoot root({});
    auto parent = TestAdorner::Make(100, 200);
    root.Children().Add(parent);
    auto child = TestAdorner::Make(10, 10, 10, 10);
    parent->Children().Add(child);
    EXPECT_TRUE(child->ContainsPoint(false, Vector2(110, 210), 0));
    EXPECT_FALSE(child->ContainsPoint(false, Vector2(10, 10), 0));

    // A box squashed to nothing contains no point.
    auto flat = TestAdorner::Make();
    flat->SetTransform(Maths::Matrix(0, 0, 5, 0, 0, 5));
    EXPECT_FALSE(flat->ContainsPoint(false, Vector2(5, 5), 1));
}

TEST(AdornerTests, AProjectionOverrideMapsDrawingAndHitTesting) {
    auto doc = std::make_shared<TestDoc>();
    auto adorner = TestAdorner::Make(100, 50, 10, 10, doc);
    adorner->projection = Maths::Matrix(0.5f, 0, 0, 0, 0.5f, 0);

    Maths::Matrix projected = adorner->ProjectedRenderTransform();
    gfx::SKRect drawn = projected.MapRect(gfx::SKRect(0, 0, 10, 10));
    EXPECT_EQ(drawn, gfx::SKRect(100, 50, 105, 55));
    EXPECT_TRUE(adorner->ContainsPoint(false, Vector2(104.9f, 54.9f), 0));
    EXPECT_FALSE(adorner->ContainsPoint(false, Vector2(105.4f, 52), 0));
    // The tolerance is in drawing space: 1 unit there is half a document unit.
    EXPECT_TRUE(adorner->ContainsPoint(false, Vector2(105.4f, 52), 1));
    EXPECT_FALSE(adorner->ContainsPoint(false, Vector2(105.6f, 52), 1));

    // R ∘ P for a general pair: P applies first.
    adorner->SetTransform(Maths::Matrix(0, -1, 100, 1, 0, 50));
    adorner->projection = Maths::Matrix(2, 0, 3, 0, 4, 5);
    gfx::SKPoint p = adorner->ProjectedRenderTransform().ToSKMatrix().MapPoint(1, 1);
    // P(1, 1) = (5, 9); R(5, 9) = (100 - 9, 50 + 5).
    EXPECT_FLOAT_EQ(p.x, 91);
    EXPECT_FLOAT_EQ(p.y, 55);

    // Without an owner there is no view port to ask: the render transform alone.
    auto orphan = TestAdorner::Make(100, 50, 10, 10);
    orphan->projection = Maths::Matrix(0.5f, 0, 0, 0, 0.5f, 0);
    EXPECT_EQ(orphan->ProjectedRenderTransform(), orphan->RenderTransform());
    Rendering::ViewPort viewPort(100, 100, 1);
    ExpectMatrixNear(orphan->ProjectedRenderTransform(viewPort), projected);
}

TEST(AdornerTests, GeometryDrawCallsTheOverlayDrawWithTheOwnersViewPort) {
    auto doc = std::make_shared<TestDoc>();
    auto owned = TestAdorner::Make(0, 0, 10, 10, doc);
    auto orphan = TestAdorner::Make();
    gfx::SKSurface::Ptr surface = gfx::SKSurface::Create(20, 20);
    Vaz::Paint paint;
    Vaz::RenderContext context;
    owned->Draw(*surface->Canvas(), paint, context);
    orphan->Draw(*surface->Canvas(), paint, context);
    EXPECT_EQ(owned->draws, 1);
    EXPECT_EQ(orphan->draws, 0);
}

TEST(AdornerTests, MovingAChildKeepsItsPlaceOnTheCanvas) {
    AdornersRoot root({});
    auto a = TestAdorner::Make(100, 100);
    auto b = TestAdorner::Make(-50, 20);
    b->SetRotationRad(0.5f);
    root.Children().Add(a);
    root.Children().Add(b);
    auto child = TestAdorner::Make(10, 20);
    a->Children().Add(child);
    Maths::Matrix world = child->RenderTransform();
    gfx::SKRect bounds = child->Bounds();

    b->Children().Add(child);
    EXPECT_EQ(a->Children().Count(), 0);
    ASSERT_EQ(b->Children().Count(), 1);
    EXPECT_EQ(child->Parent(), b.get());
    ExpectMatrixNear(child->RenderTransform(), world);
    EXPECT_NEAR(child->Bounds().left, bounds.left, 1e-3);
    EXPECT_EQ(Position(*child), (std::vector<int>{0, 1, 0}));

    // A layer moves between adorners the same way: out of the old list, same place.
    auto layer = std::make_shared<PlainLayer>();
    layer->SetPos(5, 5);
    a->Children().Add(layer);
    Maths::Matrix layerWorld = layer->RenderTransform();
    b->Children().Add(layer);
    EXPECT_EQ(a->Children().Count(), 0);
    EXPECT_EQ(layer->Parent(), b.get());
    ExpectMatrixNear(layer->RenderTransform(), layerWorld);

    // And out of a layer into an adorner.
    auto holder = std::make_shared<PlainLayer>();
    auto inner = std::make_shared<PlainLayer>();
    holder->SetPos(300, 0);
    holder->Layers().Add(inner);
    Maths::Matrix innerWorld = inner->RenderTransform();
    a->Children().Add(inner);
    EXPECT_EQ(holder->Layers().Count(), 0);
    EXPECT_EQ(inner->Parent(), a.get());
    ExpectMatrixNear(inner->RenderTransform(), innerWorld);
}

TEST(AdornerTests, KeepWorldTransformAppliesToANewChild) {
    AdornersRoot root({});
    auto parent = TestAdorner::Make(100, 50);
    root.Children().Add(parent);

    auto kept = TestAdorner::Make(10, 10);
    kept->SetFlag(NodeFlags::KeepTransformOnAdd, true);
    parent->Children().Add(kept);
    EXPECT_FALSE(kept->HasFlag(NodeFlags::KeepTransformOnAdd));
    EXPECT_EQ(kept->Bounds(), gfx::SKRect(10, 10, 110, 110));
    EXPECT_FLOAT_EQ(kept->PosX(), -90);

    auto plain = TestAdorner::Make(10, 10);
    parent->Children().Add(plain);
    EXPECT_EQ(plain->Bounds(), gfx::SKRect(110, 60, 210, 160));
}

TEST(AdornerTests, QuietChildrenDoNotClearTheParentsCaches) {
    auto parent = TestAdorner::Make();
    parent->Bounds();
    auto quiet1 = TestAdorner::Make();
    auto quiet2 = TestAdorner::Make();
    quiet1->SetFlag(NodeFlags::AddSilently, true);
    quiet2->SetFlag(NodeFlags::AddSilently, true);
    parent->Children().AddRange({quiet1, quiet2});
    EXPECT_TRUE(parent->HasFlag(NodeFlags::BoundsValid));
    EXPECT_EQ(parent->childrenChanges, 0);
    // The flag is one-shot.
    EXPECT_FALSE(quiet1->HasFlag(NodeFlags::AddSilently));

    auto quiet3 = TestAdorner::Make();
    auto loud = TestAdorner::Make();
    quiet3->SetFlag(NodeFlags::AddSilently, true);
    parent->Children().AddRange({quiet3, loud});
    EXPECT_FALSE(parent->HasFlag(NodeFlags::BoundsValid));
    EXPECT_EQ(parent->childrenChanges, 1);

    // A quiet removal leaves the caches too; an empty batch does nothing at all.
    parent->Bounds();
    loud->SetFlag(NodeFlags::AddSilently, true);
    parent->Children().Remove(*loud);
    parent->Children().RemoveRange({});
    EXPECT_TRUE(parent->HasFlag(NodeFlags::BoundsValid));
    EXPECT_EQ(parent->childrenChanges, 1);
    EXPECT_EQ(loud->Parent(), nullptr);
}

TEST(AdornerTests, AQuietlyAddedChildStillTakesItsNewParentsTransform) {
    auto parent = TestAdorner::Make(100, 100);
    auto child = TestAdorner::Make(10, 10);
    EXPECT_EQ(child->Bounds(), gfx::SKRect(10, 10, 110, 110)); // cached before it has a parent
    child->SetFlag(NodeFlags::AddSilently, true);
    parent->Children().Add(child);
    EXPECT_EQ(child->Bounds(), gfx::SKRect(110, 110, 210, 210));
    parent->Children().Remove(*child);
    EXPECT_EQ(child->Bounds(), gfx::SKRect(10, 10, 110, 110));
}

TEST(AdornerTests, SizeChangesClearTheChildrenUnlessQuietReasons) {
    using Vaz::ResizeReasons;
    struct Case {
        ResizeReasons reason;
        bool childrenCleared;
    };
    for (const Case& c :
         {Case{ResizeReasons::Default, true}, Case{ResizeReasons::Child, true}, Case{ResizeReasons::Silent, false},
          Case{ResizeReasons::Initialization, false}, Case{ResizeReasons::CloneFill, false}}) {
        auto parent = TestAdorner::Make();
        auto child = TestAdorner::Make();
        auto layer = std::make_shared<PlainLayer>();
        parent->Children().Add(child);
        parent->Children().Add(layer);
        parent->Bounds();
        child->Bounds();
        layer->Bounds();
        parent->Resize(c.reason, 50, 60);
        EXPECT_FALSE(parent->HasFlag(NodeFlags::BoundsValid)) << static_cast<int>(c.reason);
        EXPECT_EQ(!child->HasFlag(NodeFlags::BoundsValid), c.childrenCleared) << static_cast<int>(c.reason);
        EXPECT_EQ(!layer->HasFlag(NodeFlags::BoundsValid), c.childrenCleared) << static_cast<int>(c.reason);
    }
}

TEST(AdornerTests, TransformChangesReachTheWholeSubtree) {
    auto parent = TestAdorner::Make();
    auto child = TestAdorner::Make(10, 10);
    auto grandchild = TestAdorner::Make(1, 1, 10, 10);
    auto layer = std::make_shared<PlainLayer>();
    parent->Children().Add(child);
    child->Children().Add(grandchild);
    child->Children().Add(layer);
    EXPECT_EQ(grandchild->Bounds(), gfx::SKRect(11, 11, 21, 21));
    layer->Bounds();

    int transformChanges = 0;
    auto subscription =
        parent->PropertyChanged().Subscribe([&](INotifyPropertyChanged&, const PropertyChangedEventArgs& args) {
            if (args.PropertyName == "Transform") ++transformChanges;
        });
    parent->SetPos(100, 0);
    EXPECT_EQ(transformChanges, 1);
    EXPECT_EQ(grandchild->Bounds(), gfx::SKRect(111, 11, 121, 21));
    EXPECT_EQ(layer->Bounds(), gfx::SKRect(110, 10, 210, 110));
}

TEST(AdornerTests, ReplacingAChildDetachesTheOldOne) {
    auto parent = TestAdorner::Make(100, 0);
    auto old = TestAdorner::Make();
    auto replacement = TestAdorner::Make(5, 5);
    parent->Children().Add(old);
    parent->Children().SetAt(0, replacement);
    EXPECT_EQ(old->Parent(), nullptr);
    EXPECT_EQ(replacement->Parent(), parent.get());
    EXPECT_EQ(replacement->Bounds(), gfx::SKRect(105, 5, 205, 105));
    EXPECT_EQ(Position(*replacement), (std::vector<int>{0, 0}));
}

TEST(AdornerTests, AdornerChangesAskForARedrawWhenSeenAndNotLoading) {
    auto doc = std::make_shared<TestDoc>();
    auto& refreshes = doc->render.refreshes;

    auto seen = TestAdorner::Make(10, 10, 10, 10, doc);
    seen->OnAdornerChanged();
    EXPECT_EQ(refreshes, (std::vector<int>{2}));

    // Off screen: nothing; touching the visible area's edge counts as seen.
    auto away = TestAdorner::Make(5000, 5000, 10, 10, doc);
    away->OnAdornerChanged();
    auto edge = TestAdorner::Make(1000, 800, 10, 10, doc);
    edge->OnAdornerChanged();
    EXPECT_EQ(refreshes, (std::vector<int>{2, 2}));
    away->SetFlag(NodeFlags::AlwaysOnScreen, true);
    away->OnAdornerChanged();
    EXPECT_EQ(refreshes.size(), 3u);

    // The visible area follows the view port.
    doc->render.viewPort->SetPan(4500, 4500);
    edge->OnAdornerChanged();
    EXPECT_EQ(refreshes.size(), 3u);

    {
        auto hold = doc->loading.Block();
        seen->OnAdornerChanged();
        away->OnAdornerChanged();
        EXPECT_EQ(refreshes.size(), 3u);
    }
    away->OnAdornerChanged();
    EXPECT_EQ(refreshes.size(), 4u);

    // An adorner whose document is gone asks nobody.
    auto orphan = TestAdorner::Make();
    orphan->OnAdornerChanged();
}

TEST(AdornerTests, DisposeDisposesTheChildrenAndCutsTheLinks) {
    auto root = std::make_shared<AdornersRoot>(std::weak_ptr<Vaz::IDoc>{});
    auto parent = TestAdorner::Make();
    auto child = TestAdorner::Make();
    auto layer = std::make_shared<PlainLayer>();
    root->Children().Add(parent);
    parent->Children().Add(child);
    parent->Children().Add(layer);

    parent->Dispose();
    EXPECT_TRUE(parent->IsDisposed());
    EXPECT_TRUE(child->IsDisposed());
    EXPECT_TRUE(layer->IsDisposed());
    EXPECT_EQ(parent->Children().Count(), 0);
    EXPECT_EQ(child->Parent(), nullptr);
    EXPECT_EQ(layer->Parent(), nullptr);
    EXPECT_EQ(parent->Parent(), nullptr);
    // The children list is no longer listened to.
    auto late = TestAdorner::Make(7, 7);
    parent->Children().Add(late);
    EXPECT_EQ(late->Parent(), nullptr);
    parent->Dispose(); // once only
}

TEST(AdornerTests, ChildrenOutlivingTheirParentForgetIt) {
    auto child = TestAdorner::Make();
    auto layer = std::make_shared<PlainLayer>();
    {
        auto parent = TestAdorner::Make();
        parent->Children().Add(child);
        parent->Children().Add(layer);
        ASSERT_EQ(child->Parent(), parent.get());
    }
    EXPECT_EQ(child->Parent(), nullptr);
    EXPECT_EQ(layer->Parent(), nullptr);
}
