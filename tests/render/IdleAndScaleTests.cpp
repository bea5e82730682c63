// The idle service's away state and cleanups on a manual clock, and the display scale.
#include <gtest/gtest.h>

#include <chrono>

#include "model/RenderConfig.h"
#include "platform/base/Clock.h"
#include "render/canvas/AFKService.h"
#include "render/canvas/Dpi.h"

using namespace Ostrel;
using namespace Ostrel::Rendering;
using namespace std::chrono_literals;

namespace {

struct Idle {
    explicit Idle(bool isLoading = false) : loading(isLoading) {
        changed = afk.IsAFKChanged().Subscribe([this] { ++changes; });
        refreshed = afk.RefreshRender().Subscribe([this] { ++refreshes; });
    }
    // Activity every second for the given time.
    void Active(std::chrono::seconds duration) {
        for (auto t = 0s; t < duration; t += 1s) {
            afk.Tick();
            clock.Advance(1s);
        }
    }

    ManualClock clock;
    int purges = 0, changes = 0, refreshes = 0;
    bool loading;
    AFKService afk{clock, [this] { return loading; }, [this] { ++purges; }};
    Subscription changed, refreshed;
};

} // namespace

TEST(IdleTest, FiveSecondsWithoutInputMeanAwayAndTheNextInputBack) {
    Idle idle;
    idle.Active(30s);
    EXPECT_FALSE(idle.afk.IsAFK());
    EXPECT_EQ(idle.changes, 0);
    idle.clock.Advance(6s);
    EXPECT_TRUE(idle.afk.IsAFK());
    idle.afk.Tick();
    EXPECT_FALSE(idle.afk.IsAFK());
    EXPECT_EQ(idle.changes, 2);
    // Two idle minutes this soon after start clean nothing up.
    idle.clock.Advance(120s);
    EXPECT_EQ(idle.afk.Cleanups(), 0);
}

TEST(IdleTest, ALongIdlePeriodCleansUpOnceAtMostEveryFiveMinutes) {
    Idle idle;
    idle.Active(360s); // continuous input: never away, never cleaned
    EXPECT_EQ(idle.afk.Cleanups(), 0);
    idle.clock.Advance(59s);
    EXPECT_EQ(idle.afk.Cleanups(), 0);
    idle.clock.Advance(6s); // between 60 and 65 s after the last input
    EXPECT_EQ(idle.afk.Cleanups(), 1);
    EXPECT_EQ(idle.purges, 1);
    EXPECT_EQ(idle.refreshes, 2);
    idle.clock.Advance(200s); // the same idle period: once
    idle.Active(10s);
    idle.clock.Advance(70s); // a new idle period, but within 5 minutes of the last cleanup
    EXPECT_EQ(idle.afk.Cleanups(), 1);
}

TEST(IdleTest, NoCleanupWhileTheDocumentLoads) {
    Idle idle(true);
    idle.clock.Advance(600s);
    EXPECT_TRUE(idle.afk.IsAFK());
    EXPECT_EQ(idle.afk.Cleanups(), 0);
}

TEST(DpiTest, TheDisplayScaleIsTheWindowScalingTimesTheInterfaceScale) {
    int changes = 0;
    Dpi::SetScaleChanged([&] { ++changes; });
    Dpi::SetSettingsScale(1.2f);
    Dpi::SetScreenScaling(1.5f);
    EXPECT_NEAR(Vaz::RenderConfig::RenderScale(), 1.8f, 1e-5);
    const int before = changes;
    EXPECT_FALSE((Dpi::SetSettingsScale(1.2005f), changes != before)); // 0.00075 apart: unchanged
    EXPECT_NEAR(Vaz::RenderConfig::RenderScale(), 1.8f, 1e-5);
    Dpi::SetSettingsScale(1);
    Dpi::SetScreenScaling(1);
    Dpi::SetScaleChanged(nullptr);
    EXPECT_FLOAT_EQ(Vaz::RenderConfig::RenderScale(), 1);
}
