#include "app/base/NetworkService.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <thread>

#include "platform/base/Clock.h"
#include "platform/os/NetworkStatus.h"
#include "support/LocalHttpServer.h"

using namespace Ostrel;
using namespace std::chrono_literals;

namespace {

class FakeNetworkStatus final : public INetworkStatus {
public:
    std::atomic<bool> available{true};
    std::function<void()> handler;
    std::mutex mutex;

    bool IsNetworkAvailable() override { return available; }
    void SetChangedHandler(std::function<void()> h) override {
        std::lock_guard lock(mutex);
        handler = std::move(h);
    }
    void Notify() {
        std::function<void()> h;
        {
            std::lock_guard lock(mutex);
            h = handler;
        }
        if (h) h();
    }
};

// Collects the values the availability event is raised with, from whatever thread raises it.
struct EventLog {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<bool> values;

    // Notifies under the lock: a waiter that saw the value may destroy the log at once, and must not find
    // this thread still inside notify_all.
    void Add(bool value) {
        std::lock_guard lock(mutex);
        values.push_back(value);
        changed.notify_all();
    }
    bool WaitFor(size_t count) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, 10s, [&] { return values.size() >= count; });
    }
    std::vector<bool> Values() {
        std::lock_guard lock(mutex);
        return values;
    }
};

// Waits until the service has started a delay on the manual clock (its reconnection wait).
bool WaitForPendingDelay(const ManualClock& clock) {
    auto deadline = std::chrono::steady_clock::now() + 10s;
    while (clock.PendingCount() == 0) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::yield();
    }
    return true;
}

struct Network : ::testing::Test {
    Testing::LocalHttpServer server;
    std::shared_ptr<FakeNetworkStatus> status = std::make_shared<FakeNetworkStatus>();
    ManualClock clock;
    EventLog events;
    std::shared_ptr<NetworkService> service;

    void Start(NetworkServiceOptions options = {}) {
        options.DefaultProbeAddress = server.Url("/generate_204");
        service = NetworkService::Create(status, &clock, options);
        service->InternetAvailabilityChanged().Subscribe(handler);
    }
    ~Network() override {
        if (!service) return;
        // Background work must not reach this fixture once it is gone.
        service->Stop();
        EXPECT_TRUE(service->WaitForInitialize().Wait(10s));
        service->InternetAvailabilityChanged().Unsubscribe(handler);
    }

    OstrelHandler<const bool&> handler{this, &Network::OnChanged};
    void OnChanged(const bool& value) { events.Add(value); }
};

} // namespace

TEST_F(Network, StartingWithoutANetworkSendsNothingAndProbesUntilOnline) {
    status->available = false;
    Start();
    ASSERT_TRUE(service->WaitForInitialize().Wait(10s));
    EXPECT_FALSE(service->IsInternetAvailable());
    EXPECT_EQ(server.RequestCount(), 0);

    // It keeps probing: once a network appears, the next probe finds the internet.
    ASSERT_TRUE(WaitForPendingDelay(clock));
    status->available = true;
    Task<> waiting = service->WaitForInternetConnection();
    clock.Advance(2s);
    ASSERT_TRUE(events.WaitFor(1));
    EXPECT_EQ(events.Values(), std::vector<bool>{true});
    EXPECT_TRUE(service->IsInternetAvailable());
    EXPECT_TRUE(waiting.Wait(10s));
    EXPECT_TRUE(server.WaitForRequests(1, 10s));
}

TEST_F(Network, LosingTheInternetProbesEveryRetryIntervalUntilItIsBack) {
    auto target = std::make_shared<std::string>(server.Url("/"));
    std::mutex targetMutex;
    std::atomic<int> probes{0};
    Start();
    service->SetProbeAddressProvider([&]() -> std::optional<std::string> {
        ++probes;
        std::lock_guard lock(targetMutex);
        return *target;
    });
    ASSERT_TRUE(service->WaitForInitialize().Wait(10s));
    EXPECT_TRUE(service->IsInternetAvailable());
    EXPECT_TRUE(events.Values().empty()) << "the first check agreed with the system";

    // Point the probe at a port nobody listens on, then report a network change.
    int closedPort;
    {
        Testing::LocalHttpServer gone;
        closedPort = gone.Port();
    }
    {
        std::lock_guard lock(targetMutex);
        *target = "http://127.0.0.1:" + std::to_string(closedPort) + "/";
    }
    status->Notify();
    ASSERT_TRUE(events.WaitFor(1));
    EXPECT_EQ(events.Values(), std::vector<bool>{false});

    ASSERT_TRUE(WaitForPendingDelay(clock));
    int before = probes;
    clock.Advance(2s);
    ASSERT_TRUE(WaitForPendingDelay(clock)) << "still offline: another wait follows";
    EXPECT_EQ(probes, before + 1);
    EXPECT_EQ(events.Values().size(), 1u) << "probes inside the loop raise nothing";

    {
        std::lock_guard lock(targetMutex);
        *target = server.Url("/");
    }
    clock.Advance(2s);
    ASSERT_TRUE(events.WaitFor(2));
    EXPECT_EQ(events.Values(), (std::vector<bool>{false, true}));
    EXPECT_TRUE(service->IsInternetAvailable());
}

TEST_F(Network, AnyHttpResponseCountsAsReachable) {
    Start();
    ASSERT_TRUE(service->WaitForInitialize().Wait(10s));
    server.SetStatus(500);
    EXPECT_TRUE(service->CheckInternetConnection(server.Url("/x")).Get());
    server.SetStatus(204);
    EXPECT_TRUE(service->CheckInternetConnection(server.Url("/x")).Get());

    int closedPort;
    {
        Testing::LocalHttpServer gone;
        closedPort = gone.Port();
    }
    EXPECT_FALSE(service->CheckInternetConnection("http://127.0.0.1:" + std::to_string(closedPort) + "/").Get());
    EXPECT_FALSE(service->CheckInternetConnection("file:///etc/hostname").Get()) << "only web addresses are probed";
}

TEST_F(Network, DefaultProbeAddressFollowsTheCulture) {
    NetworkServiceOptions options;
    options.PersianProbeAddress = "fa-address";
    options.ChineseProbeAddress = "zh-address";
    Start(options);
    EXPECT_EQ(service->DefaultAddressFor("fa-IR"), "fa-address");
    EXPECT_EQ(service->DefaultAddressFor("zh-Hant"), "zh-address");
    EXPECT_EQ(service->DefaultAddressFor("en-US"), server.Url("/generate_204"));
    EXPECT_EQ(service->DefaultAddressFor(""), server.Url("/generate_204"));
}
