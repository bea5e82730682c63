// Behaviours attached in views and by styles, data triggers with their setters, and events to commands.
#include "UiTestSupport.h"

#include "platform/ui/behaviors/DataTrigger.h"
#include "platform/ui/behaviors/EventBehavior.h"
#include "platform/ui/contracts/ICommand.h"
#include "platform/ui/styling/Style.h"

namespace Ostrel::UI::Testing {

namespace {

class LoggingBehavior : public Behavior {
    OSTREL_UI_OBJECT(LoggingBehavior, Behavior)

public:
    LoggingBehavior(std::string name, std::vector<std::string>* log) : m_name(std::move(name)), m_log(log) {}
    void OnAttached() override { m_log->push_back("attach " + m_name); }
    void OnDetaching() override { m_log->push_back("detach " + m_name); }
    void OnAttachedToVisualTree() override { m_log->push_back("+tree " + m_name); }
    void OnDetachedFromVisualTree() override { m_log->push_back("-tree " + m_name); }

private:
    std::string m_name;
    std::vector<std::string>* m_log;
};

class BorderOnlyBehavior final : public BehaviorOf<StackPanel> {
    OSTREL_UI_OBJECT(BorderOnlyBehavior, Behavior)
};

OSTREL_UI_OBJECT_IMPL(LoggingBehavior) {}
OSTREL_UI_OBJECT_IMPL(BorderOnlyBehavior) {}

using Log = std::vector<std::string>;

class BehaviorTest : public UiTest {};

} // namespace

// Views add behaviours before the element is in the tree: they attach as added, follow the element into and
// out of the tree, and attach again when it comes back.
TEST_F(BehaviorTest, ViewBehaviorsFollowTheElementsLife) {
    Log log;
    auto border = std::make_shared<Border>();
    auto behaviors = Interaction::GetBehaviors(border.get());
    for (const char* name : {"a", "b", "c"}) behaviors->Add(std::make_shared<LoggingBehavior>(name, &log));
    EXPECT_EQ(log, (Log{"attach a", "attach b", "attach c"}));
    log.clear();
    auto panel = std::make_shared<StackPanel>();
    panel->Children().Add(border);
    Show(panel);
    EXPECT_EQ(log, (Log{"+tree a", "+tree b", "+tree c"}));
    log.clear();
    panel->Children().Remove(border.get());
    EXPECT_EQ(log, (Log{"-tree a", "-tree b", "-tree c", "detach a", "detach b", "detach c"}));
    EXPECT_EQ(dynamic_cast<Behavior&>(*(*behaviors)[0]).AssociatedObject(), nullptr);
    log.clear();
    panel->Children().Add(border);
    EXPECT_EQ(log, (Log{"attach a", "attach b", "attach c", "+tree a", "+tree b", "+tree c"}));
    EXPECT_EQ(Interaction::GetBehaviors(border.get()), behaviors);
}

// A style gives every element its own collection; assigned collections stay attached outside the tree, and
// a new assignment detaches the old one first.
TEST_F(BehaviorTest, StyleAssignedCollectionsStayAttached) {
    Log log;
    int made = 0;
    Application::Current().GetStyles().Add(
        Style("Border", {{Interaction::BehaviorsProperty, Fresh([&] {
                              auto c = std::make_shared<BehaviorCollection>();
                              c->Add(std::make_shared<LoggingBehavior>("s" + std::to_string(++made), &log));
                              return Value(c);
                          })}}));
    auto a = std::make_shared<Border>(), b = std::make_shared<Border>();
    auto panel = std::make_shared<StackPanel>();
    panel->Children().Add(a);
    panel->Children().Add(b);
    Show(panel);
    EXPECT_NE(a->GetValue(Interaction::BehaviorsProperty), b->GetValue(Interaction::BehaviorsProperty));
    // Styles apply when the elements join the logical tree, before they enter the visual tree.
    EXPECT_EQ(log, (Log{"attach s1", "attach s2", "+tree s1", "+tree s2"}));
    log.clear();
    auto replacement = std::make_shared<BehaviorCollection>();
    replacement->Add(std::make_shared<LoggingBehavior>("r", &log));
    a->SetValue(Interaction::BehaviorsProperty, replacement);
    EXPECT_EQ(log, (Log{"detach s1", "attach r"}));
    log.clear();
    a->SetValue(Interaction::BehaviorsProperty, replacement); // the same collection: nothing
    panel->Children().Remove(a.get());
    EXPECT_EQ(log, (Log{"-tree r"}));
    EXPECT_EQ(replacement->AssociatedObject(), a.get());
}

// After a test its window closes before the application's styles are reset: a reset re-applies styles to
// every open window, and the behaviours there may still point into the finished test.
TEST(BehaviorTestFixture, ClosesTheWindowBeforeResettingStyles) {
    struct Probe : BehaviorTest {
        using BehaviorTest::SetUp;
        using BehaviorTest::Show;
        using BehaviorTest::TearDown;
        void TestBody() override {}
    };
    Log log;
    Probe probe;
    probe.SetUp();
    auto perElement = Fresh([&] {
        auto c = std::make_shared<BehaviorCollection>();
        c->Add(std::make_shared<LoggingBehavior>("s", &log));
        return Value(c);
    });
    Application::Current().GetStyles().Add(Style("Border", {{Interaction::BehaviorsProperty, perElement}}));
    probe.Show(std::make_shared<Border>());
    EXPECT_EQ(log, (Log{"attach s", "+tree s"}));
    log.clear();
    probe.TearDown();
    EXPECT_EQ(log, Log{}); // the styles went with the window, not before it
    EXPECT_EQ(Application::Current().GetStyles().Count(), 0u);
}

TEST_F(BehaviorTest, AttachRules) {
    Log log;
    auto behavior = std::make_shared<LoggingBehavior>("x", &log);
    auto first = std::make_shared<Border>(), second = std::make_shared<Border>();
    behavior->Attach(first.get());
    behavior->Attach(first.get()); // the same object: nothing, no second OnAttached
    EXPECT_EQ(log, (Log{"attach x"}));
    EXPECT_THROW(behavior->Attach(second.get()), InvalidOperationException);
    EXPECT_EQ(behavior->AssociatedObject(), first.get());
    EXPECT_THROW(behavior->Attach(nullptr), InvalidOperationException); // attached elsewhere comes first
    behavior->Detach();
    EXPECT_THROW(Interaction::GetBehaviors(nullptr), ArgumentNullException);

    // A behaviour for panels on a border fails after storing the border.
    auto typed = std::make_shared<BorderOnlyBehavior>();
    try {
        typed->Attach(first.get());
        FAIL();
    } catch (const InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Wrong AssociatedObject Type");
    }
    EXPECT_EQ(typed->AssociatedObject(), first.get());

    auto collection = Interaction::GetBehaviors(second.get());
    EXPECT_THROW(collection->Add(std::make_shared<Border>()), InvalidOperationException);
    auto twice = std::make_shared<LoggingBehavior>("t", &log);
    collection->Clear();
    collection->Add(twice);
    EXPECT_THROW(collection->Add(twice), InvalidOperationException);
}

namespace {

class TriggerTarget final : public Border {
    OSTREL_UI_OBJECT(TriggerTarget, Border)

public:
    static const AttachedProperty<double> WeightProperty;
};
const AttachedProperty<double> TriggerTarget::WeightProperty{"Weight", Owner<TriggerTarget>, 1.0};
OSTREL_UI_OBJECT_IMPL(TriggerTarget) { PropertyRegistry::Register(WeightProperty); }

std::shared_ptr<Set> Action(const char* property, Value when, Value value) {
    auto action = std::make_shared<Set>();
    if (property) action->SetValue(Set::PropertyProperty, std::string(property));
    action->SetValue(Set::WhenProperty, std::move(when));
    action->SetValue(Set::ValueProperty, std::move(value));
    return action;
}

} // namespace

TEST_F(BehaviorTest, DataTriggerRunsMatchingActionsOrItsDefault) {
    auto border = std::make_shared<TriggerTarget>();
    auto trigger = std::make_shared<DataTrigger>();
    trigger->SetValue(DataTrigger::PropertyProperty, std::string("Opacity"));
    trigger->SetValue(DataTrigger::DefaultProperty, Value(std::string("0.5")));
    trigger->Actions().Add(Action(nullptr, Value(std::string(" True ")), Value(std::string("0.25"))));
    trigger->Actions().Add(Action("BorderThickness", Value(std::string("True")), Value(std::string("4,2"))));
    trigger->Actions().Add(Action("Background", Value(std::string("True")), Value(std::string("Red"))));
    Interaction::GetBehaviors(border.get())->Add(trigger);
    // No bound value: nothing at all, not even the default.
    EXPECT_EQ(border->Opacity(), 1);

    trigger->SetValue(DataTrigger::BindingProperty, Value(true));
    EXPECT_EQ(border->Opacity(), 0.25); // both matching actions ran
    EXPECT_EQ(border->BorderThickness(), Thickness(4, 2));
    auto brush = std::dynamic_pointer_cast<const SolidColorBrush>(border->Background());
    ASSERT_TRUE(brush);
    EXPECT_EQ(brush->Color(), Color::FromArgb(0xFFFF0000));

    trigger->SetValue(DataTrigger::BindingProperty, Value(false));
    EXPECT_EQ(border->Opacity(), 0.5); // no action matched: the default
}

TEST_F(BehaviorTest, ComparerConverterAndNavigator) {
    EXPECT_TRUE(BindingValueComparer::Compare(Value(true), Value(std::string(" true "))));
    EXPECT_THROW(BindingValueComparer::Compare(Value(true), Value(std::string("Yes"))), FormatException);
    EXPECT_TRUE(BindingValueComparer::Compare(Value(HorizontalAlignment::Center), Value(std::string("Center"))));
    EXPECT_THROW(BindingValueComparer::Compare(Value(HorizontalAlignment::Center), Value(std::string("center"))),
                 ArgumentException);
    EXPECT_TRUE(BindingValueComparer::Compare(Value(2.0), Value(std::string("2.0"))));
    EXPECT_FALSE(BindingValueComparer::Compare(Value(2.0), Value(std::string("2.5"))));
    EXPECT_TRUE(BindingValueComparer::Compare(Value(), Value()));
    EXPECT_FALSE(BindingValueComparer::Compare(Value(), Value(1.0)));
    try {
        TypeConverterHelper::CastValue(Value(), Type::Of<double>());
        FAIL();
    } catch (const NullReferenceException& e) {
        EXPECT_STREQ(e.what(), Type::Of<double>().FullName().c_str());
    }
    EXPECT_EQ(TypeConverterHelper::Convert("1,000.5", &Type::Of<double>()), Value(1000.5));
    EXPECT_EQ(TypeConverterHelper::Convert(" 42 ", &Type::Of<std::int32_t>()), Value(std::int32_t(42)));
    EXPECT_FALSE(TypeConverterHelper::Convert("x", &Type::Of<Thickness>()).HasValue()); // unsupported: null

    auto target = std::make_shared<TriggerTarget>();
    EXPECT_EQ(PropertyNavigator::GetProperty(target.get(), "Opacity"), &Visual::OpacityProperty);
    EXPECT_EQ(PropertyNavigator::GetProperty(target.get(), "TriggerTarget.Weight"), &TriggerTarget::WeightProperty);
    EXPECT_EQ(PropertyNavigator::GetProperty(target.get(), " (TriggerTarget.Weight) "), &TriggerTarget::WeightProperty);
    EXPECT_EQ(PropertyNavigator::GetProperty(std::make_shared<Border>().get(), "TriggerTarget.Weight"), nullptr);
    EXPECT_EQ(PropertyNavigator::GetProperty(target.get(), "(Grid.Row)"), nullptr);
}

TEST_F(BehaviorTest, SetReportsAssignmentErrorsAndReadOnlyTargets) {
    auto border = std::make_shared<Border>();
    auto trigger = std::make_shared<DataTrigger>();
    trigger->Actions().Add(Action("Opacity", Value(std::string("1")), Value(std::string("heavy"))));
    Interaction::GetBehaviors(border.get())->Add(trigger);
    try {
        trigger->SetValue(DataTrigger::BindingProperty, Value(1.0));
        FAIL();
    } catch (const ArgumentException& e) {
        EXPECT_STREQ(e.what(),
                     "Cannot assign value of type String to property Opacity of type Double. The Opacity "
                     "property can be assigned only values of type Double.");
    }
}

namespace {

class CountingCommand final : public ICommand {
public:
    bool can = true;
    int runs = 0;
    std::any lastParameter;
    CanExecuteChangedEvent changed;
    CanExecuteChangedEvent& CanExecuteChanged() override { return changed; }
    bool CanExecute(const std::any&) override { return can; }
    void Execute(const std::any& parameter) override {
        ++runs;
        lastParameter = parameter;
    }
};

} // namespace

TEST_F(BehaviorTest, EventsRunCommands) {
    struct Case {
        BehaviorEventType event;
        MouseButton button;
        int runs; // after one click
    } cases[] = {
        {BehaviorEventType::Pressed, MouseButton::Middle, 1},
        {BehaviorEventType::RightPressed, MouseButton::Left, 0},
        {BehaviorEventType::RightPressed, MouseButton::Right, 1},
        {BehaviorEventType::RightReleased, MouseButton::Left, 0},
        {BehaviorEventType::RightReleased, MouseButton::Right, 1},
        {BehaviorEventType::LeftReleased, MouseButton::Left, 1},
        {BehaviorEventType::Tapped, MouseButton::Left, 1},
        {BehaviorEventType::Closed, MouseButton::Left, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.event));
        auto border = std::make_shared<Border>();
        border->SetBackground(Brush(0xFF000000));
        auto command = std::make_shared<CountingCommand>();
        auto behavior = std::make_shared<EventBehavior>();
        behavior->SetValue(EventBehavior::EventProperty, c.event);
        behavior->SetValue(EventBehavior::CommandProperty, std::shared_ptr<ICommand>(command));
        Interaction::GetBehaviors(border.get())->Add(behavior);
        Show(border);
        Impl().Click(Point(10, 10), c.button);
        m_platform.RunJobs();
        EXPECT_EQ(command->runs, c.runs);
        EXPECT_FALSE(command->lastParameter.has_value()); // no parameter given: none
    }
}

TEST_F(BehaviorTest, EventBehaviorHonoursHandledEnabledAndCanExecute) {
    auto inner = std::make_shared<Border>();
    inner->SetBackground(Brush(0xFF000000));
    inner->AddHandler<PointerPressedEventArgs>(
        InputElement::PointerPressedEvent, [](Interactive&, PointerPressedEventArgs& e) { e.Handled = true; },
        RoutingStrategies::Bubble);
    auto outer = std::make_shared<Border>();
    outer->SetChild(inner);
    auto command = std::make_shared<CountingCommand>();
    auto behavior = std::make_shared<EventBehavior>();
    behavior->SetValue(EventBehavior::RoutingProperty, RoutingStrategies::Bubble);
    behavior->SetValue(EventBehavior::CommandProperty, std::shared_ptr<ICommand>(command));
    behavior->SetValue(EventBehavior::CommandParameterProperty, Value(std::string("p")));
    Interaction::GetBehaviors(outer.get())->Add(behavior);
    Show(outer);
    Impl().Click(Point(10, 10));
    EXPECT_EQ(command->runs, 0); // handled by the inner element first

    behavior->SetValue(EventBehavior::RoutingProperty, RoutingStrategies::Tunnel);
    Interaction::GetBehaviors(outer.get())->RemoveAt(0);
    Interaction::GetBehaviors(outer.get())->Add(behavior);
    Impl().Click(Point(10, 10));
    EXPECT_EQ(command->runs, 1); // the tunnel comes before the inner handler
    EXPECT_EQ(std::any_cast<std::string>(command->lastParameter), "p");

    behavior->SetValue(EventBehavior::IsEnabledProperty, false);
    Impl().Click(Point(10, 10));
    command->can = false;
    behavior->SetValue(EventBehavior::IsEnabledProperty, true);
    Impl().Click(Point(10, 10));
    EXPECT_EQ(command->runs, 1);
}

} // namespace Ostrel::UI::Testing
