#pragma once

namespace Ostrel {

// The owner of a style (a styled layer or a shared style), told when an image of the style has loaded or
// a linked colour variable changed, so that it redraws.
class IStyleParent {
public:
    virtual ~IStyleParent() = default;
    virtual void OnImageOrVariableUpdated() = 0;
};

} // namespace Ostrel
