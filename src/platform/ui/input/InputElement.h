// InputElement: focus, enabling, hit-test visibility, cursors and the input events (pointer, keyboard, text,
// focus, gestures), each with a virtual On... method that runs as a class handler before the element's own
// handlers.
#pragma once

#include "platform/ui/input/Cursor.h"
#include "platform/ui/input/InputEvents.h"
#include "platform/ui/input/Interactive.h"

namespace Ostrel::UI {

class FocusManager;

class InputElement : public Interactive {
    OSTREL_UI_OBJECT(InputElement, Interactive)

public:
    static const StyledProperty<bool> FocusableProperty;
    static const StyledProperty<bool> IsEnabledProperty;
    static const DirectProperty<InputElement, bool> IsEffectivelyEnabledProperty;
    static const StyledProperty<bool> IsHitTestVisibleProperty;
    // Inherited.
    static const StyledProperty<std::shared_ptr<UI::Cursor>> CursorProperty;
    static const DirectProperty<InputElement, bool> IsFocusedProperty;
    static const DirectProperty<InputElement, bool> IsKeyboardFocusWithinProperty;
    static const DirectProperty<InputElement, bool> IsPointerOverProperty;
    // Part of Tab navigation, in TabIndex order (then tree order).
    static const StyledProperty<bool> IsTabStopProperty;
    static const StyledProperty<std::int32_t> TabIndexProperty;

    static const RoutedEvent<GotFocusEventArgs> GotFocusEvent;
    static const RoutedEvent<RoutedEventArgs> LostFocusEvent;
    static const RoutedEvent<KeyEventArgs> KeyDownEvent;
    static const RoutedEvent<KeyEventArgs> KeyUpEvent;
    static const RoutedEvent<TextInputEventArgs> TextInputEvent;
    static const RoutedEvent<TextInputMethodClientRequestedEventArgs> TextInputMethodClientRequestedEvent;
    static const RoutedEvent<PointerEventArgs> PointerEnteredEvent;
    static const RoutedEvent<PointerEventArgs> PointerExitedEvent;
    static const RoutedEvent<PointerEventArgs> PointerMovedEvent;
    static const RoutedEvent<PointerPressedEventArgs> PointerPressedEvent;
    static const RoutedEvent<PointerReleasedEventArgs> PointerReleasedEvent;
    static const RoutedEvent<PointerCaptureLostEventArgs> PointerCaptureLostEvent;
    static const RoutedEvent<PointerWheelEventArgs> PointerWheelChangedEvent;
    static const RoutedEvent<TappedEventArgs> TappedEvent;
    static const RoutedEvent<TappedEventArgs> DoubleTappedEvent;
    static const RoutedEvent<PointerDeltaEventArgs> PointerTouchPadGestureMagnifyEvent;
    static const RoutedEvent<PointerDeltaEventArgs> PointerTouchPadGestureRotateEvent;
    static const RoutedEvent<PointerDeltaEventArgs> PointerTouchPadGestureSwipeEvent;

    InputElement();
    ~InputElement() override;

    bool Focusable() const;
    void SetFocusable(bool v);
    bool IsEnabled() const;
    void SetIsEnabled(bool v);
    // Enabled and every ancestor enabled.
    bool IsEffectivelyEnabled() const { return m_effectivelyEnabled; }
    bool IsHitTestVisible() const;
    std::shared_ptr<UI::Cursor> Cursor() const;
    bool IsFocused() const { return m_isFocused; }
    bool IsKeyboardFocusWithin() const { return m_isKeyboardFocusWithin; }
    bool IsPointerOver() const { return m_isPointerOver; }

    // Gives this element the keyboard focus; false when it cannot take it (not focusable, disabled,
    // hidden, or not in a window).
    bool Focus(NavigationMethod method = NavigationMethod::Unspecified, KeyModifiers modifiers = KeyModifiers::None);

    // Internal (focus manager and pointer device).
    void SetIsFocused(bool focused, bool focusVisible);
    void SetIsKeyboardFocusWithin(bool within);
    void SetIsPointerOver(bool over);

protected:
    virtual void OnGotFocus(GotFocusEventArgs&) {}
    virtual void OnLostFocus(RoutedEventArgs&) {}
    virtual void OnKeyDown(KeyEventArgs&) {}
    virtual void OnKeyUp(KeyEventArgs&) {}
    virtual void OnTextInput(TextInputEventArgs&) {}
    virtual void OnPointerEntered(PointerEventArgs&) {}
    virtual void OnPointerExited(PointerEventArgs&) {}
    virtual void OnPointerMoved(PointerEventArgs&) {}
    virtual void OnPointerPressed(PointerPressedEventArgs&) {}
    virtual void OnPointerReleased(PointerReleasedEventArgs&) {}
    virtual void OnPointerCaptureLost(PointerCaptureLostEventArgs&) {}
    virtual void OnPointerWheelChanged(PointerWheelEventArgs&) {}

    // Whether the element itself enables input: IsEnabled, and for a control with a command also the
    // command's CanExecute. Call UpdateIsEffectivelyEnabled after what it reads changed.
    virtual bool IsEnabledCore() const { return IsEnabled(); }
    void UpdateIsEffectivelyEnabled();

    void OnPropertyChanged(const UIPropertyChangedEventArgs& change) override;
    void OnAttachedToVisualTree(const VisualTreeAttachmentEventArgs& e) override;
    void OnDetachedFromVisualTree(const VisualTreeAttachmentEventArgs& e) override;

private:
    void UpdateEffectivelyEnabled(bool parentEnabled);

    bool m_effectivelyEnabled = true;
    bool m_isFocused = false;
    bool m_isKeyboardFocusWithin = false;
    bool m_isPointerOver = false;
};

} // namespace Ostrel::UI
