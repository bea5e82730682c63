#pragma once

#include "platform/ui/core/Property.h"
#include "platform/ui/core/Value.h"

#include <memory>
#include <utility>
#include <vector>

namespace Ostrel::UI {

// A set of property values that one source (a style applied to one element, a control template's
// setters) contributes to an object at one priority, switched on and off as a whole (a style's selector
// starting and stopping to match). Among frames of one priority the one added to the object later wins.
// A frame belongs to at most one object at a time; UI thread only.
class ValueFrame {
public:
    explicit ValueFrame(BindingPriority priority) : m_priority(priority) {}
    ValueFrame(const ValueFrame&) = delete;
    ValueFrame& operator=(const ValueFrame&) = delete;

    BindingPriority Priority() const { return m_priority; }
    bool IsActive() const { return m_active; }
    // The owner re-evaluates the frame's properties.
    void SetIsActive(bool active);

    // Adds or replaces the frame's value of a property (a null value is a value; Unset contributes none).
    void SetValue(const Property& property, Value value);
    // Null when the frame has no value for the property.
    const Value* TryGetValue(const Property& property) const;
    const std::vector<std::pair<const Property*, Value>>& Values() const { return m_values; }

    UIObject* Owner() const { return m_owner; }
    std::uint32_t Order() const { return m_order; }

private:
    friend class UIObject;

    BindingPriority m_priority;
    bool m_active = true;
    UIObject* m_owner = nullptr;
    std::uint32_t m_order = 0;
    std::vector<std::pair<const Property*, Value>> m_values;
};

} // namespace Ostrel::UI
