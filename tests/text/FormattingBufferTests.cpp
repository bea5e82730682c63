#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/base/Exceptions.h"
#include "text/ArrayBuilder.h"
#include "text/FormattingBufferHelper.h"
#include "text/FormattingObjectPool.h"

using namespace Ostrel;
using namespace Ostrel::Text;

TEST(FormattingObjectPool, KeepsAtMostSixteenListsPerThread) {
    FormattingObjectPool::ListPool<int*> pool;
    std::vector<std::unique_ptr<std::vector<int*>>> lists;
    for (int i = 0; i < 17; ++i) lists.push_back(pool.Rent());
    for (auto& list : lists) {
        list->push_back(nullptr);
        pool.Return(list);
        EXPECT_EQ(list, nullptr);
    }
    EXPECT_EQ(pool.PooledCount(), 16);
    auto again = pool.Rent();
    EXPECT_TRUE(again->empty());
    EXPECT_EQ(pool.PooledCount(), 15);
    std::unique_ptr<std::vector<int*>> none;
    pool.Return(none);
    EXPECT_EQ(pool.PooledCount(), 15);
}

TEST(FormattingObjectPool, ReleasesListsThatGrewTooLarge) {
    FormattingObjectPool::ListPool<void*> pool;
    for (const auto& [count, kept] : {std::pair{200000, false}, std::pair{100000, true}}) {
        auto list = pool.Rent();
        list->assign(count, nullptr);
        const auto capacity = list->capacity();
        auto* raw = list.get();
        pool.Return(list);
        auto back = pool.Rent();
        ASSERT_EQ(back.get(), raw);
        EXPECT_TRUE(back->empty());
        EXPECT_EQ(back->capacity() == capacity, kept) << count;
        pool.Return(back);
    }
}

TEST(FormattingObjectPool, OnePoolPerThreadAndLeasesReturn) {
    FormattingObjectPool& mine = FormattingObjectPool::Instance();
    EXPECT_EQ(&mine, &FormattingObjectPool::Instance());
    FormattingObjectPool* other = nullptr;
    std::thread([&] { other = &FormattingObjectPool::Instance(); }).join();
    EXPECT_NE(other, &mine);

    const std::int32_t before = mine.TextRunLists.PooledCount();
    try {
        auto lease = mine.TextRunLists.RentLease();
        lease->push_back(nullptr);
        throw std::runtime_error("formatting failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(mine.TextRunLists.PooledCount(), std::max(before, 1));
}

TEST(ArrayBuilder, GrowsByDoubling) {
    ArrayBuilder<std::int32_t> builder;
    EXPECT_FALSE(builder.HasArray());
    builder.SetLength(1);
    EXPECT_EQ(builder.Capacity(), 4);
    builder.SetLength(5);
    EXPECT_EQ(builder.Capacity(), 8);
    builder.SetLength(-3);
    EXPECT_EQ(builder.Length(), 0);
    EXPECT_EQ(builder.Capacity(), 8);

    ArrayBuilder<std::int32_t> jump;
    jump.SetLength(4);
    jump.SetLength(100);
    EXPECT_EQ(jump.Capacity(), 100);
}

TEST(ArrayBuilder, AddsSlices) {
    ArrayBuilder<std::int32_t> builder;
    ArraySlice<std::int32_t> first = builder.Add(3);
    EXPECT_EQ(first.Start(), 0);
    EXPECT_EQ(first.Length(), 3);
    for (std::int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(first[i], 0);
        first[i] = i + 1;
    }
    const ArraySlice<std::int32_t> copy = builder.Add(builder.AsSlice().Skip(1));
    EXPECT_EQ(copy.Start(), 3);
    const auto all = builder.AsSlice().Span();
    EXPECT_EQ(std::vector<std::int32_t>(all.begin(), all.end()), (std::vector<std::int32_t>{1, 2, 3, 2, 3}));
}

TEST(ArrayBuilder, ClearingDropsReferencesAndHugeArrays) {
    auto held = std::make_shared<int>(1);
    ArrayBuilder<std::shared_ptr<int>> references;
    references.Add(2)[1] = held;
    EXPECT_EQ(held.use_count(), 2);
    FormattingBufferHelper::ClearThenResetIfTooLarge(references);
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_TRUE(references.HasArray());

    ArrayBuilder<std::int8_t> levels;
    levels.SetLength(1000000);
    FormattingBufferHelper::ClearThenResetIfTooLarge(levels);
    EXPECT_TRUE(levels.HasArray());
    levels.SetLength(2000000);
    FormattingBufferHelper::ClearThenResetIfTooLarge(levels);
    EXPECT_FALSE(levels.HasArray());
    EXPECT_EQ(levels.Length(), 0);
    EXPECT_EQ(levels.Capacity(), 0);
}

TEST(FormattingBufferHelper, ThresholdsFollowTheElementSize) {
    EXPECT_FALSE(FormattingBufferHelper::IsBufferTooLarge<std::int8_t>(1048576));
    EXPECT_TRUE(FormattingBufferHelper::IsBufferTooLarge<std::int8_t>(1048577));
    EXPECT_FALSE(FormattingBufferHelper::IsBufferTooLarge<std::int32_t>(262144));
    EXPECT_TRUE(FormattingBufferHelper::IsBufferTooLarge<std::int32_t>(262145));
    EXPECT_TRUE(FormattingBufferHelper::IsBufferTooLarge<void*>(131073));

    std::unordered_map<int, int> map;
    for (int i = 0; i < 70000; ++i) map[i] = i; // 70,000 entries of 8 bytes: 131,072 after rounding up
    FormattingBufferHelper::ClearThenResetIfTooLarge(map);
    EXPECT_TRUE(map.empty());
    std::vector<std::int64_t> stack(140000);
    FormattingBufferHelper::ClearStackThenResetIfTooLarge(stack);
    EXPECT_EQ(stack.capacity(), 0u);
}

TEST(ArraySlice, TakeSkipAndSpan) {
    const ArraySlice<int> empty;
    EXPECT_TRUE(empty.Take(0).IsEmpty());
    EXPECT_TRUE(empty.Take(5).IsEmpty());
    EXPECT_TRUE(empty.Skip(5).IsEmpty());
    EXPECT_TRUE(empty.Span().empty());

    int values[] = {1, 2, 3, 4};
    const ArraySlice<int> three(values, 4, 1, 3);
    EXPECT_THROW(three.Take(5), ArgumentOutOfRangeException);
    EXPECT_THROW(three.Skip(4), ArgumentOutOfRangeException);
    EXPECT_EQ(three.Take(2).Span().back(), 3);
    EXPECT_EQ(three.Skip(2).Span().front(), 4);
    EXPECT_THROW((ArraySlice<int>(values, 4, 2, 3).Span()), ArgumentOutOfRangeException);
}
