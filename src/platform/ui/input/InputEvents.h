// The arguments of the input events.
#pragma once

#include "platform/ui/input/Key.h"
#include "platform/ui/input/Pointer.h"
#include "platform/ui/input/RoutedEvent.h"
#include "platform/ui/media/Point.h"
#include "platform/ui/media/Rect.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Ostrel::UI {

class Visual;

class GotFocusEventArgs : public RoutedEventArgs {
public:
    using RoutedEventArgs::RoutedEventArgs;
    UI::NavigationMethod NavigationMethod = UI::NavigationMethod::Unspecified;
    UI::KeyModifiers KeyModifiers = UI::KeyModifiers::None;
};

class KeyEventArgs : public RoutedEventArgs {
public:
    using RoutedEventArgs::RoutedEventArgs;
    UI::Key Key = UI::Key::None;
    UI::KeyModifiers KeyModifiers = UI::KeyModifiers::None;
    // The text the key would type, when known (for shortcuts shown to the user).
    std::string KeySymbol;
};

class TextInputEventArgs : public RoutedEventArgs {
public:
    using RoutedEventArgs::RoutedEventArgs;
    std::string Text;
};

// What an input method editor needs of the focused text element: where its caret is (for the candidate
// window) and where to show the text being composed.
class ITextInputMethodClient {
public:
    virtual ~ITextInputMethodClient() = default;
    // The caret (or selection) rectangle in the client's visual coordinates.
    virtual Rect CursorRectangle() const = 0;
    virtual Visual* TextViewVisual() const = 0;
    // The text being composed and the caret position in it (UTF-16 units); empty text ends composing.
    virtual void SetPreeditText(const std::string& text, int cursorPosition) = 0;
};

class TextInputMethodClientRequestedEventArgs : public RoutedEventArgs {
public:
    using RoutedEventArgs::RoutedEventArgs;
    ITextInputMethodClient* Client = nullptr;
};

// A pointer's position relative to some visual, with its button states.
struct PointerPoint {
    UI::Point Position;
    PointerPointProperties Properties;
    UI::Pointer* Pointer = nullptr;
};

class PointerEventArgs : public RoutedEventArgs {
public:
    PointerEventArgs(const RoutedEventBase* routedEvent, Interactive* source, UI::Pointer& pointer, Visual* root,
                     Point rootPosition, std::uint64_t timestamp, PointerPointProperties properties,
                     UI::KeyModifiers modifiers)
        : RoutedEventArgs(routedEvent, source),
          Pointer(&pointer),
          Timestamp(timestamp),
          KeyModifiers(modifiers),
          m_root(root),
          m_rootPosition(rootPosition),
          m_properties(properties) {}

    UI::Pointer* Pointer;
    // Milliseconds, from the platform.
    std::uint64_t Timestamp;
    UI::KeyModifiers KeyModifiers;

    // The position relative to a visual of the same window (the window itself for null).
    Point GetPosition(const Visual* relativeTo) const;
    // The position and the button states.
    PointerPoint GetCurrentPoint(const Visual* relativeTo) const {
        return {GetPosition(relativeTo), m_properties, Pointer};
    }
    PointerPointProperties Properties() const { return m_properties; }

private:
    Visual* m_root;
    UI::Point m_rootPosition;
    PointerPointProperties m_properties;
};

class PointerPressedEventArgs : public PointerEventArgs {
public:
    using PointerEventArgs::PointerEventArgs;
    int ClickCount = 1;
};

class PointerReleasedEventArgs : public PointerEventArgs {
public:
    using PointerEventArgs::PointerEventArgs;
    // The button that started the press this release ends.
    MouseButton InitialPressMouseButton = MouseButton::None;
};

class PointerWheelEventArgs : public PointerEventArgs {
public:
    using PointerEventArgs::PointerEventArgs;
    Vector Delta;
};

// A touch-pad gesture's change: magnification (Delta.X), rotation (Delta.X, degrees) or swipe (X and Y).
class PointerDeltaEventArgs : public PointerEventArgs {
public:
    using PointerEventArgs::PointerEventArgs;
    Vector Delta;
};

class PointerCaptureLostEventArgs : public RoutedEventArgs {
public:
    PointerCaptureLostEventArgs(const RoutedEventBase* routedEvent, Interactive* source, UI::Pointer& pointer)
        : RoutedEventArgs(routedEvent, source), Pointer(&pointer) {}
    UI::Pointer* Pointer;
};

class TappedEventArgs : public PointerEventArgs {
public:
    using PointerEventArgs::PointerEventArgs;
};

// A request for a context menu: from the pointer (a position) or from the keyboard (none).
class ContextRequestedEventArgs : public RoutedEventArgs {
public:
    using RoutedEventArgs::RoutedEventArgs;
    // Copies the pointer event that asked, when one did.
    void SetPointerEvent(const PointerEventArgs& e) { m_pointer = e; }
    // False when the request came from the keyboard.
    bool TryGetPosition(const Visual* relativeTo, UI::Point& position) const;

private:
    std::optional<PointerEventArgs> m_pointer;
};

} // namespace Ostrel::UI
