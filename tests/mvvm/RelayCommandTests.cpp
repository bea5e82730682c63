#include "TestUiThread.h"

#include "mvvm/core/RelayCommand.h"
#include "mvvm/core/RelayCommandAsync.h"
#include "platform/base/Exceptions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <thread>
#include <vector>

using namespace Ostrel;
using Ostrel::Testing::TestUiThread;

namespace {

enum class Mode : std::uint8_t { None = 0, Two = 2, FortyFour = 44 };

struct Owner {
    bool allowed = false;
    int runs = 0;
    std::vector<Mode> modes;
    void Run() { ++runs; }
    bool CanRun() { return allowed; }
    void Throw() { throw InvalidOperationException("handler failed"); }
    void TakeMode(const Mode& mode) { modes.push_back(mode); }
};

// Counts CanExecuteChanged and the threads it arrived on.
struct ChangeCounter {
    explicit ChangeCounter(ICommand& command)
        : subscription(command.CanExecuteChanged().Subscribe([this](ICommand&) {
              ++count;
              thread = std::this_thread::get_id();
          })) {}
    std::atomic<int> count{0};
    std::thread::id thread;
    Subscription subscription;
};

} // namespace

TEST(RelayCommandTests, ExecuteReasksCanExecute) {
    auto owner = std::make_shared<Owner>();
    RelayCommand<> command(owner, &Owner::Run, &Owner::CanRun);
    command.Execute({});
    EXPECT_EQ(0, owner->runs);
    owner->allowed = true;
    EXPECT_TRUE(command.CanExecute({}));
    command.Execute({});
    EXPECT_EQ(1, owner->runs);

    owner.reset();
    EXPECT_FALSE(command.CanExecute({})) << "a command whose view model is gone is disabled";
    command.Execute({});
}

TEST(RelayCommandTests, TryRaiseRaisesOnlyWhenTheAnswerChanged) {
    auto owner = std::make_shared<Owner>();
    RelayCommand<> always(owner, &Owner::Run);
    ChangeCounter alwaysChanges(always);
    always.TryRaiseCanExecuteChanged();
    always.TryRaiseCanExecuteChanged();
    EXPECT_EQ(1, alwaysChanges.count) << "the first call raises once, as nobody asked before";

    RelayCommand<> guarded(owner, &Owner::Run, &Owner::CanRun);
    ChangeCounter changes(guarded);
    guarded.TryRaiseCanExecuteChanged();
    EXPECT_EQ(0, changes.count);
    owner->allowed = true;
    guarded.TryRaiseCanExecuteChanged();
    guarded.TryRaiseCanExecuteChanged();
    EXPECT_EQ(1, changes.count);
    owner->allowed = false;
    EXPECT_FALSE(guarded.CanExecute({})) << "the UI saw the new answer already";
    guarded.TryRaiseCanExecuteChanged();
    EXPECT_EQ(1, changes.count);
}

TEST(RelayCommandTests, TypedCommandConvertsItsParameter) {
    auto owner = std::make_shared<Owner>();
    RelayCommand<Mode> command(owner, &Owner::TakeMode);
    command.Execute(std::any(std::int32_t(2)));
    command.Execute(std::any(std::int32_t(300)));
    command.Execute(std::any(Mode::None));
    EXPECT_EQ((std::vector<Mode>{Mode::Two, Mode::FortyFour, Mode::None}), owner->modes);
    EXPECT_THROW(command.Execute(std::any()), InvalidCastException);
    EXPECT_THROW(command.Execute(std::any(2.0)), InvalidCastException);

    RelayCommand<bool> flag([](const bool&) {});
    EXPECT_THROW(flag.Execute(std::any()), InvalidCastException);

    std::vector<std::optional<Mode>> seen;
    RelayCommand<std::optional<Mode>> optional([&](const std::optional<Mode>& m) { seen.push_back(m); },
                                               [&](const std::optional<Mode>& m) {
                                                   seen.push_back(m);
                                                   return true;
                                               });
    optional.Execute(std::any());
    EXPECT_EQ((std::vector<std::optional<Mode>>{std::nullopt, std::nullopt}), seen);

    // Without can-execute the typed command never announces a change; with one it always does.
    ChangeCounter flagChanges(flag);
    ChangeCounter optionalChanges(optional);
    flag.TryRaiseCanExecuteChanged();
    optional.TryRaiseCanExecuteChanged();
    optional.TryRaiseCanExecuteChanged();
    EXPECT_EQ(0, flagChanges.count);
    EXPECT_EQ(2, optionalChanges.count);
}

TEST(RelayCommandTests, HandlerErrorsAreLoggedNotThrown) {
    std::vector<std::string> errors;
    ObservableObject::SetErrorLogger([&](const std::string& text) { errors.push_back(text); });
    auto owner = std::make_shared<Owner>();
    RelayCommand<> command(owner, &Owner::Throw);
    EXPECT_NO_THROW(command.Execute({}));
    ObservableObject::SetErrorLogger(nullptr);
    ASSERT_EQ(1u, errors.size());
    EXPECT_NE(std::string::npos, errors[0].find("handler failed"));

    EXPECT_THROW(RelayCommand<>(owner, static_cast<void (Owner::*)()>(nullptr)), ArgumentNullException);
    try {
        RelayCommand<> missing{std::function<void()>()};
        FAIL() << "a command needs an execute callable";
    } catch (const ArgumentNullException& error) {
        EXPECT_EQ("execute", error.ParamName());
    }
}

TEST(RelayCommandTests, EmptyCommandIsNeverEnabled) {
    EXPECT_FALSE(RelayCommand<>::Empty()->CanExecute(std::any(1)));
    RelayCommand<>::Empty()->Execute({});
    EXPECT_EQ(RelayCommand<>::Empty(), RelayCommand<>::Empty());
}

TEST(RelayCommandTests, AsyncCommandStartsWithoutWaiting) {
    std::vector<TaskCompletionSource<>> started;
    RelayCommandAsync command([&]() -> Task<> {
        started.emplace_back();
        return started.back().Task();
    });
    command.Execute({});
    command.Execute({});
    EXPECT_EQ(2u, started.size()) << "each call starts an operation; none is awaited";
    for (auto& operation : started) operation.SetResult();
}

TEST(RelayCommandTests, TryDispatchRaisesOnTheUiThread) {
    TestUiThread ui;
    auto owner = std::make_shared<Owner>();
    auto command = std::make_shared<RelayCommand<>>(owner, &Owner::Run, &Owner::CanRun);
    ChangeCounter changes(*command);
    owner->allowed = true;
    std::thread([&] { command->TryDispatchCanExecuteChanged(); }).join();
    ui.Drain();
    EXPECT_EQ(1, changes.count);
    EXPECT_EQ(ui.Id(), changes.thread);
}
