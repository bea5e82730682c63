// ItemsControl: shows the items of a list (ItemsSource: an IList, followed through its change notifications)
// in a panel built by ItemsPanel (a vertical StackPanel without one). A control item is shown as it is; any
// other item in a ContentPresenter with ItemTemplate (else the first data template that matches up the tree).
#pragma once

#include "platform/ui/controls/Control.h"
#include "platform/ui/templates/DataTemplate.h"

namespace Ostrel::UI {

class Panel;

class ItemsControl : public Control {
    OSTREL_UI_OBJECT(ItemsControl, Control)

public:
    static const StyledProperty<Value> ItemsSourceProperty;
    static const StyledProperty<DataTemplatePtr> ItemTemplateProperty;
    static const StyledProperty<std::shared_ptr<ItemsPanelTemplate>> ItemsPanelProperty;

    ItemsControl();
    ~ItemsControl() override;

    Value ItemsSource() const;
    void SetItemsSource(Value value);
    DataTemplatePtr ItemTemplate() const;
    void SetItemTemplate(DataTemplatePtr value);
    void SetItemsPanel(std::shared_ptr<ItemsPanelTemplate> value);

    // The panel holding the item containers (built at first measure or when asked), or null.
    Panel* ItemsPanelRoot();
    // The control that shows the item at index, or null.
    std::shared_ptr<Control> ContainerFromIndex(std::size_t index);

protected:
    Size MeasureOverride(Size availableSize) override;
    Size ArrangeOverride(Size finalSize) override;
    void OnPropertyChanged(const UIPropertyChangedEventArgs& change) override;

private:
    void EnsurePanel();
    void DropPanel();
    void RebuildContainers();
    std::shared_ptr<Panel> m_panel;
    Subscription m_collectionChanged;
};

} // namespace Ostrel::UI
