#pragma once
// Small models, rows and a change recorder for the collection tests.

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mvvm/core/IDispatcher.h"
#include "platform/ui/contracts/INotifyCollectionChanged.h"
#include "platform/ui/contracts/INotifyPropertyChanged.h"
#include "mvvm/core/ModelViewModelBase.h"
#include "platform/base/Event.h"

namespace Ostrel::Testing {

struct Item {
    std::string name;
    int key = 0;
};
using ItemPtr = std::shared_ptr<Item>;

inline ItemPtr MakeItem(std::string name, int key = 0) { return std::make_shared<Item>(Item{std::move(name), key}); }

// A row that logs its making and its clean-up.
class Row : public ModelViewModelBase<Item> {
public:
    Row(ItemPtr model, std::vector<std::string>* log) : ModelViewModelBase<Item>(std::move(model)), m_log(log) {
        if (m_log) m_log->push_back("make " + Model()->name);
    }
    void CleanUp() override {
        ++cleanUps;
        if (m_log) m_log->push_back("cleanup " + Model()->name);
    }
    int cleanUps = 0;

private:
    std::vector<std::string>* m_log;
};
using RowPtr = std::shared_ptr<Row>;

inline std::string NameOf(const std::any& value) {
    if (const auto* row = std::any_cast<RowPtr>(&value)) return (*row)->Model()->name;
    if (const auto* item = std::any_cast<ItemPtr>(&value)) return (*item)->name;
    return "?";
}

inline std::string Names(const std::vector<std::any>& items) {
    std::string text;
    for (const auto& item : items) text += (text.empty() ? "" : ",") + NameOf(item);
    return text;
}

// One line per record: "Add[a,b]@1", "Remove[a]@0", "Replace[a->b]@1", "Move[a]2<-0", "Reset".
inline std::string Describe(const NotifyCollectionChangedEventArgs& e) {
    switch (e.Action) {
        case NotifyCollectionChangedAction::Add:
            return "Add[" + Names(e.NewItems) + "]@" + std::to_string(e.NewStartingIndex);
        case NotifyCollectionChangedAction::Remove:
            return "Remove[" + Names(e.OldItems) + "]@" + std::to_string(e.OldStartingIndex);
        case NotifyCollectionChangedAction::Replace:
            return "Replace[" + Names(e.OldItems) + "->" + Names(e.NewItems) + "]@" +
                   std::to_string(e.NewStartingIndex) + (e.OldStartingIndex == e.NewStartingIndex ? "" : "!");
        case NotifyCollectionChangedAction::Move:
            return "Move[" + Names(e.NewItems) + "]" + std::to_string(e.NewStartingIndex) + "<-" +
                   std::to_string(e.OldStartingIndex);
        case NotifyCollectionChangedAction::Reset: return "Reset";
    }
    return "?";
}

// Records property and collection notifications of one list, in order, into a log.
class Recorder {
public:
    Recorder(INotifyCollectionChanged& list, std::vector<std::string>& log, bool properties = true) {
        m_collection = list.CollectionChanged().Subscribe(
            [&log](INotifyCollectionChanged&, const NotifyCollectionChangedEventArgs& e) {
                log.push_back(Describe(e));
            });
        if (auto* notifying = dynamic_cast<INotifyPropertyChanged*>(&list); notifying && properties)
            m_property = notifying->PropertyChanged().Subscribe(
                [&log](INotifyPropertyChanged&, const PropertyChangedEventArgs& e) { log.push_back(e.PropertyName); });
    }

private:
    Subscription m_collection;
    Subscription m_property;
};

template <class List>
std::string NamesOf(const List& list) {
    std::string text;
    for (const auto& entry : list) text += (text.empty() ? "" : ",") + entry->name;
    return text;
}

template <class List>
std::string RowNames(const List& list) {
    std::string text;
    for (const auto& row : list) text += (text.empty() ? "" : ",") + row->Model()->name;
    return text;
}

// An observable list that raises whatever record a test hands it, for changes the standard list
// never makes (a reset to new content, duplicate adds, foreign item types).
template <class T>
class ScriptedList : public INotifyCollectionChanged {
public:
    std::vector<T> items;
    CollectionChangedEvent changed;

    CollectionChangedEvent& CollectionChanged() override { return changed; }
    int Count() const { return static_cast<int>(items.size()); }
    const T& operator[](int i) const { return items[static_cast<std::size_t>(i)]; }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }
    void Raise(const NotifyCollectionChangedEventArgs& e) { changed.Raise(*this, e); }
};

inline NotifyCollectionChangedEventArgs Record(NotifyCollectionChangedAction action, std::vector<std::any> newItems,
                                               int newIndex, std::vector<std::any> oldItems = {}, int oldIndex = -1) {
    return NotifyCollectionChangedEventArgs{action, std::move(newItems), newIndex, std::move(oldItems), oldIndex};
}

// Runs dispatched actions when the test says so.
class QueueDispatch {
public:
    Task<> operator()(std::function<void()> action) {
        queue->push_back(std::move(action));
        return Task<>::CompletedTask();
    }
    void RunAll() {
        auto actions = std::exchange(*queue, {});
        for (auto& action : actions) action();
    }
    std::shared_ptr<std::vector<std::function<void()>>> queue = std::make_shared<std::vector<std::function<void()>>>();
};

// Runs every action at once on the calling thread, which it names the UI thread.
class InlineDispatcher : public IDispatcher {
public:
    Task<> Run(std::function<void()> action) override {
        action();
        return Task<>::CompletedTask();
    }
};

} // namespace Ostrel::Testing
