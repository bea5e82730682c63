// Toggle buttons: ToggleButton flips IsChecked on each click (through the indeterminate state when
// IsThreeState); CheckBox is a toggle button with a box before its content; RadioButton only checks, and
// checking one unchecks the others of its group (same GroupName within the window, or without a name the
// radio buttons of the same parent).
#pragma once

#include "platform/ui/controls/Button.h"

#include <optional>
#include <string>

namespace Ostrel::UI {

class Border;

class ToggleButton : public Button {
    OSTREL_UI_OBJECT(ToggleButton, Button)

public:
    // No value: indeterminate. Binds two-way by default.
    static const StyledProperty<std::optional<bool>> IsCheckedProperty;
    static const StyledProperty<bool> IsThreeStateProperty;
    // Bubble, after IsChecked changed to true, false or no value.
    static const RoutedEvent<RoutedEventArgs> CheckedEvent;
    static const RoutedEvent<RoutedEventArgs> UncheckedEvent;
    static const RoutedEvent<RoutedEventArgs> IndeterminateEvent;

    ToggleButton();
    ~ToggleButton() override;

    std::optional<bool> IsChecked() const;
    void SetIsChecked(std::optional<bool> value);
    bool IsThreeState() const;
    void SetIsThreeState(bool value);

    // Flips the state, then raises Click and runs the command.
    void OnClick() override;

protected:
    // Checked → unchecked (indeterminate when three-state), unchecked → checked, indeterminate → unchecked.
    virtual void Toggle();
    void OnPropertyChanged(const UIPropertyChangedEventArgs& change) override;

private:
    void UpdatePseudoClasses();
};

// A toggle button that leaves the keyboard alone: keys neither toggle it nor stop at it, so they reach the
// enclosing view and the window's shortcuts. Pointer handling is unchanged.
class ToggleButtonNoHotkeys : public ToggleButton {
    OSTREL_UI_OBJECT(ToggleButtonNoHotkeys, ToggleButton)

protected:
    void OnKeyDown(KeyEventArgs&) override {}
    void OnKeyUp(KeyEventArgs&) override {}
};

class CheckBox : public ToggleButton {
    OSTREL_UI_OBJECT(CheckBox, ToggleButton)

public:
    CheckBox();
    ~CheckBox() override;

protected:
    void OnApplyTemplate(const TemplateAppliedEventArgs& e) override;
    void OnPropertyChanged(const UIPropertyChangedEventArgs& change) override;

private:
    void UpdateMark();
    Border* m_mark = nullptr;
};

class RadioButton : public ToggleButton {
    OSTREL_UI_OBJECT(RadioButton, ToggleButton)

public:
    static const StyledProperty<std::string> GroupNameProperty;

    RadioButton();
    ~RadioButton() override;

    std::string GroupName() const;
    void SetGroupName(std::string name);

protected:
    // A click only checks.
    void Toggle() override;
    void OnPropertyChanged(const UIPropertyChangedEventArgs& change) override;

private:
    void UncheckOthersOfGroup();
};

} // namespace Ostrel::UI
