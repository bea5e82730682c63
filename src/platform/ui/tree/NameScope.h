#pragma once

#include "platform/ui/core/StyledProperty.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Ostrel::UI {

class StyledElement;

// The names of the elements below an element that holds a scope (a view's root, a control template):
// elements register their Name in the nearest scope above them when they join a logical tree under it.
// Holds the elements weakly. UI thread only.
class NameScope {
public:
    // Holds the scope of the element it is set on.
    static const AttachedProperty<std::shared_ptr<NameScope>> NameScopeProperty;

    // A name taken by another element is an ArgumentException; the same element again does nothing.
    void Register(std::string_view name, StyledElement& element);
    void Unregister(std::string_view name);
    // The element of that name, or null.
    StyledElement* Find(std::string_view name) const;
    template <class T>
    T* Find(std::string_view name) const {
        return dynamic_cast<T*>(Find(name));
    }
    std::size_t Count() const { return m_names.size(); }

    static std::shared_ptr<NameScope> GetNameScope(const StyledElement& element);
    static void SetNameScope(StyledElement& element, std::shared_ptr<NameScope> scope);
    // The scope of element itself or of its nearest logical ancestor, or null.
    static std::shared_ptr<NameScope> FindNameScope(const StyledElement& element);

private:
    std::map<std::string, std::weak_ptr<StyledElement>, std::less<>> m_names;
};

} // namespace Ostrel::UI
