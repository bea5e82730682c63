#include "platform/ui/controls/SelectingItemsControl.h"

#include "platform/ui/controls/Panel.h"
#include "platform/ui/input/FocusManager.h"

#include <algorithm>

namespace Ostrel::UI {

namespace {
bool Has(SelectionMode mode, SelectionMode flag) { return (mode & flag) == flag; }
bool Contains(const std::vector<int>& v, int i) { return std::find(v.begin(), v.end(), i) != v.end(); }
} // namespace

constinit const DirectProperty<SelectingItemsControl, int> SelectingItemsControl::SelectedIndexProperty{
    "SelectedIndex", Owner<SelectingItemsControl>, [](const SelectingItemsControl& c) { return c.SelectedIndex(); },
    [](SelectingItemsControl& c, const int& v) { c.SetSelectedIndex(v); }, -1};
constinit const DirectProperty<SelectingItemsControl, Value> SelectingItemsControl::SelectedItemProperty{
    "SelectedItem", Owner<SelectingItemsControl>, [](const SelectingItemsControl& c) { return c.SelectedItem(); },
    [](SelectingItemsControl& c, const Value& v) { c.SetSelectedItem(v); }};
constinit const StyledProperty<SelectionMode> SelectingItemsControl::SelectionModeProperty{
    "SelectionMode", Owner<SelectingItemsControl>, SelectionMode::Single};
constinit const AttachedProperty<bool> SelectingItemsControl::IsSelectedProperty{"IsSelected",
                                                                                 Owner<SelectingItemsControl>, false};
constinit const RoutedEvent<SelectionChangedEventArgs> SelectingItemsControl::SelectionChangedEvent{
    "SelectionChanged", RoutingStrategies::Bubble, Owner<SelectingItemsControl>};

OSTREL_UI_OBJECT_IMPL(SelectingItemsControl) {
    PropertyRegistry::Register(SelectedIndexProperty, SelectedItemProperty, SelectionModeProperty, IsSelectedProperty);
    // A container selected or unselected from outside (a binding, code) changes the selection.
    IsSelectedProperty.AddClassHandler<Control>([](Control& container, const UIPropertyChangedEventArgs& change) {
        auto* owner = dynamic_cast<SelectingItemsControl*>(ItemsControlFromItemContainer(container));
        if (owner)
            owner->ContainerSelectionChanged(container, change.NewValue.Is<bool>() && change.NewValue.Get<bool>());
    });
}

SelectingItemsControl::SelectingItemsControl() = default;
SelectingItemsControl::~SelectingItemsControl() = default;

// ---- Selection state

Value SelectingItemsControl::SelectedItem() const {
    return m_selectedItems.empty() ? Value::Unset() : m_selectedItems.front();
}

std::vector<Value> SelectingItemsControl::SelectedItems() const { return m_selectedItems; }

void SelectingItemsControl::SetSelectedIndex(int index) {
    if (index < 0 || index >= ItemCount()) {
        ApplySelection({});
        EnsureSelection();
        return;
    }
    m_anchor = index;
    ApplySelection({index});
}

void SelectingItemsControl::SetSelectedItem(const Value& item) {
    if (item.IsUnset() || item.IsNull()) {
        SetSelectedIndex(-1);
        return;
    }
    SetSelectedIndex(IndexOfItem(item));
}

void SelectingItemsControl::SelectAll() {
    int count = ItemCount();
    if (count == 0) return;
    if (!Has(SelectionMode(), SelectionMode::Multiple)) {
        SetSelectedIndex(0);
        return;
    }
    std::vector<int> all = m_selection;
    for (int i = 0; i < count; ++i) {
        if (!Contains(all, i)) all.push_back(i);
    }
    ApplySelection(std::move(all));
}

void SelectingItemsControl::UnselectAll() {
    ApplySelection({});
    EnsureSelection();
}

void SelectingItemsControl::EnsureSelection() {
    if (m_selection.empty() && Has(SelectionMode(), SelectionMode::AlwaysSelected) && ItemCount() > 0) {
        m_anchor = 0;
        ApplySelection({0});
    }
}

// Makes selection the selection: updates the containers and raises the property changes and one
// SelectionChanged with what came and went.
void SelectingItemsControl::ApplySelection(std::vector<int> selection) {
    std::vector<Value> items;
    items.reserve(selection.size());
    for (int index : selection) items.push_back(ItemAt(index));
    int oldIndex = SelectedIndex();
    Value oldItem = SelectedItem();
    SelectionChangedEventArgs args(&SelectionChangedEvent, this);
    for (std::size_t i = 0; i < m_selection.size(); ++i) {
        if (!Contains(selection, m_selection[i])) args.RemovedItems.push_back(m_selectedItems[i]);
    }
    for (std::size_t i = 0; i < selection.size(); ++i) {
        if (!Contains(m_selection, selection[i])) args.AddedItems.push_back(items[i]);
    }
    m_selection = std::move(selection);
    m_selectedItems = std::move(items);
    SyncContainers();
    if (oldIndex != SelectedIndex())
        RaisePropertyChanged(SelectedIndexProperty, Value(oldIndex), Value(SelectedIndex()),
                             BindingPriority::LocalValue);
    if (!(oldItem == SelectedItem()))
        RaisePropertyChanged(SelectedItemProperty, oldItem, SelectedItem(), BindingPriority::LocalValue);
    if (!args.AddedItems.empty() || !args.RemovedItems.empty()) RaiseEvent(args);
}

void SelectingItemsControl::SyncContainers() {
    Panel* panel = BuiltPanel();
    if (!panel) return;
    ++m_syncing;
    for (std::size_t i = 0; i < panel->Children().Count(); ++i) {
        Control& container = *panel->Children()[i];
        bool selected = Contains(m_selection, int(i));
        if (GetIsSelected(container) != selected) SetIsSelected(container, selected);
    }
    --m_syncing;
}

void SelectingItemsControl::ContainerSelectionChanged(Control& container, bool selected) {
    if (m_syncing) return;
    int index = IndexFromContainer(&container);
    if (index < 0 || Contains(m_selection, index) == selected) return;
    if (selected) {
        m_anchor = index;
        if (Has(SelectionMode(), SelectionMode::Multiple)) {
            auto next = m_selection;
            next.push_back(index);
            ApplySelection(std::move(next));
        } else {
            ApplySelection({index});
        }
        return;
    }
    auto next = m_selection;
    next.erase(std::find(next.begin(), next.end(), index));
    if (next.empty() && Has(SelectionMode(), SelectionMode::AlwaysSelected)) {
        SyncContainers(); // the last selected item stays selected
        return;
    }
    ApplySelection(std::move(next));
}

// ---- Input

bool SelectingItemsControl::UpdateSelection(int index, bool select, bool rangeModifier, bool toggleModifier,
                                            bool rightButton) {
    if (index < 0 || index >= ItemCount()) return false;
    UI::SelectionMode mode = SelectionMode();
    bool multi = Has(mode, SelectionMode::Multiple);
    bool toggle = toggleModifier || Has(mode, SelectionMode::Toggle);
    bool range = multi && rangeModifier && m_anchor >= 0 && m_anchor < ItemCount();
    bool always = Has(mode, SelectionMode::AlwaysSelected);
    if (rightButton) {
        if (!Contains(m_selection, index)) {
            m_anchor = index;
            ApplySelection({index});
        }
    } else if (range) {
        std::vector<int> next;
        int step = index >= m_anchor ? 1 : -1;
        for (int i = m_anchor;; i += step) {
            next.push_back(i);
            if (i == index) break;
        }
        ApplySelection(std::move(next));
    } else if (!select) {
        auto next = m_selection;
        auto at = std::find(next.begin(), next.end(), index);
        if (at != next.end() && !(always && next.size() == 1)) {
            next.erase(at);
            ApplySelection(std::move(next));
        }
    } else if (toggle) {
        m_anchor = index;
        auto next = multi ? m_selection : std::vector<int>{};
        if (Contains(m_selection, index)) {
            if (always && m_selection.size() == 1) return true;
            next = m_selection;
            next.erase(std::find(next.begin(), next.end(), index));
        } else {
            next.push_back(index);
        }
        ApplySelection(std::move(next));
    } else {
        m_anchor = index;
        ApplySelection({index});
    }
    return true;
}

bool SelectingItemsControl::UpdateSelectionFromEventSource(const Visual* source, bool select, bool rangeModifier,
                                                           bool toggleModifier, bool rightButton) {
    Control* container = ContainerFromElement(source);
    if (!container) return false;
    return UpdateSelection(IndexFromContainer(container), select, rangeModifier, toggleModifier, rightButton);
}

int SelectingItemsControl::NextIndex(int from, int step, bool wrap) const {
    auto* self = const_cast<SelectingItemsControl*>(this);
    int count = ItemCount();
    if (count == 0) return -1;
    int index = from;
    for (int tries = 0; tries < count; ++tries) {
        index += step;
        if (index < 0 || index >= count) {
            if (!wrap) return -1;
            index = index < 0 ? count - 1 : 0;
        }
        auto container = self->ContainerFromIndex(std::size_t(index));
        if (!container || (container->IsVisible() && container->IsEffectivelyEnabled())) return index;
    }
    return -1;
}

int SelectingItemsControl::EdgeIndex(bool last) const {
    return last ? NextIndex(ItemCount(), -1, false) : NextIndex(-1, 1, false);
}

int SelectingItemsControl::CurrentIndex() const {
    FocusManager* focus = FocusManager::GetFocusManager(*this);
    auto* focused = focus ? dynamic_cast<Visual*>(focus->GetFocusedElement()) : nullptr;
    if (Control* container = ContainerFromElement(focused)) return IndexFromContainer(container);
    return SelectedIndex();
}

void SelectingItemsControl::MoveTo(int index, bool range, bool moveOnly) {
    if (index < 0) return;
    if (!moveOnly) UpdateSelection(index, true, range, false);
    if (auto container = ContainerFromIndex(std::size_t(index)); container && container->Focusable())
        container->Focus(NavigationMethod::Directional);
}

// ---- Containers and the list

void SelectingItemsControl::PrepareContainerForItemOverride(Control& container, const Value& item, int index) {
    ItemsControl::PrepareContainerForItemOverride(container, item, index);
    ++m_syncing;
    SetIsSelected(container, Contains(m_selection, index));
    --m_syncing;
}

void SelectingItemsControl::ClearContainerForItemOverride(Control& container) {
    ItemsControl::ClearContainerForItemOverride(container);
    ++m_syncing;
    container.ClearValue(IsSelectedProperty);
    --m_syncing;
}

void SelectingItemsControl::OnItemsChanged(const NotifyCollectionChangedEventArgs& e) {
    ItemsControl::OnItemsChanged(e);
    std::vector<int> next;
    std::vector<Value> gone;
    auto follow = [&](auto map) {
        for (std::size_t i = 0; i < m_selection.size(); ++i) {
            int to = map(i);
            if (to >= 0 && !Contains(next, to))
                next.push_back(to);
            else
                gone.push_back(m_selectedItems[i]);
        }
    };
    if (e.Action == NotifyCollectionChangedAction::Add && e.NewStartingIndex >= 0) {
        int at = e.NewStartingIndex, n = int(e.NewItems.size());
        follow([&](std::size_t k) { return m_selection[k] >= at ? m_selection[k] + n : m_selection[k]; });
        if (m_anchor >= at) m_anchor += n;
    } else if (e.Action == NotifyCollectionChangedAction::Remove && e.OldStartingIndex >= 0) {
        int at = e.OldStartingIndex, n = int(e.OldItems.size());
        follow([&](std::size_t k) {
            int i = m_selection[k];
            return i < at ? i : i >= at + n ? i - n : -1;
        });
        if (m_anchor >= at + n)
            m_anchor -= n;
        else if (m_anchor >= at)
            m_anchor = -1;
    } else {
        // Anything else: the selected items still in the list stay selected.
        follow([&](std::size_t k) { return IndexOfItem(m_selectedItems[k]); });
        m_anchor = next.empty() ? -1 : next.front();
    }
    // Indices that moved with their items are no selection change; only items that left are reported.
    int oldIndex = SelectedIndex();
    Value oldItem = SelectedItem();
    m_selection = std::move(next);
    m_selectedItems.clear();
    for (int index : m_selection) m_selectedItems.push_back(ItemAt(index));
    SyncContainers();
    if (oldIndex != SelectedIndex())
        RaisePropertyChanged(SelectedIndexProperty, Value(oldIndex), Value(SelectedIndex()),
                             BindingPriority::LocalValue);
    if (!(oldItem == SelectedItem()))
        RaisePropertyChanged(SelectedItemProperty, oldItem, SelectedItem(), BindingPriority::LocalValue);
    if (!gone.empty()) {
        SelectionChangedEventArgs args(&SelectionChangedEvent, this);
        args.RemovedItems = std::move(gone);
        RaiseEvent(args);
    }
    EnsureSelection();
}

void SelectingItemsControl::OnPropertyChanged(const UIPropertyChangedEventArgs& change) {
    ItemsControl::OnPropertyChanged(change);
    if (&change.Property == &SelectionModeProperty) {
        if (!Has(SelectionMode(), SelectionMode::Multiple) && m_selection.size() > 1)
            ApplySelection({m_selection.front()});
        EnsureSelection();
    }
}

UI::SelectionMode SelectingItemsControl::SelectionMode() const { return GetValue(SelectionModeProperty); }
void SelectingItemsControl::SetSelectionMode(UI::SelectionMode mode) { SetValue(SelectionModeProperty, mode); }

} // namespace Ostrel::UI
