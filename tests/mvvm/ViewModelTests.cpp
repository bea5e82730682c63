#include "TestUiThread.h"

#include "mvvm/core/ModelViewModelBase.h"
#include "mvvm/core/ViewModelBase.h"
#include "platform/base/Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace Ostrel;
using Ostrel::Testing::TestUiThread;

namespace {

struct Item {
    int id = 0;
    bool operator==(const Item&) const = default;
};

class TestViewModel : public ViewModelBase {
public:
    void Open() { ++opened; }
    bool CanOpen() { return canOpen; }
    void Pick(const int& value) { picked = value; }
    Task<> Load() {
        ++loads;
        return Task<>::CompletedTask();
    }
    std::shared_ptr<IRelayCommand> LambdaCommand() {
        return GetCommand([this] { ++opened; }, [this] { return canOpen; }, "LambdaCommand");
    }
    int opened = 0;
    int loads = 0;
    int picked = 0;
    bool canOpen = true;
};

// Records the names raised by an object and the threads they arrived on.
class Recorder {
public:
    explicit Recorder(ObservableObject& source)
        : m_subscription(
              source.PropertyChanged().Subscribe([this](INotifyPropertyChanged&, const PropertyChangedEventArgs& args) {
                  std::lock_guard lock(m_mutex);
                  m_names.push_back(args.PropertyName);
                  m_threads.push_back(std::this_thread::get_id());
              })) {}
    std::vector<std::string> Names() {
        std::lock_guard lock(m_mutex);
        return m_names;
    }
    std::vector<std::thread::id> Threads() {
        std::lock_guard lock(m_mutex);
        return m_threads;
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_names;
    std::vector<std::thread::id> m_threads;
    Subscription m_subscription;
};

// Runs the test body on the calling thread as the UI thread.
class ViewModelTests : public ::testing::Test {
protected:
    ViewModelTests() { ObservableObject::SetUiThread(std::this_thread::get_id()); }
    std::shared_ptr<TestViewModel> vm = std::make_shared<TestViewModel>();
};

} // namespace

TEST_F(ViewModelTests, SetStoresAndRaisesOnlyOnChange) {
    Recorder recorder(*vm);
    const double nan = std::numeric_limits<double>::quiet_NaN();

    // Each row: the call, whether it stores.
    EXPECT_FALSE(vm->Set(false, "Flag")) << "a never-set property holds the default";
    EXPECT_TRUE(vm->Set(true, "Flag"));
    EXPECT_FALSE(vm->Set(true, "Flag"));
    EXPECT_TRUE(vm->Set(true, true, "Flag")) << "force stores and raises again";

    EXPECT_TRUE(vm->Set(nan, "Ratio"));
    EXPECT_FALSE(vm->Set(nan, "Ratio")) << "NaN equals NaN";
    EXPECT_TRUE(vm->Set(0.0, "Ratio"));
    EXPECT_FALSE(vm->Set(-0.0, "Ratio")) << "-0 equals 0";

    EXPECT_FALSE(vm->Set(std::optional<int>(), "Count"));
    EXPECT_TRUE(vm->Set(std::optional<int>(3), "Count"));
    EXPECT_TRUE(vm->Set(std::optional<int>(), "Count"));

    auto item = std::make_shared<Item>(Item{1});
    EXPECT_TRUE(vm->Set(item, "Item"));
    EXPECT_FALSE(vm->Set(std::make_shared<Item>(Item{1}), "Item")) << "objects compare by their own equality";
    EXPECT_TRUE(vm->Set(std::shared_ptr<Item>(), "Item"));
    EXPECT_EQ(item, vm->Get(item, "Item")) << "a property set to empty reads back as the default given";
    EXPECT_EQ(nullptr, vm->Get<std::shared_ptr<Item>>("Item"));

    EXPECT_EQ((std::vector<std::string>{"Flag", "Flag", "Ratio", "Ratio", "Count", "Count", "Item", "Item"}),
              recorder.Names());
}

TEST_F(ViewModelTests, GetReportsWrongTypesAndMissingNames) {
    vm->Set(std::string("text"), "Name");
    EXPECT_EQ("text", vm->Get<std::string>("Name"));
    EXPECT_THROW(vm->Get<int>("Name"), InvalidCastException);
    EXPECT_EQ(5, vm->Get(5, "Name"));
    EXPECT_EQ(0, vm->Get<int>("Unknown"));
    EXPECT_THROW(vm->Get<int>(""), ArgumentNullException);
    EXPECT_THROW(vm->Set(1, ""), ArgumentNullException);
}

TEST_F(ViewModelTests, GetCommandCachesOneCommandPerName) {
    auto open = vm->GetCommand(&TestViewModel::Open, &TestViewModel::CanOpen, "OpenCommand");
    EXPECT_EQ(open, vm->GetCommand(&TestViewModel::Open, &TestViewModel::CanOpen, "OpenCommand"));
    EXPECT_NE(open, vm->GetCommand(&TestViewModel::Open, "OtherCommand"));
    EXPECT_EQ(vm->GetCommand(&TestViewModel::Open), vm->GetCommand(&TestViewModel::Open));
    EXPECT_THROW(vm->GetCommand<int>(&TestViewModel::Pick, "OpenCommand"), InvalidCastException);

    open->Execute({});
    EXPECT_EQ(1, vm->opened);
    vm->GetCommand<int>(&TestViewModel::Pick, "PickCommand")->Execute(std::any(4));
    EXPECT_EQ(4, vm->picked);

    auto load = vm->GetCommand(&TestViewModel::Load, "LoadCommand");
    EXPECT_NE(nullptr, std::dynamic_pointer_cast<RelayCommandAsync>(load));
    load->Execute({});
    EXPECT_EQ(1, vm->loads);

    // Commands hold their view model weakly, also through lambdas capturing it.
    auto lambda = vm->LambdaCommand();
    lambda->Execute({});
    EXPECT_EQ(2, vm->opened);
    std::weak_ptr<TestViewModel> watch = vm;
    vm.reset();
    EXPECT_TRUE(watch.expired());
    EXPECT_FALSE(open->CanExecute({}));
    EXPECT_FALSE(lambda->CanExecute({}));
    lambda->Execute({});
}

TEST_F(ViewModelTests, ModelViewModelBase) {
    struct RowModel {
        std::string ToString() const { return "model text"; }
    };
    struct Row : ModelViewModelBase<RowModel> {
        explicit Row(std::shared_ptr<RowModel> model) : ModelViewModelBase(std::move(model)) {}
    };
    try {
        Row row(nullptr);
        FAIL() << "a row needs a model";
    } catch (const Exception& error) {
        EXPECT_STREQ("Model is null", error.what());
    }

    Row row(std::make_shared<RowModel>());
    Recorder recorder(row);
    row.SetIsSelected(true);
    row.SetIsSelected(true);
    EXPECT_EQ(std::vector<std::string>{"IsSelected"}, recorder.Names());
    EXPECT_EQ("model text", row.ToString());
}

TEST(ObservableObjectThreadTests, NotificationsArriveOnTheUiThread) {
    TestUiThread ui;
    std::vector<std::string> errors;
    std::mutex errorsMutex;
    ObservableObject::SetErrorLogger([&](const std::string& text) {
        std::lock_guard lock(errorsMutex);
        errors.push_back(text);
    });
    auto vm = std::make_shared<TestViewModel>();
    Recorder recorder(*vm);

    // On the UI thread: delivered at once, nothing reported.
    ui.Run([&] {
        vm->RaisePropertyChanged("OnUi");
        EXPECT_EQ(1u, recorder.Names().size());
    });
    EXPECT_TRUE(errors.empty());

    // Elsewhere: reported, then delivered on the UI thread. The queued notification keeps vm alive.
    std::thread([&] { vm->RaisePropertyChanged("Name"); }).join();
    std::weak_ptr<TestViewModel> watch = vm;
    vm.reset();
    ui.Drain();
    ObservableObject::SetErrorLogger(nullptr);

    EXPECT_TRUE(watch.expired());
    EXPECT_EQ((std::vector<std::string>{"OnUi", "Name"}), recorder.Names());
    EXPECT_EQ((std::vector<std::thread::id>{ui.Id(), ui.Id()}), recorder.Threads());
    ASSERT_EQ(1u, errors.size());
    EXPECT_EQ(0u, errors[0].rfind("Error invoke from ui thread:", 0));
    EXPECT_GT(errors[0].size(), std::string("Error invoke from ui thread:").size()) << "the stack text follows";
}
