#include "platform/ui/tree/Classes.h"

#include "platform/base/Exceptions.h"

#include <algorithm>

namespace Ostrel::UI {

bool Classes::Contains(std::string_view name) const {
    return std::find(m_items.begin(), m_items.end(), name) != m_items.end();
}

void Classes::AddChecked(std::string_view name, bool pseudo) {
    if (name.empty()) throw ArgumentException("A style class name cannot be empty.", "name");
    if (!pseudo && name.front() == ':')
        throw ArgumentException("The pseudo-class '" + std::string(name) + "' may only be set by the element.", "name");
    m_items.emplace_back(name);
}

void Classes::Add(std::string_view name) {
    if (Contains(name)) return;
    AddChecked(name, false);
    m_changed.Raise();
}

void Classes::AddRange(std::string_view names) {
    bool changed = false;
    size_t i = 0;
    while (i < names.size()) {
        while (i < names.size() && names[i] == ' ') ++i;
        size_t start = i;
        while (i < names.size() && names[i] != ' ') ++i;
        if (i > start) {
            std::string_view name = names.substr(start, i - start);
            if (!Contains(name)) {
                AddChecked(name, false);
                changed = true;
            }
        }
    }
    if (changed) m_changed.Raise();
}

bool Classes::Remove(std::string_view name) {
    if (!name.empty() && name.front() == ':')
        throw ArgumentException("The pseudo-class '" + std::string(name) + "' may only be set by the element.", "name");
    auto it = std::find(m_items.begin(), m_items.end(), name);
    if (it == m_items.end()) return false;
    m_items.erase(it);
    m_changed.Raise();
    return true;
}

void Classes::Replace(std::string_view names) {
    std::vector<std::string> before = m_items;
    m_items.erase(std::remove_if(m_items.begin(), m_items.end(), [](const std::string& s) { return s.front() != ':'; }),
                  m_items.end());
    size_t i = 0;
    while (i < names.size()) {
        while (i < names.size() && names[i] == ' ') ++i;
        size_t start = i;
        while (i < names.size() && names[i] != ' ') ++i;
        if (i > start && !Contains(names.substr(start, i - start))) AddChecked(names.substr(start, i - start), false);
    }
    if (before != m_items) m_changed.Raise();
}

void Classes::Clear() {
    auto size = m_items.size();
    m_items.erase(std::remove_if(m_items.begin(), m_items.end(), [](const std::string& s) { return s.front() != ':'; }),
                  m_items.end());
    if (size != m_items.size()) m_changed.Raise();
}

void Classes::SetPseudoClass(std::string_view name, bool on) {
    if (name.empty() || name.front() != ':') throw ArgumentException("A pseudo-class starts with ':'.", "name");
    auto it = std::find(m_items.begin(), m_items.end(), name);
    if (on == (it != m_items.end())) return;
    if (on)
        AddChecked(name, true);
    else
        m_items.erase(it);
    m_changed.Raise();
}

} // namespace Ostrel::UI
