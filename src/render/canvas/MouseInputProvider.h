#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/ui/input/Key.h"
#include "platform/ui/media/Point.h"
#include "render/canvas/IInputService.h"

namespace Ostrel::Rendering {

// Turns the canvas's pointer, wheel and touch-pad events into input records: positions in canvas device pixels
// (mirrored in right-to-left layouts), the input modifier bits, button codes and click counts. Press, release
// and move records go through the render pipe, in event order; wheel and gestures go straight to the input
// service. Every pointer event counts as activity. UI thread only.
class MouseInputProvider {
public:
    // Which button changed in a press or release.
    enum class Button : std::uint8_t { Left, Middle, Right, Other };
    // Posts an action to the render pipe (run in order on the render thread).
    using Post = std::function<void(std::function<void()>)>;
    // (open, onRuler, x, y): a right click or a touch inside the canvas asks for its context menu.
    using ContextMenuCallback = std::function<void(bool, bool, float, float)>;

    MouseInputProvider(std::shared_ptr<IInputService> input, Post post);

    // Called on every pointer, wheel and gesture event (the idle service's activity tick).
    void SetActivity(std::function<void()> tick) { m_tick = std::move(tick); }
    // Asks the render service for a frame after a move.
    void SetRefresh(std::function<void()> refresh) { m_refresh = std::move(refresh); }
    void SetContextMenuCallback(ContextMenuCallback callback) { m_contextMenu = std::move(callback); }
    // Whether the rulers are shown (the canvas settings).
    void SetRulersShown(std::function<bool()> shown) { m_rulersShown = std::move(shown); }
    // The canvas size in control units and the layout direction.
    void SetCanvas(float width, float height, bool rightToLeft);

    static KeyModifier ToVazModifiers(UI::KeyModifiers modifiers);
    // A canvas point in control units as device pixels (the display scale), mirrored right to left.
    UI::Point ToDpiScaledVector2(UI::Point point) const;

    // Window-level move. overWindow: the event comes from a visual whose root is a window (not a popup).
    void OnPointerMoved(UI::Point canvasPoint, UI::Point windowPoint, float windowWidth, UI::KeyModifiers modifiers,
                        bool overWindow);
    // Returns true when the canvas should capture the pointer (and take the focus): every press but a right
    // click or touch inside the canvas, which asks for the context menu instead.
    bool OnPointerPressed(Button changed, bool isMouse, bool rightDown, std::int32_t clickCount, UI::Point point,
                          UI::KeyModifiers modifiers);
    void OnPointerReleased(Button changed, UI::Point point, UI::KeyModifiers modifiers);
    void OnWheel(UI::Vector delta, UI::KeyModifiers modifiers);
    void OnSwipe(UI::Vector delta);
    void OnMagnify(float delta);
    void OnRotate(float delta);
    void SetWindowFocused(bool focused) { m_windowFocused = focused; }
    // The application lost activation: a drag in progress ends with a left release at the last position.
    void OnApplicationDeactivated();

    bool IsLeftButtonDown() const { return m_leftButtonDown; }

    // The ruler band along the left and top edges, in control units.
    static constexpr float RulerSize = 16;

private:
    void Tick() const;

    std::shared_ptr<IInputService> m_input;
    Post m_post;
    std::function<void()> m_tick;
    std::function<void()> m_refresh;
    ContextMenuCallback m_contextMenu;
    std::function<bool()> m_rulersShown;
    float m_width = 0, m_height = 0;
    bool m_rightToLeft = false;
    std::int32_t m_clickCount = 1;
    bool m_windowFocused = true;
    bool m_leftButtonDown = false;
    UI::Point m_lastPosition;
};

} // namespace Ostrel::Rendering
