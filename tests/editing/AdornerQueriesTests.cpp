#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "AdornerTestSupport.h"
#include "editing/adorners/AdornerQueries.h"
#include "editing/adorners/AdornersRoot.h"
#include "model/INodesCollection.h"

using namespace Ostrel;
using namespace Ostrel::Adorners;
using namespace Ostrel::Adorners::Testing;

namespace {

// An overlay tree on a 1000 × 800 view at zoom 1. The queries ask for test adorners, which the root is not.
struct Overlay {
    template <class T = TestAdorner>
    std::shared_ptr<T> Add(const std::shared_ptr<Adorner>& parent, float x, float y, float w, float h) {
        auto adorner = T::Make(x, y, w, h);
        parent->Children().Add(adorner);
        return adorner;
    }

    template <class T = TestAdorner>
    std::shared_ptr<T> Top(float x, float y, float tolerance = 0) {
        return AdornerQueries::GetTopAdornerNodeUnderPoint<T>(root, viewPort, x, y, tolerance);
    }

    std::shared_ptr<AdornersRoot> root = std::make_shared<AdornersRoot>(std::weak_ptr<Vaz::IDoc>{});
    Rendering::ViewPort viewPort{1000, 800, 1};
};

} // namespace

TEST(AdornerQueriesTests, AnEmptyOverlayTreeHasNothingUnderThePoint) {
    Overlay o;
    EXPECT_EQ(o.Top(50, 50), nullptr);
    EXPECT_EQ(AdornerQueries::GetTopAdornerNodeUnderPoint(nullptr, o.viewPort, 50, 50, 0), nullptr);
}

TEST(AdornerQueriesTests, TheNodeDrawnLastWins) {
    Overlay o;
    auto a = o.Add(o.root, 10, 10, 100, 100); // document (10, 10)–(110, 110)
    auto a0 = o.Add(a, 10, 10, 50, 50);       // (20, 20)–(70, 70), above a
    auto b = o.Add(o.root, 40, 40, 100, 100); // (40, 40)–(140, 140), above all of a
    auto c = o.Add(o.root, 200, 200, 10, 10); // elsewhere

    EXPECT_EQ(o.Top(50, 50), b);
    EXPECT_EQ(o.Top(20, 20), a0);
    EXPECT_EQ(o.Top(15, 15), a);
    EXPECT_EQ(o.Top(150, 150), nullptr);
    EXPECT_EQ(o.Top(150, 150, 25), b); // within the tolerance of b's corner
    EXPECT_EQ(o.Top(195, 195), nullptr);
    EXPECT_EQ(o.Top(195, 195, 6), c);
}

TEST(AdornerQueriesTests, HiddenUnhittableAndOffScreenSubtreesAreSkipped) {
    Overlay o;
    auto bottom = o.Add(o.root, 0, 0, 200, 200);
    auto parent = o.Add(o.root, 0, 0, 200, 200);
    auto child = o.Add(parent, 0, 0, 200, 200);
    ASSERT_EQ(o.Top(50, 50), child);

    parent->SetIsVisible(false);
    EXPECT_EQ(o.Top(50, 50), bottom); // the visible child goes with its hidden parent
    parent->SetIsVisible(true);

    parent->SetIsHitTestable(false);
    EXPECT_EQ(o.Top(50, 50), bottom);
    parent->SetIsHitTestable(true);

    child->SetIsHitTestable(false);
    EXPECT_EQ(o.Top(50, 50), parent);
    child->SetIsHitTestable(true);

    // Off screen: the view moved away from all three.
    o.viewPort.SetPan(5000, 5000);
    EXPECT_EQ(o.Top(50, 50), nullptr);
    parent->SetFlag(Vaz::NodeFlags::AlwaysOnScreen, true);
    EXPECT_EQ(o.Top(50, 50), parent); // its child still is off screen
    child->SetFlag(Vaz::NodeFlags::AlwaysOnScreen, true);
    EXPECT_EQ(o.Top(50, 50), child);
}

TEST(AdornerQueriesTests, TheTypeFilterPicksTheTopMostOfThatType) {
    Overlay o;
    auto marked = o.Add<MarkedAdorner>(o.root, 0, 0, 100, 100);
    auto plain = o.Add(o.root, 0, 0, 100, 100);
    auto innerMarked = o.Add<MarkedAdorner>(plain, 0, 0, 10, 10);

    EXPECT_EQ(o.Top(50, 50), plain);
    EXPECT_EQ(o.Top<MarkedAdorner>(50, 50), marked);
    EXPECT_EQ(o.Top<MarkedAdorner>(5, 5), innerMarked);
    EXPECT_EQ(o.Top<TestAdorner>(5, 5), innerMarked); // a subclass is a T
    // The root is a candidate like any other node.
    EXPECT_EQ(o.Top<Adorner>(500, 500), nullptr);
    EXPECT_EQ(o.Top<AdornersRoot>(50, 50), o.root);
}

TEST(AdornerQueriesTests, OrderByTreeIndexDescendingPutsTheLastDrawnFirst) {
    Overlay o;
    auto a = o.Add(o.root, 0, 0, 1, 1);
    auto a0 = o.Add(a, 0, 0, 1, 1);
    auto a1 = o.Add(a, 0, 0, 1, 1);
    auto b = o.Add(o.root, 0, 0, 1, 1);
    auto other = std::make_shared<AdornersRoot>(std::weak_ptr<Vaz::IDoc>{}); // also [0]

    std::vector<std::shared_ptr<Adorner>> input{a, o.root, b, a1, other, a0};
    std::vector<std::shared_ptr<Adorner>> expected{b, a1, a0, a, o.root, other};
    EXPECT_EQ(AdornerQueries::AdornersOrderByTreeIndexDescending(input), expected);

    // Equal positions keep their input order.
    std::vector<std::shared_ptr<Adorner>> same{other, o.root};
    EXPECT_EQ(AdornerQueries::AdornersOrderByTreeIndexDescending(same), same);
    EXPECT_TRUE(AdornerQueries::AdornersOrderByTreeIndexDescending({}).empty());
}
