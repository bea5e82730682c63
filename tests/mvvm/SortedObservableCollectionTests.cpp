#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "CollectionTestSupport.h"
#include "mvvm/core/ModelToViewModelCollection.h"
#include "mvvm/core/ModelWithSortedChildsViewModelBase.h"
#include "mvvm/core/ObservableCollection.h"
#include "mvvm/core/SortedObservableCollection.h"

namespace Ostrel::Testing {
namespace {

using Strings = std::vector<std::string>;
using Models = ObservableCollection<ItemPtr>;
using Mirror = ModelToViewModelCollection<Item, Row>;
using Sorted = SortedObservableCollection<Row, Mirror>;
using ScriptedSorted = SortedObservableCollection<Row, ScriptedList<RowPtr>>;

int ByKey(const RowPtr& x, const RowPtr& y) { return x->Model()->key - y->Model()->key; }

class SortedTest : public ::testing::Test {
protected:
    std::shared_ptr<Mirror> MakeMirror() {
        return std::make_shared<Mirror>(models,
                                        [](const ItemPtr& model) { return std::make_shared<Row>(model, nullptr); });
    }

    ItemPtr k3 = MakeItem("k3", 3), k1 = MakeItem("k1", 1), k2 = MakeItem("k2", 2), k0 = MakeItem("k0", 0);
    std::shared_ptr<Models> models = std::make_shared<Models>(std::vector<ItemPtr>{k3, k1, k2});
    Strings log;
};

TEST_F(SortedTest, HoldsTheSourceSortedAndAnnouncesEachAddAtItsPlace) {
    auto mirror = MakeMirror();
    Sorted sorted(mirror, ByKey);
    EXPECT_EQ(RowNames(sorted), "k1,k2,k3");
    Recorder recorder(sorted, log);

    models->Add(k0);
    models->Move(0, 3); // the source's order does not matter
    models->Remove(k2);
    models->Replace(0, MakeItem("k5", 5));

    EXPECT_EQ(log, (Strings{"Add[k0]@0", "Remove[k2]@2", "Remove[k1]@1", "Add[k5]@2"}));
    EXPECT_EQ(RowNames(sorted), "k0,k3,k5");
    EXPECT_EQ(RowNames(*mirror), "k5,k0,k3");
}

TEST_F(SortedTest, AChangedKeyTakesEffectAtTheNextAdd) {
    auto mirror = MakeMirror();
    Sorted sorted(mirror, ByKey);
    Recorder recorder(sorted, log);
    k1->key = 10; // k1 now sorts last, but nothing re-sorts yet
    EXPECT_EQ(RowNames(sorted), "k1,k2,k3");

    models->Add(MakeItem("k4", 4));
    EXPECT_EQ(RowNames(sorted), "k2,k3,k4,k1");
    EXPECT_EQ(log, (Strings{"Add[k4]@2"}));
}

TEST_F(SortedTest, ResetTakesTheSourceAsItIsNow) {
    auto mirror = MakeMirror();
    Sorted sorted(mirror, ByKey);
    Recorder recorder(sorted, log);
    models->Clear();
    EXPECT_EQ(sorted.Count(), 0);

    auto list = std::make_shared<ScriptedList<RowPtr>>();
    ScriptedSorted scripted(list, ByKey);
    Recorder scriptedRecorder(scripted, log);
    list->items = {std::make_shared<Row>(k3, nullptr), std::make_shared<Row>(k1, nullptr)};
    list->Raise(Record(NotifyCollectionChangedAction::Reset, {}, -1));
    EXPECT_EQ(RowNames(scripted), "k1,k3");
    EXPECT_EQ(log, (Strings{"Reset", "Reset"}));
}

TEST_F(SortedTest, RowsAlreadyPresentOrAbsentAreSkippedOneByOne) {
    RowPtr r1 = std::make_shared<Row>(k1, nullptr), r2 = std::make_shared<Row>(k2, nullptr),
           r3 = std::make_shared<Row>(k3, nullptr);
    auto list = std::make_shared<ScriptedList<RowPtr>>();
    list->items = {r2};
    ScriptedSorted sorted(list, ByKey);
    Recorder recorder(sorted, log);

    // The first row is in the view already: the others are still added.
    list->Raise(Record(NotifyCollectionChangedAction::Add, {r2, r3, r1}, 0));
    // r0 was never in the view: nothing is announced for it, and no index -1 reaches anybody.
    RowPtr r0 = std::make_shared<Row>(k0, nullptr);
    list->Raise(Record(NotifyCollectionChangedAction::Remove, {}, -1, {r0, r3}, 0));
    list->Raise(Record(NotifyCollectionChangedAction::Move, {r1}, 0, {r1}, 2));
    EXPECT_THROW(list->Raise(Record(NotifyCollectionChangedAction::Add, {std::string("x")}, 0)), InvalidCastException);

    EXPECT_EQ(log, (Strings{"Add[k3]@1", "Add[k1]@0", "Remove[k3]@2"}));
    EXPECT_EQ(RowNames(sorted), "k1,k2");
}

TEST_F(SortedTest, NeedsAComparerAndStopsFollowingWhenDisposed) {
    auto mirror = MakeMirror();
    try {
        Sorted sorted(mirror, nullptr);
        FAIL();
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "comparer");
    }
    Sorted sorted(mirror, ByKey);
    Recorder recorder(sorted, log);
    sorted.Dispose();
    models->Add(k0);
    EXPECT_EQ(sorted.Count(), 0);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(mirror->Count(), 4);
}

// Random changes of the model list: the view is always the sorted mirror, and its records replay.
TEST_F(SortedTest, StaysSortedUnderRandomChanges) {
    auto mirror = MakeMirror();
    Sorted sorted(mirror, ByKey);
    std::vector<RowPtr> shadow(sorted.begin(), sorted.end());
    auto sub =
        sorted.CollectionChanged().Subscribe([&](INotifyCollectionChanged&, const NotifyCollectionChangedEventArgs& e) {
            if (e.Action == NotifyCollectionChangedAction::Add)
                shadow.insert(shadow.begin() + e.NewStartingIndex, std::any_cast<RowPtr>(e.NewItems[0]));
            else if (e.Action == NotifyCollectionChangedAction::Remove)
                shadow.erase(shadow.begin() + e.OldStartingIndex);
            else
                shadow.assign(sorted.begin(), sorted.end());
        });
    unsigned seed = 11;
    auto next = [&](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<unsigned>(n));
    };
    for (int step = 0; step < 400; ++step) {
        int count = models->Count();
        auto item = MakeItem("r" + std::to_string(step), next(20));
        switch (next(count == 0 ? 1 : 4)) {
            case 0: models->Insert(next(count + 1), item); break;
            case 1: models->RemoveAt(next(count)); break;
            case 2: models->Replace(next(count), item); break;
            case 3: models->Move(next(count), next(count)); break;
        }
        std::vector<RowPtr> expected(mirror->begin(), mirror->end());
        ASSERT_EQ(static_cast<int>(expected.size()), sorted.Count());
        ASSERT_TRUE(std::is_sorted(sorted.begin(), sorted.end(), [](auto& x, auto& y) { return ByKey(x, y) < 0; }));
        ASSERT_TRUE(std::is_permutation(expected.begin(), expected.end(), sorted.begin()));
        ASSERT_TRUE(std::equal(shadow.begin(), shadow.end(), sorted.begin(), sorted.end())) << "step " << step;
    }
}

// A tree row whose children are sorted by key.
struct Group {
    std::string name;
    std::shared_ptr<Models> items = std::make_shared<Models>();
};

class GroupRow : public ModelWithSortedChildsViewModelBase<Group, Item, Row> {
public:
    explicit GroupRow(std::shared_ptr<Group> group)
        : ModelWithSortedChildsViewModelBase(
              group, group->items, [](const ItemPtr& item, auto&) { return std::make_shared<Row>(item, nullptr); }) {}
    int Compare(const RowPtr& x, const RowPtr& y) const override { return ByKey(x, y); }
};

TEST_F(SortedTest, TreeRowShowsItsChildrenSorted) {
    ObservableObject::SetUiThread(std::this_thread::get_id());
    ObservableObject::SetDispatcher(std::make_shared<InlineDispatcher>());
    auto group = std::make_shared<Group>();
    group->items = models;
    auto row = std::make_shared<GroupRow>(group);

    auto sortedChilds = row->SortedChilds();
    EXPECT_EQ(RowNames(*sortedChilds), "k1,k2,k3");
    EXPECT_EQ(RowNames(*row->Childs()), "k3,k1,k2");
    models->Add(k0);
    EXPECT_EQ(RowNames(*sortedChilds), "k0,k1,k2,k3");

    row->CleanUp();
    EXPECT_EQ(sortedChilds->Count(), 0);
    EXPECT_EQ(row->Childs()->Count(), 0);
    ObservableObject::SetDispatcher(nullptr);
}

} // namespace
} // namespace Ostrel::Testing
