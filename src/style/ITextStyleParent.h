#pragma once

namespace Ostrel {

// The owner of a text style (a text layer or a shared style), told when a linked colour variable changed:
// a text layer lays its text out again, a shared style raises Updated.
class ITextStyleParent {
public:
    virtual ~ITextStyleParent() = default;
    virtual void OnImageOrVariableUpdated() = 0;
};

} // namespace Ostrel
