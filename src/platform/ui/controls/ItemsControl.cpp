#include "platform/ui/controls/ItemsControl.h"

#include "platform/ui/contracts/IList.h"
#include "platform/ui/contracts/INotifyCollectionChanged.h"
#include "platform/ui/controls/ContentControl.h"
#include "platform/ui/controls/ContentPresenter.h"
#include "platform/ui/controls/ItemsPresenter.h"
#include "platform/ui/controls/StackPanel.h"

namespace Ostrel::UI {

constinit const StyledProperty<Value> ItemsControl::ItemsSourceProperty{"ItemsSource", Owner<ItemsControl>};
constinit const StyledProperty<DataTemplatePtr> ItemsControl::ItemTemplateProperty{"ItemTemplate", Owner<ItemsControl>};
constinit const StyledProperty<std::shared_ptr<ItemsPanelTemplate>> ItemsControl::ItemsPanelProperty{
    "ItemsPanel", Owner<ItemsControl>};

std::shared_ptr<ItemsPanelTemplate> ItemsControl::HorizontalPanel() {
    static const auto panel = std::make_shared<ItemsPanelTemplate>([] {
        auto row = std::make_shared<StackPanel>();
        row->SetOrientation(Orientation::Horizontal);
        return std::shared_ptr<Panel>(row);
    });
    return panel;
}

OSTREL_UI_OBJECT_IMPL(ItemsControl) {
    PropertyRegistry::Register(ItemsSourceProperty, ItemTemplateProperty, ItemsPanelProperty);
}

ItemsControl::ItemsControl() : m_items(std::make_shared<ItemCollection>()) { FollowList(m_items.get()); }

ItemsControl::~ItemsControl() {
    if (m_presenter) m_presenter->m_owner = nullptr;
}

// ---- The list

IList* ItemsControl::ItemsList() const {
    Value source = ItemsSource();
    if (source.IsUnset() || source.IsNull()) return m_items.get();
    return source.GetObject<IList>().get();
}

int ItemsControl::ItemCount() const {
    IList* list = ItemsList();
    return list ? list->Count() : 0;
}

Value ItemsControl::ItemAt(int index) const {
    IList* list = ItemsList();
    if (!list || index < 0 || index >= list->Count()) return Value::Unset();
    return Value::FromAny(list->ListItem(index));
}

int ItemsControl::IndexOfItem(const Value& item) const {
    int count = ItemCount();
    for (int i = 0; i < count; ++i) {
        if (ItemAt(i) == item) return i;
    }
    return -1;
}

void ItemsControl::FollowList(IList* list) {
    m_collectionChanged.Reset();
    auto* notifier = dynamic_cast<INotifyCollectionChanged*>(list);
    if (!notifier) return;
    m_collectionChanged = notifier->CollectionChanged().Subscribe(
        [this](INotifyCollectionChanged&, const NotifyCollectionChangedEventArgs& e) { OnListChanged(e); });
}

void ItemsControl::OnListChanged(const NotifyCollectionChangedEventArgs& e) {
    if (!m_panel) {
        OnItemsChanged(e);
        return;
    }
    // Adds and removes at a known place move only the containers concerned, so the others keep their state.
    auto& children = m_panel->Children();
    if (e.Action == NotifyCollectionChangedAction::Add && e.NewStartingIndex >= 0 &&
        std::size_t(e.NewStartingIndex) <= children.Count()) {
        for (std::size_t i = 0; i < e.NewItems.size(); ++i) {
            int index = e.NewStartingIndex + int(i);
            children.Insert(std::size_t(index), MakeContainer(Value::FromAny(e.NewItems[i]), index));
        }
    } else if (e.Action == NotifyCollectionChangedAction::Remove && e.OldStartingIndex >= 0 &&
               std::size_t(e.OldStartingIndex) + e.OldItems.size() <= children.Count()) {
        for (std::size_t i = 0; i < e.OldItems.size(); ++i) {
            auto container = children[std::size_t(e.OldStartingIndex)];
            children.RemoveAt(std::size_t(e.OldStartingIndex));
            ReleaseContainer(*container);
        }
    } else {
        RebuildContainers();
        OnItemsChanged(NotifyCollectionChangedEventArgs{});
        return;
    }
    InvalidateMeasure();
    OnItemsChanged(e);
}

// ---- Containers

bool ItemsControl::IsItemItsOwnContainerOverride(const Value& item) const {
    return item.GetObject<Control>() != nullptr;
}

std::shared_ptr<Control> ItemsControl::CreateContainerForItemOverride(const Value&, int) {
    return std::make_shared<ContentPresenter>();
}

void ItemsControl::PrepareContainerForItemOverride(Control& container, const Value& item, int) {
    if (item.GetObject<Control>().get() == &container) return;
    DataTemplatePtr itemTemplate = ItemTemplate();
    if (auto* presenter = dynamic_cast<ContentPresenter*>(&container)) {
        if (itemTemplate) presenter->SetContentTemplate(itemTemplate);
        presenter->SetContent(item);
    } else if (auto* content = dynamic_cast<ContentControl*>(&container)) {
        if (itemTemplate) content->SetContentTemplate(itemTemplate);
        content->SetContent(item);
        content->SetDataContext(item);
    }
}

void ItemsControl::ClearContainerForItemOverride(Control& container) {
    if (auto* presenter = dynamic_cast<ContentPresenter*>(&container)) {
        presenter->ClearValue(ContentPresenter::ContentProperty);
        presenter->ClearValue(ContentPresenter::ContentTemplateProperty);
    } else if (auto* content = dynamic_cast<ContentControl*>(&container)) {
        content->ClearValue(ContentControl::ContentProperty);
        content->ClearValue(ContentControl::ContentTemplateProperty);
        content->ClearValue(DataContextProperty);
    }
}

std::shared_ptr<Control> ItemsControl::MakeContainer(const Value& item, int index) {
    std::shared_ptr<Control> container;
    if (IsItemItsOwnContainerOverride(item)) container = item.GetObject<Control>();
    if (!container) container = CreateContainerForItemOverride(item, index);
    PrepareContainerForItemOverride(*container, item, index);
    return container;
}

void ItemsControl::ReleaseContainer(Control& container) { ClearContainerForItemOverride(container); }

void ItemsControl::RebuildContainers() {
    if (!m_panel) return;
    std::vector<std::shared_ptr<Control>> old(m_panel->Children().begin(), m_panel->Children().end());
    m_panel->Children().Clear();
    for (auto& container : old) ReleaseContainer(*container);
    std::vector<std::shared_ptr<Control>> containers;
    int count = ItemCount();
    containers.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) containers.push_back(MakeContainer(ItemAt(i), i));
    m_panel->Children().AddRange(std::move(containers));
    InvalidateMeasure();
}

Panel* ItemsControl::ItemsPanelRoot() {
    EnsurePanel();
    return m_panel.get();
}

std::shared_ptr<Control> ItemsControl::ContainerFromIndex(std::size_t index) {
    EnsurePanel();
    if (!m_panel || index >= m_panel->Children().Count()) return nullptr;
    return m_panel->Children()[index];
}

std::shared_ptr<Control> ItemsControl::ContainerFromItem(const Value& item) {
    int index = IndexOfItem(item);
    return index < 0 ? nullptr : ContainerFromIndex(std::size_t(index));
}

int ItemsControl::IndexFromContainer(const Control* container) const {
    return m_panel && container ? m_panel->Children().IndexOf(container) : -1;
}

ItemsControl* ItemsControl::ItemsControlFromItemContainer(const Control& control) {
    auto* panel = dynamic_cast<Panel*>(control.Parent());
    auto* owner = panel ? dynamic_cast<ItemsControl*>(panel->Parent()) : nullptr;
    return owner && owner->m_panel.get() == panel ? owner : nullptr;
}

Control* ItemsControl::ContainerFromElement(const Visual* element) const {
    for (const Visual* v = element; v && v != this; v = v->VisualParent()) {
        if (v->VisualParent() == m_panel.get() && m_panel) {
            auto* control = const_cast<Control*>(dynamic_cast<const Control*>(v));
            if (control && IndexFromContainer(control) >= 0) return control;
        }
    }
    return nullptr;
}

// ---- The panel

void ItemsControl::EnsurePanel() {
    ApplyTemplate();
    if (m_panel) return;
    std::shared_ptr<ItemsPanelTemplate> panelTemplate;
    if (m_presenter) panelTemplate = m_presenter->ItemsPanel();
    if (!panelTemplate) panelTemplate = GetValue(ItemsPanelProperty);
    m_panel = panelTemplate ? panelTemplate->Build() : nullptr;
    if (!m_panel) m_panel = std::make_shared<StackPanel>();
    AddLogicalChild(m_panel);
    HostPanel();
    RebuildContainers();
}

// The panel goes into the template's presenter, or into this control when it has no template.
void ItemsControl::HostPanel() {
    if (!m_panel) return;
    Visual* host = m_presenter ? static_cast<Visual*>(m_presenter) : Template() ? nullptr : this;
    if (host == m_panelHost) return;
    if (m_panelHost == this) RemoveVisualChild(*m_panel);
    if (m_panelHost && m_panelHost != this) static_cast<ItemsPresenter*>(m_panelHost)->Release();
    m_panelHost = host;
    if (host == this) AddVisualChild(m_panel);
    if (host && host != this) m_presenter->Host(m_panel);
    InvalidateMeasure();
}

void ItemsControl::DropPanel() {
    if (!m_panel) return;
    auto panel = m_panel;
    for (auto& container : panel->Children()) ReleaseContainer(*container);
    if (m_panelHost == this) RemoveVisualChild(*panel);
    if (m_panelHost && m_panelHost != this) static_cast<ItemsPresenter*>(m_panelHost)->Release();
    m_panelHost = nullptr;
    // Items that are their own containers must be free to join the next panel.
    panel->Children().Clear();
    RemoveLogicalChild(*panel);
    m_panel.reset();
    InvalidateMeasure();
}

void ItemsControl::PresenterItemsPanelChanged() { DropPanel(); }

void ItemsControl::OnApplyTemplate(const TemplateAppliedEventArgs& e) {
    TemplatedControl::OnApplyTemplate(e);
    auto* presenter = e.Find<ItemsPresenter>("PART_ItemsPresenter");
    if (m_presenter && m_presenter != presenter) m_presenter->m_owner = nullptr;
    m_presenter = presenter;
    if (m_presenter) m_presenter->m_owner = this;
    HostPanel();
}

Size ItemsControl::MeasureOverride(Size availableSize) {
    EnsurePanel();
    if (Template()) return TemplatedControl::MeasureOverride(availableSize);
    return LayoutHelper::MeasureChild(m_panel.get(), availableSize, Thickness(), Thickness());
}

Size ItemsControl::ArrangeOverride(Size finalSize) {
    if (Template()) return TemplatedControl::ArrangeOverride(finalSize);
    return LayoutHelper::ArrangeChild(m_panel.get(), finalSize, Thickness(), Thickness());
}

void ItemsControl::OnPropertyChanged(const UIPropertyChangedEventArgs& change) {
    if (&change.Property == &TemplateProperty) {
        // The old template's presenter goes with it; the panel moves with the next one.
        DropPanel();
        if (m_presenter) m_presenter->m_owner = nullptr;
        m_presenter = nullptr;
    }
    TemplatedControl::OnPropertyChanged(change);
    if (&change.Property == &ItemsSourceProperty) {
        FollowList(ItemsList());
        RebuildContainers();
        OnItemsChanged(NotifyCollectionChangedEventArgs{});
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
