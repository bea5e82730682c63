#pragma once

#include "platform/ui/input/InputEvents.h"
#include "platform/ui/input/Pointer.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace Ostrel::UI {

class InputElement;
class TopLevel;

enum class RawPointerEventType : std::uint8_t {
    Move,
    LeftButtonDown,
    LeftButtonUp,
    RightButtonDown,
    RightButtonUp,
    MiddleButtonDown,
    MiddleButtonUp,
    XButton1Down,
    XButton1Up,
    XButton2Down,
    XButton2Up,
    Wheel,
    // The pointer left the window.
    LeaveWindow,
    // Touch-pad gestures (injected: no source on every platform).
    Magnify,
    Rotate,
    Swipe,
};

// One pointer event as the platform reports it: in the window's device-independent coordinates.
struct RawPointerEvent {
    RawPointerEventType Type = RawPointerEventType::Move;
    Point Position;
    KeyModifiers Modifiers = KeyModifiers::None;
    // Milliseconds, increasing.
    std::uint64_t Timestamp = 0;
    // Wheel notches (Y up positive) or the gesture's change.
    Vector Delta;
};

// Timing and distance rules of pointer gestures.
struct PointerGestureSettings {
    // Two presses within this time and distance count as a double click.
    std::uint64_t DoubleClickTimeMs = 500;
    double DoubleClickDistance = 4;
    // A release this close to its press is a tap.
    double TapDistance = 4;
};

// The mouse of one window: finds the element under the pointer (or the one that captured it), raises the
// pointer events, keeps the pointer-over state, click counts, implicit capture during a press, taps,
// double taps and context requests.
class MouseDevice : public IPointerOwner {
public:
    explicit MouseDevice(TopLevel& root);

    void ProcessRawEvent(const RawPointerEvent& e);
    UI::Pointer& Pointer() { return m_pointer; }
    // The element under the pointer (deepest), or null.
    InputElement* PointerOverElement() const { return m_over.lock().get(); }
    Point Position() const { return m_position; }
    bool IsLeftButtonPressed() const { return m_buttons.IsLeftButtonPressed; }
    PointerGestureSettings& GestureSettings() { return m_settings; }
    // The scene moved under a still pointer: update pointer-over at the last position.
    void UpdatePointerOver();

    void OnCaptureChanged(UI::Pointer& pointer, InputElement* previous, InputElement* current) override;

private:
    InputElement* Target(Point position);
    void SetPointerOver(InputElement* element, const RawPointerEvent& e);
    void Press(const RawPointerEvent& e, MouseButton button);
    void Release(const RawPointerEvent& e, MouseButton button);
    PointerPointProperties Properties(PointerUpdateKind kind) const;

    TopLevel& m_root;
    UI::Pointer m_pointer;
    PointerGestureSettings m_settings;
    std::weak_ptr<InputElement> m_over;
    std::vector<std::weak_ptr<InputElement>> m_overChain; // the element under the pointer and its ancestors
    Point m_position;
    KeyModifiers m_modifiers = KeyModifiers::None;
    std::uint64_t m_timestamp = 0;
    PointerPointProperties m_buttons;
    // The press being tracked for clicks and taps.
    MouseButton m_pressButton = MouseButton::None;
    std::weak_ptr<InputElement> m_pressTarget;
    Point m_pressPosition;
    std::uint64_t m_lastPressTime = 0;
    Point m_lastPressPosition;
    MouseButton m_lastPressButton = MouseButton::None;
    int m_clickCount = 0;
    bool m_inside = false;
};

} // namespace Ostrel::UI
