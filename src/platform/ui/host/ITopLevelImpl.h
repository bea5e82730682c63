// What the platform (a real window system or the headless one of tests) provides to a top-level window, and
// the raw input it reports. Implementations live in the platform's sources.
#pragma once

#include "platform/ui/input/Cursor.h"
#include "platform/ui/input/Key.h"
#include "platform/ui/input/MouseDevice.h"
#include "platform/ui/media/Rect.h"
#include "platform/ui/rendering/Compositor.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ostrel::UI {

enum class RawKeyEventType : std::uint8_t { KeyDown, KeyUp };

struct RawKeyEvent {
    RawKeyEventType Type = RawKeyEventType::KeyDown;
    UI::Key Key = UI::Key::None;
    KeyModifiers Modifiers = KeyModifiers::None;
    // The text the key types on this layout, when known.
    std::string KeySymbol;
    std::uint64_t Timestamp = 0;
};

enum class WindowState : std::uint8_t { Normal, Minimized, Maximized, FullScreen };
OSTREL_UI_ENUM(WindowState, Normal, Minimized, Maximized, FullScreen)

enum class WindowCloseReason : std::uint8_t { WindowClosing, ApplicationShutdown, OwnerWindowClosing, OSShutdown };
OSTREL_UI_ENUM(WindowCloseReason, WindowClosing, ApplicationShutdown, OwnerWindowClosing, OSShutdown)

// A display: its bounds and the part not taken by panels and docks, in pixels, and its scale.
struct Screen {
    PixelRect Bounds;
    PixelRect WorkingArea;
    double Scaling = 1;
    bool IsPrimary = false;
    bool operator==(const Screen&) const = default;
};

class ITopLevelImpl {
public:
    virtual ~ITopLevelImpl() = default;

    // ---- State
    // The client area in device-independent units.
    virtual Size ClientSize() const = 0;
    // Device pixels per device-independent unit.
    virtual double RenderScaling() const = 0;
    virtual Compositor::Mode CompositorMode() const = 0;
    // The compositor draws here from now on; the implementation presents its frames.
    virtual void AttachCompositor(Compositor& compositor) = 0;

    // ---- Requests of the window
    virtual void SetCursor(const std::shared_ptr<Cursor>& cursor) = 0;
    // Text input and the rectangle (client units) the input method's candidate window should sit next to.
    virtual void SetTextInputRect(const Rect& rect) = 0;

    // ---- What the platform reports (set by the top-level window)
    std::function<void(const RawPointerEvent&)> PointerInput;
    std::function<void(const RawKeyEvent&)> KeyInput;
    std::function<void(const std::string& text)> TextInput;
    // The text being composed by an input method and the caret in it.
    std::function<void(const std::string& text, int cursor)> Preedit;
    std::function<void(Size clientSize)> Resized;
    std::function<void(double scaling)> ScalingChanged;
    // Whole frame lost (exposed after being hidden): redraw everything.
    std::function<void()> Paint;
};

class IWindowImpl : public ITopLevelImpl {
public:
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void SetTitle(const std::string& title) = 0;
    virtual void Resize(Size clientSize) = 0;
    virtual PixelPoint Position() const = 0;
    virtual void Move(PixelPoint position) = 0;
    virtual UI::WindowState WindowState() const = 0;
    virtual void SetWindowState(UI::WindowState state) = 0;
    virtual void SetCanResize(bool canResize) = 0;
    virtual void SetMinSize(Size minimum) = 0;
    virtual void Activate() = 0;
    virtual bool IsActive() const = 0;
    virtual std::vector<Screen> Screens() const = 0;
    // Destroys the platform window (after the close was accepted).
    virtual void Dispose() = 0;

    // The user or the system asks to close: returns true to cancel.
    std::function<bool(WindowCloseReason reason)> Closing;
    std::function<void(bool active)> ActivationChanged;
    std::function<void(UI::WindowState state)> WindowStateChanged;
    std::function<void(PixelPoint position)> PositionChanged;
};

} // namespace Ostrel::UI
