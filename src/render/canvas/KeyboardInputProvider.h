#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/input/Key.h"
#include "render/canvas/IInputService.h"

namespace Ostrel::Rendering {

// Turns key and text events of the canvas's hidden input box and of the window into input records (the
// virtual-key code with the modifier bits in bits 16 to 23) and tells which events were handled. UI thread only.
class KeyboardInputProvider {
public:
    explicit KeyboardInputProvider(std::shared_ptr<IInputService> input);

    // Called when Escape is pressed in the input box (hides an open context menu).
    void SetHideContextMenus(std::function<void()> hide) { m_hideContextMenus = std::move(hide); }

    static std::int32_t ToRecord(UI::Key key, UI::KeyModifiers modifiers);

    // Each returns whether the event is handled. hasFocus: the receiving control holds the keyboard focus.
    bool OnInputBoxKeyDown(UI::Key key, UI::KeyModifiers modifiers, bool hasFocus);
    bool OnInputBoxKeyUp(UI::Key key, UI::KeyModifiers modifiers);
    bool OnWindowKeyDown(UI::Key key, UI::KeyModifiers modifiers, bool hasFocus);
    bool OnWindowKeyUp(UI::Key key, UI::KeyModifiers modifiers);
    void OnTextInput(const std::string& text);

    // The virtual-key code of the last key down on the input box.
    std::int32_t LastKey() const { return m_lastKey; }

private:
    static bool IsNavigationKey(UI::Key key);

    std::shared_ptr<IInputService> m_input;
    std::function<void()> m_hideContextMenus;
    std::int32_t m_lastKey = 0;
};

} // namespace Ostrel::Rendering
