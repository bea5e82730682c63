#pragma once

#include "platform/ui/core/Type.h"

#include <cstdint>
#include <memory>

namespace Ostrel::UI {

class InputElement;
class IPointerOwner;

enum class PointerType : std::uint8_t { Mouse, Touch, Pen };
OSTREL_UI_ENUM(PointerType, Mouse, Touch, Pen)

enum class MouseButton : std::uint8_t { None = 0, Left = 1, Right = 2, Middle = 3, XButton1 = 4, XButton2 = 5 };
OSTREL_UI_ENUM(MouseButton, None, Left, Right, Middle, XButton1, XButton2)

// Which button changed in a pointer event.
enum class PointerUpdateKind : std::uint8_t {
    LeftButtonPressed,
    MiddleButtonPressed,
    RightButtonPressed,
    XButton1Pressed,
    XButton2Pressed,
    LeftButtonReleased,
    MiddleButtonReleased,
    RightButtonReleased,
    XButton1Released,
    XButton2Released,
    Other,
};
OSTREL_UI_ENUM(PointerUpdateKind, LeftButtonPressed, MiddleButtonPressed, RightButtonPressed, XButton1Pressed,
               XButton2Pressed, LeftButtonReleased, MiddleButtonReleased, RightButtonReleased, XButton1Released,
               XButton2Released, Other)

struct PointerPointProperties {
    bool IsLeftButtonPressed = false;
    bool IsMiddleButtonPressed = false;
    bool IsRightButtonPressed = false;
    bool IsXButton1Pressed = false;
    bool IsXButton2Pressed = false;
    PointerUpdateKind UpdateKind = PointerUpdateKind::Other;
    bool AnyButtonPressed() const {
        return IsLeftButtonPressed || IsMiddleButtonPressed || IsRightButtonPressed || IsXButton1Pressed ||
               IsXButton2Pressed;
    }
};

// A pointing device: the mouse, a touch contact or a pen. Holds the element that captured it.
class Pointer {
public:
    Pointer(int id, PointerType type, IPointerOwner* owner) : m_id(id), m_type(type), m_owner(owner) {}

    int Id() const { return m_id; }
    PointerType Type() const { return m_type; }
    bool IsPrimary() const { return true; }
    // The element that receives this pointer's events wherever it is, or null.
    InputElement* Captured() const { return m_captured.lock().get(); }
    // Captures the pointer for element (null releases it). The element that loses the capture gets
    // PointerCaptureLost.
    void Capture(InputElement* element);

private:
    friend class MouseDevice;
    int m_id;
    PointerType m_type;
    IPointerOwner* m_owner;
    std::weak_ptr<InputElement> m_captured;
};

// Told when a pointer's capture changes (the device that routes its events).
class IPointerOwner {
public:
    virtual ~IPointerOwner() = default;
    virtual void OnCaptureChanged(Pointer& pointer, InputElement* previous, InputElement* current) = 0;
};

} // namespace Ostrel::UI
