#pragma once

#include <memory>
#include <utility>

#include "mvvm/core/ModelWithChildsViewModelBase.h"
#include "mvvm/core/SortedObservableCollection.h"

namespace Ostrel {

// A tree row whose child rows are also shown sorted: views bind to SortedChilds, while Childs keeps the
// model order. Each derived row implements Compare for its child rows.
//
// The sorted view is made on the first read of SortedChilds, once the derived row (and with it its
// Compare) exists; it then takes the child rows as they are at that moment.
template <class TModel, class TChild, class TChildViewModel>
class ModelWithSortedChildsViewModelBase : public ModelWithChildsViewModelBase<TModel, TChild, TChildViewModel> {
    using Base = ModelWithChildsViewModelBase<TModel, TChild, TChildViewModel>;

public:
    using SortedChildCollection = SortedObservableCollection<TChildViewModel, typename Base::ChildCollection>;

    // Negative, zero or positive as x sorts before, with or after y. Should rely only on the two rows.
    virtual int Compare(const std::shared_ptr<TChildViewModel>& x, const std::shared_ptr<TChildViewModel>& y) const = 0;

    // UI thread.
    const std::shared_ptr<SortedChildCollection>& SortedChilds() {
        if (!m_sortedChilds) {
            m_sortedChilds = std::make_shared<SortedChildCollection>(
                this->Childs(), [this](const std::shared_ptr<TChildViewModel>& x,
                                       const std::shared_ptr<TChildViewModel>& y) { return Compare(x, y); });
        }
        return m_sortedChilds;
    }

    // Disposes the sorted view before the child mirror.
    void CleanUp() override {
        if (m_sortedChilds) m_sortedChilds->Dispose();
        Base::CleanUp();
    }

protected:
    using Base::Base;

private:
    std::shared_ptr<SortedChildCollection> m_sortedChilds;
};

} // namespace Ostrel
