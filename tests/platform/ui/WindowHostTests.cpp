#include <gtest/gtest.h>

#include "platform/ui/WindowHost.h"

#include "platform/base/Dispatcher.h"
#include "platform/base/Exceptions.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

using Ostrel::Dispatcher;
using Ostrel::WindowHost;

namespace {

bool HasDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

// A window host on the test display. A busy X server refuses connections for a moment (its queue of
// pending connections is full), so opening is retried for a few seconds.
std::unique_ptr<WindowHost> OpenWindow(Dispatcher& dispatcher, WindowHost::Options options) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
        try {
            return std::make_unique<WindowHost>(dispatcher, options);
        } catch (const Ostrel::InvalidOperationException&) {
            if (std::chrono::steady_clock::now() > deadline) throw;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
}

// Posts from another thread, as a worker would, and records where the work ran.
void PostFromWorker(Dispatcher& dispatcher, WindowHost& host, std::thread::id& ranOn, bool& wasShown) {
    std::thread worker([&] {
        dispatcher.Post([&] {
            ranOn = std::this_thread::get_id();
            wasShown = host.IsWindowShown();
            host.RequestClose(7);
        });
    });
    worker.join();
}

} // namespace

TEST(WindowHostTest, HeadlessLoopRunsWorkPostedFromAnotherThreadOnItsOwnThread) {
    Dispatcher dispatcher;
    WindowHost host(dispatcher, {.Headless = true});
    EXPECT_EQ(host.WindowId(), 0u);

    std::thread::id ranOn;
    bool shown = true;
    dispatcher.Post([&] { PostFromWorker(dispatcher, host, ranOn, shown); });
    EXPECT_EQ(host.Run(), 7);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_FALSE(shown);
    EXPECT_FALSE(host.IsRunning());
}

TEST(WindowHostTest, CloseFromAnotherThreadEndsTheLoopAfterTheWorkQueuedBeforeIt) {
    Dispatcher dispatcher;
    WindowHost host(dispatcher, {.Headless = true});
    bool ran = false;
    dispatcher.Post([&] {
        std::thread([&] {
            dispatcher.Post([&] { ran = true; });
            host.RequestClose(3);
        }).join();
    });
    EXPECT_EQ(host.Run(), 3);
    EXPECT_TRUE(ran);
}

TEST(WindowHostTest, ShutdownOfTheDispatcherEndsTheLoop) {
    Dispatcher dispatcher;
    WindowHost host(dispatcher, {.Headless = true});
    dispatcher.Post([&] { dispatcher.Shutdown(); });
    EXPECT_EQ(host.Run(), 0);
}

TEST(WindowHostTest, WindowOpensAndRunsWorkPostedFromAnotherThread) {
    if (!HasDisplay()) GTEST_SKIP() << "no display";
    Dispatcher dispatcher;
    auto window = OpenWindow(dispatcher, {.Title = "Ostrel test", .Width = 320, .Height = 200});
    WindowHost& host = *window;
    EXPECT_NE(host.WindowId(), 0u);

    std::thread::id ranOn;
    bool shown = false;
    // Let the loop start and block in its event wait before the worker posts.
    dispatcher.Post([&] { PostFromWorker(dispatcher, host, ranOn, shown); });
    EXPECT_EQ(host.Run(), 7);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_TRUE(shown);
}

TEST(WindowHostTest, ClosingTheWindowEndsTheLoopWithExitCodeZero) {
    if (!HasDisplay()) GTEST_SKIP() << "no display";
    Dispatcher dispatcher;
    auto window = OpenWindow(dispatcher, {.Title = "Ostrel test", .Width = 320, .Height = 200});
    WindowHost& host = *window;
    // What the window manager sends when the user clicks the close button.
    dispatcher.Post([&] {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = SDL_WINDOWEVENT_CLOSE;
        event.window.windowID = host.WindowId();
        SDL_PushEvent(&event);
    });
    EXPECT_EQ(host.Run(), 0);
}

TEST(WindowHostTest, RunIsForTheDispatcherThreadOnly) {
    Dispatcher dispatcher;
    WindowHost host(dispatcher, {.Headless = true});
    std::thread other([&] { EXPECT_THROW(host.Run(), Ostrel::InvalidOperationException); });
    other.join();
}
