// KeyGesture: a key with its modifiers, as shown beside a menu item ("Ctrl+Shift+S") and matched against key
// presses.
#pragma once

#include "platform/ui/input/InputEvents.h"
#include "platform/ui/input/Key.h"

#include <string>

namespace Ostrel::UI {

struct KeyGesture {
    UI::Key Key = UI::Key::None;
    UI::KeyModifiers KeyModifiers = UI::KeyModifiers::None;

    // Whether the press is this gesture (same key, exactly these modifiers).
    bool Matches(const KeyEventArgs& e) const {
        return Key != UI::Key::None && e.Key == Key && e.KeyModifiers == KeyModifiers;
    }
    // "Ctrl+Shift+Alt+Meta+" then the key's name (digits as the digit); empty for no key.
    std::string ToString() const;
    bool operator==(const KeyGesture&) const = default;
};

} // namespace Ostrel::UI
