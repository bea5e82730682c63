#include "render/canvas/KeyboardInputProvider.h"

#include "render/canvas/KeyInterop.h"
#include "render/canvas/MouseInputProvider.h"

namespace Ostrel::Rendering {

KeyboardInputProvider::KeyboardInputProvider(std::shared_ptr<IInputService> input) : m_input(std::move(input)) {}

std::int32_t KeyboardInputProvider::ToRecord(UI::Key key, UI::KeyModifiers modifiers) {
    const auto bits = static_cast<std::int32_t>(MouseInputProvider::ToVazModifiers(modifiers));
    return (KeyInterop::ToVirtualKey(key) & 0xFFFF) | (bits << 16);
}

bool KeyboardInputProvider::IsNavigationKey(UI::Key key) {
    switch (key) {
        case UI::Key::Home:
        case UI::Key::End:
        case UI::Key::PageUp:
        case UI::Key::PageDown:
        case UI::Key::Up:
        case UI::Key::Down:
        case UI::Key::Left:
        case UI::Key::Right: return true;
        default: return false;
    }
}

bool KeyboardInputProvider::OnInputBoxKeyDown(UI::Key key, UI::KeyModifiers modifiers, bool hasFocus) {
    if (key == UI::Key::Escape && m_hideContextMenus) m_hideContextMenus();
    m_lastKey = KeyInterop::ToVirtualKey(key);
    bool handled = m_input->KeyDown(ToRecord(key, modifiers));
    // Alt alone must reach the window (menu access keys).
    if (key == UI::Key::LeftAlt || key == UI::Key::RightAlt) return false;
    // Tab must not move the focus off the canvas; Ctrl+V must not paste into the hidden box.
    if (key == UI::Key::Tab && hasFocus) handled = true;
    if (key == UI::Key::V && MouseInputProvider::ToVazModifiers(modifiers) == KeyModifier::Ctrl) handled = true;
    // Unused navigation keys must not scroll a surrounding view.
    if (IsNavigationKey(key)) handled = true;
    return handled;
}

bool KeyboardInputProvider::OnInputBoxKeyUp(UI::Key key, UI::KeyModifiers modifiers) {
    return m_input->KeyUp(ToRecord(key, modifiers));
}

bool KeyboardInputProvider::OnWindowKeyDown(UI::Key key, UI::KeyModifiers modifiers, bool hasFocus) {
    const bool handled = m_input->KeyDown(ToRecord(key, modifiers));
    return handled || (key == UI::Key::Tab && hasFocus);
}

bool KeyboardInputProvider::OnWindowKeyUp(UI::Key key, UI::KeyModifiers modifiers) {
    return m_input->KeyUp(ToRecord(key, modifiers));
}

void KeyboardInputProvider::OnTextInput(const std::string& text) {
    if (!text.empty()) m_input->TypeText(text, 0);
}

} // namespace Ostrel::Rendering
