#include "platform/ui/input/MouseDevice.h"

#include "platform/ui/host/TopLevel.h"
#include "platform/ui/input/FocusManager.h"
#include "platform/ui/input/InputElement.h"

#include <algorithm>
#include <cmath>

namespace Ostrel::UI {

void Pointer::Capture(InputElement* element) {
    InputElement* previous = Captured();
    if (previous == element) return;
    m_captured = element ? element->SharedFrom<InputElement>() : std::weak_ptr<InputElement>();
    if (m_owner) m_owner->OnCaptureChanged(*this, previous, element);
}

Point PointerEventArgs::GetPosition(const Visual* relativeTo) const {
    if (!relativeTo || !m_root || relativeTo == m_root) return m_rootPosition;
    auto p = m_root->TranslatePoint(m_rootPosition, *relativeTo);
    return p ? *p : m_rootPosition;
}

bool ContextRequestedEventArgs::TryGetPosition(const Visual* relativeTo, UI::Point& position) const {
    if (!m_pointer) return false;
    position = m_pointer->GetPosition(relativeTo);
    return true;
}

namespace {

double PointerDistance(Point a, Point b) { return std::hypot(a.X - b.X, a.Y - b.Y); }

std::vector<std::shared_ptr<InputElement>> InputChain(InputElement* element) {
    std::vector<std::shared_ptr<InputElement>> chain;
    for (Visual* v = element; v; v = v->VisualParent()) {
        if (auto* input = dynamic_cast<InputElement*>(v)) chain.push_back(input->SharedFrom<InputElement>());
    }
    return chain;
}

} // namespace

MouseDevice::MouseDevice(TopLevel& root) : m_root(root), m_pointer(0, PointerType::Mouse, this) {}

PointerPointProperties MouseDevice::Properties(PointerUpdateKind kind) const {
    PointerPointProperties p = m_buttons;
    p.UpdateKind = kind;
    return p;
}

InputElement* MouseDevice::Target(Point position) {
    if (InputElement* captured = m_pointer.Captured()) return captured;
    return m_root.InputHitTest(position);
}

void MouseDevice::SetPointerOver(InputElement* element, const RawPointerEvent& e) {
    auto newChain = InputChain(element);
    std::vector<std::shared_ptr<InputElement>> oldChain;
    for (auto& weak : m_overChain) {
        if (auto el = weak.lock()) oldChain.push_back(std::move(el));
    }
    auto contains = [](const auto& chain, const std::shared_ptr<InputElement>& el) {
        return std::find(chain.begin(), chain.end(), el) != chain.end();
    };
    m_over = element ? element->SharedFrom<InputElement>() : std::weak_ptr<InputElement>();
    m_overChain.assign(newChain.begin(), newChain.end());
    // Left elements, deepest first; then entered ones, outermost first.
    for (auto& el : oldChain) {
        if (contains(newChain, el)) continue;
        el->SetIsPointerOver(false);
        PointerEventArgs args(&InputElement::PointerExitedEvent, el.get(), m_pointer, &m_root, e.Position, e.Timestamp,
                              Properties(PointerUpdateKind::Other), e.Modifiers);
        el->RaiseEvent(args);
    }
    for (auto it = newChain.rbegin(); it != newChain.rend(); ++it) {
        if (contains(oldChain, *it)) continue;
        (*it)->SetIsPointerOver(true);
        PointerEventArgs args(&InputElement::PointerEnteredEvent, it->get(), m_pointer, &m_root, e.Position,
                              e.Timestamp, Properties(PointerUpdateKind::Other), e.Modifiers);
        (*it)->RaiseEvent(args);
    }
    m_root.UpdateCursor();
}

void MouseDevice::UpdatePointerOver() {
    if (!m_inside) return;
    RawPointerEvent e;
    e.Position = m_position;
    e.Modifiers = m_modifiers;
    e.Timestamp = m_timestamp;
    InputElement* hit = m_root.InputHitTest(m_position);
    if (hit != PointerOverElement()) SetPointerOver(hit, e);
}

void MouseDevice::ProcessRawEvent(const RawPointerEvent& e) {
    m_position = e.Position;
    m_modifiers = e.Modifiers;
    m_timestamp = e.Timestamp;
    switch (e.Type) {
        case RawPointerEventType::Move: {
            m_inside = true;
            InputElement* hit = m_root.InputHitTest(e.Position);
            if (hit != PointerOverElement()) SetPointerOver(hit, e);
            if (InputElement* target = Target(e.Position)) {
                auto keep = target->SharedFrom<InputElement>();
                PointerEventArgs args(&InputElement::PointerMovedEvent, target, m_pointer, &m_root, e.Position,
                                      e.Timestamp, Properties(PointerUpdateKind::Other), e.Modifiers);
                target->RaiseEvent(args);
            }
            break;
        }
        case RawPointerEventType::LeaveWindow:
            m_inside = false;
            if (!m_pointer.Captured()) SetPointerOver(nullptr, e);
            break;
        case RawPointerEventType::LeftButtonDown: Press(e, MouseButton::Left); break;
        case RawPointerEventType::RightButtonDown: Press(e, MouseButton::Right); break;
        case RawPointerEventType::MiddleButtonDown: Press(e, MouseButton::Middle); break;
        case RawPointerEventType::XButton1Down: Press(e, MouseButton::XButton1); break;
        case RawPointerEventType::XButton2Down: Press(e, MouseButton::XButton2); break;
        case RawPointerEventType::LeftButtonUp: Release(e, MouseButton::Left); break;
        case RawPointerEventType::RightButtonUp: Release(e, MouseButton::Right); break;
        case RawPointerEventType::MiddleButtonUp: Release(e, MouseButton::Middle); break;
        case RawPointerEventType::XButton1Up: Release(e, MouseButton::XButton1); break;
        case RawPointerEventType::XButton2Up: Release(e, MouseButton::XButton2); break;
        case RawPointerEventType::Wheel:
            if (InputElement* target = Target(e.Position)) {
                auto keep = target->SharedFrom<InputElement>();
                PointerWheelEventArgs args(&InputElement::PointerWheelChangedEvent, target, m_pointer, &m_root,
                                           e.Position, e.Timestamp, Properties(PointerUpdateKind::Other), e.Modifiers);
                args.Delta = e.Delta;
                target->RaiseEvent(args);
            }
            break;
        case RawPointerEventType::Magnify:
        case RawPointerEventType::Rotate:
        case RawPointerEventType::Swipe:
            if (InputElement* target = Target(e.Position)) {
                auto keep = target->SharedFrom<InputElement>();
                const auto* event =
                    e.Type == RawPointerEventType::Magnify  ? &InputElement::PointerTouchPadGestureMagnifyEvent
                    : e.Type == RawPointerEventType::Rotate ? &InputElement::PointerTouchPadGestureRotateEvent
                                                            : &InputElement::PointerTouchPadGestureSwipeEvent;
                PointerDeltaEventArgs args(event, target, m_pointer, &m_root, e.Position, e.Timestamp,
                                           Properties(PointerUpdateKind::Other), e.Modifiers);
                args.Delta = e.Delta;
                target->RaiseEvent(args);
            }
            break;
    }
}

namespace {

void SetButton(PointerPointProperties& p, MouseButton button, bool pressed) {
    switch (button) {
        case MouseButton::Left: p.IsLeftButtonPressed = pressed; break;
        case MouseButton::Right: p.IsRightButtonPressed = pressed; break;
        case MouseButton::Middle: p.IsMiddleButtonPressed = pressed; break;
        case MouseButton::XButton1: p.IsXButton1Pressed = pressed; break;
        case MouseButton::XButton2: p.IsXButton2Pressed = pressed; break;
        case MouseButton::None: break;
    }
}

PointerUpdateKind KindOf(MouseButton button, bool pressed) {
    switch (button) {
        case MouseButton::Left:
            return pressed ? PointerUpdateKind::LeftButtonPressed : PointerUpdateKind::LeftButtonReleased;
        case MouseButton::Right:
            return pressed ? PointerUpdateKind::RightButtonPressed : PointerUpdateKind::RightButtonReleased;
        case MouseButton::Middle:
            return pressed ? PointerUpdateKind::MiddleButtonPressed : PointerUpdateKind::MiddleButtonReleased;
        case MouseButton::XButton1:
            return pressed ? PointerUpdateKind::XButton1Pressed : PointerUpdateKind::XButton1Released;
        case MouseButton::XButton2:
            return pressed ? PointerUpdateKind::XButton2Pressed : PointerUpdateKind::XButton2Released;
        case MouseButton::None: break;
    }
    return PointerUpdateKind::Other;
}

} // namespace

void MouseDevice::Press(const RawPointerEvent& e, MouseButton button) {
    m_inside = true;
    SetButton(m_buttons, button, true);
    if (button == m_lastPressButton && e.Timestamp - m_lastPressTime <= m_settings.DoubleClickTimeMs &&
        PointerDistance(e.Position, m_lastPressPosition) <= m_settings.DoubleClickDistance)
        ++m_clickCount;
    else
        m_clickCount = 1;
    m_lastPressTime = e.Timestamp;
    m_lastPressPosition = e.Position;
    m_lastPressButton = button;

    InputElement* hit = m_root.InputHitTest(e.Position);
    if (hit != PointerOverElement() && !m_pointer.Captured()) SetPointerOver(hit, e);
    InputElement* target = Target(e.Position);
    if (!target) return;
    auto keep = target->SharedFrom<InputElement>();
    // The pressed element (or its nearest focusable ancestor) takes the focus.
    for (Visual* v = target; v; v = v->VisualParent()) {
        auto* input = dynamic_cast<InputElement*>(v);
        if (input && FocusManager::CanFocus(*input)) {
            input->Focus(NavigationMethod::Pointer, e.Modifiers);
            break;
        }
    }
    if (m_pressButton == MouseButton::None) {
        m_pressButton = button;
        m_pressTarget = keep;
        m_pressPosition = e.Position;
    }
    // The pressed element captures the pointer until the last button is released; handlers may release it.
    if (!m_pointer.Captured() && target->IsAttachedToVisualTree()) m_pointer.Capture(target);
    PointerPressedEventArgs args(&InputElement::PointerPressedEvent, target, m_pointer, &m_root, e.Position,
                                 e.Timestamp, Properties(KindOf(button, true)), e.Modifiers);
    args.ClickCount = m_clickCount;
    target->RaiseEvent(args);
    if (button == MouseButton::Left && m_clickCount % 2 == 0 && !args.Handled && target->IsAttachedToVisualTree()) {
        TappedEventArgs tapped(&InputElement::DoubleTappedEvent, target, m_pointer, &m_root, e.Position, e.Timestamp,
                               Properties(KindOf(button, true)), e.Modifiers);
        target->RaiseEvent(tapped);
    }
}

void MouseDevice::Release(const RawPointerEvent& e, MouseButton button) {
    SetButton(m_buttons, button, false);
    InputElement* target = Target(e.Position);
    MouseButton initial = m_pressButton;
    if (target) {
        auto keep = target->SharedFrom<InputElement>();
        PointerReleasedEventArgs args(&InputElement::PointerReleasedEvent, target, m_pointer, &m_root, e.Position,
                                      e.Timestamp, Properties(KindOf(button, false)), e.Modifiers);
        args.InitialPressMouseButton = initial == MouseButton::None ? button : initial;
        target->RaiseEvent(args);
        auto pressTarget = m_pressTarget.lock();
        if (button == MouseButton::Left && button == initial && pressTarget && !args.Handled &&
            PointerDistance(e.Position, m_pressPosition) <= m_settings.TapDistance &&
            m_root.InputHitTest(e.Position) != nullptr &&
            (pressTarget.get() == m_root.InputHitTest(e.Position) ||
             pressTarget->IsVisualAncestorOf(*m_root.InputHitTest(e.Position)))) {
            TappedEventArgs tapped(&InputElement::TappedEvent, pressTarget.get(), m_pointer, &m_root, e.Position,
                                   e.Timestamp, Properties(KindOf(button, false)), e.Modifiers);
            pressTarget->RaiseEvent(tapped);
        }
        if (button == MouseButton::Right && !args.Handled && target->IsAttachedToVisualTree())
            m_root.RaiseContextRequested(*target, &args);
    }
    if (button == initial) {
        m_pressButton = MouseButton::None;
        m_pressTarget.reset();
    }
    if (!m_buttons.AnyButtonPressed()) m_pointer.Capture(nullptr);
    InputElement* hit = m_root.InputHitTest(e.Position);
    if (hit != PointerOverElement()) SetPointerOver(hit, e);
}

void MouseDevice::OnCaptureChanged(UI::Pointer& pointer, InputElement* previous, InputElement*) {
    if (!previous) return;
    auto keep = previous->SharedFrom<InputElement>();
    PointerCaptureLostEventArgs args(&InputElement::PointerCaptureLostEvent, previous, pointer);
    previous->RaiseEvent(args);
}

} // namespace Ostrel::UI
