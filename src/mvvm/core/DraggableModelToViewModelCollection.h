#pragma once

#include <any>
#include <memory>

#include "mvvm/core/ModelToViewModelCollection.h"
#include "platform/base/Event.h"

namespace Ostrel {

// A mirror whose rows a view's drag behaviour may reorder. The behaviour calls ListRemoveAt(old) and
// then ListInsert(new, row); the mirror does not reorder itself but raises Dragged, so that the owner
// moves the model object, and the model list's Move then comes back through the mirror.
template <class TModel, class TViewModel, class TCollection = ObservableCollection<std::shared_ptr<TModel>>>
class DraggableModelToViewModelCollection : public ModelToViewModelCollection<TModel, TViewModel, TCollection> {
    using Base = ModelToViewModelCollection<TModel, TViewModel, TCollection>;

public:
    struct DraggedEventArgs {
        std::shared_ptr<TViewModel> Item;
        int OldIndex = -1;
        int NewIndex = -1;
    };
    using DraggedEvent = Event<DraggableModelToViewModelCollection&, const DraggedEventArgs&>;

    using Base::Base;

    DraggedEvent& Dragged() { return m_dragged; }

    // Remembers the row at index as the one being dragged; the rows do not change.
    // ArgumentOutOfRangeException outside the list.
    void ListRemoveAt(int index) override {
        m_draggedItem = (*this)[index];
        m_draggedIndex = index;
    }

    // Raises Dragged for the remembered row and forgets it; nothing when value is empty (or a null row)
    // or no row is remembered. The rows do not change.
    void ListInsert(int index, const std::any& value) override {
        if (IsEmpty(value) || !m_draggedItem) return;
        DraggedEventArgs args{std::move(m_draggedItem), m_draggedIndex, index};
        m_draggedItem = nullptr;
        m_dragged.Raise(*this, args);
    }

private:
    static bool IsEmpty(const std::any& value) {
        if (!value.has_value()) return true;
        if (const auto* row = std::any_cast<std::shared_ptr<TViewModel>>(&value)) return !*row;
        return false;
    }

    std::shared_ptr<TViewModel> m_draggedItem;
    DraggedEvent m_dragged;
    int m_draggedIndex = -1;
};

} // namespace Ostrel
