#pragma once

#include <string>

namespace Ostrel {

// A name change of a colour variable, shared style or component.
struct NameChangedEventArgs {
    std::string NewName;
    std::string OldName;

    bool operator==(const NameChangedEventArgs&) const = default;
    // "NameChangedEventArgs { NewName = n, OldName = o }".
    std::string ToString() const {
        return "NameChangedEventArgs { NewName = " + NewName + ", OldName = " + OldName + " }";
    }
};

} // namespace Ostrel
