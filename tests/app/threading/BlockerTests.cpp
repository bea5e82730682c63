#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <latch>
#include <memory>
#include <thread>
#include <vector>

#include "app/base/ITabSelectionService.h"
#include "app/base/OstrelEvent.h"
#include "app/container/GeneratedTypeFactory.h"
#include "app/container/IoC.h"
#include "app/threading/Blocker.h"
#include "app/threading/TabBlocker.h"

namespace Ostrel::Testing {
namespace {

// Counts "IsBlocked" notices of a blocker.
class Notices {
public:
    explicit Notices(INotifyPropertyChanged& source)
        : m_sub(source.PropertyChanged().Subscribe([this](INotifyPropertyChanged&, const PropertyChangedEventArgs& e) {
              if (e.PropertyName == "IsBlocked") ++count;
          })) {}
    int count = 0;

private:
    Subscription m_sub;
};

TEST(BlockerTest, CountsHoldsAndNamesItsState) {
    Blocker blocker;
    Notices notices(blocker);
    EXPECT_EQ(blocker.ToString(), "Vuru");
    EXPECT_FALSE(blocker.IsBlocked());

    auto first = blocker.Block();
    auto second = blocker.Block();
    {
        auto third = blocker.Block();
        EXPECT_EQ(blocker.ToString(), "3 Blocks");
    }
    first.Dispose();
    EXPECT_TRUE(blocker.IsBlocked());
    EXPECT_EQ(blocker.ToString(), "Blocked");
    first.Dispose(); // a second release of the same hold does nothing
    EXPECT_EQ(blocker.ToString(), "Blocked");

    second.Dispose();
    EXPECT_EQ(blocker.ToString(), "Vuru");
    EXPECT_FALSE(blocker.IsBlocked());
    EXPECT_EQ(notices.count, 6); // three blocks, three releases
}

TEST(BlockerTest, HoldsFromManyThreadsBalance) {
    Blocker blocker;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 1000; ++i) {
                auto hold = blocker.Block();
            }
        });
    auto kept = blocker.Block();
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(blocker.ToString(), "Blocked");
}

TEST(BlockerTest, TokenOutlivingItsBlockerReleasesNothing) {
    auto blocker = std::make_unique<Blocker>();
    Notices notices(*blocker);
    Blocker::BlockToken hold = blocker->Block();
    Blocker::BlockToken moved = std::move(hold);
    int before = notices.count;
    blocker.reset();
    moved.Dispose();
    hold.Dispose();
    EXPECT_EQ(notices.count, before);
}

TEST(BlockerTest, DestructionWaitsForAReleaseRaisingOnAnotherThread) {
    auto blocker = std::make_unique<Blocker>();
    auto hold = blocker->Block();
    std::atomic<bool> destroyed = false;
    std::latch raising(1);
    std::thread destroyer([&] {
        raising.wait();
        blocker.reset();
        destroyed = true;
    });
    bool destroyedDuringNotice = true, blockedDuringNotice = true;
    auto sub =
        blocker->PropertyChanged().Subscribe([&](INotifyPropertyChanged& sender, const PropertyChangedEventArgs&) {
            raising.count_down();
            // Give the other thread time to destroy the blocker while its notice is being raised.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            destroyedDuringNotice = destroyed;
            blockedDuringNotice = static_cast<Blocker&>(sender).IsBlocked();
        });
    hold.Dispose();
    destroyer.join();
    EXPECT_FALSE(destroyedDuringNotice);
    EXPECT_FALSE(blockedDuringNotice);
    EXPECT_TRUE(destroyed);
}

TEST(BlockerTest, AHandlerMayDestroyTheBlockerItHears) {
    auto blocker = std::make_unique<Blocker>();
    auto first = blocker->Block();
    auto second = blocker->Block();
    auto sub = blocker->PropertyChanged().Subscribe([&](INotifyPropertyChanged&, const PropertyChangedEventArgs&) {
        if (!blocker) return;
        blocker.reset();  // must not wait for the release running on this very thread
        second.Dispose(); // its blocker is gone: releases nothing
    });
    first.Dispose();
    EXPECT_EQ(blocker, nullptr);
}

struct TabDoc : IDocBase {};

class SelectableTabs : public ITabSelectionService {
public:
    std::shared_ptr<IDocBase> SelectedTabDoc() const override { return m_selected; }
    OstrelEvent<>& SelectedTabChanged() override { return m_changed; }

    void Select(std::shared_ptr<IDocBase> doc) {
        if (doc == m_selected) return;
        m_selected = std::move(doc);
        m_changed.InvokeForAllTabs();
    }

private:
    std::shared_ptr<IDocBase> m_selected;
    OstrelEvent<> m_changed;
};

class TabBlockerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto container = std::make_shared<PicoContainer>(
            std::make_shared<const GeneratedTypeFactory>(std::vector<GeneratedTypeFactory::RowSource>{}));
        container->Register<ITabSelectionService>(tabs);
        IoC::SetContainer(container);
    }
    void TearDown() override { IoC::SetContainer(nullptr); }

    std::shared_ptr<SelectableTabs> tabs = std::make_shared<SelectableTabs>();
    std::shared_ptr<TabDoc> docA = std::make_shared<TabDoc>(), docB = std::make_shared<TabDoc>();
};

TEST_F(TabBlockerTest, BlocksOnlyWhileItsTabIsSelected) {
    TabBlocker blocker;
    Notices notices(blocker);
    EXPECT_FALSE(blocker.IsBlocked()); // before any hold

    tabs->Select(docA);
    auto hold = blocker.Block(docA);
    EXPECT_TRUE(blocker.IsBlocked());

    int before = notices.count;
    tabs->Select(docB);
    EXPECT_FALSE(blocker.IsBlocked());
    EXPECT_EQ(notices.count, before + 1);
    tabs->Select(docA);
    EXPECT_TRUE(blocker.IsBlocked());
    tabs->Select(nullptr);
    EXPECT_FALSE(blocker.IsBlocked());

    tabs->Select(docA);
    hold.Dispose();
    EXPECT_FALSE(blocker.IsBlocked());
}

TEST_F(TabBlockerTest, AHoldWithoutTabBlocksEverywhere) {
    TabBlocker blocker;
    auto hold = blocker.Block();
    for (const std::shared_ptr<IDocBase>& selected :
         {std::shared_ptr<IDocBase>(docA), std::shared_ptr<IDocBase>(docB), std::shared_ptr<IDocBase>()}) {
        tabs->Select(selected);
        EXPECT_TRUE(blocker.IsBlocked());
    }
}

TEST_F(TabBlockerTest, EachTokenReleasesItsOwnHoldOnce) {
    TabBlocker blocker;
    tabs->Select(docA);
    auto first = blocker.Block(docA);
    auto second = blocker.Block(docA);
    first.Dispose();
    first.Dispose(); // must not take the second hold with it
    EXPECT_TRUE(blocker.IsBlocked());
    second.Dispose();
    EXPECT_FALSE(blocker.IsBlocked());
}

TEST_F(TabBlockerTest, DisposeStopsFollowingTheSelection) {
    auto blocker = std::make_unique<TabBlocker>();
    Notices notices(*blocker);
    auto hold = blocker->Block(docA);
    blocker->Dispose();
    int before = notices.count;
    tabs->Select(docB);
    EXPECT_EQ(notices.count, before);
    blocker.reset();
    tabs->Select(docA); // the blocker is gone: nothing may call it
    hold.Dispose();
    EXPECT_EQ(notices.count, before);
}

TEST_F(TabBlockerTest, ATokenReleasedAfterItsBlockerWasDestroyedInAHandlerReleasesNothing) {
    auto blocker = std::make_unique<TabBlocker>();
    auto first = blocker->Block(docA);
    auto second = blocker->Block();
    int notices = 0;
    auto sub = blocker->PropertyChanged().Subscribe([&](INotifyPropertyChanged&, const PropertyChangedEventArgs&) {
        ++notices;
        blocker.reset();
        second.Dispose();
    });
    first.Dispose();
    EXPECT_EQ(notices, 1);
}

} // namespace
} // namespace Ostrel::Testing
