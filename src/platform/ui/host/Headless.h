// A window system without a screen, for tests and tools: windows of a given size and scale that draw into
// memory, input given by script, and time that moves only when told.
#pragma once

#include "platform/ui/host/ITopLevelImpl.h"
#include "platform/ui/host/Window.h"

#include <chrono>
#include <memory>
#include <string>

namespace gfx {
class SKImage;
}

namespace Ostrel {
class Dispatcher;
class ManualClock;
} // namespace Ostrel

namespace Ostrel::UI {

class HeadlessWindowImpl final : public IWindowImpl {
public:
    HeadlessWindowImpl(Size clientSize, double scaling, ManualClock* clock);

    // ---- Scripted input, as the window system would report it (positions in client units)
    void MouseMove(Point p, KeyModifiers modifiers = KeyModifiers::None);
    void MouseDown(Point p, MouseButton button = MouseButton::Left, KeyModifiers modifiers = KeyModifiers::None);
    void MouseUp(Point p, MouseButton button = MouseButton::Left, KeyModifiers modifiers = KeyModifiers::None);
    // Move, press and release at one point.
    void Click(Point p, MouseButton button = MouseButton::Left, KeyModifiers modifiers = KeyModifiers::None);
    void MouseWheel(Point p, Vector delta, KeyModifiers modifiers = KeyModifiers::None);
    void MouseLeave();
    // Touch-pad magnify, rotate and swipe.
    void Gesture(RawPointerEventType kind, Point p, Vector delta);
    void KeyDown(Key key, KeyModifiers modifiers = KeyModifiers::None);
    void KeyUp(Key key, KeyModifiers modifiers = KeyModifiers::None);
    void KeyPress(Key key, KeyModifiers modifiers = KeyModifiers::None);
    void TypeText(const std::string& text);
    void SetPreeditText(const std::string& text, int cursor);
    // As if the user resized the window or moved it to a screen of another scale.
    void UserResize(Size clientSize);
    void SetScaling(double scaling);
    // As if the user clicked the close button; true when the window closed.
    bool UserClose();
    void SetActive(bool active);

    // ---- What the window was asked for
    const std::shared_ptr<Cursor>& CurrentCursor() const { return m_cursor; }
    const Rect& TextInputRect() const { return m_textInputRect; }
    const std::string& Title() const { return m_title; }
    bool IsShown() const { return m_shown; }
    bool IsDisposed() const { return m_disposed; }
    void SetScreens(std::vector<Screen> screens) { m_screens = std::move(screens); }

    // ---- ITopLevelImpl
    Size ClientSize() const override { return m_clientSize; }
    double RenderScaling() const override { return m_scaling; }
    Compositor::Mode CompositorMode() const override { return Compositor::Mode::Synchronous; }
    void AttachCompositor(Compositor& compositor) override { m_compositor = &compositor; }
    void SetCursor(const std::shared_ptr<Cursor>& cursor) override { m_cursor = cursor; }
    void SetTextInputRect(const Rect& rect) override { m_textInputRect = rect; }

    // ---- IWindowImpl
    void Show() override { m_shown = true; }
    void Hide() override { m_shown = false; }
    void SetTitle(const std::string& title) override { m_title = title; }
    void Resize(Size clientSize) override { UserResize(clientSize); }
    PixelPoint Position() const override { return m_position; }
    void Move(PixelPoint position) override;
    UI::WindowState WindowState() const override { return m_state; }
    void SetWindowState(UI::WindowState state) override;
    void SetCanResize(bool) override {}
    void SetMinSize(Size) override {}
    void Activate() override { SetActive(true); }
    bool IsActive() const override { return m_active; }
    std::vector<Screen> Screens() const override { return m_screens; }
    void Dispose() override {
        m_shown = false;
        m_disposed = true;
    }

    Compositor* GetCompositor() const { return m_compositor; }

private:
    std::uint64_t Now() const;
    void Pointer(RawPointerEventType type, Point p, KeyModifiers modifiers, Vector delta = {});
    void Key(RawKeyEventType type, UI::Key key, KeyModifiers modifiers);

    Size m_clientSize;
    double m_scaling;
    ManualClock* m_clock;
    Compositor* m_compositor = nullptr;
    std::shared_ptr<Cursor> m_cursor;
    Rect m_textInputRect;
    std::string m_title;
    PixelPoint m_position;
    UI::WindowState m_state = UI::WindowState::Normal;
    std::vector<Screen> m_screens;
    bool m_shown = false;
    bool m_disposed = false;
    bool m_active = false;
};

// The thread's UI loop for headless windows: a dispatcher on the calling thread driven by a manual clock.
class HeadlessPlatform {
public:
    HeadlessPlatform();
    ~HeadlessPlatform();
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    Dispatcher& GetDispatcher() { return *m_dispatcher; }
    ManualClock& Clock() { return *m_clock; }

    // A window of that client size and scale (shown).
    std::shared_ptr<Window> CreateWindow(Size clientSize = Size(800, 600), double scaling = 1);
    static HeadlessWindowImpl& Impl(Window& window);

    // Runs queued work (layout, drawing, timers that fell due) until none is left.
    void RunJobs();
    // Moves time on (timers fire as they fall due) and runs what that queued.
    void AdvanceTime(std::chrono::nanoseconds by);
    // Lays out and draws the window now; the frame's pixels.
    std::shared_ptr<const gfx::SKImage> CaptureFrame(Window& window);

private:
    std::unique_ptr<ManualClock> m_clock;
    std::unique_ptr<Dispatcher> m_dispatcher;
};

} // namespace Ostrel::UI
