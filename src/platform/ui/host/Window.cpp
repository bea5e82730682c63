#include "platform/ui/host/Window.h"

#include "platform/base/Exceptions.h"

#include <algorithm>

namespace Ostrel::UI {

namespace {
std::string DefaultTitle() { return {}; }
} // namespace

constinit const StyledProperty<std::string> Window::TitleProperty{"Title", Owner<Window>, &DefaultTitle};
constinit const StyledProperty<WindowState> Window::WindowStateProperty{"WindowState", Owner<Window>,
                                                                        WindowState::Normal};
constinit const StyledProperty<bool> Window::CanResizeProperty{"CanResize", Owner<Window>, true};
constinit const DirectProperty<Window, bool> Window::IsActiveProperty{"IsActive", Owner<Window>,
                                                                      [](const Window& w) { return w.IsActive(); }};

OSTREL_UI_OBJECT_IMPL(Window) {
    PropertyRegistry::Register(TitleProperty, WindowStateProperty, CanResizeProperty, IsActiveProperty);
}

Window::Window(std::unique_ptr<IWindowImpl> impl) : TopLevel(std::move(impl)) {
    m_windowImpl = static_cast<IWindowImpl*>(&PlatformImpl());
    m_windowImpl->Closing = [this](WindowCloseReason reason) { return !HandleClosing(reason, false); };
    m_windowImpl->ActivationChanged = [this](bool active) {
        if (active == m_isActive) return;
        m_isActive = active;
        RaisePropertyChanged(IsActiveProperty, Value(!active), Value(active), BindingPriority::LocalValue);
        if (active)
            m_activated.Raise();
        else
            m_deactivated.Raise();
    };
    m_windowImpl->WindowStateChanged = [this](UI::WindowState state) {
        m_syncingState = true;
        SetWindowState(state);
        m_syncingState = false;
    };
}

Window::~Window() {
    m_windowImpl->Closing = nullptr;
    m_windowImpl->ActivationChanged = nullptr;
    m_windowImpl->WindowStateChanged = nullptr;
}

IWindowImpl& Window::WindowImpl() const { return *m_windowImpl; }

void Window::Show() {
    if (m_closed) throw InvalidOperationException("Cannot show a window that was closed.");
    EnsureInitialized();
    m_windowImpl->SetTitle(Title());
    if (m_shown) return;
    m_shown = true;
    m_windowImpl->Show();
    m_opened.Raise();
}

void Window::Hide() {
    if (!m_shown) return;
    m_shown = false;
    m_windowImpl->Hide();
}

bool Window::HandleClosing(WindowCloseReason reason, bool programmatic) {
    if (m_closed) return true;
    WindowClosingEventArgs args{reason, programmatic, false};
    OnClosing(args);
    m_closing.Raise(args);
    if (args.Cancel) return false;
    Finish();
    return true;
}

void Window::Finish() {
    m_closed = true;
    m_shown = false;
    m_windowImpl->Dispose();
    OnClosed();
    m_closedEvent.Raise();
}

void Window::Close() { HandleClosing(WindowCloseReason::WindowClosing, true); }

void Window::Activate() { m_windowImpl->Activate(); }

void Window::Resize(Size clientSize) { m_windowImpl->Resize(clientSize); }

PixelPoint Window::Position() const { return m_windowImpl->Position(); }

void Window::SetPosition(PixelPoint position) { m_windowImpl->Move(position); }

std::vector<Screen> Window::Screens() const { return m_windowImpl->Screens(); }

std::optional<Screen> Window::ScreenFromWindow() const {
    auto screens = Screens();
    if (screens.empty()) return std::nullopt;
    PixelPoint p = Position();
    Size s = ClientSize();
    double scale = RenderScaling();
    PixelRect rect{p.X, p.Y, int(s.Width * scale), int(s.Height * scale)};
    const Screen* best = nullptr;
    long bestArea = 0;
    for (const auto& screen : screens) {
        PixelRect common = screen.Bounds.Intersect(rect);
        long area = long(common.Width) * long(common.Height);
        if (area > bestArea) {
            bestArea = area;
            best = &screen;
        }
    }
    if (best) return *best;
    for (const auto& screen : screens) {
        if (screen.IsPrimary) return screen;
    }
    return screens.front();
}

void Window::OnPropertyChanged(const UIPropertyChangedEventArgs& change) {
    TopLevel::OnPropertyChanged(change);
    const Property& p = change.Property;
    if (&p == &TitleProperty) {
        m_windowImpl->SetTitle(change.NewValue.IsNull() ? std::string() : change.NewValue.Get<std::string>());
    } else if (&p == &WindowStateProperty && !m_syncingState) {
        m_windowImpl->SetWindowState(change.NewValue.Get<UI::WindowState>());
    } else if (&p == &CanResizeProperty) {
        m_windowImpl->SetCanResize(change.NewValue.Get<bool>());
    } else if (&p == &MinWidthProperty || &p == &MinHeightProperty) {
        m_windowImpl->SetMinSize(Size(MinWidth(), MinHeight()));
    }
}

// ---- Accessors

std::string Window::Title() const { return GetValue(TitleProperty); }
void Window::SetTitle(std::string title) { SetValue(TitleProperty, std::move(title)); }
UI::WindowState Window::WindowState() const { return GetValue(WindowStateProperty); }
void Window::SetWindowState(UI::WindowState state) { SetValue(WindowStateProperty, state); }

} // namespace Ostrel::UI
