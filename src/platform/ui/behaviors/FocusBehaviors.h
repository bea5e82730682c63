// Behaviours that focus controls, clear or select the text of text boxes, and hide a control when the focus
// leaves it.
#pragma once

#include "platform/ui/behaviors/Behavior.h"
#include "platform/ui/core/DirectProperty.h"
#include "platform/ui/core/StyledProperty.h"
#include "platform/ui/input/InputEvents.h"
#include "platform/ui/input/Key.h"

#include <memory>
#include <vector>

namespace Ostrel::UI {

class Control;
class TextBox;

// Focuses the control when it enters the visual tree (while enabled and the control is visible).
class FocusOnAttachToVisualTreeBehavior final : public BehaviorOf<Control> {
    OSTREL_UI_OBJECT(FocusOnAttachToVisualTreeBehavior, Behavior)

public:
    static const DirectProperty<FocusOnAttachToVisualTreeBehavior, bool> IsEnabledProperty;
    bool IsEnabled() const { return m_isEnabled; }
    void SetIsEnabled(bool enabled);

    void OnAttachedToVisualTree() override;

private:
    bool m_isEnabled = true;
};

// Focuses the control 1 ms after IsFocus turns true: when it is effectively visible, or always with IsAlways.
class FocusOnBindingBehavior final : public BehaviorOf<Control> {
    OSTREL_UI_OBJECT(FocusOnBindingBehavior, Behavior)

public:
    static const StyledProperty<bool> IsFocusProperty;
    static const StyledProperty<bool> IsAlwaysProperty;

protected:
    void OnPropertyChanged(const UIPropertyChangedEventArgs& change) override;

private:
    void OnChanged(bool newValue);
};

// Escape empties the text box (the key is handled).
class EscapeClearsTextBehavior final : public BehaviorOf<TextBox> {
    OSTREL_UI_OBJECT(EscapeClearsTextBehavior, Behavior)

public:
    void OnAttached() override;
    void OnDetaching() override;

private:
    std::uint64_t m_handler = 0;
};

// Key (Escape unless set) empties TargetControl, or the text box itself; the key stays unhandled.
class TextBoxClearOnKeyPressedBehavior final : public BehaviorOf<TextBox> {
    OSTREL_UI_OBJECT(TextBoxClearOnKeyPressedBehavior, Behavior)

public:
    static const StyledProperty<std::shared_ptr<TextBox>> TargetControlProperty;
    static const StyledProperty<UI::Key> KeyProperty;

    void OnAttached() override;
    void OnDetaching() override;

private:
    std::uint64_t m_handler = 0;
};

// The three text-box focus behaviours share their subscription and leave the selection alone while the
// focus comes back from a context menu (HideOnFocusLossBehavior::IsMenuWasOpen).
class TextBoxGotFocusBehavior : public BehaviorOf<TextBox> {
public:
    void OnAttached() override;
    void OnDetaching() override;

protected:
    virtual void AssociatedObjectGotFocus(TextBox& textBox) = 0;

private:
    std::uint64_t m_handler = 0;
};

// Selects all the text on focus (after resetting the selection and caret to 0).
class TextBoxSelectAllOnGotFocusBehavior final : public TextBoxGotFocusBehavior {
    OSTREL_UI_OBJECT(TextBoxSelectAllOnGotFocusBehavior, Behavior)

protected:
    void AssociatedObjectGotFocus(TextBox& textBox) override;
};

// Selects all the text once the focus event has finished (so a click's own caret placement comes first).
class TextBoxSelectAllOnGotFocusAsyncBehavior final : public TextBoxGotFocusBehavior {
    OSTREL_UI_OBJECT(TextBoxSelectAllOnGotFocusAsyncBehavior, Behavior)

protected:
    void AssociatedObjectGotFocus(TextBox& textBox) override;
};

// Puts the caret at the end of the text on focus.
class TextBoxSelectEndOnGotFocusBehavior final : public TextBoxGotFocusBehavior {
    OSTREL_UI_OBJECT(TextBoxSelectEndOnGotFocusBehavior, Behavior)

protected:
    void AssociatedObjectGotFocus(TextBox& textBox) override;
};

// Hides TargetControl (or the control itself) when the focus leaves the control. A target that is a popup
// would be closed instead, and focus moving into the control's open context menu or flyout would be waited
// out; those need the overlay controls and come with them.
class HideOnFocusLossBehavior final : public BehaviorOf<Control> {
    OSTREL_UI_OBJECT(HideOnFocusLossBehavior, Behavior)

public:
    // Attached to the associated control: the focus left it for its context menu, which has not closed
    // (or closed less than 50 ms ago).
    static const AttachedProperty<bool> IsMenuWasOpenProperty;
    static const StyledProperty<std::shared_ptr<Control>> TargetControlProperty;

    static bool GetIsMenuWasOpen(const UIObject& control) { return control.GetValue(IsMenuWasOpenProperty); }
    static void SetIsMenuWasOpen(UIObject& control, bool value) { control.SetValue(IsMenuWasOpenProperty, value); }

    void OnAttached() override;
    void OnDetaching() override;
    void Hide();

private:
    void AssociatedObjectLostFocus();
    std::uint64_t m_handler = 0;
};

} // namespace Ostrel::UI
