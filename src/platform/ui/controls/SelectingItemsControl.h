// SelectingItemsControl: an items control whose items can be selected, one at a time or several
// (SelectionMode). The selection is kept as item indices in the order they were selected: SelectedIndex and
// SelectedItem name the first, SelectedItems all of them. Containers carry IsSelected (and show :selected);
// setting it on a container selects its item. Changes of the list keep the selection on the same items.
#pragma once

#include "platform/base/EnumFlags.h"
#include "platform/ui/controls/ItemsControl.h"
#include "platform/ui/input/Key.h"

#include <vector>

namespace Ostrel::UI {

enum class SelectionMode : std::uint8_t { Single = 0, Multiple = 1, Toggle = 2, AlwaysSelected = 4 };
OSTREL_ENUM_FLAGS(SelectionMode)
OSTREL_UI_FLAGS(SelectionMode, Single, Multiple, Toggle, AlwaysSelected)

class SelectionChangedEventArgs : public RoutedEventArgs {
public:
    using RoutedEventArgs::RoutedEventArgs;
    std::vector<Value> AddedItems;
    std::vector<Value> RemovedItems;
};

class SelectingItemsControl : public ItemsControl {
    OSTREL_UI_OBJECT(SelectingItemsControl, ItemsControl)

public:
    static const DirectProperty<SelectingItemsControl, int> SelectedIndexProperty;
    static const DirectProperty<SelectingItemsControl, Value> SelectedItemProperty;
    static const StyledProperty<UI::SelectionMode> SelectionModeProperty;
    // On an item container: whether its item is selected.
    static const AttachedProperty<bool> IsSelectedProperty;
    static const RoutedEvent<SelectionChangedEventArgs> SelectionChangedEvent;

    SelectingItemsControl();
    ~SelectingItemsControl() override;

    // -1 when nothing is selected. Setting an index outside the list clears the selection.
    int SelectedIndex() const { return m_selection.empty() ? -1 : m_selection.front(); }
    void SetSelectedIndex(int index);
    // Unset when nothing is selected. Setting an item that is not in the list clears the selection.
    Value SelectedItem() const;
    void SetSelectedItem(const Value& item);
    // In the order they were selected.
    const std::vector<int>& SelectedIndices() const { return m_selection; }
    std::vector<Value> SelectedItems() const;
    UI::SelectionMode SelectionMode() const;
    void SetSelectionMode(UI::SelectionMode mode);

    // Every item (only with Multiple; otherwise the first).
    void SelectAll();
    void UnselectAll();

    static bool GetIsSelected(const UIObject& container) { return container.GetValue(IsSelectedProperty); }
    static void SetIsSelected(UIObject& container, bool value) { container.SetValue(IsSelectedProperty, value); }

protected:
    // The selection a click or a key press on the item at index makes: range extends from the anchor (with
    // Multiple), toggle adds or removes one item (Multiple, or the Toggle mode), a right-button press keeps a
    // selection that already holds the item. Returns whether index names an item.
    bool UpdateSelection(int index, bool select = true, bool rangeModifier = false, bool toggleModifier = false,
                         bool rightButton = false);
    // The same for the container that holds source (a pointer event's source); false when there is none.
    bool UpdateSelectionFromEventSource(const Visual* source, bool select = true, bool rangeModifier = false,
                                        bool toggleModifier = false, bool rightButton = false);
    // The next item a key moves to from index (skipping disabled and hidden containers): step +1 or -1, or
    // to the first / last item; -1 when there is none. wrap goes round the ends.
    int NextIndex(int from, int step, bool wrap) const;
    int EdgeIndex(bool last) const;
    // The index keys move from: the focused container's, else the selected one.
    int CurrentIndex() const;
    // Moves to index from a key press: selects it (extending with range) unless moveOnly, and focuses its
    // container.
    void MoveTo(int index, bool range, bool moveOnly);

    void PrepareContainerForItemOverride(Control& container, const Value& item, int index) override;
    void ClearContainerForItemOverride(Control& container) override;
    void OnItemsChanged(const NotifyCollectionChangedEventArgs& e) override;
    void OnPropertyChanged(const UIPropertyChangedEventArgs& change) override;
    // Gives the selection to the first item when AlwaysSelected asks for one and there is none.
    void EnsureSelection();

private:
    void ContainerSelectionChanged(Control& container, bool selected);
    void ApplySelection(std::vector<int> selection);
    void SyncContainers();

    std::vector<int> m_selection;
    std::vector<Value> m_selectedItems; // parallel to m_selection
    int m_anchor = -1;
    int m_syncing = 0;
};

} // namespace Ostrel::UI
