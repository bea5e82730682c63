#pragma once

#include <string>

namespace Ostrel {

// The argument of a property-change notification: the changed property's name.
struct PropertyChangedEventArgs {
    explicit PropertyChangedEventArgs(std::string propertyName) : PropertyName(std::move(propertyName)) {}
    std::string PropertyName;
};

} // namespace Ostrel
