#pragma once

#include <any>

namespace Ostrel {

// A weak action that takes its argument untyped; the messenger delivers through it.
class IWeakAction {
public:
    virtual ~IWeakAction() = default;

    // Calls the action when the argument holds a value it accepts; ignores anything else.
    virtual void Invoke(const std::any& argument) = 0;
};

} // namespace Ostrel
