#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "model/LayerExtensions.h"
#include "model/LayerTraverseInvokeExtensions.h"
#include "model/LineLayer.h"
#include "model/NodeTraverseInvokeExtensions.h"
#include "model/RectangleLayer.h"
#include "model/ShapeLayer.h"
#include "model/TraverseExtensions.h"

using namespace Ostrel;
using namespace Ostrel::Vaz;
using namespace Ostrel::Vaz::Testing;

namespace {

// A second layer type for the type filters.
class MarkedLayer : public TestLayer {
public:
    using TestLayer::TestLayer;
};

template <class L = TestLayer>
std::shared_ptr<L> Named(const std::string& name, float x = 0, float y = 0, float w = 100, float h = 100,
                         bool container = true) {
    auto layer = std::make_shared<L>(std::weak_ptr<Vaz::IDoc>{}, container);
    layer->SetName(name);
    layer->SetSize({w, h});
    layer->SetPos(x, y);
    return layer;
}

template <class Seq>
std::string Names(const Seq& seq) {
    std::string out;
    for (const auto& layer : seq) out += (out.empty() ? "" : " ") + layer->Name();
    return out;
}

// R holds A, B (with B0, B1) and C, bottom to top.
struct Tree {
    std::shared_ptr<TestLayer> r = Named("R");
    std::shared_ptr<TestLayer> a = Named("A");
    std::shared_ptr<TestLayer> b = Named("B");
    std::shared_ptr<TestLayer> b0 = Named("B0");
    std::shared_ptr<MarkedLayer> b1 = Named<MarkedLayer>("B1");
    std::shared_ptr<MarkedLayer> c = Named<MarkedLayer>("C");
    Tree() {
        r->Layers().Add(a);
        r->Layers().Add(b);
        r->Layers().Add(c);
        b->Layers().Add(b0);
        b->Layers().Add(b1);
    }
};

} // namespace

TEST(TraverseTest, WalksPreOrderTopMostSiblingFirst) {
    Tree t;
    EXPECT_EQ(Names(TraverseExtensions::Traverse(t.r)), "R C B B1 B0 A");
    EXPECT_EQ(Names(TraverseExtensions::Traverse<MarkedLayer>(t.r)), "C B1");
    // Several roots: the last root comes first.
    EXPECT_EQ(Names(TraverseExtensions::Traverse(std::vector<std::shared_ptr<Layer>>{t.a, t.b})), "B B1 B0 A");
    // Enumerating again is an independent walk.
    auto seq = TraverseExtensions::Traverse(t.b);
    EXPECT_EQ(Names(seq), "B B1 B0");
    EXPECT_EQ(Names(seq), "B B1 B0");
}

TEST(TraverseTest, PredicatesFilterOrStopTheWalk) {
    Tree t;
    auto notB = [](Layer& l) { return l.Name() != "B"; };
    // A filter only: B's subtree is still entered.
    EXPECT_EQ(Names(TraverseExtensions::Traverse<Layer>(t.r, std::function<bool(Layer&)>(notB))), "R C B1 B0 A");
    // A stop condition hides the whole subtree of a failing layer, and a failing root yields nothing.
    EXPECT_EQ(Names(TraverseExtensions::TraverseStopOnNotCondition<Layer>(t.r, notB)), "R C A");
    EXPECT_EQ(Names(TraverseExtensions::TraverseStopOnNotCondition<Layer>(t.b, notB)), "");
    EXPECT_EQ(Names(TraverseExtensions::TraverseStopOnNotCondition<MarkedLayer>(t.r, notB)), "C");
}

TEST(TraverseTest, LazyWalkReadsChildrenWhenItMovesOn) {
    Tree t;
    auto seq = TraverseExtensions::Traverse(t.b);
    auto it = seq.begin();
    EXPECT_EQ((*it)->Name(), "B");
    t.b->Layers().Add(Named("B2")); // added after B was handed out, before its children are read
    std::string rest;
    for (++it; !(it == seq.end()); ++it) rest += (*it)->Name() + " ";
    EXPECT_EQ(rest, "B2 B1 B0 ");
}

TEST(TraverseTest, EagerWalkSeesChildrenAddedByTheAction) {
    Tree t;
    std::string visited;
    LayerTraverseInvokeExtensions::TraverseInvoke(t.r, [&](Layer& l) {
        visited += l.Name() + " ";
        if (l.Name() == "A") l.Layers().Add(Named("A0"));
    });
    EXPECT_EQ(visited, "R C B B1 B0 A A0 ");

    std::string marked;
    LayerTraverseInvokeExtensions::TraverseInvoke<MarkedLayer>(
        std::vector<std::shared_ptr<Layer>>{t.a, t.b, t.c},
        std::function<void(MarkedLayer&)>([&](MarkedLayer& l) { marked += l.Name() + " "; }));
    EXPECT_EQ(marked, "C B1 ");

    std::string nodes;
    NodeTraverseInvokeExtensions::TraverseInvokeNode({t.b},
                                                     [&](Node& n) { nodes += static_cast<Layer&>(n).Name() + " "; });
    EXPECT_EQ(nodes, "B B1 B0 ");
}

TEST(TraverseTest, RectWalkSkipsHiddenAndLockedAndHonoursClosedEdges) {
    auto root = Named("root", 0, 0, 1000, 1000);
    auto r1 = Named("r1", 0, 0, 100, 100);
    auto r2 = Named("r2", 200, 0, 100, 100);
    auto hidden = Named("hidden", 0, 0, 100, 100);
    auto locked = Named("locked", 0, 0, 100, 100);
    hidden->SetIsVisible(false);
    locked->SetIsLocked(true);
    for (auto& l : {r1, r2, hidden, locked}) root->Layers().Add(l);
    // The root is a plain container: hit and taken whole.
    EXPECT_EQ(Names(TraverseExtensions::TraverseNodesByRect({root}, false, false, {10, 10, 20, 20})), "root");

    std::vector<std::shared_ptr<Layer>> tops{r1, r2, hidden, locked};
    struct Case {
        gfx::SKRect rect;
        const char* expected;
    };
    const Case cases[] = {
        {{10, 10, 20, 20}, "r1"},        // inside r1 (the rectangle lies inside the bounds)
        {{100, 0, 200, 10}, "r2 r1"},    // shares r1's right edge and r2's left edge
        {{101, 0, 199, 10}, ""},         // between them
        {{-50, -50, 500, 500}, "r2 r1"}, // around both
    };
    for (const auto& c : cases)
        EXPECT_EQ(Names(TraverseExtensions::TraverseNodesByRect(tops, false, false, c.rect)), c.expected)
            << c.rect.left << "," << c.rect.top;
}

TEST(TraverseTest, PointQueryGivesTopMostFirstAndHiddenHidesSubtrees) {
    auto doc = TestDoc::Make();
    auto page = doc->AddPage();
    page->SetSize({1000, 1000});
    auto low = Named<MarkedLayer>("low", 0, 0, 100, 100);
    auto high = Named<MarkedLayer>("high", 50, 50, 100, 100);
    auto inner = Named<MarkedLayer>("inner", 0, 0, 10, 10);
    high->Layers().Add(inner); // at (50, 50)..(60, 60) on the page
    page->Layers().Add(low);
    page->Layers().Add(high);
    doc->SetSize({1000, 1000});
    const gfx::SKRect visible{0, 0, 1000, 1000};
    auto under = [&](float x, float y) {
        return Names(LayerExtensions::GetNodesUnderPoint<MarkedLayer>(doc, visible, x, y));
    };

    EXPECT_EQ(under(55, 55), "inner high low");
    EXPECT_EQ(under(105.9f, 10), "low"); // tolerance 6: the grown box ends before 106
    EXPECT_EQ(under(106, 10), "");
    EXPECT_EQ(under(155, 55), "high");
    // Off screen for the visible area: the layer and its subtree are not hit.
    EXPECT_EQ(Names(LayerExtensions::GetNodesUnderPoint<MarkedLayer>(doc, {0, 0, 40, 40}, 55, 55)), "low");
    high->SetIsVisible(false);
    EXPECT_EQ(under(55, 55), "low");
}

TEST(TraverseTest, RectQueryIncludesHiddenLayersAndEdges) {
    Tree t;
    t.b->SetPos(200, 0);
    t.b->SetIsVisible(false);
    // B spans 200..300 on R, its children 200..300 too; A and C 0..100; R 0..100.
    EXPECT_EQ(Names(LayerExtensions::GetRectIntersectedNodes(t.r, {300, 100, 310, 110})), "B B1 B0");
    EXPECT_EQ(Names(LayerExtensions::GetRectIntersectedNodes<MarkedLayer>(t.r, {300, 100, 310, 110})), "B1");
    EXPECT_EQ(Names(LayerExtensions::GetRectIntersectedNodes(t.r, {301, 0, 310, 10})), "");
}

TEST(TraverseTest, TreeOrderSorts) {
    auto doc = TestDoc::Make();
    auto page = doc->AddPage();
    std::vector<std::shared_ptr<TestLayer>> kids;
    for (const char* name : {"0", "1", "2", "3"}) {
        kids.push_back(Named(name));
        page->Layers().Add(kids.back());
    }
    auto child = Named("3.0");
    kids[3]->Layers().Add(child);
    std::vector<std::shared_ptr<TestLayer>> input{kids[0], kids[2], kids[1]};
    EXPECT_EQ(Names(LayerExtensions::OrderByTreePosition(input)), "2 1 0");
    EXPECT_EQ(Names(LayerExtensions::OrderByTreePositionDescending(input)), "0 1 2");
    EXPECT_EQ(Names(LayerExtensions::OrderByTreeIndex(input)), "0 1 2");
    EXPECT_EQ(Names(LayerExtensions::OrderByTreeIndexDescending(input)), "2 1 0");

    std::vector<std::shared_ptr<TestLayer>> family{child, kids[3], kids[1]};
    EXPECT_EQ(Names(LayerExtensions::OrderByTreePosition(family)), "3 3.0 1");
    EXPECT_EQ(Names(LayerExtensions::OrderByTreeIndex(family)), "1 3 3.0");
    EXPECT_EQ(Names(LayerExtensions::OrderByTreeIndexDescending(family)), "3.0 3 1");
    EXPECT_EQ(Names(LayerExtensions::OrderByTreePositionDescending(family)), "1 3.0 3");

    // Equal positions (layers on different pages) keep their input order.
    auto otherPage = doc->AddPage();
    auto twin = Named("twin");
    otherPage->Layers().Add(twin);
    std::vector<std::shared_ptr<TestLayer>> equal{twin, kids[0]};
    EXPECT_EQ(Names(LayerExtensions::OrderByTreeIndex(equal)), "twin 0");
    EXPECT_EQ(Names(LayerExtensions::OrderByTreePositionDescending(equal)), "twin 0");
}

TEST(TraverseTest, AncestorWalks) {
    auto doc = TestDoc::Make();
    auto page = doc->AddPage();
    auto outer = Named<MarkedLayer>("outer");
    auto middle = Named("middle");
    auto inner = Named<MarkedLayer>("inner");
    auto leaf = Named("leaf");
    page->Layers().Add(outer);
    outer->Layers().Add(middle);
    middle->Layers().Add(inner);
    inner->Layers().Add(leaf);

    EXPECT_EQ(LayerExtensions::GetParent<MarkedLayer>(*leaf), inner);
    EXPECT_EQ(LayerExtensions::GetTopParent<MarkedLayer>(*leaf), outer);
    EXPECT_TRUE(LayerExtensions::HasParent<MarkedLayer>(*middle));
    EXPECT_FALSE(LayerExtensions::HasParent<MarkedLayer>(*outer));
    EXPECT_EQ(LayerExtensions::GetParent<MarkedLayer>(*outer), nullptr);
    doc->SetName("doc");
    page->SetName("page");
    EXPECT_EQ(Names(LayerExtensions::GetParents(*leaf)), "inner middle outer page doc");
    EXPECT_EQ(Names(LayerExtensions::GetParents<MarkedLayer>(*leaf)), "inner outer");
    EXPECT_EQ(Names(LayerExtensions::GetParentsUpToPage(*leaf)), "inner middle outer");
    EXPECT_EQ(Names(LayerExtensions::GetParentsUpToPage(*outer)), "");
    auto loose = Named("loose");
    auto looseChild = Named("looseChild");
    doc->Layers().Add(loose);
    loose->Layers().Add(looseChild);
    EXPECT_EQ(Names(LayerExtensions::GetParentsUpToPage(*looseChild)), "loose doc");

    auto notOuter = [](Layer& l) { return l.Name() != "outer"; };
    EXPECT_EQ(Names(LayerExtensions::GetParentsWithCondition(*leaf, notOuter)), "inner middle");
    EXPECT_EQ(Names(LayerExtensions::GetParentsWithCondition(*outer, notOuter)), "");

    // The parent links are read as the sequence advances.
    auto seq = LayerExtensions::GetParents(*leaf);
    auto it = seq.begin();
    EXPECT_EQ(*it, inner);
    middle->Layers().Remove(*inner);
    loose->Layers().Add(inner);
    ++it;
    EXPECT_EQ(*it, loose);
}

TEST(TraverseTest, RectWalkTakesALineThatCrossesAnInsideOutRectangle) {
    auto line = std::make_shared<LineLayer>(std::weak_ptr<Vaz::IDoc>{});
    line->UpdatePaths(); // (0, 0) to (100, 100)
    auto box = Named("box", 0, 0, 100, 100);
    auto taken = [](const std::shared_ptr<Layer>& layer, gfx::SKRect rect) {
        return !TraverseExtensions::TraverseNodesByRect({layer}, false, false, rect).ToVector().empty();
    };
    // Left beyond right: the rectangle does not overlap the bounds, it lies "inside" them.
    const gfx::SKRect missesDiagonal{200, 10, 40, 30}, crossesDiagonal{200, 50, 40, 70};
    EXPECT_FALSE(taken(line, missesDiagonal));
    EXPECT_TRUE(taken(line, crossesDiagonal));
    EXPECT_TRUE(taken(box, missesDiagonal)); // not a line: taken by its bounds
    EXPECT_TRUE(taken(line, {90, 90, 120, 120}));
}

TEST(TraverseTest, PointQuerySkipsTheInsideOfBooleanShapeGroups) {
    auto doc = TestDoc::Make();
    doc->SetSize({1000, 1000});
    auto page = doc->AddPage();
    page->SetSize({1000, 1000});
    auto shape = std::make_shared<ShapeLayer>(std::weak_ptr<Vaz::IDoc>{});
    auto square = std::make_shared<RectangleLayer>(std::weak_ptr<Vaz::IDoc>{});
    square->UpdatePaths();
    shape->Layers().Add(square);
    shape->UpdateBounds();
    page->Layers().Add(shape);
    auto hits = LayerExtensions::GetNodesUnderPoint<PathLayer>(doc, {0, 0, 1000, 1000}, 50, 50);
    EXPECT_TRUE(hits.empty());
    auto shapes = LayerExtensions::GetNodesUnderPoint<ShapeLayer>(doc, {0, 0, 1000, 1000}, 50, 50);
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0], shape);
}
