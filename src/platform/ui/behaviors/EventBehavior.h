// EventBehavior: runs a command when something happens to its element (a press or release of a given
// button, a tap, the pointer entering or leaving, focus lost, a committed value, a closed popup).
#pragma once

#include "platform/ui/behaviors/Behavior.h"
#include "platform/ui/contracts/ICommand.h"
#include "platform/ui/input/RoutedEvent.h"

#include <functional>
#include <memory>
#include <vector>

namespace Ostrel::UI {

enum class BehaviorEventType : std::int32_t {
    Pressed = 0,
    Released = 1,
    RightPressed = 2,
    LeftPressed = 3,
    RightReleased = 4,
    LeftReleased = 5,
    MiddleReleased = 6,
    MiddlePressed = 7,
    Tapped = 8,
    DoubleTapped = 9,
    ValueCommitted = 10,
    Entered = 11,
    Exited = 12,
    LostFocus = 13,
    Closed = 14,
};
OSTREL_UI_ENUM(BehaviorEventType, Pressed, Released, RightPressed, LeftPressed, RightReleased, LeftReleased,
               MiddleReleased, MiddlePressed, Tapped, DoubleTapped, ValueCommitted, Entered, Exited, LostFocus, Closed)

// Editable combo boxes the editor's controls provide.
class IEditableComboBox {
public:
    virtual ~IEditableComboBox() = default;
    virtual Event<>& ValueCommitted() = 0;
    virtual Event<>& DropDownClosed() = 0;
};

// What closes and says so (popups and flyouts come with the controls).
class IClosable {
public:
    virtual ~IClosable() = default;
    virtual Event<>& Closed() = 0;
};

class EventBehavior final : public Behavior {
    OSTREL_UI_OBJECT(EventBehavior, Behavior)

public:
    static const StyledProperty<BehaviorEventType> EventProperty;
    static const StyledProperty<RoutingStrategies> RoutingProperty;
    static const StyledProperty<bool> IsEnabledProperty;
    static const StyledProperty<std::shared_ptr<ICommand>> CommandProperty;
    static const StyledProperty<Value> CommandParameterProperty;

    void OnAttached() override;
    void OnDetaching() override;
    // Runs the command with the parameter when it can execute.
    void Execute();

private:
    void Subscribe();
    void Happened(RoutedEventArgs* args, int filter);

    // What OnAttached subscribed, removed by OnDetaching.
    std::vector<std::function<void()>> m_unsubscribe;
    std::vector<Subscription> m_subscriptions;
};

} // namespace Ostrel::UI
