#pragma once

#include "platform/ui/host/TopLevel.h"

#include <string>
#include <vector>

namespace Ostrel::UI {

struct WindowClosingEventArgs {
    WindowCloseReason CloseReason = WindowCloseReason::WindowClosing;
    // Close() was called (not the user or the system).
    bool IsProgrammatic = false;
    // Set to keep the window open.
    bool Cancel = false;
};

// A top-level window with the window manager's decorations: title, size and position, state, screens,
// activation and a cancelable close.
class Window : public TopLevel {
    OSTREL_UI_OBJECT(Window, TopLevel)

public:
    static const StyledProperty<std::string> TitleProperty;
    static const StyledProperty<UI::WindowState> WindowStateProperty;
    static const StyledProperty<bool> CanResizeProperty;
    static const DirectProperty<Window, bool> IsActiveProperty;

    explicit Window(std::unique_ptr<IWindowImpl> impl);
    ~Window() override;

    std::string Title() const;
    void SetTitle(std::string title);
    UI::WindowState WindowState() const;
    void SetWindowState(UI::WindowState state);
    bool IsActive() const { return m_isActive; }
    bool IsShown() const { return m_shown; }
    bool IsClosed() const { return m_closed; }
    IWindowImpl& WindowImpl() const;

    void Show();
    void Hide();
    // Asks to close: Closing may cancel it; otherwise the window goes and Closed is raised.
    void Close();
    void Activate();
    // The client area's new size (device-independent units).
    void Resize(Size clientSize);
    PixelPoint Position() const;
    void SetPosition(PixelPoint position);
    std::vector<Screen> Screens() const;
    // The screen holding most of the window, else the primary one; null without screens.
    std::optional<Screen> ScreenFromWindow() const;

    Event<WindowClosingEventArgs&>& Closing() { return m_closing.Get(); }
    Event<>& Closed() { return m_closedEvent.Get(); }
    Event<>& Opened() { return m_opened.Get(); }
    Event<>& Activated() { return m_activated.Get(); }
    Event<>& Deactivated() { return m_deactivated.Get(); }

protected:
    void OnPropertyChanged(const UIPropertyChangedEventArgs& change) override;
    virtual void OnClosing(WindowClosingEventArgs&) {}
    virtual void OnClosed() {}

private:
    bool HandleClosing(WindowCloseReason reason, bool programmatic);
    void Finish();

    IWindowImpl* m_windowImpl;
    bool m_shown = false;
    bool m_closed = false;
    bool m_isActive = false;
    bool m_syncingState = false;
    LazyEvent<WindowClosingEventArgs&> m_closing;
    LazyEvent<> m_closedEvent;
    LazyEvent<> m_opened;
    LazyEvent<> m_activated;
    LazyEvent<> m_deactivated;
};

} // namespace Ostrel::UI
