#include "platform/ui/tree/NameScope.h"

#include "platform/base/Exceptions.h"
#include "platform/ui/tree/StyledElement.h"

namespace Ostrel::UI {

constinit const AttachedProperty<std::shared_ptr<NameScope>> NameScope::NameScopeProperty{"NameScope",
                                                                                          Owner<StyledElement>};

void NameScope::Register(std::string_view name, StyledElement& element) {
    auto it = m_names.find(name);
    if (it != m_names.end()) {
        auto existing = it->second.lock();
        if (existing.get() == &element) return;
        if (existing) throw ArgumentException("Control with the name '" + std::string(name) + "' already registered.");
        m_names.erase(it);
    }
    m_names.emplace(std::string(name), std::weak_ptr<StyledElement>(element.SharedFrom<StyledElement>()));
}

void NameScope::Unregister(std::string_view name) {
    auto it = m_names.find(name);
    if (it != m_names.end()) m_names.erase(it);
}

StyledElement* NameScope::Find(std::string_view name) const {
    auto it = m_names.find(name);
    if (it == m_names.end()) return nullptr;
    return it->second.lock().get();
}

std::shared_ptr<NameScope> NameScope::GetNameScope(const StyledElement& element) {
    return element.GetValue(NameScopeProperty);
}

void NameScope::SetNameScope(StyledElement& element, std::shared_ptr<NameScope> scope) {
    element.SetValue(NameScopeProperty, std::move(scope));
}

std::shared_ptr<NameScope> NameScope::FindNameScope(const StyledElement& element) {
    for (const StyledElement* e = &element; e; e = e->Parent()) {
        if (auto scope = GetNameScope(*e)) return scope;
    }
    return nullptr;
}

} // namespace Ostrel::UI
