#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "mvvm/core/ModelToViewModelCollection.h"
#include "mvvm/core/ModelViewModelBase.h"
#include "mvvm/core/ObservableObject.h"

namespace Ostrel {

// Base of tree rows: a model row whose child rows mirror a child model list, with an expansion flag.
// The child rows' notifications reach views on the UI thread through ObservableObject::Dispatcher(),
// which must be set before a row is made (InvalidOperationException otherwise).
template <class TModel, class TChild, class TChildViewModel>
class ModelWithChildsViewModelBase : public ModelViewModelBase<TModel> {
public:
    using ChildCollection = ModelToViewModelCollection<TChild, TChildViewModel>;
    using ChildModelList = ObservableCollection<std::shared_ptr<TChild>>;
    // Makes a child row from a child model and its parent row. The parent is still under construction
    // for the rows made by the constructor: keep a reference to it, but do not call into it.
    using ChildFactory =
        std::function<std::shared_ptr<TChildViewModel>(const std::shared_ptr<TChild>&, ModelWithChildsViewModelBase&)>;

    const std::shared_ptr<ChildCollection>& Childs() const { return m_childs; }

    bool IsExpanded() const { return m_isExpanded; }
    void SetIsExpanded(bool value) {
        if (value == m_isExpanded) return;
        m_isExpanded = value;
        this->RaisePropertyChanged("IsExpanded");
    }

    // Disposes the child mirror, which cleans up every child row and, through them, their children.
    void CleanUp() override { m_childs->Dispose(); }

protected:
    // ArgumentNullException "Model is null" for an empty model.
    ModelWithChildsViewModelBase(std::shared_ptr<TModel> model, std::shared_ptr<ChildModelList> childModels,
                                 ChildFactory childFactory)
        : ModelViewModelBase<TModel>(std::move(model)) {
        if (!childFactory) throw ArgumentNullException("childFactory");
        m_childs = std::make_shared<ChildCollection>(
            std::move(childModels),
            [this, childFactory = std::move(childFactory)](const std::shared_ptr<TChild>& child) {
                return childFactory(child, *this);
            },
            &DispatchToUi);
    }

private:
    static Task<> DispatchToUi(std::function<void()> action) {
        auto dispatcher = ObservableObject::Dispatcher();
        if (!dispatcher) throw InvalidOperationException("ObservableObject.Dispatcher is not set.");
        return dispatcher->Run(std::move(action));
    }

    std::shared_ptr<ChildCollection> m_childs;
    bool m_isExpanded = false;
};

} // namespace Ostrel
