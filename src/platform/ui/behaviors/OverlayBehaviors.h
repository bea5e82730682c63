// Behaviours that views attach for flyouts, tool tips, pointer presses and drops: open a control's context
// flyout when a flag turns true or on a left click, keep tool tips from catching the pointer, close a tool
// tip or popup when a flag turns true, swallow presses, and hand drag events to a drop handler.
#pragma once

#include "platform/ui/behaviors/Behavior.h"
#include "platform/ui/controls/Control.h"
#include "platform/ui/input/DragDrop.h"

namespace Ostrel::UI {

class OpenFlyoutBehavior final : public BehaviorOf<Control> {
    OSTREL_UI_OBJECT(OpenFlyoutBehavior, Behavior)

public:
    // Turning true shows the control's context flyout at it (when the control is visible); false closes nothing.
    static const StyledProperty<bool> IsOpenProperty;
    bool IsOpen() const;
    void SetIsOpen(bool open);

private:
    void OnChanged(const UIPropertyChangedEventArgs& change);
};

// Shows the control's context flyout when a left mouse press ends on it (pens and touch are ignored).
class OpenFlyoutOnLeftButtonBehavior final : public BehaviorOf<Control> {
    OSTREL_UI_OBJECT(OpenFlyoutOnLeftButtonBehavior, Behavior)

public:
    void OnAttached() override;
    void OnDetaching() override;

private:
    Interactive::HandlerId m_released = 0;
};

// Makes the overlay hosts around the control transparent to the pointer once it is shown.
class DisableToolTipHitTestBehavior final : public BehaviorOf<Control> {
    OSTREL_UI_OBJECT(DisableToolTipHitTestBehavior, Behavior)

public:
    void OnAttached() override;
    void OnDetaching() override;

private:
    Subscription m_attached;
};

// Closes the tool tip or popup it is attached to when IsClosed turns true.
class ToolTipHelperBehavior final : public BehaviorOf<Control> {
    OSTREL_UI_OBJECT(ToolTipHelperBehavior, Behavior)

public:
    // Kept for views that set it; never read.
    static const StyledProperty<Value> ShortCutProperty;
    static const StyledProperty<bool> IsClosedProperty;
    bool IsClosed() const;
    void SetIsClosed(bool closed);

private:
    void OnChanged(const UIPropertyChangedEventArgs& change);
};

// Marks pointer presses and releases on the control handled, so its parents never see them.
class HandleClicksBehavior final : public BehaviorOf<Control> {
    OSTREL_UI_OBJECT(HandleClicksBehavior, Behavior)

public:
    void OnAttached() override;
    void OnDetaching() override;

private:
    Interactive::HandlerId m_pressed = 0;
    Interactive::HandlerId m_released = 0;
};

// What accepts drops on a control; reports acceptance through the event's effects and Handled flag.
class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual bool Enter(Interactive& sender, DragEventArgs& e, const Value& sourceContext,
                       const Value& targetContext) = 0;
    virtual bool Over(Interactive& sender, DragEventArgs& e, const Value& sourceContext,
                      const Value& targetContext) = 0;
    virtual bool Drop(Interactive& sender, DragEventArgs& e, const Value& sourceContext,
                      const Value& targetContext) = 0;
    virtual void Leave(Interactive& sender, DragEventArgs& e) = 0;
};

// Lets the control take drops and hands each drag event to Handler (read at every event).
class DropBehavior final : public BehaviorOf<Control> {
    OSTREL_UI_OBJECT(DropBehavior, Behavior)

public:
    static const StyledProperty<std::shared_ptr<IDropHandler>> HandlerProperty;
    std::shared_ptr<IDropHandler> Handler() const;
    void SetHandler(std::shared_ptr<IDropHandler> handler);

    void OnAttached() override;
    void OnDetaching() override;

private:
    Interactive::HandlerId m_enter = 0, m_leave = 0, m_over = 0, m_drop = 0;
};

} // namespace Ostrel::UI
