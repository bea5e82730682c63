// TabStrip: a row of tabs (TabStripItem containers) of which one is always selected once there are items; a
// press selects a tab, and the arrow, Home and End keys move the selection.
#pragma once

#include "platform/ui/controls/ContentControl.h"
#include "platform/ui/controls/SelectingItemsControl.h"

namespace Ostrel::UI {

class TabStripItem : public ContentControl {
    OSTREL_UI_OBJECT(TabStripItem, ContentControl)

public:
    static const AttachedProperty<bool>& IsSelectedProperty;

    bool IsSelected() const { return GetValue(IsSelectedProperty); }
    void SetIsSelected(bool value) { SetValue(IsSelectedProperty, value); }

protected:
    void OnPropertyChanged(const UIPropertyChangedEventArgs& change) override;
};

class TabStrip : public SelectingItemsControl {
    OSTREL_UI_OBJECT(TabStrip, SelectingItemsControl)

public:
    TabStrip();
    ~TabStrip() override;

protected:
    bool IsItemItsOwnContainerOverride(const Value& item) const override;
    std::shared_ptr<Control> CreateContainerForItemOverride(const Value& item, int index) override;
    void OnPointerPressed(PointerPressedEventArgs& e) override;
    void OnKeyDown(KeyEventArgs& e) override;
};

} // namespace Ostrel::UI
