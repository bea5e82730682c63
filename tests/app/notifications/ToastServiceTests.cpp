#include "app/notifications/IAFKService.h"
#include "app/notifications/LoadingActionToast.h"
#include "app/notifications/LoadingToast.h"
#include "app/notifications/ShortcutToast.h"
#include "app/notifications/ToastService.h"
#include "app/notifications/UpdateToast.h"
#include "platform/base/Clock.h"

#include <gtest/gtest.h>

using namespace Ostrel;
using namespace std::chrono;
using namespace std::chrono_literals;

namespace {

class FakeAFK : public IAFKService {
public:
    bool IsAFK() const override { return away; }
    std::atomic<bool> away{false};
};

// A service on a manual clock; Tick() moves one timer period.
struct Fixture {
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::shared_ptr<FakeAFK> afk = std::make_shared<FakeAFK>();
    ToastService service{afk, clock};
    int changes = 0;
    Subscription counting = service.ToastChanged().Subscribe([this] { ++changes; });

    std::shared_ptr<Toast> Make(uint8_t priority, int16_t lifetime, std::string message = "text",
                                ToastIconType icon = ToastIconType::Warning) {
        return std::make_shared<Toast>(icon, std::move(message), priority, lifetime, clock);
    }
    void Tick(int times = 1) {
        for (int i = 0; i < times; ++i) clock->Advance(1s);
    }
};

} // namespace

TEST(ToastServiceTest, ScoreWeighsPriorityAgainstWaitingTime) {
    struct Case {
        const char* name;
        uint8_t firstPriority;
        seconds createdEarlier; // the first toast is made this long before the second
        uint8_t secondPriority;
        bool firstWins;
    };
    for (auto c : std::vector<Case>{
             {"120 s older beats one priority more", 5, 120s, 6, true},
             {"50 s older does not", 5, 50s, 6, false},
             {"older wins among equals", 5, 1s, 5, true},
             {"equal scores: the earlier queued", 5, 0s, 5, true},
             {"higher priority wins when younger", 7, 0s, 5, true},
         }) {
        SCOPED_TRACE(c.name);
        Fixture f;
        auto first = f.Make(c.firstPriority, 7, "first");
        f.clock->Advance(c.createdEarlier);
        auto second = f.Make(c.secondPriority, 7, "second");
        f.service.Show(first);
        f.service.Show(second);
        EXPECT_EQ(f.service.CurrentToast(), c.firstWins ? first : second);
    }
}

TEST(ToastServiceTest, ShowReplacesAnEqualToastAndDropsASkippableOne) {
    Fixture f;
    auto older = f.Make(5, 7, "Disk full");
    f.service.Show(older);
    auto newer = f.Make(5, 7, "Disk full");
    f.service.Show(newer);
    EXPECT_EQ(f.service.Toasts(), std::vector<std::shared_ptr<Toast>>{newer});
    EXPECT_EQ(f.service.CurrentToast(), newer);

    // Same text with another priority or icon is not a duplicate.
    auto otherPriority = f.Make(4, 7, "Disk full");
    auto otherIcon = f.Make(5, 7, "Disk full", ToastIconType::Copy);
    f.service.Show(otherPriority);
    f.service.Show(otherIcon);
    EXPECT_EQ(f.service.Toasts().size(), 3u);

    // A shown skippable hint goes as soon as anything else is shown, even a weaker toast.
    Fixture g;
    auto hint = std::make_shared<ShortcutToast>(ToastIconType::None, "Copy", "Ctrl+C", g.clock);
    hint->SetSkippable(true);
    auto strong = g.Make(9, 7, "strong");
    g.service.Show(hint);
    EXPECT_EQ(g.service.CurrentToast(), hint);
    g.service.Show(g.Make(0, 7, "weak"));
    EXPECT_EQ(g.service.Toasts().size(), 1u);
    EXPECT_EQ(g.service.CurrentToast()->Message(), "weak");
    EXPECT_EQ(g.changes, 2);
}

TEST(ToastServiceTest, ShownToastCountsDownOncePerSecondAndStaysAtLeastThreeTicks) {
    Fixture f;
    auto brief = f.Make(5, 1);
    f.service.Show(brief);
    EXPECT_EQ(brief->Lifetime(), 3);
    EXPECT_EQ(f.changes, 1);

    f.Tick(2);
    EXPECT_EQ(brief->Lifetime(), 1);
    EXPECT_EQ(f.service.CurrentToast(), brief);
    f.Tick();
    EXPECT_EQ(f.service.CurrentToast(), nullptr);
    EXPECT_TRUE(f.service.Toasts().empty());
    EXPECT_EQ(f.changes, 2);

    f.Tick();
    EXPECT_TRUE(f.service.TimerTask().IsCompletedSuccessfully());
    EXPECT_EQ(f.clock->PendingCount(), 0u);

    // The next Show starts a new timer.
    auto next = f.Make(5, 4);
    f.service.Show(next);
    EXPECT_FALSE(f.service.TimerTask().IsCompleted());
    f.Tick();
    EXPECT_EQ(next->Lifetime(), 3);
}

TEST(ToastServiceTest, ToastPushedAsideKeepsItsLifetime) {
    Fixture f;
    auto low = f.Make(1, 4, "low");
    f.service.Show(low);
    f.Tick();
    EXPECT_EQ(low->Lifetime(), 3);

    auto high = f.Make(6, 3, "high");
    f.service.Show(high);
    EXPECT_EQ(f.service.CurrentToast(), high);
    f.Tick(3);
    EXPECT_EQ(low->Lifetime(), 3);
    EXPECT_EQ(f.service.CurrentToast(), low);
    f.Tick(3);
    EXPECT_EQ(f.service.CurrentToast(), nullptr);
}

TEST(ToastServiceTest, PausableCountdownStopsWhileHoveredOrAway) {
    Fixture f;
    auto toast = f.Make(5, 7);
    f.service.Show(toast);

    f.service.SetIsPointerOver(true);
    f.Tick(3);
    EXPECT_EQ(toast->Lifetime(), 7);
    f.service.SetIsPointerOver(false);
    f.afk->away = true;
    f.Tick(3);
    EXPECT_EQ(toast->Lifetime(), 7);
    f.afk->away = false;
    f.Tick(2);
    EXPECT_EQ(toast->Lifetime(), 5);

    // Not pausable: counts on.
    toast->SetPausable(false);
    f.service.SetIsPointerOver(true);
    f.Tick();
    EXPECT_EQ(toast->Lifetime(), 4);
}

TEST(ToastServiceTest, LoadingToastLivesAsLongAsItsToken) {
    Fixture f;
    CancellationTokenSource work;
    auto loading = std::make_shared<LoadingToast>("Uploading", work.Token(), 5, f.clock);
    EXPECT_FALSE(loading->Pausable());
    f.service.Show(loading);
    f.service.SetIsPointerOver(true); // does not pause a loading toast

    // The watch refreshes the lifetime to 10 every 300 ms (last at 28.8 s); the tick at 29 s counts it down.
    f.Tick(29);
    EXPECT_EQ(loading->Lifetime(), 9);
    EXPECT_EQ(f.service.CurrentToast(), loading);

    // Cancelling during a 300 ms wait ends the watch without error; the toast leaves at the next tick.
    f.clock->Advance(100ms);
    work.Cancel();
    EXPECT_TRUE(loading->TokenWatch().IsCompletedSuccessfully());
    EXPECT_EQ(loading->Lifetime(), 0);
    f.clock->Advance(900ms);
    EXPECT_EQ(f.service.CurrentToast(), nullptr);
}

TEST(ToastServiceTest, SkipClosesTheShownToast) {
    Fixture f;
    f.service.Skip(); // nothing shown: nothing happens
    EXPECT_EQ(f.changes, 0);

    CancellationTokenSource work;
    auto loading = std::make_shared<LoadingActionToast>(
        "Exporting", "Cancel", [] {}, work.Token(), 5, f.clock);
    auto waiting = f.Make(1, 7, "waiting");
    f.service.Show(loading);
    f.service.Show(waiting);
    EXPECT_EQ(f.service.CurrentToast(), loading);

    f.service.Skip(); // the token is still live, yet the toast goes
    EXPECT_EQ(loading->Lifetime(), 0);
    EXPECT_EQ(f.service.CurrentToast(), waiting);
    EXPECT_EQ(f.service.Toasts(), std::vector<std::shared_ptr<Toast>>{waiting});

    // The watch goes on updating the toast that is no longer queued, and nothing else.
    f.clock->Advance(300ms);
    EXPECT_EQ(loading->Lifetime(), 10);
    EXPECT_EQ(f.service.Toasts(), std::vector<std::shared_ptr<Toast>>{waiting});
    work.Cancel();
}

TEST(ToastServiceTest, FailingHandlerEndsTheTimerAndTheNextShowRestartsIt) {
    Fixture f;
    bool fail = true;
    auto failing = f.service.ToastChanged().Subscribe([&] {
        if (std::exchange(fail, false)) throw std::runtime_error("view failed");
    });
    f.service.Show(f.Make(5, 7, "first"));
    EXPECT_TRUE(f.service.TimerTask().IsFaulted());

    auto second = f.Make(5, 7, "second");
    f.service.Show(second);
    EXPECT_FALSE(f.service.TimerTask().IsCompleted());
    f.Tick();
    EXPECT_EQ(f.service.CurrentToast()->Lifetime(), 6);
}

TEST(ToastKindsTest, FixedValuesOfTheKinds) {
    auto clock = std::make_shared<ManualClock>();
    ShortcutToast shortcut(ToastIconType::Copy, "Copied", "Alt+C", clock);
    EXPECT_EQ(shortcut.Priority(), 1);
    EXPECT_EQ(shortcut.Lifetime(), 3);
    EXPECT_EQ(shortcut.ActionText(), "Alt+C");

    UpdateToast update(3, 20, clock);
    EXPECT_EQ(update.IconType(), ToastIconType::Update);
    EXPECT_EQ(update.Message(), "");
    update.Continue();
    EXPECT_EQ(update.Lifetime(), 30);
    EXPECT_EQ(update.CreatedAt(), clock->UtcNow());
}
