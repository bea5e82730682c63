#include "mvvm/core/ViewModelBase.h"

#include "platform/base/Exceptions.h"

namespace Ostrel {

namespace {

void CheckPropertyName(std::string_view propertyName) {
    if (propertyName.empty()) throw ArgumentNullException("propertyName");
}

} // namespace

ViewModelBase::ViewModelBase() = default;

ViewModelBase::~ViewModelBase() = default;

const std::any* ViewModelBase::FindValue(std::string_view propertyName) const {
    CheckPropertyName(propertyName);
    if (!m_values) return nullptr;
    auto found = m_values->find(propertyName);
    return found == m_values->end() ? nullptr : &found->second;
}

void ViewModelBase::StoreValue(std::string_view propertyName, std::any value) {
    CheckPropertyName(propertyName);
    if (!m_values) m_values = std::make_unique<std::map<std::string, std::any, std::less<>>>();
    auto found = m_values->find(propertyName);
    if (found != m_values->end())
        found->second = std::move(value);
    else
        m_values->emplace(std::string(propertyName), std::move(value));
}

std::shared_ptr<IRelayCommand> ViewModelBase::GetCommandCore(std::string_view name, const CommandFactory& factory) {
    if (!m_commands)
        m_commands = std::make_unique<std::map<std::string, std::shared_ptr<IRelayCommand>, std::less<>>>();
    try {
        auto found = m_commands->find(name);
        if (found != m_commands->end()) return found->second;
        auto command = factory();
        (*m_commands)[std::string(name)] = command;
        return command;
    } catch (...) {
        // Whatever failed, the caller still gets a working command, uncached; a second failure is theirs.
    }
    return factory();
}

} // namespace Ostrel
