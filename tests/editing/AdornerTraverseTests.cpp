#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "AdornerTestSupport.h"
#include "editing/adorners/AdornerTraverseExtensions.h"
#include "editing/adorners/AdornersRoot.h"
#include "model/INodesCollection.h"

using namespace Ostrel;
using namespace Ostrel::Adorners;
using namespace Ostrel::Adorners::Testing;

namespace {

// root ─ a ─ a0, a1 (marked)
//      ├ b (marked) ─ layer
//      └ c
struct Tree {
    Tree() {
        Add(root, "a", a);
        Add(a, "a0", a0);
        Add(a, "a1", a1);
        Add(root, "b", b);
        Add(root, "c", c);
        b->Children().Add(layer);
        names[root.get()] = "root";
    }

    template <class P, class C>
    void Add(const std::shared_ptr<P>& parent, const char* name, const std::shared_ptr<C>& child) {
        parent->Children().Add(child);
        names[child.get()] = name;
    }

    template <class Seq>
    std::string Names(const Seq& seq) const {
        std::string out;
        for (const auto& node : seq) {
            if (!out.empty()) out += ' ';
            out += names.at(node.get());
        }
        return out;
    }

    std::shared_ptr<AdornersRoot> root = std::make_shared<AdornersRoot>(std::weak_ptr<Vaz::IDoc>{});
    std::shared_ptr<TestAdorner> a = TestAdorner::Make();
    std::shared_ptr<TestAdorner> a0 = TestAdorner::Make();
    std::shared_ptr<MarkedAdorner> a1 = MarkedAdorner::Make();
    std::shared_ptr<MarkedAdorner> b = MarkedAdorner::Make();
    std::shared_ptr<TestAdorner> c = TestAdorner::Make();
    std::shared_ptr<PlainLayer> layer = std::make_shared<PlainLayer>();
    std::map<const Adorner*, std::string> names;
};

bool Always(Adorner&) { return true; }

} // namespace

TEST(AdornerTraverseTests, WalksDepthFirstLastChildFirst) {
    Tree t;
    EXPECT_EQ(t.Names(AdornerTraverseExtensions::TraverseStopOnNotCondition(t.root, Always)), "root c b a a1 a0");
    // The type filter keeps the walk whole; layers under adorners are never visited.
    EXPECT_EQ(t.Names(AdornerTraverseExtensions::TraverseStopOnNotCondition<MarkedAdorner>(t.root, Always)), "b a1");
}

TEST(AdornerTraverseTests, AFailingNodeHidesItsSubtree) {
    Tree t;
    auto notA = [&](Adorner& node) { return &node != t.a.get(); };
    EXPECT_EQ(t.Names(AdornerTraverseExtensions::TraverseStopOnNotCondition(t.root, notA)), "root c b");

    auto notRoot = [&](Adorner& node) { return &node != t.root.get(); };
    EXPECT_EQ(t.Names(AdornerTraverseExtensions::TraverseStopOnNotCondition(t.root, notRoot)), "");
    EXPECT_EQ(t.Names(AdornerTraverseExtensions::TraverseStopOnNotCondition(nullptr, Always)), "");

    // The condition is asked once per node.
    int asked = 0;
    auto counting = [&](Adorner&) {
        ++asked;
        return true;
    };
    AdornerTraverseExtensions::TraverseStopOnNotCondition(t.root, counting).ToVector();
    EXPECT_EQ(asked, 6);
}

TEST(AdornerTraverseTests, IsLazyAndEachEnumerationIsItsOwnWalk) {
    Tree t;
    int asked = 0;
    auto seq = AdornerTraverseExtensions::TraverseStopOnNotCondition(t.root, [&](Adorner&) {
        ++asked;
        return true;
    });
    EXPECT_EQ(asked, 0);

    // A child added to a node after it was handed out is still walked: children are read on moving on.
    auto it = seq.begin();
    ++it; // c
    ASSERT_EQ(*it, t.c);
    auto late = TestAdorner::Make();
    t.c->Children().Add(late);
    t.names[late.get()] = "late";
    ++it;
    EXPECT_EQ(*it, late);

    // Abandoned above; a fresh enumeration starts over with its own stack.
    EXPECT_EQ(t.Names(seq), "root c late b a a1 a0");
    EXPECT_EQ(t.Names(seq), "root c late b a a1 a0");
}
