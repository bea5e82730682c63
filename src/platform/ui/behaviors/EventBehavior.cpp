#include "platform/ui/behaviors/EventBehavior.h"

#include "platform/base/Exceptions.h"
#include "platform/ui/input/InputElement.h"

namespace Ostrel::UI {

const StyledProperty<BehaviorEventType> EventBehavior::EventProperty{"Event", Owner<EventBehavior>,
                                                                     BehaviorEventType::Pressed};
const StyledProperty<RoutingStrategies> EventBehavior::RoutingProperty{"Routing", Owner<EventBehavior>,
                                                                       RoutingStrategies::Tunnel};
const StyledProperty<bool> EventBehavior::IsEnabledProperty{"IsEnabled", Owner<EventBehavior>, true};
const StyledProperty<std::shared_ptr<ICommand>> EventBehavior::CommandProperty{"Command", Owner<EventBehavior>};
const StyledProperty<Value> EventBehavior::CommandParameterProperty{"CommandParameter", Owner<EventBehavior>};

OSTREL_UI_OBJECT_IMPL(EventBehavior) {
    PropertyRegistry::Register(EventProperty, RoutingProperty, IsEnabledProperty, CommandProperty,
                               CommandParameterProperty);
}

namespace {
enum EventFilter { AnyHappening, PressFilter, ReleaseFilter };
} // namespace

void EventBehavior::OnAttached() { Subscribe(); }

void EventBehavior::OnDetaching() {
    // What was subscribed at attach goes, whatever Event says now.
    for (auto& undo : m_unsubscribe) undo();
    m_unsubscribe.clear();
    m_subscriptions.clear();
}

void EventBehavior::Subscribe() {
    UIObject* object = AssociatedObject();
    BehaviorEventType kind = GetValue(EventProperty);
    if (auto* element = dynamic_cast<InputElement*>(object)) {
        if (std::int32_t(kind) > 14 || std::int32_t(kind) < 0) throw ArgumentOutOfRangeException("Event");
        RoutingStrategies routes = GetValue(RoutingProperty);
        auto add = [&](const RoutedEventBase& routedEvent, int filter, RoutingStrategies how) {
            auto id = element->AddHandlerUntyped(
                routedEvent, [this, filter](Interactive&, RoutedEventArgs& args) { Happened(&args, filter); }, how);
            m_unsubscribe.push_back([element, &routedEvent, id] { element->RemoveHandler(routedEvent, id); });
        };
        switch (kind) {
            case BehaviorEventType::Pressed:
            case BehaviorEventType::RightPressed:
            case BehaviorEventType::LeftPressed:
            case BehaviorEventType::MiddlePressed: add(InputElement::PointerPressedEvent, PressFilter, routes); break;
            case BehaviorEventType::Released:
            case BehaviorEventType::RightReleased:
            case BehaviorEventType::LeftReleased:
            case BehaviorEventType::MiddleReleased:
                add(InputElement::PointerReleasedEvent, ReleaseFilter, routes);
                break;
            case BehaviorEventType::Tapped:
                add(InputElement::TappedEvent, AnyHappening, RoutingStrategies::Direct | RoutingStrategies::Bubble);
                break;
            case BehaviorEventType::DoubleTapped:
                add(InputElement::DoubleTappedEvent, AnyHappening,
                    RoutingStrategies::Direct | RoutingStrategies::Bubble);
                break;
            case BehaviorEventType::Entered: add(InputElement::PointerEnteredEvent, AnyHappening, routes); break;
            case BehaviorEventType::Exited: add(InputElement::PointerExitedEvent, AnyHappening, routes); break;
            case BehaviorEventType::LostFocus: add(InputElement::LostFocusEvent, AnyHappening, routes); break;
            case BehaviorEventType::ValueCommitted:
                if (auto* combo = dynamic_cast<IEditableComboBox*>(object))
                    m_subscriptions.push_back(
                        combo->ValueCommitted().Subscribe([this] { Happened(nullptr, AnyHappening); }));
                break;
            case BehaviorEventType::Closed:
                if (auto* closable = dynamic_cast<IClosable*>(object))
                    m_subscriptions.push_back(
                        closable->Closed().Subscribe([this] { Happened(nullptr, AnyHappening); }));
                else if (auto* combo = dynamic_cast<IEditableComboBox*>(object))
                    m_subscriptions.push_back(
                        combo->DropDownClosed().Subscribe([this] { Happened(nullptr, AnyHappening); }));
                break;
        }
        return;
    }
    // Flyouts are no elements: only their closing counts.
    if (auto* closable = dynamic_cast<IClosable*>(object); closable && kind == BehaviorEventType::Closed)
        m_subscriptions.push_back(closable->Closed().Subscribe([this] { Happened(nullptr, AnyHappening); }));
}

void EventBehavior::Happened(RoutedEventArgs* args, int filter) {
    if (args && args->Handled) return;
    if (!GetValue(IsEnabledProperty)) return;
    BehaviorEventType kind = GetValue(EventProperty);
    if (filter == PressFilter) {
        auto* visual = dynamic_cast<Visual*>(AssociatedObject());
        if (!visual) return;
        auto& press = static_cast<PointerPressedEventArgs&>(*args);
        auto point = press.GetCurrentPoint(visual).Properties;
        bool pass = kind == BehaviorEventType::Pressed ||
                    (kind == BehaviorEventType::RightPressed && point.IsRightButtonPressed) ||
                    (kind == BehaviorEventType::LeftPressed && point.IsLeftButtonPressed) ||
                    (kind == BehaviorEventType::MiddlePressed && point.IsMiddleButtonPressed);
        if (!pass) return;
    } else if (filter == ReleaseFilter) {
        auto& release = static_cast<PointerReleasedEventArgs&>(*args);
        MouseButton button = release.InitialPressMouseButton;
        bool pass = kind == BehaviorEventType::Released ||
                    (kind == BehaviorEventType::RightReleased && button == MouseButton::Right) ||
                    (kind == BehaviorEventType::LeftReleased && button == MouseButton::Left) ||
                    (kind == BehaviorEventType::MiddleReleased && button == MouseButton::Middle);
        if (!pass) return;
    }
    Execute();
}

void EventBehavior::Execute() {
    if (!GetValue(CommandProperty)) return;
    Value parameter = IsSet(CommandParameterProperty) ? GetValue(CommandParameterProperty) : Value();
    std::any any = parameter.Any();
    if (auto command = GetValue(CommandProperty); command && command->CanExecute(any)) {
        if (auto again = GetValue(CommandProperty)) again->Execute(any);
    }
}

} // namespace Ostrel::UI
