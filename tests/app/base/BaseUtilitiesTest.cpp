#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <thread>

#include "app/base/EnumerableExt.h"
#include "app/base/MultiDisposable.h"
#include "app/base/Pool.h"
#include "app/base/SpanSplitEnumerator.h"
#include "app/base/StringUtils.h"
#include "app/base/TreePositionComparer.h"

using namespace Ostrel;

TEST(StringUtils, KNotation) {
    const std::pair<int32_t, const char*> cases[] = {
        {0, "0"},       {999, "999"},   {1000, "1000"},     {1500, "1.5K"},   {12345, "12.3K"},
        {1250, "1.2K"}, {1350, "1.4K"}, {2500000, "2.5KK"}, {1000001, "1KK"},
    };
    for (auto [count, text] : cases) EXPECT_EQ(StringUtils::ToKNotation(count), text) << count;
}

TEST(StringUtils, BytesReadable) {
    const std::pair<int64_t, const char*> cases[] = {
        {-5, "0B"},
        {0, "0B"},
        {512, "512 B"},
        {1023, "1023 B"},
        {1024, "1 KB"},
        {1536, "1.5 KB"},
        {1000000, "976.6 KB"},
        {1048576, "1 MB"},
        {int64_t(1) << 30, "1 GB"},
        {int64_t(3) << 40, "3 TB"},
        {int64_t(1) << 62, "4 EB"},
    };
    for (auto [bytes, text] : cases) EXPECT_EQ(StringUtils::GetBytesReadable(bytes), text) << bytes;
}

TEST(StringUtils, GetExtension) {
    EXPECT_EQ(StringUtils::GetExtension("https://example.test/photo.JPG?size=2", ".png"), ".jpg");
    EXPECT_EQ(StringUtils::GetExtension("/tmp/picture.webp", ".png"), ".png");
    EXPECT_EQ(StringUtils::GetExtension("/tmp/doc.pdf", ".png"), ".pdf");
    EXPECT_EQ(StringUtils::GetExtension("/tmp/noextension", ".jpeg"), ".jpeg");
    EXPECT_EQ(StringUtils::GetExtension(static_cast<const std::string*>(nullptr), ".png"), ".png");
}

TEST(StringUtils, CombineStartupArgs) {
    using Args = std::vector<std::string>;
    const std::pair<Args, Args> cases[] = {
        {{"-randomAppData"}, {"-randomAppData"}},
        {{"-skipSingleInstance", "C:\\My", "Docs\\a.vuru"}, {"-skipSingleInstance", "C:\\My Docs\\a.vuru"}},
        {{"C:\\a", "b.vuru", "-x"}, {"C:\\a b.vuru", "-x"}},
        {{"tarnex-ostrel://doc/1", "C:\\b"}, {"tarnex-ostrel://doc/1", "C:\\b"}},
        {{}, {}},
    };
    for (const auto& [input, expected] : cases) EXPECT_EQ(StringUtils::CombineStartupArgs(input), expected);
}

TEST(TreePositionComparer, OrdersDepthFirstWithLargerSiblingIndexFirst) {
    const auto& comparer = TreePositionComparer::Instance();
    EXPECT_LT(comparer.Compare(TreePosition{0}, TreePosition{0, 0}), 0);
    EXPECT_LT(comparer.Compare(TreePosition{0, 2}, TreePosition{0, 1}), 0);
    EXPECT_LT(comparer.Compare(TreePosition{2}, TreePosition{1, 7}), 0);
    EXPECT_EQ(comparer.Compare(TreePosition{1, 3}, TreePosition{1, 3}), 0);
    TreePosition root{0};
    EXPECT_LT(comparer.Compare(nullptr, &root), 0);
    EXPECT_GT(comparer.Compare(&root, nullptr), 0);

    std::vector<TreePosition> positions{{0, 1}, {0}, {1, 0}, {0, 5}, {1}};
    std::sort(positions.begin(), positions.end(), comparer);
    EXPECT_EQ(positions, (std::vector<TreePosition>{{1}, {1, 0}, {0}, {0, 5}, {0, 1}}));
}

TEST(SpanSplitEnumerator, YieldsEmptyPiecesAtSeparatorsAndEnds) {
    auto split = [](std::string_view text, auto separator) {
        std::vector<std::string> pieces;
        SpanSplitEnumerator<const char> e(std::span<const char>(text.data(), text.size()), separator);
        while (e.MoveNext()) {
            auto range = e.Current();
            pieces.emplace_back(text.substr(range.Start, range.End - range.Start));
        }
        return pieces;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(split("a,b,", ','), (V{"a", "b", ""}));
    EXPECT_EQ(split(",a,,b", ','), (V{"", "a", "", "b"}));
    EXPECT_EQ(split("", ','), (V{""}));
    const char sep[] = {':', ':'};
    EXPECT_EQ(split("a::b::", std::span<const char>(sep)), (V{"a", "b", ""}));

    SpanSplitEnumerator<const char> unset;
    EXPECT_FALSE(unset.MoveNext());
}

TEST(EnumerableExt, IndexOfAnySafeAndComparer) {
    std::vector<int> items{4, 5, 6};
    EXPECT_EQ(EnumerableExt::IndexOf(items, 6), 2);
    EXPECT_EQ(EnumerableExt::IndexOf(items, 7), -1);
    EXPECT_TRUE(EnumerableExt::AnySafe(items, [](int v) {
        if (v == 4) throw std::runtime_error("unreadable");
        return v == 6;
    }));
    EXPECT_FALSE(EnumerableExt::AnySafe(items, [](int v) { return v > 6; }));

    const auto& comparer = EnumerableComparer<int>::Instance();
    std::vector<int> a{1, 2}, b{1, 2, 0}, c{1, 3};
    EXPECT_LT(comparer.Compare(a, b), 0);
    EXPECT_LT(comparer.Compare(b, c), 0);
    EXPECT_EQ(comparer.Compare(a, a), 0);
    EXPECT_LT(comparer.Compare(nullptr, &a), 0);
}

TEST(MultiDisposable, DisposesInOrderOnceAndStopsAtAFailure) {
    std::vector<int> order;
    MultiDisposable all({[&] { order.push_back(1); }, [&] { order.push_back(2); }});
    all.Dispose();
    all.Dispose();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));

    order.clear();
    MultiDisposable failing(
        {[&] { order.push_back(1); }, [] { throw std::runtime_error("x"); }, [&] { order.push_back(3); }});
    EXPECT_THROW(failing.Dispose(), std::runtime_error);
    EXPECT_EQ(order, (std::vector<int>{1}));
}

TEST(Pool, GivesBackWhatTheSameThreadReturnedAndSharesAcrossThreads) {
    struct Stack {
        std::vector<int> items;
    };
    auto first = Pool<Stack>::Get();
    Stack* address = first.get();
    first->items.push_back(7);
    Pool<Stack>::Return(std::move(first));
    auto again = Pool<Stack>::Get();
    EXPECT_EQ(again.get(), address);
    EXPECT_EQ(again->items.size(), 1u) << "objects are not reset";

    Pool<Stack>::Return(std::move(again));
    Stack* fromOther = nullptr;
    std::thread([&] {
        auto s = Pool<Stack>::Get();
        fromOther = s.get();
        Pool<Stack>::Return(std::move(s));
    }).join();
    EXPECT_EQ(fromOther, address) << "another thread takes from this thread's bag when its own is empty";
}
