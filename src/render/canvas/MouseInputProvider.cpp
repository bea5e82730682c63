#include "render/canvas/MouseInputProvider.h"

#include "model/RenderConfig.h"

namespace Ostrel::Rendering {

MouseInputProvider::MouseInputProvider(std::shared_ptr<IInputService> input, Post post)
    : m_input(std::move(input)), m_post(std::move(post)) {}

void MouseInputProvider::SetCanvas(float width, float height, bool rightToLeft) {
    m_width = width;
    m_height = height;
    m_rightToLeft = rightToLeft;
}

KeyModifier MouseInputProvider::ToVazModifiers(UI::KeyModifiers modifiers) {
    std::uint8_t bits = 0;
    if (UI::HasFlag(modifiers, UI::KeyModifiers::Control)) bits |= std::uint8_t(KeyModifier::Ctrl);
    if (UI::HasFlag(modifiers, UI::KeyModifiers::Shift)) bits |= std::uint8_t(KeyModifier::Shift);
    if (UI::HasFlag(modifiers, UI::KeyModifiers::Alt)) bits |= std::uint8_t(KeyModifier::Alt);
    if (UI::HasFlag(modifiers, UI::KeyModifiers::Meta)) bits |= std::uint8_t(KeyModifier::Win);
    return KeyModifier(bits);
}

UI::Point MouseInputProvider::ToDpiScaledVector2(UI::Point point) const {
    const double scale = Vaz::RenderConfig::RenderScale();
    UI::Point scaled(point.X * scale, point.Y * scale);
    if (m_rightToLeft) scaled = UI::Point(scale * m_width - scaled.X, scaled.Y);
    return scaled;
}

void MouseInputProvider::Tick() const {
    if (m_tick) m_tick();
}

void MouseInputProvider::OnPointerMoved(UI::Point canvasPoint, UI::Point windowPoint, float windowWidth,
                                        UI::KeyModifiers modifiers, bool overWindow) {
    Tick();
    if (!m_windowFocused || !overWindow) return;
    if (m_rightToLeft) windowPoint = UI::Point(windowWidth - windowPoint.X, windowPoint.Y);
    m_input->SetWindowPosition(float(windowPoint.X), float(windowPoint.Y));
    const UI::Point p = ToDpiScaledVector2(canvasPoint);
    const std::int32_t flags = (std::int32_t(ToVazModifiers(modifiers)) << 8) | 1;
    m_post([input = m_input, flags, x = float(p.X), y = float(p.Y)] { input->Move(flags, x, y); });
    if (m_refresh) m_refresh();
}

bool MouseInputProvider::OnPointerPressed(Button changed, bool isMouse, bool rightDown, std::int32_t clickCount,
                                          UI::Point point, UI::KeyModifiers modifiers) {
    Tick();
    m_clickCount = clickCount;
    bool capture = true;
    if ((rightDown || !isMouse) && point.X > 0 && point.X < m_width && point.Y > 0 && point.Y < m_height) {
        const bool onRuler = m_rulersShown && m_rulersShown() && (point.X < RulerSize || point.Y < RulerSize);
        const UI::Point scaled = ToDpiScaledVector2(point);
        if (m_contextMenu) m_contextMenu(isMouse, onRuler, float(scaled.X), float(scaled.Y));
        capture = false;
    }
    const KeyModifier mods = ToVazModifiers(modifiers);
    m_lastPosition = ToDpiScaledVector2(point);
    const float x = float(m_lastPosition.X), y = float(m_lastPosition.Y);
    const std::int32_t flags = (std::int32_t(mods) << 8) | 1;
    auto input = m_input;
    std::int32_t button = -1;
    if (changed == Button::Middle || !isMouse)
        button = 1;
    else if (changed == Button::Left)
        button = 0;
    else if (changed == Button::Right)
        button = 2;
    if (button == 0) m_leftButtonDown = true;
    m_post([input, flags, button, mods, clickCount, x, y] {
        input->Move(flags, x, y);
        if (button >= 0) input->Press(button, mods, clickCount, x, y);
    });
    return capture;
}

void MouseInputProvider::OnPointerReleased(Button changed, UI::Point point, UI::KeyModifiers modifiers) {
    Tick();
    m_lastPosition = ToDpiScaledVector2(point);
    const float x = float(m_lastPosition.X), y = float(m_lastPosition.Y);
    const KeyModifier mods = ToVazModifiers(modifiers);
    const std::int32_t clickCount = m_clickCount;
    m_clickCount = 1;
    auto input = m_input;
    if (changed == Button::Left) {
        if (!m_leftButtonDown) return;
        m_leftButtonDown = false;
        m_post([input, mods, clickCount, x, y] { input->Release(0, mods, clickCount, x, y); });
    } else if (changed == Button::Middle || changed == Button::Right) {
        // A left button still held is released first, so that no drag outlives the other button.
        const bool releaseLeft = std::exchange(m_leftButtonDown, false);
        const std::int32_t button = changed == Button::Middle ? 1 : 2;
        m_post([input, releaseLeft, button, mods, x, y] {
            if (releaseLeft) input->Release(0, mods, 1, x, y);
            input->Release(button, mods, 1, x, y);
        });
    }
}

void MouseInputProvider::OnWheel(UI::Vector delta, UI::KeyModifiers modifiers) {
    Tick();
    m_input->Scroll(ToVazModifiers(modifiers), float(delta.X * 100), float(delta.Y * 100));
}

void MouseInputProvider::OnSwipe(UI::Vector delta) {
    Tick();
    m_input->Swipe(float(delta.X), float(delta.Y));
}

void MouseInputProvider::OnMagnify(float delta) {
    Tick();
    m_input->Magnify(delta);
}

void MouseInputProvider::OnRotate(float delta) {
    Tick();
    m_input->Rotate(delta);
}

void MouseInputProvider::OnApplicationDeactivated() {
    if (!std::exchange(m_leftButtonDown, false)) return;
    const float x = float(m_lastPosition.X), y = float(m_lastPosition.Y);
    m_post([input = m_input, x, y] { input->Release(0, KeyModifier::None, 1, x, y); });
}

} // namespace Ostrel::Rendering
