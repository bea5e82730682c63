#include "platform/ui/controls/ItemsControl.h"

#include "platform/ui/contracts/IList.h"
#include "platform/ui/contracts/INotifyCollectionChanged.h"
#include "platform/ui/controls/ContentPresenter.h"
#include "platform/ui/controls/StackPanel.h"

namespace Ostrel::UI {

constinit const StyledProperty<Value> ItemsControl::ItemsSourceProperty{"ItemsSource", Owner<ItemsControl>};
constinit const StyledProperty<DataTemplatePtr> ItemsControl::ItemTemplateProperty{"ItemTemplate", Owner<ItemsControl>};
constinit const StyledProperty<std::shared_ptr<ItemsPanelTemplate>> ItemsControl::ItemsPanelProperty{
    "ItemsPanel", Owner<ItemsControl>};

OSTREL_UI_OBJECT_IMPL(ItemsControl) {
    PropertyRegistry::Register(ItemsSourceProperty, ItemTemplateProperty, ItemsPanelProperty);
}

ItemsControl::ItemsControl() = default;
ItemsControl::~ItemsControl() = default;

Panel* ItemsControl::ItemsPanelRoot() {
    EnsurePanel();
    return m_panel.get();
}

std::shared_ptr<Control> ItemsControl::ContainerFromIndex(std::size_t index) {
    EnsurePanel();
    if (!m_panel || index >= m_panel->Children().Count()) return nullptr;
    return m_panel->Children()[index];
}

void ItemsControl::EnsurePanel() {
    if (m_panel) return;
    auto panelTemplate = GetValue(ItemsPanelProperty);
    m_panel = panelTemplate ? panelTemplate->Build() : nullptr;
    if (!m_panel) m_panel = std::make_shared<StackPanel>();
    AddLogicalChild(m_panel);
    AddVisualChild(m_panel);
    RebuildContainers();
}

void ItemsControl::DropPanel() {
    if (!m_panel) return;
    auto panel = std::move(m_panel);
    m_panel.reset();
    RemoveVisualChild(*panel);
    RemoveLogicalChild(*panel);
    InvalidateMeasure();
}

void ItemsControl::RebuildContainers() {
    if (!m_panel) return;
    m_panel->Children().Clear();
    auto list = ItemsSource().GetObject<IList>();
    if (!list) return;
    DataTemplatePtr itemTemplate = ItemTemplate();
    std::vector<std::shared_ptr<Control>> containers;
    for (int i = 0; i < list->Count(); ++i) {
        Value item = Value::FromAny(list->ListItem(i));
        if (auto control = item.GetObject<Control>()) {
            containers.push_back(control);
            continue;
        }
        auto presenter = std::make_shared<ContentPresenter>();
        if (itemTemplate) presenter->SetContentTemplate(itemTemplate);
        presenter->SetContent(item);
        containers.push_back(presenter);
    }
    m_panel->Children().AddRange(std::move(containers));
    InvalidateMeasure();
}

Size ItemsControl::MeasureOverride(Size availableSize) {
    EnsurePanel();
    return LayoutHelper::MeasureChild(m_panel.get(), availableSize, Thickness(), Thickness());
}

Size ItemsControl::ArrangeOverride(Size finalSize) {
    return LayoutHelper::ArrangeChild(m_panel.get(), finalSize, Thickness(), Thickness());
}

void ItemsControl::OnPropertyChanged(const UIPropertyChangedEventArgs& change) {
    Control::OnPropertyChanged(change);
    if (&change.Property == &ItemsSourceProperty) {
        m_collectionChanged.Reset();
        auto notifier = change.NewValue.GetObject<INotifyCollectionChanged>();
        if (!notifier)
            notifier = std::dynamic_pointer_cast<INotifyCollectionChanged>(change.NewValue.GetObject<IList>());
        if (notifier) {
            // Containers follow the list; each change rebuilds them (items controls of long lists virtualize).
            m_collectionChanged = notifier->CollectionChanged().Subscribe(
                [this](INotifyCollectionChanged&, const NotifyCollectionChangedEventArgs&) { RebuildContainers(); });
        }
        RebuildContainers();
    } else if (&change.Property == &ItemTemplateProperty) {
        RebuildContainers();
    } else if (&change.Property == &ItemsPanelProperty) {
        DropPanel();
    }
}

Value ItemsControl::ItemsSource() const { return GetValue(ItemsSourceProperty); }
void ItemsControl::SetItemsSource(Value value) { SetValue(ItemsSourceProperty, std::move(value)); }
DataTemplatePtr ItemsControl::ItemTemplate() const { return GetValue(ItemTemplateProperty); }
void ItemsControl::SetItemTemplate(DataTemplatePtr value) { SetValue(ItemTemplateProperty, std::move(value)); }
void ItemsControl::SetItemsPanel(std::shared_ptr<ItemsPanelTemplate> value) {
    SetValue(ItemsPanelProperty, std::move(value));
}

} // namespace Ostrel::UI
