#pragma once

#include <any>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/base/Exceptions.h"
#include "mvvm/core/ObservableCollection.h"
#include "mvvm/core/ReadonlyObservableCollectionBase.h"
#include "platform/base/Event.h"

namespace Ostrel {

// Mirrors an observable model list as a list of view models: one view model per model, made by the
// factory, in the model order. Every change of the model list is repeated here; a model-list reset
// rebuilds the mirror from the list. The mirror owns its view models: each gets CleanUp when it leaves
// (removed, replaced, reset) or when the mirror is disposed, and only then.
//
// TCollection is an observable list of std::shared_ptr<TModel> with Count() and operator[](int); its
// change records carry std::shared_ptr<TModel> items (another type is an InvalidCastException, thrown
// to the code that changed the model list). The mirror changes on the thread of the model list's change
// and takes no lock; its notifications go through the dispatch function.
template <class TModel, class TViewModel, class TCollection = ObservableCollection<std::shared_ptr<TModel>>>
class ModelToViewModelCollection : public ReadonlyObservableCollectionBase<std::shared_ptr<TViewModel>> {
    using Base = ReadonlyObservableCollectionBase<std::shared_ptr<TViewModel>>;

public:
    using ModelPtr = std::shared_ptr<TModel>;
    using ViewModelPtr = std::shared_ptr<TViewModel>;
    using Factory = std::function<ViewModelPtr(const ModelPtr&)>;
    using typename Base::DispatchFunction;

    // Mirrors every model present now; nobody can have subscribed yet, so nothing is announced.
    ModelToViewModelCollection(std::shared_ptr<TCollection> source, Factory factory, DispatchFunction dispatch = {})
        : Base(std::move(dispatch)), m_factory(std::move(factory)) {
        if (!source) throw ArgumentNullException("source");
        if (!m_factory) throw ArgumentNullException("factory");
        InitWithCollection(std::move(source));
    }

    ~ModelToViewModelCollection() override { Dispose(); }

    // Stops following the model list and cleans up every view model, without any notification. The
    // mirror stays usable as an empty list. A second call does nothing.
    void Dispose() {
        m_sourceSubscription.Reset();
        std::vector<ViewModelPtr> items = std::exchange(this->Items(), {});
        for (const auto& viewModel : items) viewModel->CleanUp();
    }

    const std::shared_ptr<TCollection>& Source() const { return m_source; }

    // The first view model whose model is this very object, with its index; or null and -1.
    std::pair<ViewModelPtr, int> FindViewModel(const ModelPtr& model) const {
        const auto& items = this->Items();
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i]->Model() == model) return {items[i], static_cast<int>(i)};
        }
        return {nullptr, -1};
    }

private:
    void InitWithCollection(std::shared_ptr<TCollection> source) {
        m_source = std::move(source);
        InsertFromSource(this->Count());
        m_sourceSubscription = m_source->CollectionChanged().Subscribe(
            [this](INotifyCollectionChanged&, const NotifyCollectionChangedEventArgs& args) {
                OnSourceCollectionCollectionChanged(args);
            });
    }

    void OnSourceCollectionCollectionChanged(const NotifyCollectionChangedEventArgs& args) {
        switch (args.Action) {
            case NotifyCollectionChangedAction::Add: AddOrInsertRange(args.NewItems, args.NewStartingIndex); break;
            case NotifyCollectionChangedAction::Remove: RemoveRange(args.OldItems, args.OldStartingIndex); break;
            case NotifyCollectionChangedAction::Replace:
                if (!args.NewItems.empty()) Replace(args.NewStartingIndex, ToModel(args.NewItems.front()));
                break;
            case NotifyCollectionChangedAction::Move: Move(args.OldStartingIndex, args.NewStartingIndex); break;
            case NotifyCollectionChangedAction::Reset: Reset(); break;
        }
    }

    static ModelPtr ToModel(const std::any& value) {
        if (const ModelPtr* model = std::any_cast<ModelPtr>(&value)) return *model;
        throw InvalidCastException();
    }

    // An index of -1 or past the last row appends.
    void AddOrInsertRange(const std::vector<std::any>& models, int index) {
        if (index < 0 || index > this->Count() - 1) index = this->Count();
        InsertRange([&] { return static_cast<int>(models.size()); },
                    [&](int i) { return ToModel(models[static_cast<std::size_t>(i)]); }, index);
    }

    void InsertFromSource(int index) {
        InsertRange([this] { return m_source->Count(); }, [this](int i) { return ModelPtr((*m_source)[i]); }, index);
    }

    // One Add record for all the new view models. The model count is read again at every step.
    template <class CountFn, class ModelAt>
    void InsertRange(CountFn count, ModelAt modelAt, int index) {
        this->CheckReentrancy();
        auto& items = this->Items();
        std::vector<ViewModelPtr> added;
        for (int i = 0; i < count(); ++i) {
            ViewModelPtr viewModel = m_factory(modelAt(i));
            items.insert(items.begin() + index + i, viewModel);
            added.push_back(std::move(viewModel));
        }
        if (added.empty()) return;
        this->OnPropertyChanged("Count");
        this->OnPropertyChanged("Item[]");
        this->OnCollectionChanged(
            NotifyCollectionChangedEventArgs::Added(std::vector<std::any>(added.begin(), added.end()), index));
    }

    // One Remove record per view model. The record's index decides which row goes, so that a model
    // standing twice in the list loses the right row; without a matching index the first row of the
    // model goes. A model without a row is skipped.
    void RemoveRange(const std::vector<std::any>& models, int startIndex) {
        this->CheckReentrancy();
        auto& items = this->Items();
        for (const auto& value : models) {
            ModelPtr model = ToModel(value);
            int index = -1;
            if (startIndex >= 0 && startIndex < this->Count() &&
                items[static_cast<std::size_t>(startIndex)]->Model() == model)
                index = startIndex;
            else
                index = FindViewModel(model).second;
            if (index < 0) continue;
            ViewModelPtr viewModel = items[static_cast<std::size_t>(index)];
            items.erase(items.begin() + index);
            viewModel->CleanUp();
            this->OnPropertyChanged("Count");
            this->OnPropertyChanged("Item[]");
            this->OnItemChanged(NotifyCollectionChangedAction::Remove, viewModel, index);
        }
    }

    // A reset means the model list changed wholesale: every row goes (cleaned up), and the mirror is
    // rebuilt from the list as it is now, announced by one Reset record.
    void Reset() {
        this->CheckReentrancy();
        auto& items = this->Items();
        std::vector<ViewModelPtr> old = std::exchange(items, {});
        for (const auto& viewModel : old) viewModel->CleanUp();
        for (int i = 0; i < m_source->Count(); ++i) items.push_back(m_factory((*m_source)[i]));
        this->OnPropertyChanged("Count");
        this->OnPropertyChanged("Item[]");
        this->OnCollectionChanged(NotifyCollectionChangedEventArgs{});
    }

    void Move(int oldIndex, int newIndex) {
        this->CheckReentrancy();
        auto& items = this->Items();
        if (oldIndex < 0 || oldIndex >= this->Count() || newIndex < 0 || newIndex >= this->Count())
            throw ArgumentOutOfRangeException("index");
        ViewModelPtr viewModel = items[static_cast<std::size_t>(oldIndex)];
        items.erase(items.begin() + oldIndex);
        items.insert(items.begin() + newIndex, viewModel);
        this->OnPropertyChanged("Item[]");
        this->OnCollectionChanged(NotifyCollectionChangedAction::Move, viewModel, newIndex, oldIndex);
    }

    // The old row is cleaned up before the new one is made.
    void Replace(int index, const ModelPtr& model) {
        this->CheckReentrancy();
        if (index < 0 || index >= this->Count()) throw ArgumentOutOfRangeException("index");
        auto& slot = this->Items()[static_cast<std::size_t>(index)];
        ViewModelPtr old = slot;
        old->CleanUp();
        slot = m_factory(model);
        this->OnPropertyChanged("Item[]");
        this->OnCollectionChanged(NotifyCollectionChangedAction::Replace, old, slot, index);
    }

    Factory m_factory;
    std::shared_ptr<TCollection> m_source;
    Subscription m_sourceSubscription;
};

} // namespace Ostrel
