#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "CollectionTestSupport.h"
#include "mvvm/core/DraggableModelToViewModelCollection.h"
#include "mvvm/core/ModelToViewModelCollection.h"
#include "mvvm/core/ModelToViewModelCollectionExtensions.h"
#include "mvvm/core/ModelWithChildsViewModelBase.h"
#include "mvvm/core/ObservableCollection.h"

namespace Ostrel::Testing {
namespace {

using Strings = std::vector<std::string>;
using Models = ObservableCollection<ItemPtr>;
using Mirror = ModelToViewModelCollection<Item, Row>;

class MirrorTest : public ::testing::Test {
protected:
    Mirror::Factory Factory() {
        return [this](const ItemPtr& model) { return std::make_shared<Row>(model, &lifeLog); };
    }

    ItemPtr a = MakeItem("a"), b = MakeItem("b"), c = MakeItem("c"), d = MakeItem("d");
    std::shared_ptr<Models> models = std::make_shared<Models>();
    Strings lifeLog;
    Strings log;
};

TEST_F(MirrorTest, FollowsEveryChangeWithTheExactNotifications) {
    models->Add(a);
    models->Add(b);
    models->Add(c);
    Mirror mirror(models, Factory());
    EXPECT_EQ(RowNames(mirror), "a,b,c");
    Recorder recorder(mirror, log);
    lifeLog.clear();

    models->Move(0, 2);    // b c a
    models->Insert(1, d);  // b d c a
    models->Replace(0, a); // a d c a
    models->RemoveAt(2);   // a d a

    EXPECT_EQ(log, (Strings{"Item[]", "Move[a]2<-0", "Count", "Item[]", "Add[d]@1", "Item[]", "Replace[b->a]@0",
                            "Count", "Item[]", "Remove[c]@2"}));
    // The replaced row is cleaned up before its successor is made.
    EXPECT_EQ(lifeLog, (Strings{"make d", "cleanup b", "make a", "cleanup c"}));
    EXPECT_EQ(RowNames(mirror), "a,d,a");
}

TEST_F(MirrorTest, AddRecordsWithoutOrBeyondAnIndexAppend) {
    auto list = std::make_shared<ScriptedList<ItemPtr>>();
    ModelToViewModelCollection<Item, Row, ScriptedList<ItemPtr>> mirror(list, Factory());
    Recorder recorder(mirror, log, false);
    list->Raise(Record(NotifyCollectionChangedAction::Add, {a, b}, -1));
    list->Raise(Record(NotifyCollectionChangedAction::Add, {c}, 7));
    list->Raise(Record(NotifyCollectionChangedAction::Add, {d}, 0));
    EXPECT_EQ(log, (Strings{"Add[a,b]@0", "Add[c]@2", "Add[d]@0"}));
    EXPECT_EQ(RowNames(mirror), "d,a,b,c");

    EXPECT_THROW(list->Raise(Record(NotifyCollectionChangedAction::Add, {std::string("x")}, 0)), InvalidCastException);
    EXPECT_EQ(mirror.Count(), 4);
}

TEST_F(MirrorTest, RemovingADuplicateModelRemovesItsOwnRow) {
    for (const auto& model : {a, b, a}) models->Add(model);
    Mirror mirror(models, Factory());
    RowPtr firstA = mirror[0], lastA = mirror[2];

    models->RemoveAt(2);
    EXPECT_EQ(mirror.Count(), 2);
    EXPECT_EQ(mirror[0], firstA);
    EXPECT_EQ(lastA->cleanUps, 1);
    EXPECT_EQ(firstA->cleanUps, 0);

    // A removal whose index does not match falls back to the first row of the model; one without a row is skipped.
    auto list = std::make_shared<ScriptedList<ItemPtr>>();
    list->items = {a, b};
    ModelToViewModelCollection<Item, Row, ScriptedList<ItemPtr>> scripted(list, Factory());
    list->Raise(Record(NotifyCollectionChangedAction::Remove, {}, -1, {c, b}, -1));
    EXPECT_EQ(RowNames(scripted), "a");
}

TEST_F(MirrorTest, ResetRebuildsFromTheModelList) {
    auto list = std::make_shared<ScriptedList<ItemPtr>>();
    list->items = {a, b};
    ModelToViewModelCollection<Item, Row, ScriptedList<ItemPtr>> mirror(list, Factory());
    RowPtr oldA = mirror[0], oldB = mirror[1];
    Recorder recorder(mirror, log);

    list->items = {c, a};
    list->Raise(Record(NotifyCollectionChangedAction::Reset, {}, -1));

    EXPECT_EQ(log, (Strings{"Count", "Item[]", "Reset"}));
    EXPECT_EQ(RowNames(mirror), "c,a");
    EXPECT_EQ(oldA->cleanUps, 1);
    EXPECT_EQ(oldB->cleanUps, 1);
    EXPECT_NE(mirror[1], oldA);

    models->Add(d);
    Mirror cleared(models, Factory());
    models->Clear();
    EXPECT_EQ(cleared.Count(), 0);
}

TEST_F(MirrorTest, ChangeFromInsideANotificationNeedsASingleSubscriber) {
    Mirror mirror(models, Factory());
    auto first =
        mirror.CollectionChanged().Subscribe([&](INotifyCollectionChanged&, const NotifyCollectionChangedEventArgs&) {
            if (models->Count() == 1) models->Add(b);
        });
    models->Add(a);
    EXPECT_EQ(RowNames(mirror), "a,b");

    models->Clear();
    auto second =
        mirror.CollectionChanged().Subscribe([](INotifyCollectionChanged&, const NotifyCollectionChangedEventArgs&) {});
    try {
        models->Add(a);
        FAIL() << "expected a reentrancy error";
    } catch (const InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "ObservableCollectionReentrancyNotAllowed");
    }
    EXPECT_EQ(RowNames(mirror), "a"); // the nested change left the mirror alone
}

TEST_F(MirrorTest, DisposeCleansUpSilentlyAndStopsFollowing) {
    models->Add(a);
    models->Add(b);
    auto mirror = std::make_unique<Mirror>(models, Factory());
    RowPtr rowA = (*mirror)[0];
    Recorder recorder(*mirror, log);
    lifeLog.clear();

    mirror->Dispose();
    models->Add(c);
    models->RemoveAt(0);
    mirror->Dispose();

    EXPECT_EQ(mirror->Count(), 0);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(lifeLog, (Strings{"cleanup a", "cleanup b"}));
    mirror.reset();
    EXPECT_EQ(rowA->cleanUps, 1);
}

TEST_F(MirrorTest, DispatchedNotificationsRunLaterAndAreDroppedWithTheMirror) {
    QueueDispatch dispatch;
    auto mirror = std::make_unique<Mirror>(models, Factory(), dispatch);
    Recorder recorder(*mirror, log);
    models->Add(a);
    EXPECT_TRUE(log.empty());
    // Two property notices and the record wait in the queue.
    EXPECT_EQ(dispatch.queue->size(), 3u);
    models->Add(b); // the busy count covered only the synchronous part
    dispatch.RunAll();
    EXPECT_EQ(log, (Strings{"Count", "Item[]", "Add[a]@0", "Count", "Item[]", "Add[b]@1"}));

    models->Add(c);
    mirror.reset();
    dispatch.RunAll(); // nothing left to notify
    EXPECT_EQ(log.size(), 6u);
}

TEST_F(MirrorTest, UntypedWritesAreRejected) {
    models->Add(a);
    Mirror mirror(models, Factory());
    IList& list = mirror;
    EXPECT_TRUE(list.IsReadOnly() && list.IsFixedSize() && list.IsSynchronized());
    EXPECT_THROW(list.ListAdd(std::any(mirror[0])), NotSupportedException);
    EXPECT_THROW(list.ListRemoveAt(0), NotSupportedException);
    EXPECT_THROW(list.ListInsert(0, std::any(mirror[0])), NotSupportedException);
    try {
        list.ListSetItem(0, std::any(mirror[0]));
        FAIL();
    } catch (const NotSupportedException& e) {
        EXPECT_STREQ(e.what(), "This collection is readonly");
    }
    EXPECT_TRUE(list.ListContains(std::any(mirror[0])));
    EXPECT_EQ(list.ListIndexOf(std::any(a)), -1);
}

TEST_F(MirrorTest, DragReportsInsteadOfReordering) {
    for (const auto& model : {a, b, c, d}) models->Add(model);
    DraggableModelToViewModelCollection<Item, Row> mirror(models, Factory());
    std::vector<std::tuple<std::string, int, int>> drags;
    auto sub = mirror.Dragged().Subscribe(
        [&](auto&, const auto& e) { drags.emplace_back(e.Item->Model()->name, e.OldIndex, e.NewIndex); });
    IList& list = mirror;

    list.ListRemoveAt(1);
    list.ListInsert(3, std::any()); // empty: nothing, the row stays remembered
    list.ListInsert(3, std::any(mirror[1]));
    list.ListInsert(2, std::any(mirror[1])); // forgotten after the drag
    EXPECT_THROW(list.ListRemoveAt(4), ArgumentOutOfRangeException);

    ASSERT_EQ(drags.size(), 1u);
    EXPECT_EQ(drags[0], std::make_tuple(std::string("b"), 1, 3));
    EXPECT_EQ(RowNames(mirror), "a,b,c,d");
}

// Random changes: replaying the mirror's records on a plain list always gives the mirror.
TEST_F(MirrorTest, RecordsReplayToTheSameRows) {
    Mirror mirror(models, Factory());
    std::vector<std::any> shadow;
    auto sub =
        mirror.CollectionChanged().Subscribe([&](INotifyCollectionChanged&, const NotifyCollectionChangedEventArgs& e) {
            switch (e.Action) {
                case NotifyCollectionChangedAction::Add:
                    shadow.insert(shadow.begin() + e.NewStartingIndex, e.NewItems.begin(), e.NewItems.end());
                    break;
                case NotifyCollectionChangedAction::Remove: shadow.erase(shadow.begin() + e.OldStartingIndex); break;
                case NotifyCollectionChangedAction::Replace:
                    shadow[static_cast<std::size_t>(e.NewStartingIndex)] = e.NewItems[0];
                    break;
                case NotifyCollectionChangedAction::Move: {
                    auto item = shadow[static_cast<std::size_t>(e.OldStartingIndex)];
                    shadow.erase(shadow.begin() + e.OldStartingIndex);
                    shadow.insert(shadow.begin() + e.NewStartingIndex, item);
                    break;
                }
                case NotifyCollectionChangedAction::Reset: shadow.assign(mirror.begin(), mirror.end()); break;
            }
        });
    std::vector<ItemPtr> pool{a, b, c, d};
    unsigned seed = 7;
    auto next = [&](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<unsigned>(n));
    };
    for (int step = 0; step < 400; ++step) {
        int count = models->Count();
        switch (next(count == 0 ? 1 : 5)) {
            case 0: models->Insert(next(count + 1), pool[static_cast<std::size_t>(next(4))]); break;
            case 1: models->RemoveAt(next(count)); break;
            case 2: models->Move(next(count), next(count)); break;
            case 3: models->Replace(next(count), pool[static_cast<std::size_t>(next(4))]); break;
            case 4:
                if (next(10) == 0)
                    models->Clear();
                else
                    models->Add(pool[static_cast<std::size_t>(next(4))]);
                break;
        }
        ASSERT_EQ(mirror.Count(), models->Count());
        for (int i = 0; i < mirror.Count(); ++i) {
            ASSERT_EQ(mirror[i]->Model(), (*models)[i]) << "step " << step;
            ASSERT_EQ(std::any_cast<RowPtr>(shadow[static_cast<std::size_t>(i)]), mirror[i]) << "step " << step;
        }
    }
}

// Tree rows over a small model tree.
struct Node;
using NodePtr = std::shared_ptr<Node>;
struct Node {
    std::string name;
    std::shared_ptr<ObservableCollection<NodePtr>> children = std::make_shared<ObservableCollection<NodePtr>>();
};

class NodeRow : public ModelWithChildsViewModelBase<Node, Node, NodeRow> {
public:
    NodeRow(NodePtr node, ModelWithChildsViewModelBase* parent)
        : ModelWithChildsViewModelBase(node, node->children,
                                       [](const NodePtr& child, ModelWithChildsViewModelBase& self) {
                                           return std::make_shared<NodeRow>(child, &self);
                                       }),
          Parent(parent) {}
    ModelWithChildsViewModelBase* Parent;
};

class TreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ObservableObject::SetUiThread(std::this_thread::get_id());
        ObservableObject::SetDispatcher(std::make_shared<InlineDispatcher>());
    }
    void TearDown() override { ObservableObject::SetDispatcher(nullptr); }

    static NodePtr MakeNode(std::string name, std::vector<NodePtr> children = {}) {
        auto node = std::make_shared<Node>();
        node->name = std::move(name);
        for (auto& child : children) node->children->Add(child);
        return node;
    }
};

TEST_F(TreeTest, WalksPreOrderAndFollowsTheModel) {
    NodePtr a1 = MakeNode("A1"), a = MakeNode("A", {a1}), b = MakeNode("B"), root = MakeNode("root", {a, b});
    auto top = std::make_shared<ObservableCollection<NodePtr>>(std::vector<NodePtr>{root});
    ModelToViewModelCollection<Node, NodeRow> rows(
        top, [](const NodePtr& n) { return std::make_shared<NodeRow>(n, nullptr); });

    auto names = [&](auto range) {
        std::string text;
        for (const auto& row : range) text += (text.empty() ? "" : ",") + row->Model()->name;
        return text;
    };
    EXPECT_EQ(names(ModelToViewModelCollectionExtensions::GetAllItems(rows)), "root,A,A1,B");
    auto rowA = (*rows[0]->Childs())[0];
    EXPECT_EQ(rowA->Parent, rows[0].get());

    // Lazy: a later walk sees a child added to the model.
    a->children->Add(MakeNode("A2"));
    EXPECT_EQ(names(ModelToViewModelCollectionExtensions::GetAllItems(rows)), "root,A,A1,A2,B");

    (*rowA->Childs())[0]->SetIsSelected(true);
    (*rows[0]->Childs())[1]->SetIsSelected(true);
    EXPECT_EQ(names(ModelToViewModelCollectionExtensions::GetSelectedItems(rows)), "A1,B");

    Strings raised;
    std::vector<Subscription> subs;
    for (const auto& row : ModelToViewModelCollectionExtensions::GetAllItems(rows))
        subs.push_back(row->PropertyChanged().Subscribe(
            [&raised, row](INotifyPropertyChanged&, const PropertyChangedEventArgs& e) {
                raised.push_back(row->Model()->name + "." + e.PropertyName);
            }));
    ModelToViewModelCollectionExtensions::ResetSelectionAll(rows);
    EXPECT_EQ(raised, (Strings{"A1.IsSelected", "B.IsSelected"}));
    EXPECT_EQ(names(ModelToViewModelCollectionExtensions::GetSelectedItems(rows)), "");

    rowA->SetIsExpanded(true);
    rowA->SetIsExpanded(true);
    EXPECT_EQ(raised.back(), "A.IsExpanded");
    EXPECT_EQ(raised.size(), 3u);
}

TEST_F(TreeTest, CleanUpDisposesTheWholeSubtree) {
    NodePtr a1 = MakeNode("A1"), a = MakeNode("A", {a1}), root = MakeNode("root", {a});
    auto row = std::make_shared<NodeRow>(root, nullptr);
    auto childs = row->Childs();
    auto grandChilds = (*childs)[0]->Childs();
    row->CleanUp();
    EXPECT_EQ(childs->Count(), 0);
    EXPECT_EQ(grandChilds->Count(), 0);
    a->children->Add(MakeNode("late"));
    EXPECT_EQ(grandChilds->Count(), 0);
}

} // namespace
} // namespace Ostrel::Testing
