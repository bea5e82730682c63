#pragma once

#include "platform/ui/contracts/INotifyCollectionChanged.h"

#include <functional>
#include <memory>
#include <vector>

namespace Ostrel::UI {

class Control;

// The children of a panel: an ordered list of controls (no control twice) that announces every change.
// Items in the change records are std::shared_ptr<Control>.
class Controls : public INotifyCollectionChanged {
public:
    using Ptr = std::shared_ptr<Control>;

    std::size_t Count() const { return m_items.size(); }
    bool Empty() const { return m_items.empty(); }
    const Ptr& operator[](std::size_t index) const { return m_items.at(index); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }
    int IndexOf(const Control* control) const;

    // A null control or one already in the list is an ArgumentException.
    void Add(Ptr control);
    void AddRange(std::vector<Ptr> controls);
    void Insert(std::size_t index, Ptr control);
    bool Remove(const Control* control);
    void RemoveAt(std::size_t index);
    void Move(std::size_t from, std::size_t to);
    void Clear();

    CollectionChangedEvent& CollectionChanged() override { return m_changed; }

    // Checked before a control goes in (the owner refuses controls that belong elsewhere); it throws to
    // refuse, and the list stays as it was.
    void SetValidator(std::function<void(const Ptr&)> validate) { m_validate = std::move(validate); }

private:
    void Check(const Ptr& control) const;
    std::vector<Ptr> m_items;
    CollectionChangedEvent m_changed;
    std::function<void(const Ptr&)> m_validate;
};

} // namespace Ostrel::UI
