#pragma once

#include "platform/ui/core/LazyEvent.h"

#include <string>
#include <string_view>
#include <vector>

namespace Ostrel::UI {

// The style classes of an element ("btn_Icon") and its pseudo-classes (":pointerover"), in order, without
// repeats. Pseudo-classes start with ':' and only the element itself sets them (SetPseudoClass);
// adding one through Add is an ArgumentException. Changed is raised after every change.
class Classes {
public:
    const std::vector<std::string>& Items() const { return m_items; }
    bool Contains(std::string_view name) const;
    void Add(std::string_view name);
    // Several names separated by blanks.
    void AddRange(std::string_view names);
    bool Remove(std::string_view name);
    // Replaces the style classes with the names given (pseudo-classes stay).
    void Replace(std::string_view names);
    void Clear();
    std::size_t Count() const { return m_items.size(); }

    // For the element: turns a pseudo-class on or off.
    void SetPseudoClass(std::string_view name, bool on);

    Event<>& Changed() { return m_changed.Get(); }

private:
    void AddChecked(std::string_view name, bool pseudo);
    std::vector<std::string> m_items;
    LazyEvent<> m_changed;
};

} // namespace Ostrel::UI
