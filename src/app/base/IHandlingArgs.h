// Event arguments that a handler can consume: once the flag is set, a typed OstrelEvent stops delivering.
#pragma once

namespace Ostrel {

class IHandlingArgs {
public:
    virtual ~IHandlingArgs() = default;

    virtual bool Handled() const = 0;
    virtual void SetHandled(bool value) = 0;
};

} // namespace Ostrel
