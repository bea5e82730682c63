#include <gtest/gtest.h>

// Runs the built executable as real processes: two instances meeting through the instance socket,
// windows under the test display, and the data folders they leave behind.
//
// A running instance is closed the way a user closes it: the test finds its window on the X server
// (by the _NET_WM_PID property that SDL sets) and sends it the window manager's delete request.
// libX11 is opened at run time so that the test needs no link dependency of its own.
// The drawing library's headers come before Xlib's: its macros (None, Status) would break them.
#include "gfx/SKImage.h"
#include "gfx/SKPixmap.h"
#include "platform/os/AppFolders.h"
#include "platform/os/SingleInstance.h"
#include "support/TempDir.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <sstream>
#include <thread>

extern char** environ;

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

fs::path OstrelExecutable() {
    // build/tests/app/test_app -> build/ostrel
    return Ostrel::AppFolders::ExecutablePath().parent_path().parent_path().parent_path() / "ostrel";
}

bool HasDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

// Waits for a condition that another process brings about, checking it now and then.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = 60s) {
    auto deadline = Clock::now() + limit;
    while (!condition()) {
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

// The few Xlib calls the test needs, looked up in the library at run time.
class X11 {
public:
    X11() {
        m_lib = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        if (!m_lib) return;
        Load(openDisplay, "XOpenDisplay");
        Load(closeDisplay, "XCloseDisplay");
        Load(defaultRoot, "XDefaultRootWindow");
        Load(queryTree, "XQueryTree");
        Load(internAtom, "XInternAtom");
        Load(getProperty, "XGetWindowProperty");
        Load(sendEvent, "XSendEvent");
        Load(flush, "XFlush");
        Load(free, "XFree");
        Load(setErrorHandler, "XSetErrorHandler");
        Load(translateCoordinates, "XTranslateCoordinates");
        Load(getImage, "XGetImage");
        Load(keysymToKeycode, "XKeysymToKeycode");
        Load(sync, "XSync");
        Load(getWindowAttributes, "XGetWindowAttributes");
        m_xtest = dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
        if (m_xtest) {
            fakeMotion = reinterpret_cast<decltype(fakeMotion)>(dlsym(m_xtest, "XTestFakeMotionEvent"));
            fakeButton = reinterpret_cast<decltype(fakeButton)>(dlsym(m_xtest, "XTestFakeButtonEvent"));
            fakeKey = reinterpret_cast<decltype(fakeKey)>(dlsym(m_xtest, "XTestFakeKeyEvent"));
        }
        // Windows of other processes may vanish between listing and reading them; Xlib's default
        // handler would end the test process for that.
        if (setErrorHandler) setErrorHandler([](Display*, XErrorEvent*) { return 0; });
        if (openDisplay && closeDisplay && defaultRoot && queryTree && internAtom && getProperty && sendEvent &&
            flush && free)
            m_display = OpenDisplay();
    }
    ~X11() {
        if (m_display) closeDisplay(m_display);
        if (m_xtest) dlclose(m_xtest);
        if (m_lib) dlclose(m_lib);
    }
    // Synthesized input reaches windows as a user's would (the XTest extension).
    bool CanSynthesizeInput() const { return fakeMotion && fakeButton && fakeKey && keysymToKeycode; }

    // The window's client area in root coordinates and its size; false when it cannot be read.
    bool Geometry(Window window, int& x, int& y, int& width, int& height) {
        XWindowAttributes attributes{};
        if (!getWindowAttributes || !translateCoordinates || !getWindowAttributes(m_display, window, &attributes))
            return false;
        Window child = 0;
        if (!translateCoordinates(m_display, window, defaultRoot(m_display), 0, 0, &x, &y, &child)) return false;
        width = attributes.width;
        height = attributes.height;
        return width > 0 && height > 0;
    }

    // Clicks the left button at a point of the root window.
    void Click(int x, int y) {
        fakeMotion(m_display, -1, x, y, CurrentTime);
        fakeButton(m_display, 1, True, CurrentTime);
        fakeButton(m_display, 1, False, CurrentTime);
        sync(m_display, False);
    }
    // Drags with the left button from one point of the root window to another, in steps.
    void Drag(int x0, int y0, int x1, int y1) {
        fakeMotion(m_display, -1, x0, y0, CurrentTime);
        fakeButton(m_display, 1, True, CurrentTime);
        sync(m_display, False);
        for (int i = 1; i <= 10; ++i) {
            std::this_thread::sleep_for(10ms);
            fakeMotion(m_display, -1, x0 + (x1 - x0) * i / 10, y0 + (y1 - y0) * i / 10, CurrentTime);
            sync(m_display, False);
        }
        fakeButton(m_display, 1, False, CurrentTime);
        sync(m_display, False);
    }
    // One notch of the wheel (up: away from the user) at a point, with Ctrl held when asked.
    void Wheel(int x, int y, bool up, bool ctrl) {
        unsigned control = keysymToKeycode(m_display, XK_Control_L);
        fakeMotion(m_display, -1, x, y, CurrentTime);
        // The modifier is read when the wheel event is handled: keep it down until then.
        if (ctrl) fakeKey(m_display, control, True, CurrentTime);
        sync(m_display, False);
        std::this_thread::sleep_for(50ms);
        fakeButton(m_display, up ? 4 : 5, True, CurrentTime);
        fakeButton(m_display, up ? 4 : 5, False, CurrentTime);
        sync(m_display, False);
        std::this_thread::sleep_for(150ms);
        if (ctrl) fakeKey(m_display, control, False, CurrentTime);
        sync(m_display, False);
    }
    void PressKey(KeySym symbol) {
        unsigned code = keysymToKeycode(m_display, symbol);
        fakeKey(m_display, code, True, CurrentTime);
        fakeKey(m_display, code, False, CurrentTime);
        sync(m_display, False);
    }

    // The pixels of the window's client area as straight RGBA bytes (row by row); empty when unreadable.
    std::vector<std::uint8_t> Capture(Window window, int width, int height) {
        std::vector<std::uint8_t> rgba;
        if (!getImage) return rgba;
        XImage* image = getImage(m_display, window, 0, 0, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
        if (!image) return rgba;
        if (image->bits_per_pixel == 32 && image->byte_order == LSBFirst) {
            rgba.resize(size_t(width) * size_t(height) * 4);
            for (int row = 0; row < height; ++row) {
                const auto* src =
                    reinterpret_cast<const std::uint8_t*>(image->data) + size_t(row) * size_t(image->bytes_per_line);
                for (int col = 0; col < width; ++col) {
                    std::uint8_t* dst = &rgba[(size_t(row) * size_t(width) + size_t(col)) * 4];
                    dst[0] = src[col * 4 + 2];
                    dst[1] = src[col * 4 + 1];
                    dst[2] = src[col * 4];
                    dst[3] = 255;
                }
            }
        }
        image->f.destroy_image(image);
        return rgba;
    }
    bool Ok() const { return m_display != nullptr; }

    // The top-level window that process `pid` shows, or 0.
    Window FindWindowOf(pid_t pid) {
        Atom pidAtom = internAtom(m_display, "_NET_WM_PID", False);
        Window root = defaultRoot(m_display), parent = 0, *children = nullptr;
        unsigned count = 0;
        Window found = 0;
        if (!queryTree(m_display, root, &root, &parent, &children, &count)) return 0;
        for (unsigned i = 0; i < count && !found; ++i) {
            Atom type;
            int format;
            unsigned long items, after;
            unsigned char* data = nullptr;
            if (getProperty(m_display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                            &data) == Success &&
                data) {
                if (items == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid)
                    found = children[i];
                free(data);
            }
        }
        if (children) free(children);
        return found;
    }

    // What the window manager sends when the user clicks the close button.
    void RequestClose(Window window) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = internAtom(m_display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(internAtom(m_display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        sendEvent(m_display, window, False, NoEventMask, &event);
        flush(m_display);
    }

private:
    // A busy X server (other test processes connecting at the same moment) may refuse a connection for a
    // moment: try again for a few seconds before giving up.
    Display* OpenDisplay() {
        auto deadline = Clock::now() + 5s;
        for (;;) {
            if (Display* display = openDisplay(nullptr)) return display;
            if (Clock::now() > deadline) return nullptr;
            std::this_thread::sleep_for(100ms);
        }
    }

    template <class F>
    void Load(F& f, const char* name) {
        f = reinterpret_cast<F>(dlsym(m_lib, name));
    }

    void* m_lib = nullptr;
    Display* m_display = nullptr;
    Display* (*openDisplay)(const char*) = nullptr;
    int (*closeDisplay)(Display*) = nullptr;
    Window (*defaultRoot)(Display*) = nullptr;
    Status (*queryTree)(Display*, Window, Window*, Window*, Window**, unsigned*) = nullptr;
    Atom (*internAtom)(Display*, const char*, Bool) = nullptr;
    int (*getProperty)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*, unsigned long*,
                       unsigned char**) = nullptr;
    Status (*sendEvent)(Display*, Window, Bool, long, XEvent*) = nullptr;
    int (*flush)(Display*) = nullptr;
    int (*free)(void*) = nullptr;
    XErrorHandler (*setErrorHandler)(XErrorHandler) = nullptr;
    Bool (*translateCoordinates)(Display*, Window, Window, int, int, int*, int*, Window*) = nullptr;
    XImage* (*getImage)(Display*, Drawable, int, int, unsigned, unsigned, unsigned long, int) = nullptr;
    KeyCode (*keysymToKeycode)(Display*, KeySym) = nullptr;
    int (*sync)(Display*, Bool) = nullptr;
    Status (*getWindowAttributes)(Display*, Window, XWindowAttributes*) = nullptr;
    void* m_xtest = nullptr;
    int (*fakeMotion)(Display*, int, int, int, unsigned long) = nullptr;
    int (*fakeButton)(Display*, unsigned, Bool, unsigned long) = nullptr;
    int (*fakeKey)(Display*, unsigned, Bool, unsigned long) = nullptr;
};

// Private XDG folders for the instances a test starts, so that nothing touches the user's own.
class Sandbox {
public:
    Sandbox() {
        fs::create_directory(m_dir / "runtime");
        ::chmod((m_dir / "runtime").c_str(), 0700);
    }
    fs::path DataHome() const { return m_dir / "data"; }
    fs::path SocketPath() const { return m_dir / "runtime" / "ostrel" / Ostrel::SingleInstance::SocketFileName; }
    fs::path Output(int n) const { return m_dir / ("output-" + std::to_string(n) + ".txt"); }

    std::vector<std::string> Environment(bool withDisplay = true) const {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            std::string entry(*e);
            if (entry.rfind("XDG_", 0) == 0 || (!withDisplay && entry.rfind("DISPLAY=", 0) == 0)) continue;
            env.push_back(entry);
        }
        env.push_back("XDG_RUNTIME_DIR=" + (m_dir / "runtime").string());
        env.push_back("XDG_DATA_HOME=" + DataHome().string());
        env.push_back("XDG_CONFIG_HOME=" + (m_dir / "config").string());
        env.push_back("XDG_CACHE_HOME=" + (m_dir / "cache").string());
        return env;
    }

private:
    Ostrel::Testing::TempDir m_dir;
};

class Instance {
public:
    Instance(const Sandbox& sandbox, std::vector<std::string> args, bool withDisplay = true)
        : m_output(sandbox.Output(s_count++)) {
        std::string exe = OstrelExecutable().string();
        args.insert(args.begin(), exe);
        auto env = sandbox.Environment(withDisplay);
        std::vector<char*> argv, envp;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, m_output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        int rc = posix_spawn(&m_pid, exe.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) m_pid = -1;
    }
    ~Instance() {
        if (m_pid > 0 && !m_exited) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    pid_t Pid() const { return m_pid; }

    // The exit code; -1 when it did not end by itself within the limit (it is then killed).
    int Wait(std::chrono::milliseconds limit = 60s) {
        int status = 0;
        bool ended = WaitUntil([&] { return ::waitpid(m_pid, &status, WNOHANG) == m_pid; }, limit);
        if (!ended) return -1;
        m_exited = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    bool HasExited() {
        int status = 0;
        if (!m_exited && ::waitpid(m_pid, &status, WNOHANG) == m_pid) m_exited = true;
        return m_exited;
    }
    std::string Output() const {
        std::ifstream in(m_output);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    static inline int s_count = 0;
    fs::path m_output;
    pid_t m_pid = -1;
    bool m_exited = false;
};

// Everything written to the log files below `folder`.
std::string LogsBelow(const fs::path& folder) {
    std::string text;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->path().extension() == ".log") {
            std::ifstream in(it->path());
            std::stringstream content;
            content << in.rdbuf();
            text += content.str();
        }
    }
    return text;
}

class OstrelProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(OstrelExecutable())) << OstrelExecutable() << " is missing: build the ostrel target";
        if (!HasDisplay()) GTEST_SKIP() << "no display";
        ASSERT_TRUE(m_x.Ok()) << "cannot reach the X server";
    }

    // The instance's window once it has appeared; 0 when the instance ended without one.
    ::Window WaitForWindow(Instance& instance) {
        ::Window window = 0;
        WaitUntil([&] { return (window = m_x.FindWindowOf(instance.Pid())) != 0 || instance.HasExited(); });
        return window;
    }
    // Closes the instance's window as a user would; returns the exit code.
    int Close(Instance& instance) {
        ::Window window = WaitForWindow(instance);
        EXPECT_NE(window, 0u) << "no window appeared; output: " << instance.Output();
        if (window) m_x.RequestClose(window);
        return instance.Wait();
    }

    X11 m_x;
    Sandbox m_sandbox;
};

TEST_F(OstrelProgramTest, SecondInstanceForwardsItsArgumentsAndExits) {
    Instance first(m_sandbox, {});
    ASSERT_NE(WaitForWindow(first), 0u) << first.Output();
    ASSERT_TRUE(fs::exists(m_sandbox.SocketPath()));

    // A switch in another letter case is no switch: this process is a second instance as well.
    Instance second(m_sandbox, {"My Docs/a.vuru", "-SKIPSINGLEINSTANCE"});
    EXPECT_EQ(second.Wait(), 0) << second.Output();
    EXPECT_EQ(m_x.FindWindowOf(second.Pid()), 0u);

    EXPECT_EQ(Close(first), 0) << first.Output();
    std::string log = LogsBelow(m_sandbox.DataHome() / "Tarnex" / "Ostrel" / "Logs");
    std::string forwarded = "[\"" + OstrelExecutable().string() + R"(","My Docs/a.vuru","-SKIPSINGLEINSTANCE"])";
    EXPECT_NE(log.find("Arguments from another instance: " + forwarded), std::string::npos) << log;
    EXPECT_NE(log.find("Done Unknown     App exited"), std::string::npos) << log;
    // The first instance removes its socket when it ends.
    EXPECT_FALSE(fs::exists(m_sandbox.SocketPath()));
}

TEST_F(OstrelProgramTest, SkipSingleInstanceRunsASecondIndependentInstance) {
    Instance first(m_sandbox, {});
    ASSERT_NE(WaitForWindow(first), 0u) << first.Output();
    Instance second(m_sandbox, {"a.vuru", "-skipSingleInstance"});
    ASSERT_NE(WaitForWindow(second), 0u) << second.Output();

    EXPECT_EQ(Close(second), 0) << second.Output();
    EXPECT_EQ(Close(first), 0) << first.Output();
    EXPECT_EQ(LogsBelow(m_sandbox.DataHome()).find("Arguments from another instance"), std::string::npos);
}

TEST_F(OstrelProgramTest, RandomAppDataGivesEveryRunAFreshDataFolder) {
    fs::path random = m_sandbox.DataHome() / "RandomAppData";
    std::set<fs::path> seen;
    for (int run = 0; run < 2; ++run) {
        Instance instance(m_sandbox, {"-randomAppData", "-skipSingleInstance"});
        EXPECT_EQ(Close(instance), 0) << instance.Output();
        std::set<fs::path> now;
        for (const auto& entry : fs::directory_iterator(random)) now.insert(entry.path());
        ASSERT_EQ(now.size(), seen.size() + 1);
        for (const auto& folder : now) {
            if (seen.count(folder)) continue;
            EXPECT_EQ(folder.filename().string().size(), 22u) << folder;
            EXPECT_NE(LogsBelow(folder / "Tarnex" / "Ostrel" / "Logs").find("App exited"), std::string::npos);
        }
        seen = now;
    }
    // Nothing was written to the ordinary data folder.
    EXPECT_FALSE(fs::exists(m_sandbox.DataHome() / "Tarnex"));
}

// How far a captured frame is from an expected image: the pixels where a channel differs by more than 24.
std::size_t DifferingPixels(const std::vector<std::uint8_t>& rgba, int width, int height,
                            const gfx::SKImage& expected) {
    if (expected.Width() != width || expected.Height() != height) return std::size_t(width) * std::size_t(height);
    std::vector<std::uint8_t> want(rgba.size());
    gfx::SKImageInfo info(width, height, gfx::SKColorType::Rgba8888, gfx::SKAlphaType::Unpremul);
    if (!expected.ReadPixels(info, want.data(), std::size_t(width) * 4)) return rgba.size() / 4;
    std::size_t differing = 0;
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        for (int c = 0; c < 3; ++c) {
            if (std::abs(int(rgba[i + c]) - int(want[i + c])) > 24) {
                ++differing;
                break;
            }
        }
    }
    return differing;
}

std::shared_ptr<const gfx::SKImage> ImageOf(const std::vector<std::uint8_t>& rgba, int width, int height) {
    gfx::SKImageInfo info(width, height, gfx::SKColorType::Rgba8888, gfx::SKAlphaType::Unpremul);
    return gfx::SKImage::FromPixels(info, rgba.data(), std::size_t(width) * 4);
}

TEST_F(OstrelProgramTest, TheWindowShowsItsPanelsTakesAClickAndAKeyAndLooksAsExpected) {
    if (!m_x.CanSynthesizeInput()) GTEST_SKIP() << "the X server cannot synthesize input (no XTest)";
    Instance instance(m_sandbox, {"-skipSingleInstance"});
    ::Window window = WaitForWindow(instance);
    ASSERT_NE(window, 0u) << instance.Output();
    int x = 0, y = 0, width = 0, height = 0;
    ASSERT_TRUE(WaitUntil([&] { return m_x.Geometry(window, x, y, width, height) && width == 1280; }, 20s));
    // The first frame: the grey ground between the panels.
    ASSERT_TRUE(WaitUntil(
        [&] {
            auto rgba = m_x.Capture(window, width, height);
            return !rgba.empty() && rgba[(6 * std::size_t(width) + 6) * 4] == 0xF2;
        },
        20s))
        << instance.Output();

    // A click into the left panel focuses it (no focus ring: it came from the pointer); Tab then moves the
    // focus to the next panel, the canvas, which shows the ring.
    m_x.Click(x + 12 + 120, y + 12 + 48 + 12 + 350);
    std::this_thread::sleep_for(100ms);
    m_x.PressKey(XK_Tab);

    fs::path expectedPath = fs::path(OSTREL_TEST_DATA) / "ui" / "start-window.png";
    std::ifstream in(expectedPath, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto expected = gfx::SKImage::FromEncodedData(bytes);
    std::vector<std::uint8_t> frame;
    std::size_t differing = 0;
    bool matched = WaitUntil(
        [&] {
            frame = m_x.Capture(window, width, height);
            differing = expected ? DifferingPixels(frame, width, height, *expected) : frame.size();
            return expected && differing <= std::size_t(width) * std::size_t(height) / 500;
        },
        10s);
    if (const char* write = std::getenv("OSTREL_WRITE_SCREENSHOT")) {
        auto image = ImageOf(frame, width, height);
        if (auto png = image ? image->Encode() : nullptr) {
            std::ofstream out(write, std::ios::binary);
            out.write(reinterpret_cast<const char*>(png->Data()), std::streamsize(png->Size()));
        }
    }
    EXPECT_TRUE(expected) << expectedPath << " is missing or unreadable";
    EXPECT_TRUE(matched) << differing << " pixels differ from " << expectedPath
                         << " (set OSTREL_WRITE_SCREENSHOT to a file to see the frame)";
    EXPECT_EQ(Close(instance), 0) << instance.Output();
}

// The canvas of a document built in memory: drawn on the first frame, panned by a drag and zoomed with
// Ctrl and the wheel, through real pointer and wheel events, then compared with an expected image.
TEST_F(OstrelProgramTest, TheCanvasDrawsADocumentAndPansAndZoomsWithThePointer) {
    if (!m_x.CanSynthesizeInput()) GTEST_SKIP() << "the X server cannot synthesize input (no XTest)";
    Instance instance(m_sandbox, {"-skipSingleInstance", "-sampleDocument"});
    ::Window window = WaitForWindow(instance);
    ASSERT_NE(window, 0u) << instance.Output();
    int x = 0, y = 0, width = 0, height = 0;
    ASSERT_TRUE(WaitUntil([&] { return m_x.Geometry(window, x, y, width, height) && width == 1280; }, 20s));
    // The canvas's place starts at (264, 72) of the window; the document origin is its top-left corner.
    const int canvasX = 264, canvasY = 72;
    auto pixel = [&](const std::vector<std::uint8_t>& rgba, int px, int py) {
        const std::size_t i = (std::size_t(py) * std::size_t(width) + std::size_t(px)) * 4;
        return std::uint32_t(rgba[i]) << 16 | std::uint32_t(rgba[i + 1]) << 8 | rgba[i + 2];
    };
    auto waitForPixel = [&](int px, int py, auto&& matches) {
        return WaitUntil(
            [&] {
                auto rgba = m_x.Capture(window, width, height);
                return !rgba.empty() && matches(pixel(rgba, px, py));
            },
            20s);
    };
    // Red at 60 % over the page.
    auto isRed = [](std::uint32_t rgb) {
        return (rgb >> 16) > 0xE0 && ((rgb >> 8) & 0xFF) < 0xA0 && (rgb & 0xFF) < 0xA0;
    };
    auto isBackground = [](std::uint32_t rgb) { return rgb == 0xF5F5F5u; };
    // The frame's header gradient starts deep blue at document (40, 40); the page around it is F5F5F5.
    auto isHeader = [](std::uint32_t rgb) { return (rgb & 0xFF) > 0xC0 && (rgb >> 16) < 0x60; };
    ASSERT_TRUE(waitForPixel(canvasX + 45, canvasY + 60, isHeader)) << instance.Output();
    EXPECT_TRUE(isBackground(pixel(m_x.Capture(window, width, height), canvasX + 20, canvasY + 20)));
    // The star of the half-transparent group: red over the page.
    auto star = pixel(m_x.Capture(window, width, height), canvasX + 460, canvasY + 110);
    EXPECT_TRUE(isRed(star)) << std::hex << star;

    // Drag the document 100 pixels right and 50 down: the header follows.
    m_x.Drag(x + canvasX + 600, y + canvasY + 600, x + canvasX + 700, y + canvasY + 650);
    EXPECT_TRUE(waitForPixel(canvasX + 145, canvasY + 110, isHeader));
    EXPECT_TRUE(waitForPixel(canvasX + 45, canvasY + 60, isBackground));

    // Zoom in by one step about the header's top-left corner (140, 90): document (40, 40) stays put
    // and the header now reaches further right.
    m_x.Wheel(x + canvasX + 140, y + canvasY + 90, true, true);
    EXPECT_TRUE(waitForPixel(canvasX + 140 + 390, canvasY + 95, isHeader)); // 320 × 1.25 = 400 wide

    fs::path expectedPath = fs::path(OSTREL_TEST_DATA) / "render" / "canvas-window.png";
    std::ifstream in(expectedPath, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto expected = gfx::SKImage::FromEncodedData(bytes);
    std::vector<std::uint8_t> frame;
    std::size_t differing = 0;
    bool matched = WaitUntil(
        [&] {
            frame = m_x.Capture(window, width, height);
            differing = expected ? DifferingPixels(frame, width, height, *expected) : frame.size();
            return expected && differing <= std::size_t(width) * std::size_t(height) / 500;
        },
        10s);
    if (const char* write = std::getenv("OSTREL_WRITE_SCREENSHOT")) {
        auto image = ImageOf(frame, width, height);
        if (auto png = image ? image->Encode() : nullptr) {
            std::ofstream out(write, std::ios::binary);
            out.write(reinterpret_cast<const char*>(png->Data()), std::streamsize(png->Size()));
        }
    }
    EXPECT_TRUE(expected) << expectedPath << " is missing or unreadable";
    EXPECT_TRUE(matched) << differing << " pixels differ from " << expectedPath
                         << " (set OSTREL_WRITE_SCREENSHOT to a file to see the frame)";
    EXPECT_EQ(Close(instance), 0) << instance.Output();
}

TEST(OstrelProgramStartTest, NoDisplayEndsWithAClearErrorAndReleasesTheInstance) {
    ASSERT_TRUE(fs::exists(OstrelExecutable())) << OstrelExecutable() << " is missing: build the ostrel target";
    Sandbox sandbox;
    Instance instance(sandbox, {}, /*withDisplay=*/false);
    EXPECT_EQ(instance.Wait(), 1);
    EXPECT_NE(instance.Output().find("Cannot open the display"), std::string::npos) << instance.Output();
    EXPECT_FALSE(fs::exists(sandbox.SocketPath()));
}

} // namespace
