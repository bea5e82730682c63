#pragma once

#include "platform/ui/core/Property.h"
#include "platform/ui/core/Value.h"

namespace Ostrel::UI {

// A change of a property's effective value: the object, the property, the old and new values and the
// priority the new value comes from (Unset when it fell back to the default).
struct UIPropertyChangedEventArgs {
    UIObject& Sender;
    const UI::Property& Property;
    Value OldValue;
    Value NewValue;
    BindingPriority Priority = BindingPriority::LocalValue;

    template <class T>
    T GetOldValue() const {
        return OldValue.Get<T>();
    }
    template <class T>
    T GetNewValue() const {
        return NewValue.Get<T>();
    }
};

} // namespace Ostrel::UI
