#include "platform/ui/host/SdlPlatform.h"

#include "gfx/SKImage.h"
#include "gfx/SKPixmap.h"
#include "platform/base/Dispatcher.h"
#include "platform/base/Exceptions.h"
#include "platform/ui/host/SdlX11.h"
#include "platform/ui/input/Clipboard.h"
#include "platform/ui/media/Bitmap.h"

#include <SDL.h>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>

namespace Ostrel::UI {

namespace {

// Device pixels per device-independent unit for a display: OSTREL_UI_SCALE when set, else the display's
// horizontal DPI over 96 in quarter steps (1 to 4).
double DisplayScale(int display) {
    if (const char* forced = std::getenv("OSTREL_UI_SCALE")) {
        char* end = nullptr;
        double v = std::strtod(forced, &end);
        if (end != forced && v >= 0.5 && v <= 8) return v;
    }
    float ddpi = 0, hdpi = 0, vdpi = 0;
    if (SDL_GetDisplayDPI(display, &ddpi, &hdpi, &vdpi) != 0 || !(hdpi > 0)) return 1;
    return std::clamp(std::round(double(hdpi) / 96 * 4) / 4, 1.0, 4.0);
}

KeyModifiers SdlModifiers(Uint16 mod) {
    KeyModifiers m = KeyModifiers::None;
    if (mod & KMOD_CTRL) m = m | KeyModifiers::Control;
    if (mod & KMOD_SHIFT) m = m | KeyModifiers::Shift;
    if (mod & KMOD_ALT) m = m | KeyModifiers::Alt;
    if (mod & KMOD_GUI) m = m | KeyModifiers::Meta;
    return m;
}

Key SdlKey(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) return Key(int(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9) return Key(int(Key::D0) + (code - SDLK_0));
    if (code >= SDLK_F1 && code <= SDLK_F12) return Key(int(Key::F1) + (code - SDLK_F1));
    if (code >= SDLK_F13 && code <= SDLK_F24) return Key(int(Key::F13) + (code - SDLK_F13));
    if (code >= SDLK_KP_1 && code <= SDLK_KP_9) return Key(int(Key::NumPad1) + (code - SDLK_KP_1));
    switch (code) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_BACKSPACE: return Key::Back;
        case SDLK_TAB: return Key::Tab;
        case SDLK_SPACE: return Key::Space;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_INSERT: return Key::Insert;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_PAGEUP: return Key::PageUp;
        case SDLK_PAGEDOWN: return Key::PageDown;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftCtrl;
        case SDLK_RCTRL: return Key::RightCtrl;
        case SDLK_LALT: return Key::LeftAlt;
        case SDLK_RALT: return Key::RightAlt;
        case SDLK_LGUI: return Key::LWin;
        case SDLK_RGUI: return Key::RWin;
        case SDLK_APPLICATION: return Key::Apps;
        case SDLK_CAPSLOCK: return Key::CapsLock;
        case SDLK_NUMLOCKCLEAR: return Key::NumLock;
        case SDLK_SCROLLLOCK: return Key::Scroll;
        case SDLK_PAUSE: return Key::Pause;
        case SDLK_PRINTSCREEN: return Key::Snapshot;
        case SDLK_KP_0: return Key::NumPad0;
        case SDLK_KP_MULTIPLY: return Key::Multiply;
        case SDLK_KP_PLUS: return Key::Add;
        case SDLK_KP_MINUS: return Key::Subtract;
        case SDLK_KP_DIVIDE: return Key::Divide;
        case SDLK_KP_PERIOD: return Key::Decimal;
        case SDLK_SEMICOLON: return Key::OemSemicolon;
        case SDLK_EQUALS:
        case SDLK_PLUS: return Key::OemPlus;
        case SDLK_COMMA: return Key::OemComma;
        case SDLK_MINUS: return Key::OemMinus;
        case SDLK_PERIOD: return Key::OemPeriod;
        case SDLK_SLASH: return Key::OemQuestion;
        case SDLK_BACKQUOTE: return Key::OemTilde;
        case SDLK_LEFTBRACKET: return Key::OemOpenBrackets;
        case SDLK_BACKSLASH: return Key::OemPipe;
        case SDLK_RIGHTBRACKET: return Key::OemCloseBrackets;
        case SDLK_QUOTE: return Key::OemQuotes;
        case SDLK_AUDIOMUTE: return Key::VolumeMute;
        case SDLK_VOLUMEDOWN: return Key::VolumeDown;
        case SDLK_VOLUMEUP: return Key::VolumeUp;
        case SDLK_AUDIONEXT: return Key::MediaNextTrack;
        case SDLK_AUDIOPREV: return Key::MediaPreviousTrack;
        case SDLK_AUDIOSTOP: return Key::MediaStop;
        case SDLK_AUDIOPLAY: return Key::MediaPlayPause;
        case SDLK_HELP: return Key::Help;
        case SDLK_SELECT: return Key::Select;
        case SDLK_SLEEP: return Key::Sleep;
        default: return Key::None;
    }
}

SDL_SystemCursor SdlCursorOf(StandardCursorType type) {
    switch (type) {
        case StandardCursorType::Ibeam: return SDL_SYSTEM_CURSOR_IBEAM;
        case StandardCursorType::Wait: return SDL_SYSTEM_CURSOR_WAIT;
        case StandardCursorType::AppStarting: return SDL_SYSTEM_CURSOR_WAITARROW;
        case StandardCursorType::Cross: return SDL_SYSTEM_CURSOR_CROSSHAIR;
        case StandardCursorType::SizeWestEast:
        case StandardCursorType::LeftSide:
        case StandardCursorType::RightSide: return SDL_SYSTEM_CURSOR_SIZEWE;
        case StandardCursorType::SizeNorthSouth:
        case StandardCursorType::TopSide:
        case StandardCursorType::BottomSide: return SDL_SYSTEM_CURSOR_SIZENS;
        case StandardCursorType::TopLeftCorner:
        case StandardCursorType::BottomRightCorner: return SDL_SYSTEM_CURSOR_SIZENWSE;
        case StandardCursorType::TopRightCorner:
        case StandardCursorType::BottomLeftCorner: return SDL_SYSTEM_CURSOR_SIZENESW;
        case StandardCursorType::SizeAll:
        case StandardCursorType::DragMove: return SDL_SYSTEM_CURSOR_SIZEALL;
        case StandardCursorType::No: return SDL_SYSTEM_CURSOR_NO;
        case StandardCursorType::Hand: return SDL_SYSTEM_CURSOR_HAND;
        default: return SDL_SYSTEM_CURSOR_ARROW;
    }
}

class SdlWindowImpl;

} // namespace

struct SdlPlatform::Impl {
    Dispatcher& dispatcher;
    std::map<Uint32, SdlWindowImpl*> windows;
    int displayFd = -1;
    int wakeFd = -1;
    Uint32 wakeEvent = 0;
    bool quit = false;
    // Cursors made so far: system ones by type, bitmap ones by the cursor object.
    std::map<int, SDL_Cursor*> systemCursors;
    std::map<const Cursor*, std::pair<std::shared_ptr<Cursor>, SDL_Cursor*>> bitmapCursors;

    explicit Impl(Dispatcher& d) : dispatcher(d) {}
    SDL_Cursor* CursorFor(const std::shared_ptr<Cursor>& cursor);
};

namespace {

class SdlWindowImpl final : public IWindowImpl {
public:
    SdlWindowImpl(SdlPlatform::Impl& platform, const std::string& title, Size clientSize)
        : m_platform(platform), m_scale(DisplayScale(0)), m_clientSize(clientSize) {
        int w = int(std::lround(clientSize.Width * m_scale)), h = int(std::lround(clientSize.Height * m_scale));
        m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(1, w),
                                    std::max(1, h), SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
        if (!m_window) throw InvalidOperationException(std::string("Cannot create the window: ") + SDL_GetError());
        m_id = SDL_GetWindowID(m_window);
        m_platform.windows[m_id] = this;
        if (m_platform.displayFd < 0) m_platform.displayFd = Detail::SdlDisplayConnection(m_window);
    }

    ~SdlWindowImpl() override { Dispose(); }

    Uint32 Id() const { return m_id; }
    SDL_Window* Handle() const { return m_window; }

    // ---- ITopLevelImpl
    Size ClientSize() const override { return m_clientSize; }
    double RenderScaling() const override { return m_scale; }
    Compositor::Mode CompositorMode() const override { return Compositor::Mode::Threaded; }
    void AttachCompositor(Compositor& compositor) override {
        m_compositor = &compositor;
        std::weak_ptr<bool> alive = m_alive;
        Dispatcher* dispatcher = &m_platform.dispatcher;
        auto queued = m_presentQueued;
        compositor.SetFrameReadyHandler([this, alive, dispatcher, queued] {
            // On the render thread: the UI thread presents.
            if (queued->exchange(true)) return;
            dispatcher->Post(
                [this, alive, queued] {
                    queued->store(false);
                    if (!alive.expired()) Present(false);
                },
                DispatcherPriority::Render);
        });
    }
    void SetCursor(const std::shared_ptr<Cursor>& cursor) override {
        if (!cursor || cursor->StandardType() == StandardCursorType::None) {
            SDL_ShowCursor(SDL_DISABLE);
            return;
        }
        SDL_ShowCursor(SDL_ENABLE);
        if (SDL_Cursor* c = m_platform.CursorFor(cursor)) SDL_SetCursor(c);
    }
    void SetTextInputRect(const Rect& rect) override {
        SDL_Rect r{int(rect.X * m_scale), int(rect.Y * m_scale), int(std::ceil(rect.Width * m_scale)),
                   int(std::ceil(rect.Height * m_scale))};
        SDL_SetTextInputRect(&r);
    }

    // ---- IWindowImpl
    void Show() override {
        if (m_window) SDL_ShowWindow(m_window);
    }
    void Hide() override {
        if (m_window) SDL_HideWindow(m_window);
    }
    void SetTitle(const std::string& title) override {
        if (m_window) SDL_SetWindowTitle(m_window, title.c_str());
    }
    void Resize(Size clientSize) override {
        if (!m_window) return;
        SDL_SetWindowSize(m_window, int(std::lround(clientSize.Width * m_scale)),
                          int(std::lround(clientSize.Height * m_scale)));
        OnPixelSize(int(std::lround(clientSize.Width * m_scale)), int(std::lround(clientSize.Height * m_scale)));
    }
    PixelPoint Position() const override {
        int x = 0, y = 0;
        if (m_window) SDL_GetWindowPosition(m_window, &x, &y);
        return {x, y};
    }
    void Move(PixelPoint p) override {
        if (m_window) SDL_SetWindowPosition(m_window, p.X, p.Y);
    }
    UI::WindowState WindowState() const override {
        if (!m_window) return UI::WindowState::Normal;
        Uint32 flags = SDL_GetWindowFlags(m_window);
        if (flags & SDL_WINDOW_FULLSCREEN) return UI::WindowState::FullScreen;
        if (flags & SDL_WINDOW_MINIMIZED) return UI::WindowState::Minimized;
        if (flags & SDL_WINDOW_MAXIMIZED) return UI::WindowState::Maximized;
        return UI::WindowState::Normal;
    }
    void SetWindowState(UI::WindowState state) override {
        if (!m_window) return;
        if (state != UI::WindowState::FullScreen && (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN))
            SDL_SetWindowFullscreen(m_window, 0);
        switch (state) {
            case UI::WindowState::Normal: SDL_RestoreWindow(m_window); break;
            case UI::WindowState::Minimized: SDL_MinimizeWindow(m_window); break;
            case UI::WindowState::Maximized: SDL_MaximizeWindow(m_window); break;
            case UI::WindowState::FullScreen: SDL_SetWindowFullscreen(m_window, SDL_WINDOW_FULLSCREEN_DESKTOP); break;
        }
    }
    void SetCanResize(bool canResize) override {
        if (m_window) SDL_SetWindowResizable(m_window, canResize ? SDL_TRUE : SDL_FALSE);
    }
    void SetMinSize(Size minimum) override {
        if (m_window)
            SDL_SetWindowMinimumSize(m_window, int(std::ceil(minimum.Width * m_scale)),
                                     int(std::ceil(minimum.Height * m_scale)));
    }
    void Activate() override {
        if (m_window) SDL_RaiseWindow(m_window);
    }
    bool IsActive() const override { return m_active; }
    std::vector<Screen> Screens() const override {
        std::vector<Screen> screens;
        int count = SDL_GetNumVideoDisplays();
        for (int i = 0; i < count; ++i) {
            SDL_Rect bounds, usable;
            if (SDL_GetDisplayBounds(i, &bounds) != 0) continue;
            if (SDL_GetDisplayUsableBounds(i, &usable) != 0) usable = bounds;
            screens.push_back({PixelRect{bounds.x, bounds.y, bounds.w, bounds.h},
                               PixelRect{usable.x, usable.y, usable.w, usable.h}, DisplayScale(i), i == 0});
        }
        return screens;
    }
    void Dispose() override {
        if (!m_window) return;
        *m_alive = false;
        m_alive = std::make_shared<bool>(false);
        if (m_compositor) m_compositor->SetFrameReadyHandler(nullptr);
        m_platform.windows.erase(m_id);
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
    }

    // ---- Events
    void Handle(const SDL_Event& e) {
        switch (e.type) {
            case SDL_WINDOWEVENT: HandleWindowEvent(e.window); break;
            case SDL_MOUSEMOTION: Pointer(RawPointerEventType::Move, e.motion.x, e.motion.y, e.motion.timestamp); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                bool down = e.type == SDL_MOUSEBUTTONDOWN;
                RawPointerEventType type;
                switch (e.button.button) {
                    case SDL_BUTTON_LEFT:
                        type = down ? RawPointerEventType::LeftButtonDown : RawPointerEventType::LeftButtonUp;
                        break;
                    case SDL_BUTTON_RIGHT:
                        type = down ? RawPointerEventType::RightButtonDown : RawPointerEventType::RightButtonUp;
                        break;
                    case SDL_BUTTON_MIDDLE:
                        type = down ? RawPointerEventType::MiddleButtonDown : RawPointerEventType::MiddleButtonUp;
                        break;
                    case SDL_BUTTON_X1:
                        type = down ? RawPointerEventType::XButton1Down : RawPointerEventType::XButton1Up;
                        break;
                    default: type = down ? RawPointerEventType::XButton2Down : RawPointerEventType::XButton2Up; break;
                }
                Pointer(type, e.button.x, e.button.y, e.button.timestamp);
                break;
            }
            case SDL_MOUSEWHEEL: {
                double dx = e.wheel.preciseX, dy = e.wheel.preciseY;
                if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                    dx = -dx;
                    dy = -dy;
                }
                Pointer(RawPointerEventType::Wheel, e.wheel.mouseX, e.wheel.mouseY, e.wheel.timestamp, {dx, dy});
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (KeyInput)
                    KeyInput({e.type == SDL_KEYDOWN ? RawKeyEventType::KeyDown : RawKeyEventType::KeyUp,
                              SdlKey(e.key.keysym.sym),
                              SdlModifiers(e.key.keysym.mod),
                              {},
                              e.key.timestamp});
                break;
            case SDL_TEXTINPUT:
                if (TextInput) TextInput(e.text.text);
                break;
            case SDL_TEXTEDITING:
                if (Preedit) Preedit(e.edit.text, e.edit.start);
                break;
            default: break;
        }
    }

    // Copies the frame's changed part (everything when whole) into the window and shows it.
    void Present(bool whole) {
        if (!m_window || !m_compositor) return;
        SDL_Surface* surface = SDL_GetWindowSurface(m_window);
        if (!surface || surface->format->BytesPerPixel != 4) return;
        SDL_Rect updated{0, 0, 0, 0};
        m_compositor->ReadFrame([&](const gfx::SKPixmap& pixels, const PixelRect& changed) {
            PixelRect area = whole ? PixelRect{0, 0, pixels.Width(), pixels.Height()} : changed;
            area = area.Intersect({0, 0, std::min(pixels.Width(), surface->w), std::min(pixels.Height(), surface->h)});
            if (area.IsEmpty()) return;
            if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
            for (int y = area.Y; y < area.Bottom(); ++y) {
                auto* dst = static_cast<std::uint8_t*>(surface->pixels) + size_t(y) * size_t(surface->pitch) +
                            size_t(area.X) * 4;
                std::memcpy(dst, pixels.GetPixels(area.X, y), size_t(area.Width) * 4);
            }
            if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
            updated = {area.X, area.Y, area.Width, area.Height};
        });
        if (updated.w > 0) SDL_UpdateWindowSurfaceRects(m_window, &updated, 1);
    }

private:
    void Pointer(RawPointerEventType type, int x, int y, Uint32 timestamp, Vector delta = {}) {
        if (PointerInput)
            PointerInput(
                {type, Point(x / m_scale, y / m_scale), SdlModifiers(Uint16(SDL_GetModState())), timestamp, delta});
    }

    // The window moved to a display of another scale: the same pixels now hold fewer or more units.
    void UpdateScale() {
        double scale = DisplayScale(std::max(0, SDL_GetWindowDisplayIndex(m_window)));
        if (scale == m_scale) return;
        m_scale = scale;
        int w = 0, h = 0;
        SDL_GetWindowSize(m_window, &w, &h);
        m_clientSize = Size(w / m_scale, h / m_scale);
        if (ScalingChanged) ScalingChanged(scale);
        if (Resized) Resized(m_clientSize);
    }

    void OnPixelSize(int w, int h) {
        Size size(w / m_scale, h / m_scale);
        if (size == m_clientSize) return;
        m_clientSize = size;
        if (Resized) Resized(size);
    }

    void HandleWindowEvent(const SDL_WindowEvent& e) {
        switch (e.event) {
            case SDL_WINDOWEVENT_CLOSE: {
                bool cancel = Closing && Closing(WindowCloseReason::WindowClosing);
                (void)cancel;
                break;
            }
            case SDL_WINDOWEVENT_SIZE_CHANGED: OnPixelSize(e.data1, e.data2); break;
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SHOWN: Present(true); break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                m_active = true;
                if (ActivationChanged) ActivationChanged(true);
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                m_active = false;
                if (ActivationChanged) ActivationChanged(false);
                break;
            case SDL_WINDOWEVENT_LEAVE:
                if (PointerInput)
                    PointerInput({RawPointerEventType::LeaveWindow, {}, KeyModifiers::None, e.timestamp, {}});
                break;
            case SDL_WINDOWEVENT_MOVED:
                if (PositionChanged) PositionChanged({e.data1, e.data2});
                UpdateScale();
                break;
            case SDL_WINDOWEVENT_DISPLAY_CHANGED: UpdateScale(); break;
            case SDL_WINDOWEVENT_MAXIMIZED:
                if (WindowStateChanged) WindowStateChanged(UI::WindowState::Maximized);
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                if (WindowStateChanged) WindowStateChanged(UI::WindowState::Minimized);
                break;
            case SDL_WINDOWEVENT_RESTORED:
                if (WindowStateChanged) WindowStateChanged(WindowState());
                break;
            default: break;
        }
    }

    SdlPlatform::Impl& m_platform;
    SDL_Window* m_window = nullptr;
    Uint32 m_id = 0;
    double m_scale;
    Size m_clientSize;
    Compositor* m_compositor = nullptr;
    bool m_active = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::shared_ptr<std::atomic<bool>> m_presentQueued = std::make_shared<std::atomic<bool>>(false);
};

} // namespace

SDL_Cursor* SdlPlatform::Impl::CursorFor(const std::shared_ptr<Cursor>& cursor) {
    if (!cursor->IsBitmap()) {
        auto type = int(SdlCursorOf(cursor->StandardType()));
        auto it = systemCursors.find(type);
        if (it != systemCursors.end()) return it->second;
        SDL_Cursor* c = SDL_CreateSystemCursor(SDL_SystemCursor(type));
        systemCursors[type] = c;
        return c;
    }
    auto it = bitmapCursors.find(cursor.get());
    if (it != bitmapCursors.end()) return it->second.second;
    const auto& image = cursor->GetBitmap()->Image();
    // Straight RGBA bytes for SDL.
    std::vector<std::uint8_t> rgba(size_t(image->Width()) * size_t(image->Height()) * 4);
    gfx::SKImageInfo info(image->Width(), image->Height(), gfx::SKColorType::Rgba8888, gfx::SKAlphaType::Unpremul);
    SDL_Cursor* result = nullptr;
    if (image->ReadPixels(info, rgba.data(), size_t(image->Width()) * 4)) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), image->Width(), image->Height(), 32,
                                                                  image->Width() * 4, SDL_PIXELFORMAT_ABGR8888);
        if (surface) {
            result = SDL_CreateColorCursor(surface, cursor->HotSpot().X, cursor->HotSpot().Y);
            SDL_FreeSurface(surface);
        }
    }
    if (!result) result = CursorFor(Cursor::Default());
    bitmapCursors[cursor.get()] = {cursor, result};
    return result;
}

namespace {

// The window system's clipboard (text only through SDL).
class SdlClipboard final : public IClipboard {
public:
    std::optional<std::string> GetText() override {
        if (!SDL_HasClipboardText()) return std::nullopt;
        char* text = SDL_GetClipboardText();
        if (!text) return std::nullopt;
        std::string result(text);
        SDL_free(text);
        return result;
    }
    void SetText(const std::string& text) override { SDL_SetClipboardText(text.c_str()); }
    void Clear() override { SDL_SetClipboardText(""); }
};

} // namespace

SdlPlatform::SdlPlatform(Dispatcher& dispatcher) : m_impl(std::make_unique<Impl>(dispatcher)) {
    // Frames are drawn by the toolkit and copied into the window's plain framebuffer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Closing the last window is the application's decision (it may be cancelled), not SDL's.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw InvalidOperationException(std::string("Cannot open the display: ") + SDL_GetError());
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw InvalidOperationException("Cannot open the display: no windowing system is available");
    }
    m_impl->wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    m_impl->wakeEvent = SDL_RegisterEvents(1);
    SDL_StartTextInput();
    Clipboard::SetCurrent(std::make_shared<SdlClipboard>());
}

SdlPlatform::~SdlPlatform() {
    for (auto& [type, cursor] : m_impl->systemCursors) SDL_FreeCursor(cursor);
    for (auto& bitmap : m_impl->bitmapCursors) {
        SDL_Cursor* cursor = bitmap.second.second;
        if (std::find_if(m_impl->systemCursors.begin(), m_impl->systemCursors.end(),
                         [cursor](const auto& s) { return s.second == cursor; }) == m_impl->systemCursors.end())
            SDL_FreeCursor(cursor);
    }
    if (m_impl->wakeFd >= 0) ::close(m_impl->wakeFd);
    Clipboard::SetCurrent(nullptr);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::unique_ptr<IWindowImpl> SdlPlatform::CreateWindowImpl(const std::string& title, Size clientSize) {
    return std::make_unique<SdlWindowImpl>(*m_impl, title, clientSize);
}

std::uint32_t SdlPlatform::WindowIdOf(const IWindowImpl& impl) {
    auto* sdl = dynamic_cast<const SdlWindowImpl*>(&impl);
    return sdl && sdl->Handle() ? sdl->Id() : 0;
}

bool SdlPlatform::QuitRequested() const { return m_impl->quit; }

bool SdlPlatform::PumpEvents() {
    SDL_Event event;
    bool any = false;
    // Reading every event right before a wait leaves nothing queued inside the window system's library.
    while (SDL_PollEvent(&event)) {
        any = true;
        if (event.type == SDL_QUIT) {
            m_impl->quit = true;
            continue;
        }
        if (event.type == m_impl->wakeEvent) continue;
        Uint32 windowId = 0;
        switch (event.type) {
            case SDL_WINDOWEVENT: windowId = event.window.windowID; break;
            case SDL_MOUSEMOTION: windowId = event.motion.windowID; break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: windowId = event.button.windowID; break;
            case SDL_MOUSEWHEEL: windowId = event.wheel.windowID; break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: windowId = event.key.windowID; break;
            case SDL_TEXTINPUT: windowId = event.text.windowID; break;
            case SDL_TEXTEDITING: windowId = event.edit.windowID; break;
            default: break;
        }
        auto it = m_impl->windows.find(windowId);
        if (it != m_impl->windows.end()) static_cast<SdlWindowImpl*>(it->second)->Handle(event);
    }
    return any;
}

void SdlPlatform::WaitForEvents(std::chrono::milliseconds timeout) {
    if (m_impl->displayFd >= 0 && m_impl->wakeFd >= 0) {
        pollfd fds[2] = {{m_impl->displayFd, POLLIN, 0}, {m_impl->wakeFd, POLLIN, 0}};
        if (::poll(fds, 2, int(timeout.count())) > 0 && (fds[1].revents & POLLIN)) {
            std::uint64_t count;
            [[maybe_unused]] auto n = ::read(m_impl->wakeFd, &count, sizeof count);
        }
        return;
    }
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, int(timeout.count()))) SDL_PushEvent(&event);
}

void SdlPlatform::Wake() {
    if (m_impl->displayFd >= 0 && m_impl->wakeFd >= 0) {
        std::uint64_t one = 1;
        [[maybe_unused]] auto n = ::write(m_impl->wakeFd, &one, sizeof one);
        return;
    }
    SDL_Event event{};
    event.type = m_impl->wakeEvent;
    SDL_PushEvent(&event);
}

} // namespace Ostrel::UI
