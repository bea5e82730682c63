#include "platform/ui/host/Headless.h"

#include "gfx/SKImage.h"
#include "platform/base/Clock.h"
#include "platform/base/Dispatcher.h"
#include "platform/base/Exceptions.h"
#include "platform/ui/rendering/Compositor.h"

namespace Ostrel::UI {

HeadlessWindowImpl::HeadlessWindowImpl(Size clientSize, double scaling, ManualClock* clock)
    : m_clientSize(clientSize), m_scaling(scaling), m_clock(clock) {
    m_screens.push_back({PixelRect{0, 0, 1920, 1080}, PixelRect{0, 0, 1920, 1040}, scaling, true});
}

std::uint64_t HeadlessWindowImpl::Now() const {
    if (!m_clock) return 0;
    return std::uint64_t(
        std::chrono::duration_cast<std::chrono::milliseconds>(m_clock->Now().time_since_epoch()).count());
}

void HeadlessWindowImpl::Pointer(RawPointerEventType type, Point p, KeyModifiers modifiers, Vector delta) {
    if (!PointerInput) return;
    PointerInput({type, p, modifiers, Now(), delta});
}

void HeadlessWindowImpl::MouseMove(Point p, KeyModifiers m) { Pointer(RawPointerEventType::Move, p, m); }

void HeadlessWindowImpl::MouseDown(Point p, MouseButton button, KeyModifiers m) {
    switch (button) {
        case MouseButton::Right: Pointer(RawPointerEventType::RightButtonDown, p, m); break;
        case MouseButton::Middle: Pointer(RawPointerEventType::MiddleButtonDown, p, m); break;
        case MouseButton::XButton1: Pointer(RawPointerEventType::XButton1Down, p, m); break;
        case MouseButton::XButton2: Pointer(RawPointerEventType::XButton2Down, p, m); break;
        default: Pointer(RawPointerEventType::LeftButtonDown, p, m); break;
    }
}

void HeadlessWindowImpl::MouseUp(Point p, MouseButton button, KeyModifiers m) {
    switch (button) {
        case MouseButton::Right: Pointer(RawPointerEventType::RightButtonUp, p, m); break;
        case MouseButton::Middle: Pointer(RawPointerEventType::MiddleButtonUp, p, m); break;
        case MouseButton::XButton1: Pointer(RawPointerEventType::XButton1Up, p, m); break;
        case MouseButton::XButton2: Pointer(RawPointerEventType::XButton2Up, p, m); break;
        default: Pointer(RawPointerEventType::LeftButtonUp, p, m); break;
    }
}

void HeadlessWindowImpl::Click(Point p, MouseButton button, KeyModifiers m) {
    MouseMove(p, m);
    MouseDown(p, button, m);
    MouseUp(p, button, m);
}

void HeadlessWindowImpl::MouseWheel(Point p, Vector delta, KeyModifiers m) {
    Pointer(RawPointerEventType::Wheel, p, m, delta);
}

void HeadlessWindowImpl::MouseLeave() { Pointer(RawPointerEventType::LeaveWindow, {}, KeyModifiers::None); }

void HeadlessWindowImpl::Gesture(RawPointerEventType kind, Point p, Vector delta) {
    Pointer(kind, p, KeyModifiers::None, delta);
}

void HeadlessWindowImpl::Key(RawKeyEventType type, UI::Key key, KeyModifiers modifiers) {
    if (KeyInput) KeyInput({type, key, modifiers, {}, Now()});
}

void HeadlessWindowImpl::KeyDown(UI::Key key, KeyModifiers m) { Key(RawKeyEventType::KeyDown, key, m); }
void HeadlessWindowImpl::KeyUp(UI::Key key, KeyModifiers m) { Key(RawKeyEventType::KeyUp, key, m); }

void HeadlessWindowImpl::KeyPress(UI::Key key, KeyModifiers m) {
    KeyDown(key, m);
    KeyUp(key, m);
}

void HeadlessWindowImpl::TypeText(const std::string& text) {
    if (TextInput) TextInput(text);
}

void HeadlessWindowImpl::SetPreeditText(const std::string& text, int cursor) {
    if (Preedit) Preedit(text, cursor);
}

void HeadlessWindowImpl::UserResize(Size clientSize) {
    m_clientSize = clientSize;
    if (Resized) Resized(clientSize);
}

void HeadlessWindowImpl::SetScaling(double scaling) {
    m_scaling = scaling;
    if (ScalingChanged) ScalingChanged(scaling);
}

bool HeadlessWindowImpl::UserClose() {
    bool cancel = Closing && Closing(WindowCloseReason::WindowClosing);
    return !cancel;
}

void HeadlessWindowImpl::SetActive(bool active) {
    if (active == m_active) return;
    m_active = active;
    if (ActivationChanged) ActivationChanged(active);
}

void HeadlessWindowImpl::Move(PixelPoint position) {
    m_position = position;
    if (PositionChanged) PositionChanged(position);
}

void HeadlessWindowImpl::SetWindowState(UI::WindowState state) {
    if (state == m_state) return;
    m_state = state;
    if (WindowStateChanged) WindowStateChanged(state);
}

// ---- Platform

HeadlessPlatform::HeadlessPlatform()
    : m_clock(std::make_unique<ManualClock>()), m_dispatcher(std::make_unique<Dispatcher>()) {
    m_dispatcher->SetClock(*m_clock);
}

HeadlessPlatform::~HeadlessPlatform() {
    // Work still queued may hold windows; drop it before the clock goes.
    m_dispatcher->Shutdown();
    m_dispatcher.reset();
}

std::shared_ptr<Window> HeadlessPlatform::CreateWindow(Size clientSize, double scaling) {
    auto window = std::make_shared<Window>(std::make_unique<HeadlessWindowImpl>(clientSize, scaling, m_clock.get()));
    window->Show();
    return window;
}

HeadlessWindowImpl& HeadlessPlatform::Impl(Window& window) {
    auto* impl = dynamic_cast<HeadlessWindowImpl*>(&window.WindowImpl());
    if (!impl) throw InvalidOperationException("The window is not a headless one.");
    return *impl;
}

void HeadlessPlatform::RunJobs() {
    for (int round = 0; round < 1000 && m_dispatcher->HasPendingWork(); ++round) m_dispatcher->RunPending();
}

void HeadlessPlatform::AdvanceTime(std::chrono::nanoseconds by) {
    m_clock->Advance(by);
    RunJobs();
}

std::shared_ptr<const gfx::SKImage> HeadlessPlatform::CaptureFrame(Window& window) {
    RunJobs();
    window.RunRenderPass();
    return window.GetCompositor()->Snapshot();
}

} // namespace Ostrel::UI
