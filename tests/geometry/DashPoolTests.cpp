#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "geometry/DashPool.h"
#include "gfx/SKPath.h"
#include "gfx/SKPathEffect.h"

using namespace Ostrel;

TEST(DashPoolTest, SharesOneEffectPerPairAndRefusesEmptyLengths) {
    auto first = DashPool::Get(5, 3);
    auto again = DashPool::Get(5, 3);
    ASSERT_TRUE(first && again);
    EXPECT_EQ(first->Effect, again->Effect);
    EXPECT_EQ(first->On, 5);
    EXPECT_EQ(first->Off, 3);
    EXPECT_NE(DashPool::Get(5, 4)->Effect, first->Effect);
    EXPECT_FALSE(DashPool::Get(0, 4));
    EXPECT_FALSE(DashPool::Get(4, -1));
}

TEST(DashPoolTest, TrimKeepsTenAndNeverFreesAnEffectStillHeld) {
    auto held = DashPool::Get(0.5f, 0.5f); // the lowest pair: trimmed first
    for (int i = 1; i <= 20; ++i) DashPool::Get(static_cast<float>(i), 1);
    DashPool::Trim();
    EXPECT_EQ(DashPool::Count(), 10u);
    // The trimmed effect still works for the paint that holds it.
    gfx::SKPath line;
    line.MoveTo(0, 0);
    line.LineTo(10, 0);
    gfx::SKPath dashed;
    ASSERT_TRUE(held->Effect->FilterPath(dashed, line));
    EXPECT_EQ(dashed.Bounds().right, 9.5f);
    // Asked again, the pair is made afresh.
    EXPECT_NE(DashPool::Get(0.5f, 0.5f)->Effect, held->Effect);
}

TEST(DashPoolTest, ManyThreadsGetAndTrimAtOnce) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 500; ++i) {
                auto dash = DashPool::Get(static_cast<float>(1 + (i + t) % 30), 2);
                ASSERT_TRUE(dash && dash->Effect);
                DashPool::Trim();
            }
        });
    for (auto& thread : threads) thread.join();
    EXPECT_LE(DashPool::Count(), 10u);
}

TEST(DashTest, EffectFollowsTheScaleBeyondOneHundredth) {
    Dash dash(3, 2);
    auto effect = dash.GetEffect(1);
    EXPECT_EQ(dash.GetEffect(1.005f), effect);
    EXPECT_NE(dash.GetEffect(1.02f), effect);
}
