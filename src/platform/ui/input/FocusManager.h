#pragma once

#include "platform/ui/input/Key.h"

#include <memory>
#include <vector>

namespace Ostrel::UI {

class InputElement;
class Visual;

// The keyboard focus of one window: which element has it, how it got there (the keyboard-only focus adorner
// shows only after keyboard navigation), keyboard-focus-within along the ancestors, and Tab navigation.
// UI thread only.
class FocusManager {
public:
    explicit FocusManager(InputElement& root);

    InputElement* GetFocusedElement() const;
    // Moves the focus to element (null clears it). False when element cannot take it: not focusable,
    // disabled, hidden or not in this window. Raises LostFocus on the old element, then GotFocus on the new.
    bool Focus(InputElement* element, NavigationMethod method = NavigationMethod::Unspecified,
               KeyModifiers modifiers = KeyModifiers::None);
    void ClearFocus() { Focus(nullptr); }
    // The focus came by keyboard navigation (Tab, arrows): focus adorners show.
    bool IsFocusVisible() const { return m_focusVisible; }

    // The next (or previous) Tab stop after the focused element, wrapping; false when there is none.
    bool MoveFocus(bool forward, KeyModifiers modifiers = KeyModifiers::None);
    // The Tab stops of a tree in navigation order (TabIndex, then tree order).
    static std::vector<InputElement*> GetTabStops(Visual& root);

    // The focus manager of the window element is in, or null.
    static FocusManager* GetFocusManager(const Visual& element);
    // Whether element could take the focus now.
    static bool CanFocus(const InputElement& element);

    // Internal: element left the window or was disabled or hidden.
    void OnElementUnavailable(InputElement& element);

private:
    InputElement& m_root;
    std::weak_ptr<InputElement> m_focused;
    // The focused element and its ancestors, as they were when it got the focus (keyboard focus within).
    std::vector<std::weak_ptr<InputElement>> m_chain;
    bool m_focusVisible = false;
};

} // namespace Ostrel::UI
