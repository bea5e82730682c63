// Button: a content control that raises Click and runs its Command when pressed and released over it (or
// on the press, with ClickMode Press), or by Enter and Space while focused. A command that cannot execute
// disables the button. RepeatButton clicks on the press and keeps clicking while held: after Delay, then every
// Interval.
#pragma once

#include "platform/ui/controls/ContentControl.h"

#include <memory>

namespace Ostrel {
class ICommand;
class DispatcherTimer;
} // namespace Ostrel

namespace Ostrel::UI {

enum class ClickMode : std::uint8_t { Release, Press };
OSTREL_UI_ENUM(ClickMode, Release, Press)

class Button : public ContentControl {
    OSTREL_UI_OBJECT(Button, ContentControl)

public:
    static const StyledProperty<UI::ClickMode> ClickModeProperty;
    static const StyledProperty<std::shared_ptr<ICommand>> CommandProperty;
    static const StyledProperty<Value> CommandParameterProperty;
    static const DirectProperty<Button, bool> IsPressedProperty;
    // Bubbles.
    static const RoutedEvent<RoutedEventArgs> ClickEvent;

    Button();
    ~Button() override;

    UI::ClickMode ClickMode() const;
    void SetClickMode(UI::ClickMode mode);
    std::shared_ptr<ICommand> Command() const;
    void SetCommand(std::shared_ptr<ICommand> command);
    Value CommandParameter() const;
    void SetCommandParameter(Value parameter);
    // Held down by the pointer or the space key (pseudo-class :pressed).
    bool IsPressed() const { return m_isPressed; }

    // Raises Click, then runs the command when it can execute.
    virtual void OnClick();

protected:
    void SetIsPressed(bool pressed);
    bool IsEnabledCore() const override;
    void OnKeyDown(KeyEventArgs& e) override;
    void OnKeyUp(KeyEventArgs& e) override;
    void OnLostFocus(RoutedEventArgs& e) override;
    void OnPointerPressed(PointerPressedEventArgs& e) override;
    void OnPointerReleased(PointerReleasedEventArgs& e) override;
    void OnPointerCaptureLost(PointerCaptureLostEventArgs& e) override;
    void OnPropertyChanged(const UIPropertyChangedEventArgs& change) override;

private:
    void UpdateCanExecute();

    bool m_isPressed = false;
    bool m_canExecute = true;
    Subscription m_canExecuteChanged;
};

class RepeatButton : public Button {
    OSTREL_UI_OBJECT(RepeatButton, Button)

public:
    // Milliseconds before the first repeat, and between repeats.
    static const StyledProperty<std::int32_t> DelayProperty;
    static const StyledProperty<std::int32_t> IntervalProperty;

    RepeatButton();
    ~RepeatButton() override;

    std::int32_t Delay() const;
    void SetDelay(std::int32_t ms);
    std::int32_t Interval() const;
    void SetInterval(std::int32_t ms);

protected:
    void OnPropertyChanged(const UIPropertyChangedEventArgs& change) override;
    void OnDetachedFromVisualTree(const VisualTreeAttachmentEventArgs& e) override;

private:
    void StartTimer();
    void StopTimer();
    std::unique_ptr<DispatcherTimer> m_timer;
    Subscription m_tick;
};

// The look of a button without a theme: a border (the control's background, border brush and thickness)
// around its content inside the padding.
ControlTemplatePtr MakeDefaultButtonTemplate();

} // namespace Ostrel::UI
