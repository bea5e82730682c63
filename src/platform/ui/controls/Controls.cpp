#include "platform/ui/controls/Controls.h"

#include "platform/base/Exceptions.h"
#include "platform/ui/controls/Control.h"

#include <algorithm>

namespace Ostrel::UI {

int Controls::IndexOf(const Control* control) const {
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].get() == control) return int(i);
    }
    return -1;
}

void Controls::Check(const Ptr& control) const {
    if (!control) throw ArgumentNullException("control");
    if (IndexOf(control.get()) >= 0) throw ArgumentException("The control is already in the collection.", "control");
    if (m_validate) m_validate(control);
}

void Controls::Add(Ptr control) { Insert(m_items.size(), std::move(control)); }

void Controls::AddRange(std::vector<Ptr> controls) {
    for (auto& c : controls) Add(std::move(c));
}

void Controls::Insert(std::size_t index, Ptr control) {
    Check(control);
    if (index > m_items.size()) throw ArgumentOutOfRangeException("index");
    m_items.insert(m_items.begin() + std::ptrdiff_t(index), control);
    m_changed.Raise(*this, NotifyCollectionChangedEventArgs::Added(std::any(control), int(index)));
}

bool Controls::Remove(const Control* control) {
    int index = IndexOf(control);
    if (index < 0) return false;
    RemoveAt(size_t(index));
    return true;
}

void Controls::RemoveAt(std::size_t index) {
    if (index >= m_items.size()) throw ArgumentOutOfRangeException("index");
    Ptr removed = m_items[index];
    m_items.erase(m_items.begin() + std::ptrdiff_t(index));
    m_changed.Raise(*this, NotifyCollectionChangedEventArgs::Removed(std::any(removed), int(index)));
}

void Controls::Move(std::size_t from, std::size_t to) {
    if (from >= m_items.size() || to >= m_items.size()) throw ArgumentOutOfRangeException("index");
    if (from == to) return;
    Ptr item = m_items[from];
    m_items.erase(m_items.begin() + std::ptrdiff_t(from));
    m_items.insert(m_items.begin() + std::ptrdiff_t(to), item);
    m_changed.Raise(*this, NotifyCollectionChangedEventArgs::Moved(std::any(item), int(to), int(from)));
}

void Controls::Clear() {
    if (m_items.empty()) return;
    std::vector<std::any> old;
    for (auto& c : m_items) old.emplace_back(c);
    m_items.clear();
    NotifyCollectionChangedEventArgs reset;
    reset.Action = NotifyCollectionChangedAction::Reset;
    reset.OldItems = std::move(old);
    m_changed.Raise(*this, reset);
}

} // namespace Ostrel::UI
