// ItemsControl: shows a list of items (ItemsSource: an IList, followed through its change notifications; without
// one, its own Items) in a panel built by ItemsPanel (a vertical StackPanel without one). Each item gets a
// container: an item that is its own container (a control, by default) is shown as it is; any other item in a
// container made and prepared by the overridable steps below (a ContentPresenter with ItemTemplate, else the
// first data template that matches up the tree). With a template, the panel lives in the template's
// ItemsPresenter "PART_ItemsPresenter"; without one, the control hosts the panel itself.
#pragma once

#include "platform/ui/controls/ItemCollection.h"
#include "platform/ui/controls/TemplatedControl.h"
#include "platform/ui/templates/DataTemplate.h"

namespace Ostrel::UI {

class ItemsPresenter;
class Panel;

class ItemsControl : public TemplatedControl {
    OSTREL_UI_OBJECT(ItemsControl, TemplatedControl)

public:
    static const StyledProperty<Value> ItemsSourceProperty;
    static const StyledProperty<DataTemplatePtr> ItemTemplateProperty;
    static const StyledProperty<std::shared_ptr<ItemsPanelTemplate>> ItemsPanelProperty;

    ItemsControl();
    ~ItemsControl() override;

    // A panel template laying the items out in one row (menu bars, tab strips).
    static std::shared_ptr<ItemsPanelTemplate> HorizontalPanel();

    Value ItemsSource() const;
    void SetItemsSource(Value value);
    DataTemplatePtr ItemTemplate() const;
    void SetItemTemplate(DataTemplatePtr value);
    void SetItemsPanel(std::shared_ptr<ItemsPanelTemplate> value);
    // The control's own items, shown while ItemsSource is unset.
    ItemCollection& Items() { return *m_items; }

    // The number of items shown, and the item at index (unset outside the list).
    int ItemCount() const;
    Value ItemAt(int index) const;
    // The index of item in the list shown, or -1.
    int IndexOfItem(const Value& item) const;

    // The panel holding the item containers (built at first measure or when asked), or null.
    Panel* ItemsPanelRoot();
    // The control that shows the item at index, or null.
    std::shared_ptr<Control> ContainerFromIndex(std::size_t index);
    std::shared_ptr<Control> ContainerFromItem(const Value& item);
    // The index of the item a container shows, or -1 when it is none of this control's containers.
    int IndexFromContainer(const Control* container) const;
    // The items control whose item container control is, or null.
    static ItemsControl* ItemsControlFromItemContainer(const Control& control);
    // The container of this control that holds (or is) element, or null.
    Control* ContainerFromElement(const Visual* element) const;

protected:
    // Whether item is shown as it is, without a container of its own. Default: any control.
    virtual bool IsItemItsOwnContainerOverride(const Value& item) const;
    // A new container for an item that is not its own. Default: a ContentPresenter.
    virtual std::shared_ptr<Control> CreateContainerForItemOverride(const Value& item, int index);
    // Fills a container with its item (also a control that is its own container). Default: content and
    // content template of presenters and content controls, and the item as a made container's data context.
    virtual void PrepareContainerForItemOverride(Control& container, const Value& item, int index);
    // Undoes the preparation when the item leaves.
    virtual void ClearContainerForItemOverride(Control& container);
    // After the containers followed a change of the list (or the whole list was replaced: a Reset record).
    virtual void OnItemsChanged(const NotifyCollectionChangedEventArgs&) {}
    // The panel if it is built already (asking does not build it).
    Panel* BuiltPanel() const { return m_panel.get(); }

    Size MeasureOverride(Size availableSize) override;
    Size ArrangeOverride(Size finalSize) override;
    void OnApplyTemplate(const TemplateAppliedEventArgs& e) override;
    void OnPropertyChanged(const UIPropertyChangedEventArgs& change) override;

private:
    friend class ItemsPresenter;
    IList* ItemsList() const;
    void FollowList(IList* list);
    void OnListChanged(const NotifyCollectionChangedEventArgs& e);
    void EnsurePanel();
    void HostPanel();
    void DropPanel();
    void RebuildContainers();
    std::shared_ptr<Control> MakeContainer(const Value& item, int index);
    void ReleaseContainer(Control& container);
    void PresenterItemsPanelChanged();

    std::shared_ptr<ItemCollection> m_items;
    std::shared_ptr<Panel> m_panel;
    ItemsPresenter* m_presenter = nullptr;
    Visual* m_panelHost = nullptr;
    Subscription m_collectionChanged;
};

} // namespace Ostrel::UI
