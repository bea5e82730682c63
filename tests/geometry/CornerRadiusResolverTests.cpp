#include <array>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/CornerRadiusResolver.h"
#include "geometry/SKRoundRectCache.h"
#include "geometry/SkRoundRectExtensions.h"
#include "platform/base/Exceptions.h"

using Ostrel::Maths::CornerRadiusResolver;
using Ostrel::Maths::SKRoundRectCache;
using Ostrel::Maths::SkRoundRectExtensions;
using Ostrel::Maths::Thickness;
using Radii = std::array<float, 4>;

TEST(CornerRadiusResolverTest, Resolve) {
    struct Case {
        float W, H;
        Radii In;
        Radii Out;
    };
    const Case cases[] = {
        {100, 50, {40, 40, 40, 40}, {25, 25, 25, 25}},
        {100, 100, {80, 0, 0, 0}, {80, 0, 0, 0}},
        {100, 100, {150, 0, 0, 0}, {100, 0, 0, 0}},
        {100, 40, {30, 10, 30, 10}, {30, 10, 30, 10}},
        {100, 50, {60, 20, 0, 0}, {50, 20, 0, 0}},
        {100, 100, {60, 60, 60, 60}, {50, 50, 50, 50}},
        // Left side 90 + 30 > 100: shares 75 / 25; the top side (90 + 10) fits.
        {100, 100, {90, 10, 0, 30}, {75, 10, 0, 25}},
        // A corner shared by two crowded sides takes the smaller allowance.
        {100, 40, {60, 60, 0, 20}, {30, 40, 0, 10}},
        {10, 10, {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Radii r = CornerRadiusResolver::Resolve(c.W, c.H, c.In[0], c.In[1], c.In[2], c.In[3]);
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(r[i], c.Out[i]) << c.W << "x" << c.H << " corner " << i;
    }
    const std::vector<float> five{40, 40, 40, 40, 99};
    EXPECT_EQ(CornerRadiusResolver::Resolve(five, gfx::SKSize(100, 50)), (Radii{25, 25, 25, 25}));
    const std::vector<float> three{1, 2, 3};
    EXPECT_THROW(CornerRadiusResolver::Resolve(three, gfx::SKSize(100, 50)), Ostrel::ArgumentOutOfRangeException);
}

TEST(SKRoundRectCacheTest, GetAndSetRadiiResolvesAndReuses) {
    SKRoundRectCache& cache = SKRoundRectCache::Instance();
    EXPECT_EQ(&cache, &SKRoundRectCache::Instance());
    auto rr = cache.GetAndSetRadii(gfx::SKRect(0, 0, 100, 50), 40, 40, 40, 40);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(rr->Radii()[i], gfx::SKPoint(25, 25));
    EXPECT_EQ(rr->Rect(), gfx::SKRect(0, 0, 100, 50));

    gfx::SKRoundRect* first = rr.get();
    cache.Return(std::move(rr));
    gfx::SKRoundRect source(gfx::SKRect(1, 2, 31, 22), 5, 5);
    auto copy = cache.GetAndSetRadii(source);
    EXPECT_EQ(copy.get(), first); // came back from the pool
    EXPECT_EQ(*copy, source);

    auto radii = cache.GetRadii(source);
    EXPECT_EQ((*radii)[2], gfx::SKPoint(5, 5));
    cache.ReturnRadii(std::move(radii));
    cache.Return(std::move(copy));
}

TEST(SKRoundRectCacheTest, ConcurrentTakersGetDifferentObjects) {
    SKRoundRectCache& cache = SKRoundRectCache::Instance();
    constexpr int kThreads = 4;
    constexpr int kRounds = 200;
    std::vector<std::thread> threads;
    std::vector<bool> ok(kThreads, true);
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&cache, &ok, t] {
            for (int i = 0; i < kRounds; ++i) {
                float size = static_cast<float>(10 + t);
                auto a = cache.GetAndSetRadii(gfx::SKRect(0, 0, size, size), 1, 1, 1, 1);
                auto b = cache.GetAndSetRadii(gfx::SKRect(0, 0, size, size), 2, 2, 2, 2);
                // Each object stays ours until returned: nobody else changed it meanwhile.
                if (a.get() == b.get() || a->Rect().right != size || a->Radii()[0].x != 1 || b->Radii()[0].x != 2)
                    ok[t] = false;
                cache.Return(std::move(a));
                cache.Return(std::move(b));
            }
        });
    }
    for (auto& th : threads) th.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_TRUE(ok[t]) << t;
}

TEST(SkRoundRectExtensionsTest, InsetAndOutset) {
    gfx::SKRoundRect inset(gfx::SKRect(0, 0, 100, 100), 10, 10);
    SkRoundRectExtensions::Inset(inset, Thickness(2));
    EXPECT_EQ(inset.Rect(), gfx::SKRect(2, 2, 98, 98));
    for (const auto& corner : inset.Radii()) EXPECT_EQ(corner, gfx::SKPoint(8, 8));

    gfx::SKRoundRect outset(gfx::SKRect(0, 0, 100, 100), 10, 10);
    SkRoundRectExtensions::Outset(outset, Thickness(2));
    EXPECT_EQ(outset.Rect(), gfx::SKRect(-2, -2, 102, 102));
    for (const auto& corner : outset.Radii()) EXPECT_EQ(corner, gfx::SKPoint(12, 12));

    // Per side: Inset works per axis, Outset per corner with the smaller side.
    gfx::SKRoundRect sides;
    sides.SetRectRadii(gfx::SKRect(0, 0, 100, 100), {gfx::SKPoint(10, 10), {10, 10}, {0, 0}, {10, 10}});
    SkRoundRectExtensions::Inset(sides, Thickness(1, 2, 3, 4));
    EXPECT_EQ(sides.Rect(), gfx::SKRect(1, 2, 97, 96));
    EXPECT_EQ(sides.Radii()[0], gfx::SKPoint(9, 8));
    EXPECT_EQ(sides.Radii()[1], gfx::SKPoint(7, 8));
    EXPECT_EQ(sides.Radii()[2], gfx::SKPoint(0, 0)); // a square corner stays square
    EXPECT_EQ(sides.Radii()[3], gfx::SKPoint(9, 6));
    SkRoundRectExtensions::Outset(sides, Thickness(1, 2, 3, 4));
    EXPECT_EQ(sides.Rect(), gfx::SKRect(0, 0, 100, 100));
    EXPECT_EQ(sides.Radii()[0], gfx::SKPoint(10, 9));
    EXPECT_EQ(sides.Radii()[1], gfx::SKPoint(9, 10));
    EXPECT_EQ(sides.Radii()[2], gfx::SKPoint(0, 0));
    EXPECT_EQ(sides.Radii()[3], gfx::SKPoint(10, 7));

    // Inset past the radius: −5 goes to the rounded rectangle, which squares the corner.
    gfx::SKRoundRect deep(gfx::SKRect(0, 0, 100, 100), 10, 10);
    SkRoundRectExtensions::Inset(deep, Thickness(15));
    EXPECT_EQ(deep.Rect(), gfx::SKRect(15, 15, 85, 85));
    EXPECT_EQ(deep.Radii()[0], gfx::SKPoint(0, 0));
}
