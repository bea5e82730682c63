// ItemsPresenter: the place in an items control's template where its items panel goes ("PART_ItemsPresenter").
// Its ItemsPanel, when set, builds the panel in place of the items control's own.
#pragma once

#include "platform/ui/controls/Control.h"
#include "platform/ui/templates/DataTemplate.h"

namespace Ostrel::UI {

class ItemsControl;
class Panel;

class ItemsPresenter : public Control {
    OSTREL_UI_OBJECT(ItemsPresenter, Control)

public:
    static const StyledProperty<std::shared_ptr<ItemsPanelTemplate>> ItemsPanelProperty;

    ItemsPresenter();
    ~ItemsPresenter() override;

    std::shared_ptr<ItemsPanelTemplate> ItemsPanel() const;
    void SetItemsPanel(std::shared_ptr<ItemsPanelTemplate> value);
    // The panel shown here, or null.
    UI::Panel* ItemsPanelRoot() const { return m_panel.get(); }

protected:
    Size MeasureOverride(Size availableSize) override;
    Size ArrangeOverride(Size finalSize) override;
    void OnPropertyChanged(const UIPropertyChangedEventArgs& change) override;

private:
    friend class ItemsControl;
    void Host(std::shared_ptr<UI::Panel> panel);
    void Release();
    ItemsControl* m_owner = nullptr;
    std::shared_ptr<UI::Panel> m_panel;
};

} // namespace Ostrel::UI
