#include <any>
#include <vector>

#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "model/EmptyLayersCollection.h"
#include "model/EmptyNodesCollection.h"
#include "model/LayersObservableCollection.h"
#include "model/NodesObservableCollection.h"
#include "platform/base/Exceptions.h"

using namespace Ostrel;
using namespace Ostrel::Vaz;
using namespace Ostrel::Vaz::Testing;

namespace {
struct Recorder {
    std::vector<NotifyCollectionChangedEventArgs> changes;
    std::vector<std::string> properties;
    Subscription a, b;
    explicit Recorder(LayersObservableCollection& list) {
        a = list.CollectionChanged().Subscribe(
            [this](INotifyCollectionChanged&, const NotifyCollectionChangedEventArgs& e) { changes.push_back(e); });
        b = list.PropertyChanged().Subscribe([this](INotifyPropertyChanged&, const PropertyChangedEventArgs& e) {
            properties.push_back(e.PropertyName);
        });
    }
};

std::vector<std::shared_ptr<Layer>> Leaves(int n) {
    std::vector<std::shared_ptr<Layer>> layers;
    for (int i = 0; i < n; ++i) layers.push_back(TestLayer::Make(false));
    return layers;
}

// An overlay-like node that is not a layer.
class OtherNode : public Node {
protected:
    void Dispose(bool) override {}
};

const Layer* ItemAt(const std::vector<std::any>& items, std::size_t i) {
    return std::any_cast<std::shared_ptr<Layer>>(items[i]).get();
}
} // namespace

TEST(LayersCollectionTest, BatchAddRaisesOneAddWithAllItemsAndNoPropertyChanges) {
    LayersObservableCollection list;
    Recorder rec(list);
    auto layers = Leaves(3);
    list.AddRange(layers);
    ASSERT_EQ(rec.changes.size(), 1u);
    EXPECT_EQ(rec.changes[0].Action, NotifyCollectionChangedAction::Add);
    EXPECT_EQ(rec.changes[0].NewStartingIndex, -1);
    ASSERT_EQ(rec.changes[0].NewItems.size(), 3u);
    EXPECT_EQ(ItemAt(rec.changes[0].NewItems, 2), layers[2].get());
    EXPECT_TRUE(rec.properties.empty());
    // An empty batch add still raises; an empty batch remove and clear of an empty list do not.
    LayersObservableCollection empty;
    Recorder rec2(empty);
    empty.AddRange({});
    empty.RemoveRange({});
    empty.Clear();
    ASSERT_EQ(rec2.changes.size(), 1u);
    EXPECT_TRUE(rec2.changes[0].NewItems.empty());
}

TEST(LayersCollectionTest, RemoveRangeOfTheListItselfRemovesAllAtOnce) {
    LayersObservableCollection list;
    auto layers = Leaves(3);
    list.AddRange(layers);
    Recorder rec(list);
    ILayersCollection::Items self;
    list.CopyTo(self, 0);
    list.RemoveRange(self);
    EXPECT_EQ(list.Count(), 0);
    ASSERT_EQ(rec.changes.size(), 1u);
    EXPECT_EQ(rec.changes[0].Action, NotifyCollectionChangedAction::Remove);
    EXPECT_EQ(rec.changes[0].OldItems.size(), 3u);
    EXPECT_EQ(ItemAt(rec.changes[0].OldItems, 0), layers[0].get());
}

TEST(LayersCollectionTest, ClearIsOneRemoveNeverAReset) {
    LayersObservableCollection list;
    list.AddRange(Leaves(2));
    Recorder rec(list);
    list.Clear();
    ASSERT_EQ(rec.changes.size(), 1u);
    EXPECT_EQ(rec.changes[0].Action, NotifyCollectionChangedAction::Remove);
    EXPECT_EQ(rec.changes[0].OldItems.size(), 2u);
}

TEST(LayersCollectionTest, InsertAppendsAtMinusOneAndBeyondTheEnd) {
    LayersObservableCollection list;
    list.AddRange(Leaves(2));
    Recorder rec(list);
    auto a = TestLayer::Make(false);
    auto b = TestLayer::Make(false);
    auto c = TestLayer::Make(false);
    list.Insert(-1, a);
    list.Insert(list.Count() + 5, b);
    list.Insert(list.Count(), c);
    EXPECT_EQ(list.IndexOf(*a), 2);
    EXPECT_EQ(list.IndexOf(*b), 3);
    EXPECT_EQ(list.IndexOf(*c), 4);
    EXPECT_EQ(rec.changes[2].NewStartingIndex, 4);
    EXPECT_EQ(rec.properties, (std::vector<std::string>{"Count", "Item[]", "Count", "Item[]", "Count", "Item[]"}));
    EXPECT_THROW(list.Insert(-2, TestLayer::Make(false)), ArgumentOutOfRangeException);
    EXPECT_EQ(list.Count(), 5);
}

TEST(LayersCollectionTest, FlagVariantsMarkTheLayerUntilItsParentTakesItIn) {
    LayersObservableCollection freeList; // no owner reads the bits
    auto layer = TestLayer::Make(false);
    freeList.AddSilentKeepTransform(layer);
    EXPECT_TRUE(layer->HasFlag(NodeFlags::AddSilently));
    EXPECT_TRUE(layer->HasFlag(NodeFlags::KeepTransformOnAdd));
    auto parent = TestLayer::Make();
    auto child = TestLayer::Make(false);
    parent->Layers().AddSilentKeepTransform(child);
    EXPECT_FALSE(child->HasFlag(NodeFlags::AddSilently));
    EXPECT_FALSE(child->HasFlag(NodeFlags::KeepTransformOnAdd));
}

TEST(LayersCollectionTest, NodeViewAcceptsLayersOnly) {
    LayersObservableCollection list;
    INodesCollection& nodes = list.AsNodes();
    auto other = std::make_shared<OtherNode>();
    EXPECT_THROW(nodes.Add(other), NotSupportedException);
    EXPECT_THROW(nodes.Insert(0, other), NotSupportedException);
    EXPECT_THROW(nodes.AddSilent(other), NotSupportedException);
    EXPECT_FALSE(nodes.Contains(*other));
    EXPECT_EQ(nodes.IndexOf(*other), -1);
    EXPECT_FALSE(nodes.Remove(*other));
    auto layers = Leaves(2);
    nodes.AddRange({layers[0], other, layers[1]});
    EXPECT_EQ(nodes.Count(), 2);
    EXPECT_THROW(nodes.SetAt(0, other), NotSupportedException);
    std::vector<std::shared_ptr<Node>> copy(2);
    nodes.CopyTo(copy, 0);
    EXPECT_EQ(copy[0], layers[0]);
    EXPECT_EQ(copy[1], layers[1]);
}

TEST(LayersCollectionTest, EmptyCollectionsAreReadOnlyAndShared) {
    ILayersCollection& empty = EmptyLayersCollection::Instance();
    EXPECT_EQ(empty.Count(), 0);
    EXPECT_TRUE(empty.IsReadOnly());
    EXPECT_EQ(empty.Notifications(), nullptr);
    int seen = 0;
    for (const auto& layer : empty) {
        (void)layer;
        ++seen;
    }
    EXPECT_EQ(seen, 0);
    EXPECT_THROW(empty.Add(TestLayer::Make(false)), NotSupportedException);
    EXPECT_THROW(empty.At(0), NotSupportedException);
    EXPECT_THROW(empty.Move(0, 0), NotSupportedException);
    EXPECT_NO_THROW(empty.Clear());
    auto leaf = TestLayer::Make(false);
    EXPECT_EQ(&leaf->Layers(), &empty);
    EXPECT_EQ(&empty.AsNodes(), &EmptyNodesCollection::Instance());
    EXPECT_THROW(EmptyNodesCollection::Instance().AddSilent(leaf), NotSupportedException);
}

TEST(LayersCollectionTest, DisposeEmptiesSilentlyAndLeavesTheItemsAlone) {
    LayersObservableCollection list;
    auto layers = Leaves(2);
    list.AddRange(layers);
    Recorder rec(list);
    list.Dispose();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(rec.changes.empty());
    EXPECT_FALSE(layers[0]->IsDisposed());
}

TEST(LayersCollectionTest, BadItemsAreRefusedBeforeAnythingChanges) {
    LayersObservableCollection list;
    auto layers = Leaves(2);
    list.AddRange(layers);
    Recorder rec(list);
    auto stranger = TestLayer::Make(false);
    EXPECT_THROW(list.Add(nullptr), ArgumentNullException);
    EXPECT_THROW(list.Add(layers[0]), ArgumentException);
    EXPECT_THROW(list.AddRange({stranger, stranger}), ArgumentException);
    EXPECT_THROW(list.RemoveRange({layers[0], stranger}), ArgumentException);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_TRUE(rec.changes.empty());
    EXPECT_FALSE(stranger->HasFlag(NodeFlags::AddSilently));
}

TEST(NodesCollectionTest, OverlayListsFollowTheSameRules) {
    auto owner = std::make_shared<OtherNode>();
    NodesObservableCollection list(owner.get());
    std::vector<NotifyCollectionChangedEventArgs> changes;
    auto sub = list.CollectionChanged().Subscribe(
        [&](INotifyCollectionChanged&, const NotifyCollectionChangedEventArgs& e) { changes.push_back(e); });
    auto a = std::make_shared<OtherNode>();
    auto b = std::make_shared<OtherNode>();
    list.AddRange({a, b});
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].NewStartingIndex, -1);
    EXPECT_EQ(std::any_cast<std::shared_ptr<Node>>(changes[0].NewItems[1]), b);
    auto c = std::make_shared<OtherNode>();
    list.AddSilent(c);
    EXPECT_TRUE(c->HasFlag(NodeFlags::AddSilently));
    EXPECT_THROW(list.Add(owner), InvalidOperationException);
    EXPECT_THROW(list.RemoveRange({std::make_shared<OtherNode>()}), ArgumentException);
    list.Clear();
    EXPECT_EQ(changes.back().Action, NotifyCollectionChangedAction::Remove);
    EXPECT_EQ(changes.back().OldItems.size(), 3u);
}
