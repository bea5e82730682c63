#include "mvvm/core/Messenger.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Executor.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Ostrel;

namespace {

struct Ping {
    int value = 0;
};
struct Pong {};
struct BaseMessage {
    virtual ~BaseMessage() = default;
};
struct DerivedMessage : BaseMessage {};

std::vector<std::string> g_log;

struct Recipient {
    explicit Recipient(std::string name) : name(std::move(name)) {}
    std::string name;
    void OnPing(const Ping& ping) { g_log.push_back(name + ":" + std::to_string(ping.value)); }
    void OnPingAgain(const Ping&) { g_log.push_back(name + ":again"); }
    void OnPong(const Pong&) { g_log.push_back(name + ":pong"); }
};

// Collects posted work; the test runs it.
class QueueExecutor final : public IExecutor {
public:
    void Post(std::function<void()> action) override { queue.push_back(std::move(action)); }
    void RunAll() {
        auto work = std::move(queue);
        queue.clear();
        for (auto& action : work) action();
    }
    std::vector<std::function<void()>> queue;
};

class MessengerTests : public ::testing::Test {
protected:
    MessengerTests() { g_log.clear(); }
    Messenger messenger{nullptr};
    std::shared_ptr<Recipient> a = std::make_shared<Recipient>("a");
    std::shared_ptr<Recipient> b = std::make_shared<Recipient>("b");
};

} // namespace

TEST_F(MessengerTests, DeliversInRegistrationOrderToExactTypeOnly) {
    messenger.Register<Ping>(a, &Recipient::OnPing);
    messenger.Register<Ping>(b, &Recipient::OnPing);
    messenger.Register<Ping>(a, &Recipient::OnPing);
    messenger.Register<Pong>(b, &Recipient::OnPong);
    messenger.Send(Ping{1});
    EXPECT_EQ((std::vector<std::string>{"a:1", "b:1", "a:1"}), g_log);

    std::vector<std::string> seen;
    messenger.Register<std::shared_ptr<BaseMessage>>(
        a, [&](const std::shared_ptr<BaseMessage>&) { seen.push_back("base"); });
    messenger.Register<std::shared_ptr<DerivedMessage>>(
        a, [&](const std::shared_ptr<DerivedMessage>&) { seen.push_back("derived"); });
    messenger.Send(std::make_shared<DerivedMessage>());
    messenger.Send<std::shared_ptr<BaseMessage>>(std::make_shared<DerivedMessage>());
    EXPECT_EQ((std::vector<std::string>{"derived", "base"}), seen) << "the type given to Send decides, not the object";
}

TEST_F(MessengerTests, UnregisterByMethodOrAllOfOneType) {
    messenger.Register<Ping>(a, &Recipient::OnPing);
    messenger.Register<Ping>(a, &Recipient::OnPingAgain);
    messenger.Register<Ping>(b, &Recipient::OnPing);
    messenger.Register<Pong>(a, &Recipient::OnPong);

    messenger.Unregister<Ping>(a, &Recipient::OnPing);
    messenger.Send(Ping{1});
    messenger.Unregister<Ping>(a);
    messenger.Send(Ping{2});
    messenger.Send(Pong{});
    messenger.Unregister<Ping>(std::shared_ptr<Recipient>()); // nothing to do
    EXPECT_EQ((std::vector<std::string>{"a:again", "b:1", "b:2", "a:pong"}), g_log);
}

TEST_F(MessengerTests, DeadRecipientsReceiveNothingAndAreCleanedUp) {
    auto sentinel = std::make_shared<int>(0);
    std::weak_ptr<int> watch = sentinel;
    int calls = 0;
    messenger.Register<Ping>(a, [sentinel, &calls](const Ping&) { ++calls; });
    messenger.Register<Ping>(b, &Recipient::OnPing);
    sentinel.reset();

    a.reset();
    messenger.Send(Ping{1});
    EXPECT_EQ(0, calls) << "a handler runs only while its recipient exists";
    // The send's clean-up dropped the dead registration and with it the handler.
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(std::vector<std::string>{"b:1"}, g_log);

    b.reset();
    messenger.Send(Ping{2});
    b = std::make_shared<Recipient>("b2");
    messenger.Register<Ping>(b, &Recipient::OnPing);
    messenger.Send(Ping{3});
    EXPECT_EQ((std::vector<std::string>{"b:1", "b2:3"}), g_log);
}

TEST_F(MessengerTests, ChangesDuringDeliveryFollowTheSnapshot) {
    auto late = std::make_shared<Recipient>("late");
    auto c = std::make_shared<Recipient>("c");
    messenger.Register<Ping>(a, [&](const Ping& ping) {
        g_log.push_back("a:" + std::to_string(ping.value));
        if (ping.value == 1) {
            messenger.Register<Ping>(late, &Recipient::OnPing); // misses this message
            messenger.Unregister<Ping>(b);                      // skipped in this very send
            messenger.Send(Pong{});                             // delivered before b would have been
        }
    });
    messenger.Register<Ping>(b, &Recipient::OnPing);
    messenger.Register<Pong>(c, &Recipient::OnPong);

    messenger.Send(Ping{1});
    messenger.Send(Ping{2});
    EXPECT_EQ((std::vector<std::string>{"a:1", "c:pong", "a:2", "late:2"}), g_log);
}

TEST_F(MessengerTests, HandlerErrorStopsTheSendAndReachesTheSender) {
    messenger.Register<Ping>(a, [](const Ping&) { throw InvalidOperationException("handler"); });
    messenger.Register<Ping>(b, &Recipient::OnPing);
    EXPECT_THROW(messenger.Send(Ping{1}), InvalidOperationException);
    EXPECT_TRUE(g_log.empty());
}

TEST(MessengerPostingTests, CleanUpsAreCoalescedOnThePostingContext) {
    QueueExecutor executor;
    Messenger messenger(&executor);
    auto a = std::make_shared<Recipient>("a");
    messenger.Register<Ping>(a, &Recipient::OnPing);
    messenger.Send(Ping{1});
    messenger.Unregister<Ping>(a);
    EXPECT_EQ(1u, executor.queue.size());
    executor.RunAll();
    messenger.Send(Ping{2});
    EXPECT_EQ(1u, executor.queue.size());
    executor.RunAll();
}

TEST(MessengerPostingTests, DefaultIsOneInstance) {
    EXPECT_EQ(&Messenger::Default(), &Messenger::Default());
    auto recipient = std::make_shared<Recipient>("default");
    g_log.clear();
    Messenger::Default().Register<Ping>(recipient, &Recipient::OnPing);
    Messenger::Default().Send(Ping{5});
    Messenger::Default().Unregister<Ping>(recipient);
    Messenger::Default().Send(Ping{6});
    EXPECT_EQ(std::vector<std::string>{"default:5"}, g_log);
}
