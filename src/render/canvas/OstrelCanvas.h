#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/base/Event.h"
#include "platform/ui/controls/Panel.h"
#include "platform/ui/input/Key.h"
#include "render/canvas/IInputService.h"
#include "render/canvas/KeyboardInputProvider.h"
#include "render/canvas/MouseInputProvider.h"

namespace Ostrel {
class Dispatcher;
}

namespace Ostrel::UI {
class CompositionCustomVisual;
}

namespace Ostrel::Rendering {

class CanvasVisualHandler;
class IFrameRenderer;
class RenderService;

// The control that shows the current document. Its drawing is done by its composition visual on the
// render thread; the control turns redraw requests into composition frames, keeps the visual in step
// with its bounds and takes pointer and wheel input: a drag with the left or middle button pans the view,
// the wheel scrolls it and the wheel with Ctrl zooms about the pointer.
class OstrelCanvas final : public UI::Panel {
    OSTREL_UI_OBJECT(OstrelCanvas, UI::Panel)

public:
    OstrelCanvas(std::shared_ptr<RenderService> renderService, IFrameRenderer& frameRenderer);
    ~OstrelCanvas() override;

    // The framework's modifier flags as the input service's bits.
    static KeyModifier ToVazModifiers(UI::KeyModifiers modifiers);
    // Zoom steps per wheel notch with Ctrl.
    static constexpr float WheelZoomFactor = 1.25f;
    // Device pixels scrolled per wheel notch.
    static constexpr float WheelScrollPixels = 50;

    // Frames asked for from the UI thread (tests).
    int FrameRequests() const { return m_post->FrameRequests.load(); }

    // Sends pointer, wheel, gesture, key and text input to the input service instead of navigating by itself:
    // pointer records through post (the render pipe), the rest at once. activity runs for every pointer, wheel
    // and gesture event (the idle service's Tick).
    void SetInput(std::shared_ptr<IInputService> input, MouseInputProvider::Post post,
                  std::function<void()> activity = {});
    MouseInputProvider* Mouse() { return m_mouse.get(); }
    KeyboardInputProvider* Keyboard() { return m_keyboard.get(); }

protected:
    void OnAttachedToVisualTree(const UI::VisualTreeAttachmentEventArgs& e) override;
    void OnPropertyChanged(const UI::UIPropertyChangedEventArgs& change) override;
    void OnPointerPressed(UI::PointerPressedEventArgs& e) override;
    void OnPointerMoved(UI::PointerEventArgs& e) override;
    void OnPointerReleased(UI::PointerReleasedEventArgs& e) override;
    void OnPointerCaptureLost(UI::PointerCaptureLostEventArgs& e) override;
    void OnPointerWheelChanged(UI::PointerWheelEventArgs& e) override;
    void OnKeyDown(UI::KeyEventArgs& e) override;
    void OnKeyUp(UI::KeyEventArgs& e) override;
    void OnTextInput(UI::TextInputEventArgs& e) override;
    void OnGotFocus(UI::GotFocusEventArgs& e) override;
    void OnLostFocus(UI::RoutedEventArgs& e) override;

private:
    void RequestFrame();
    void UpdateBounds();
    static MouseInputProvider::Button ChangedButton(UI::PointerUpdateKind kind);

    std::shared_ptr<RenderService> m_service;
    IFrameRenderer& m_frameRenderer;
    // The dispatcher of the thread that made the control: its UI thread.
    Dispatcher* m_dispatcher;
    std::shared_ptr<UI::CompositionCustomVisual> m_visual;
    CanvasVisualHandler* m_handler = nullptr; // owned by the visual's compositor
    Subscription m_refreshed;
    // Shared with refresh notifications (from any thread) and their posts to the UI thread, either of which
    // may run while or after the control goes away.
    struct PostState {
        std::atomic<bool> Pending{false};
        std::atomic<int> FrameRequests{0};
        std::weak_ptr<UI::CompositionCustomVisual> Visual;
    };
    static void OnRefreshed(const std::shared_ptr<PostState>& state, Dispatcher* dispatcher);
    std::shared_ptr<PostState> m_post = std::make_shared<PostState>();
    std::shared_ptr<std::atomic<bool>> m_pressed = std::make_shared<std::atomic<bool>>(false);
    bool m_dragging = false;
    UI::Point m_lastPosition;
    std::shared_ptr<IInputService> m_input;
    std::unique_ptr<MouseInputProvider> m_mouse;
    std::unique_ptr<KeyboardInputProvider> m_keyboard;
};

} // namespace Ostrel::Rendering
