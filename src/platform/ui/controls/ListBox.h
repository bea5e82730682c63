// ListBox: a selecting items control whose items sit in ListBoxItem containers; a click selects (Ctrl toggles
// and Shift extends with SelectionMode Multiple, a right click keeps a selection that holds the item), and the
// arrow, Home and End keys move the selection (with Ctrl only the focus; Ctrl+A selects all).
#pragma once

#include "platform/ui/controls/ContentControl.h"
#include "platform/ui/controls/SelectingItemsControl.h"

namespace Ostrel::UI {

class ListBoxItem : public ContentControl {
    OSTREL_UI_OBJECT(ListBoxItem, ContentControl)

public:
    static const AttachedProperty<bool>& IsSelectedProperty;

    bool IsSelected() const { return GetValue(IsSelectedProperty); }
    void SetIsSelected(bool value) { SetValue(IsSelectedProperty, value); }

    // The plain look of an item container: its background, border and padding around its content.
    static ControlTemplatePtr DefaultTemplate();

protected:
    void OnPropertyChanged(const UIPropertyChangedEventArgs& change) override;
};

class ListBox : public SelectingItemsControl {
    OSTREL_UI_OBJECT(ListBox, SelectingItemsControl)

public:
    ListBox();
    ~ListBox() override;

protected:
    bool IsItemItsOwnContainerOverride(const Value& item) const override;
    std::shared_ptr<Control> CreateContainerForItemOverride(const Value& item, int index) override;
    void OnPointerPressed(PointerPressedEventArgs& e) override;
    void OnKeyDown(KeyEventArgs& e) override;
};

} // namespace Ostrel::UI
