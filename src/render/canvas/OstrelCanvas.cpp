#include "render/canvas/OstrelCanvas.h"

#include <cmath>

#include "model/RenderConfig.h"
#include "platform/base/Dispatcher.h"
#include "platform/ui/input/InputEvents.h"
#include "platform/ui/input/Pointer.h"
#include "platform/ui/media/Brush.h"
#include "platform/ui/rendering/Compositor.h"
#include "render/ViewPort.h"
#include "render/canvas/CanvasVisualHandler.h"
#include "render/canvas/MouseInputProvider.h"
#include "render/canvas/RenderService.h"

namespace Ostrel::Rendering {

OSTREL_UI_OBJECT_IMPL(OstrelCanvas) {}

OstrelCanvas::OstrelCanvas(std::shared_ptr<RenderService> renderService, IFrameRenderer& frameRenderer)
    : m_service(std::move(renderService)),
      m_frameRenderer(frameRenderer),
      m_dispatcher(Dispatcher::CurrentOrUIThread()) {
    SetFocusable(true);
    // Transparent, so that the whole canvas takes pointer input.
    SetBackground(std::make_shared<UI::SolidColorBrush>(UI::Color::FromArgb(0x00000000u)));
    std::weak_ptr<std::atomic<bool>> pressed = m_pressed;
    m_service->SetIsPointerPressed([pressed] {
        auto flag = pressed.lock();
        return flag && flag->load();
    });
}

OstrelCanvas::~OstrelCanvas() { m_service->SetIsPointerPressed(nullptr); }

KeyModifier OstrelCanvas::ToVazModifiers(UI::KeyModifiers modifiers) {
    return MouseInputProvider::ToVazModifiers(modifiers);
}

void OstrelCanvas::SetInput(std::shared_ptr<IInputService> input, MouseInputProvider::Post post,
                            std::function<void()> activity) {
    m_input = input;
    m_mouse = std::make_unique<MouseInputProvider>(input, std::move(post));
    m_mouse->SetActivity(std::move(activity));
    std::weak_ptr<RenderService> service = m_service;
    m_mouse->SetRefresh([service] {
        if (auto s = service.lock()) s->Refresh(1);
    });
    const UI::Rect bounds = Bounds();
    m_mouse->SetCanvas(float(bounds.Width), float(bounds.Height), false);
    m_keyboard = std::make_unique<KeyboardInputProvider>(std::move(input));
}

MouseInputProvider::Button OstrelCanvas::ChangedButton(UI::PointerUpdateKind kind) {
    switch (kind) {
        case UI::PointerUpdateKind::LeftButtonPressed:
        case UI::PointerUpdateKind::LeftButtonReleased: return MouseInputProvider::Button::Left;
        case UI::PointerUpdateKind::MiddleButtonPressed:
        case UI::PointerUpdateKind::MiddleButtonReleased: return MouseInputProvider::Button::Middle;
        case UI::PointerUpdateKind::RightButtonPressed:
        case UI::PointerUpdateKind::RightButtonReleased: return MouseInputProvider::Button::Right;
        default: return MouseInputProvider::Button::Other;
    }
}

void OstrelCanvas::OnAttachedToVisualTree(const UI::VisualTreeAttachmentEventArgs& e) {
    Panel::OnAttachedToVisualTree(e);
    UI::Compositor* compositor = UI::ElementComposition::GetCompositor(*this);
    if (!compositor || (m_visual && &m_visual->OwnerCompositor() == compositor)) return;
    auto handler = std::make_unique<CanvasVisualHandler>(m_service, m_frameRenderer);
    m_handler = handler.get();
    m_visual = compositor->CreateCustomVisual(std::move(handler));
    m_post->Visual = m_visual;
    UI::ElementComposition::SetElementChildVisual(*this, m_visual);
    m_visual->SendHandlerMessage(UI::Value(true));
    // Replaced, never doubled, when the control is attached again.
    // The notification holds the shared post state, never the control, which the UI thread may be destroying.
    std::weak_ptr<PostState> weak = m_post;
    Dispatcher* dispatcher = m_dispatcher ? m_dispatcher : &Dispatcher::UIThread();
    m_refreshed = m_service->Refreshed().Subscribe([weak, dispatcher] {
        if (auto state = weak.lock()) OnRefreshed(state, dispatcher);
    });
    UpdateBounds();
}

void OstrelCanvas::OnPropertyChanged(const UI::UIPropertyChangedEventArgs& change) {
    Panel::OnPropertyChanged(change);
    if (&change.Property == &BoundsProperty) UpdateBounds();
}

void OstrelCanvas::UpdateBounds() {
    const UI::Rect bounds = Bounds();
    if (m_mouse) m_mouse->SetCanvas(float(bounds.Width), float(bounds.Height), false);
    if (!m_visual) return;
    m_visual->SetSize(UI::Size(bounds.Width, bounds.Height));
    m_visual->SetOffset(UI::Vector(0, 0));
}

void OstrelCanvas::OnRefreshed(const std::shared_ptr<PostState>& state, Dispatcher* dispatcher) {
    // At most one post to the UI thread is outstanding.
    if (state->Pending.exchange(true)) return;
    std::weak_ptr<PostState> weak = state;
    ++state->FrameRequests;
    dispatcher->Post([weak] {
        auto state = weak.lock();
        if (!state) return;
        state->Pending = false;
        if (auto visual = state->Visual.lock()) visual->SendHandlerMessage(UI::Value(true));
    });
}

void OstrelCanvas::RequestFrame() {
    if (m_visual) m_visual->SendHandlerMessage(UI::Value(true));
}

void OstrelCanvas::OnPointerPressed(UI::PointerPressedEventArgs& e) {
    Panel::OnPointerPressed(e);
    const auto point = e.GetCurrentPoint(this);
    if (m_mouse) {
        const bool isMouse = !e.Pointer || e.Pointer->Type() == UI::PointerType::Mouse;
        const bool capture = m_mouse->OnPointerPressed(ChangedButton(point.Properties.UpdateKind), isMouse,
                                                       point.Properties.IsRightButtonPressed, e.ClickCount,
                                                       point.Position, e.KeyModifiers);
        if (e.Pointer) e.Pointer->Capture(capture ? this : nullptr);
        if (capture) Focus();
        *m_pressed = true;
        e.Handled = true;
        return;
    }
    if (!point.Properties.IsLeftButtonPressed && !point.Properties.IsMiddleButtonPressed) return;
    if (e.Pointer) e.Pointer->Capture(this);
    Focus();
    m_dragging = true;
    *m_pressed = true;
    m_lastPosition = point.Position;
    e.Handled = true;
}

void OstrelCanvas::OnPointerMoved(UI::PointerEventArgs& e) {
    Panel::OnPointerMoved(e);
    if (m_mouse) {
        // Left-to-right layouts only so far: the window width matters for mirroring alone.
        m_mouse->OnPointerMoved(e.GetPosition(this), e.GetPosition(nullptr), 0, e.KeyModifiers, true);
        return;
    }
    if (!m_dragging) return;
    const UI::Point position = e.GetPosition(this);
    const float s = Vaz::RenderConfig::RenderScale();
    const float dx = float(position.X - m_lastPosition.X) * s, dy = float(position.Y - m_lastPosition.Y) * s;
    m_lastPosition = position;
    if (dx == 0 && dy == 0) return;
    // The document follows the pointer.
    if (m_handler) m_handler->QueueViewChange([dx, dy](ViewPort& viewport) { viewport.ChangePan(-dx, -dy); });
    RequestFrame();
    e.Handled = true;
}

void OstrelCanvas::OnPointerReleased(UI::PointerReleasedEventArgs& e) {
    Panel::OnPointerReleased(e);
    if (m_mouse) {
        m_mouse->OnPointerReleased(ChangedButton(e.Properties().UpdateKind), e.GetPosition(this), e.KeyModifiers);
        if (!e.Properties().AnyButtonPressed()) {
            *m_pressed = false;
            if (e.Pointer) e.Pointer->Capture(nullptr);
        }
        e.Handled = true;
        return;
    }
    if (!m_dragging) return;
    m_dragging = false;
    *m_pressed = false;
    if (e.Pointer) e.Pointer->Capture(nullptr);
    e.Handled = true;
}

void OstrelCanvas::OnPointerCaptureLost(UI::PointerCaptureLostEventArgs& e) {
    Panel::OnPointerCaptureLost(e);
    m_dragging = false;
    *m_pressed = false;
}

void OstrelCanvas::OnPointerWheelChanged(UI::PointerWheelEventArgs& e) {
    Panel::OnPointerWheelChanged(e);
    if (m_mouse) {
        m_mouse->OnWheel(e.Delta, e.KeyModifiers);
        e.Handled = true;
        return;
    }
    const float s = Vaz::RenderConfig::RenderScale();
    const UI::Point position = e.GetPosition(this);
    const gfx::SKPoint anchor(float(position.X) * s, float(position.Y) * s);
    const float notches = float(e.Delta.Y);
    const float sideways = float(e.Delta.X);
    if ((ToVazModifiers(e.KeyModifiers) == KeyModifier::Ctrl)) {
        const float factor = std::pow(WheelZoomFactor, notches);
        if (m_handler)
            m_handler->QueueViewChange([anchor, factor](ViewPort& viewport) {
                viewport.SetZoom(anchor, true, viewport.PerfectZoom().x * factor);
            });
    } else if (m_handler) {
        m_handler->QueueViewChange([notches, sideways](ViewPort& viewport) {
            viewport.ChangePan(-sideways * WheelScrollPixels, -notches * WheelScrollPixels);
        });
    }
    RequestFrame();
    e.Handled = true;
}

void OstrelCanvas::OnKeyDown(UI::KeyEventArgs& e) {
    Panel::OnKeyDown(e);
    if (m_keyboard && !e.Handled) e.Handled = m_keyboard->OnInputBoxKeyDown(e.Key, e.KeyModifiers, IsFocused());
}

void OstrelCanvas::OnKeyUp(UI::KeyEventArgs& e) {
    Panel::OnKeyUp(e);
    if (m_keyboard && !e.Handled) e.Handled = m_keyboard->OnInputBoxKeyUp(e.Key, e.KeyModifiers);
}

void OstrelCanvas::OnTextInput(UI::TextInputEventArgs& e) {
    Panel::OnTextInput(e);
    if (m_keyboard && !e.Handled) m_keyboard->OnTextInput(e.Text);
}

void OstrelCanvas::OnGotFocus(UI::GotFocusEventArgs& e) {
    Panel::OnGotFocus(e);
    if (m_input) m_input->SetIsCanvasFocused(true);
}

void OstrelCanvas::OnLostFocus(UI::RoutedEventArgs& e) {
    Panel::OnLostFocus(e);
    if (m_input) m_input->SetIsCanvasFocused(false);
}

} // namespace Ostrel::Rendering
