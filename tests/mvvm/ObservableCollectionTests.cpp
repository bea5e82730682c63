#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "CollectionTestSupport.h"
#include "mvvm/core/ObservableCollection.h"
#include "mvvm/core/ObservableCollectionExtensions.h"

namespace Ostrel::Testing {
namespace {

using Strings = std::vector<std::string>;

TEST(ObservableCollectionTest, EachChangeRaisesItsPropertiesAndOneRecord) {
    auto a = MakeItem("a"), b = MakeItem("b"), c = MakeItem("c"), d = MakeItem("d");
    ObservableCollection<ItemPtr> list;
    Strings log;
    Recorder recorder(list, log);

    list.Add(a);
    list.Add(b);
    list.Insert(1, c);  // a c b
    list.Move(0, 2);    // c b a
    list.Replace(1, d); // c d a
    EXPECT_TRUE(list.Remove(a));
    EXPECT_FALSE(list.Remove(b));
    list.RemoveAt(0); // d
    list.Clear();

    EXPECT_EQ(log, (Strings{"Count",           "Item[]", "Add[a]@0", "Count",       "Item[]",      "Add[b]@1",
                            "Count",           "Item[]", "Add[c]@1", "Item[]",      "Move[a]2<-0", "Item[]",
                            "Replace[b->d]@1", "Count",  "Item[]",   "Remove[a]@2", "Count",       "Item[]",
                            "Remove[c]@0",     "Count",  "Item[]",   "Reset"}));
    EXPECT_EQ(list.Count(), 0);
}

TEST(ObservableCollectionTest, BadIndicesFailWithoutChangingTheList) {
    ObservableCollection<ItemPtr> list{MakeItem("a")};
    EXPECT_THROW(list.Insert(2, MakeItem("x")), ArgumentOutOfRangeException);
    EXPECT_THROW(list.RemoveAt(1), ArgumentOutOfRangeException);
    EXPECT_THROW(list.Move(0, 1), ArgumentOutOfRangeException);
    EXPECT_THROW(list[-1], ArgumentOutOfRangeException);
    EXPECT_EQ(NamesOf(list), "a");
}

TEST(ObservableCollectionTest, ChangeFromAHandlerIsAllowedOnlyWithOneSubscriber) {
    ObservableCollection<ItemPtr> list;
    auto first =
        list.CollectionChanged().Subscribe([&](INotifyCollectionChanged&, const NotifyCollectionChangedEventArgs& e) {
            if (e.Action == NotifyCollectionChangedAction::Add && list.Count() == 1) list.Add(MakeItem("echo"));
        });
    list.Add(MakeItem("a"));
    EXPECT_EQ(NamesOf(list), "a,echo");

    auto second =
        list.CollectionChanged().Subscribe([](INotifyCollectionChanged&, const NotifyCollectionChangedEventArgs&) {});
    list.Clear();
    EXPECT_THROW(list.Add(MakeItem("b")), InvalidOperationException);
    EXPECT_EQ(NamesOf(list), "b"); // the nested add failed; the outer one stands
}

TEST(ObservableCollectionTest, UntypedListChecksTheItemType) {
    auto a = MakeItem("a");
    ObservableCollection<ItemPtr> list{a};
    IList& untyped = list;
    EXPECT_TRUE(untyped.ListContains(std::any(a)));
    EXPECT_EQ(untyped.ListIndexOf(std::any(std::string("a"))), -1);
    EXPECT_THROW(untyped.ListAdd(std::any(42)), ArgumentException);
    untyped.ListInsert(0, std::any(MakeItem("b")));
    untyped.ListRemoveAt(1);
    EXPECT_EQ(NameOf(untyped.ListItem(0)), "b");
}

// Apply: the records it causes and the items handed to `removed`.
struct ApplyCase {
    std::string target;
    std::string source;
    Strings records;
    std::string removed;
};

class ApplyTest : public ::testing::TestWithParam<ApplyCase> {};

TEST_P(ApplyTest, MakesTheFewestChanges) {
    const ApplyCase& c = GetParam();
    std::map<char, ItemPtr> items;
    for (char name : std::string("ABCDE")) items[name] = MakeItem(std::string(1, name));
    ObservableCollection<ItemPtr> target;
    for (char name : c.target) target.Add(items[name]);
    std::vector<ItemPtr> source;
    for (char name : c.source) source.push_back(items[name]);

    Strings log;
    Recorder recorder(target, log, false);
    std::string removed;
    ObservableCollectionExtensions::Apply(
        target, source, std::function<void(const ItemPtr&)>([&](const ItemPtr& item) { removed += item->name; }));

    EXPECT_EQ(log, c.records);
    EXPECT_EQ(removed, c.removed);
    std::string result;
    for (const auto& item : target) result += item->name;
    EXPECT_EQ(result, c.source);
}

INSTANTIATE_TEST_SUITE_P(Cases, ApplyTest,
                         ::testing::Values(ApplyCase{"ABC", "AC", {"Move[C]1<-2", "Remove[B]@2"}, "B"},
                                           ApplyCase{"AB", "BA", {"Move[B]0<-1"}, ""},
                                           ApplyCase{"AB", "", {"Remove[A]@0", "Remove[B]@0"}, "AB"},
                                           ApplyCase{"", "AB", {"Add[A]@0", "Add[B]@1"}, ""},
                                           ApplyCase{"ABC", "ABC", {}, ""},
                                           ApplyCase{"ABC", "DAC", {"Add[D]@0", "Move[C]2<-3", "Remove[B]@3"}, "B"},
                                           ApplyCase{"ABCDE", "EABCD", {"Move[E]0<-4"}, ""}));

TEST(ObservableCollectionExtensionsTest, EqualValuesStayInPlace) {
    ObservableCollection<std::string> weights{"Regular", "Bold"};
    Strings log;
    Recorder recorder(weights, log, false);
    ObservableCollectionExtensions::Apply(weights, Strings{"Light", "Regular", "Bold"});
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(weights.Items(), (Strings{"Light", "Regular", "Bold"}));
}

} // namespace
} // namespace Ostrel::Testing
