#include "mvvm/core/ObservableObject.h"
#include "mvvm/core/WeakAction.h"
#include "mvvm/core/WeakFunc.h"
#include "platform/base/Exceptions.h"

#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>
#include <vector>

using namespace Ostrel;

namespace {

struct Target {
    int calls = 0;
    int last = 0;
    void Run() { ++calls; }
    void Take(const int& value) {
        last = value;
        ++calls;
    }
    void Other(const int&) {}
    bool Answer() { return true; }
    int Double(const int& value) { return value * 2; }
    bool Fail() { throw InvalidOperationException("boom"); }
    void FailAction() { throw InvalidOperationException("boom"); }
};

int g_staticCalls = 0;
void StaticRun() { ++g_staticCalls; }

// Collects what the process-wide error logger receives while a test runs.
class ErrorLog {
public:
    ErrorLog() {
        ObservableObject::SetErrorLogger([this](const std::string& text) { lines.push_back(text); });
    }
    ~ErrorLog() { ObservableObject::SetErrorLogger(nullptr); }
    std::vector<std::string> lines;
};

} // namespace

TEST(WeakDelegateTests, MemberFunctionStopsWhenTargetDies) {
    auto target = std::make_shared<Target>();
    WeakAction<> action(target, target, &Target::Run);
    WeakFunc<int, int> func(target, target, &Target::Double);

    action.Execute();
    EXPECT_EQ(1, target->calls);
    EXPECT_EQ(8, func.Execute(4));
    EXPECT_TRUE(action.IsAlive());
    EXPECT_EQ(target, action.Owner());

    std::weak_ptr<Target> watch = target;
    target.reset();
    EXPECT_TRUE(watch.expired()) << "the delegate must not keep its target alive";
    EXPECT_FALSE(action.IsAlive());
    EXPECT_FALSE(func.IsAlive());
    EXPECT_EQ(nullptr, action.Owner());
    action.Execute(); // nothing to call, no error
    EXPECT_EQ(0, func.Execute(4));
}

TEST(WeakDelegateTests, StrongCallableKeepsItsCapturesAndIgnoresOwnerForCalls) {
    auto captured = std::make_shared<int>(0);
    std::weak_ptr<int> watch = captured;
    WeakAction<> lambda(nullptr, [captured] { ++*captured; });
    captured.reset();
    EXPECT_FALSE(watch.expired()) << "a self-contained lambda is held whole";
    EXPECT_TRUE(lambda.IsAlive());
    lambda.Execute();
    EXPECT_EQ(1, *watch.lock());

    g_staticCalls = 0;
    auto owner = std::make_shared<int>(0);
    WeakAction<> withOwner(owner, &StaticRun);
    EXPECT_TRUE(withOwner.IsAlive());
    owner.reset();
    EXPECT_FALSE(withOwner.IsAlive());
    withOwner.Execute();
    EXPECT_EQ(1, g_staticCalls) << "a strong callable is called even after its owner is gone";

    lambda.MarkForDeletion();
    EXPECT_FALSE(lambda.IsAlive());
    EXPECT_TRUE(watch.expired()) << "marking drops the callable and its captures";
    lambda.Execute();
}

TEST(WeakDelegateTests, WeakPathWithoutOwnerOrTarget) {
    auto target = std::make_shared<Target>();
    WeakAction<> noOwner(nullptr, target, &Target::Run);
    EXPECT_FALSE(noOwner.IsAlive());
    noOwner.Execute();
    EXPECT_EQ(0, target->calls);

    // Owner alive, target gone: alive but inert, functions give their default.
    auto owner = std::make_shared<int>(0);
    auto temporary = std::make_shared<Target>();
    WeakFunc<bool> inert(owner, temporary, &Target::Answer);
    temporary.reset();
    EXPECT_TRUE(inert.IsAlive());
    EXPECT_FALSE(inert.Execute());
}

TEST(WeakDelegateTests, ErrorsOfWeaklyHeldMethodsAreLoggedAndDropped) {
    ErrorLog log;
    auto target = std::make_shared<Target>();
    WeakFunc<bool> canExecute(target, target, &Target::Fail);
    WeakAction<> action(target, target, &Target::FailAction);
    EXPECT_FALSE(canExecute.Execute());
    EXPECT_NO_THROW(action.Execute());
    ASSERT_EQ(2u, log.lines.size());
    EXPECT_NE(std::string::npos, log.lines[0].find("boom"));

    WeakAction<> strong(nullptr, [] { throw InvalidOperationException("strong"); });
    EXPECT_THROW(strong.Execute(), InvalidOperationException);

    EXPECT_THROW(WeakAction<>(target, target, static_cast<void (Target::*)()>(nullptr)), ArgumentNullException);
    EXPECT_THROW(WeakAction<>(nullptr, std::function<void()>()), ArgumentNullException);
}

TEST(WeakDelegateTests, InvokeAcceptsOnlyValuesOfItsType) {
    std::vector<std::string> seen;
    WeakAction<bool> onBool(nullptr, [&](const bool& v) { seen.push_back(v ? "bool:true" : "bool:false"); });
    WeakAction<std::optional<bool>> onOptional(nullptr, [&](const std::optional<bool>& v) {
        seen.push_back(v ? (*v ? "opt:true" : "opt:false") : "opt:absent");
    });
    WeakAction<std::shared_ptr<Target>> onObject(nullptr,
                                                 [&](const std::shared_ptr<Target>&) { seen.push_back("obj"); });

    onBool.Invoke(std::any(1));
    onBool.Invoke(std::any());
    onBool.Invoke(std::any(false));
    onOptional.Invoke(std::any(true));
    onOptional.Invoke(std::any());
    onObject.Invoke(std::any(std::shared_ptr<Target>()));
    onObject.Invoke(std::any(std::make_shared<Target>()));
    EXPECT_EQ((std::vector<std::string>{"bool:false", "opt:true", "obj"}), seen);
}

TEST(WeakDelegateTests, MethodNameIdentifiesTheMethodUntilMarked) {
    auto target = std::make_shared<Target>();
    WeakAction<int> a(target, target, &Target::Take);
    WeakAction<int> b(target, target, &Target::Take);
    WeakAction<int> c(target, target, &Target::Other);
    ASSERT_TRUE(a.MethodName());
    EXPECT_EQ(a.MethodName(), b.MethodName());
    EXPECT_NE(a.MethodName(), c.MethodName());

    a.Invoke(std::any(7));
    EXPECT_EQ(7, target->last);

    a.MarkForDeletion();
    EXPECT_FALSE(a.IsAlive());
    EXPECT_EQ(nullptr, a.Owner());
    EXPECT_FALSE(a.MethodName());
    a.Execute(9);
    EXPECT_EQ(7, target->last);
}
