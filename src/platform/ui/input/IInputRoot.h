#pragma once

#include "platform/ui/media/Point.h"

namespace Ostrel::UI {

class FocusManager;
class InputElement;

// The root of an input tree (a top-level window): its focus manager, hit testing and its reaction to the
// element under the pointer changing (the cursor shown).
class IInputRoot {
public:
    virtual ~IInputRoot() = default;
    virtual FocusManager& GetFocusManager() = 0;
    // The topmost enabled, visible, hit-test-visible element at a point of the root, or null.
    virtual InputElement* InputHitTest(Point point) = 0;
    // The element under the pointer changed, or its cursor did.
    virtual void UpdateCursor() = 0;
    // An element leaves the window, is disabled or hidden: it loses the focus and the pointer capture.
    virtual void OnInputElementUnavailable(InputElement& element) = 0;
};

} // namespace Ostrel::UI
