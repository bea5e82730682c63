// Top-level windows: closing that can be cancelled, activation, state, screens, resizing and scale, and
// bitmap cursors.
#include "UiTestSupport.h"

#include "platform/base/DispatcherTimer.h"

namespace Ostrel::UI::Testing {

class Host : public UiTest {};

TEST_F(Host, ClosingCanBeCancelledAndAClosedWindowStaysClosed) {
    MakeWindow();
    std::vector<std::string> seen;
    bool cancel = true;
    Subscription closing = GetWindow().Closing().Subscribe([&](WindowClosingEventArgs& e) {
        seen.push_back(e.IsProgrammatic ? "closing (code)" : "closing (user)");
        e.Cancel = cancel;
    });
    Subscription closed = GetWindow().Closed().Subscribe([&] { seen.push_back("closed"); });
    EXPECT_FALSE(Impl().UserClose());
    EXPECT_FALSE(GetWindow().IsClosed());
    EXPECT_TRUE(Impl().IsShown());
    cancel = false;
    GetWindow().Close();
    EXPECT_TRUE(GetWindow().IsClosed());
    EXPECT_TRUE(Impl().IsDisposed());
    GetWindow().Close();
    EXPECT_EQ(seen, (std::vector<std::string>{"closing (user)", "closing (code)", "closed"}));
    EXPECT_THROW(GetWindow().Show(), InvalidOperationException);
}

TEST_F(Host, ActivationStateAndScreensFollowTheWindowSystem) {
    MakeWindow(Size(300, 200));
    std::vector<std::string> seen;
    Subscription a = GetWindow().Activated().Subscribe([&] { seen.push_back("activated"); });
    Subscription d = GetWindow().Deactivated().Subscribe([&] { seen.push_back("deactivated"); });
    Impl().SetActive(true);
    Impl().SetActive(false);
    EXPECT_EQ(seen, (std::vector<std::string>{"activated", "deactivated"}));
    GetWindow().SetWindowState(WindowState::Maximized);
    EXPECT_EQ(Impl().WindowState(), WindowState::Maximized);
    Impl().SetWindowState(WindowState::Minimized);
    EXPECT_EQ(GetWindow().WindowState(), WindowState::Minimized);
    Impl().SetScreens({{PixelRect{0, 0, 1000, 800}, PixelRect{0, 0, 1000, 760}, 1, true},
                       {PixelRect{1000, 0, 1000, 800}, PixelRect{1000, 30, 1000, 770}, 2, false}});
    GetWindow().SetPosition({1200, 100});
    auto screen = GetWindow().ScreenFromWindow();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->WorkingArea, (PixelRect{1000, 30, 1000, 770}));
    GetWindow().SetTitle("Drawing");
    EXPECT_EQ(Impl().Title(), "Drawing");
}

TEST_F(Host, ResizingAndRescalingLayOutAndDrawAtTheNewSize) {
    MakeWindow(Size(100, 50));
    auto border = std::make_shared<Border>();
    border->SetBackground(Brush(0xFF0000FF));
    border->SetMargin(Thickness(0.5));
    Show(border);
    EXPECT_EQ(border->Bounds(), Rect(0, 0, 100, 50)) << "half a pixel of margin rounds away at scale 1";
    Impl().UserResize(Size(60, 40));
    auto frame = m_platform.CaptureFrame(GetWindow());
    EXPECT_EQ(GetWindow().ClientSize(), Size(60, 40));
    EXPECT_EQ(frame->Width(), 60);
    Impl().SetScaling(2);
    frame = m_platform.CaptureFrame(GetWindow());
    EXPECT_EQ(frame->Width(), 120);
    EXPECT_EQ(border->Bounds(), Rect(0.5, 0.5, 59, 39)) << "at scale 2 half a unit is a whole pixel";
    EXPECT_EQ(PixelAt(*frame, 0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(*frame, 1, 1), 0xFF0000FFu);
}

TEST_F(Host, BitmapCursorsKeepTheirHotSpot) {
    gfx::SKImageInfo info(4, 4, gfx::SKColorType::Rgba8888, gfx::SKAlphaType::Unpremul);
    std::vector<std::uint8_t> pixels(64, 255);
    auto bitmap = std::make_shared<Bitmap>(gfx::SKImage::FromPixels(info, pixels.data(), 16));
    auto cursor = std::make_shared<Cursor>(bitmap, PixelPoint{3, 1});
    EXPECT_TRUE(cursor->IsBitmap());
    EXPECT_EQ(cursor->HotSpot(), (PixelPoint{3, 1}));
    EXPECT_THROW(Cursor(bitmap, PixelPoint{4, 0}), ArgumentOutOfRangeException);
    MakeWindow(Size(50, 50));
    auto border = std::make_shared<Border>();
    border->SetBackground(Brush(0xFF000000));
    border->SetValue(InputElement::CursorProperty, cursor);
    Show(border);
    Impl().MouseMove({10, 10});
    EXPECT_EQ(Impl().CurrentCursor(), cursor);
}

TEST_F(Host, TimersOfUiCodeRunOnTheHeadlessThreadsVirtualClock) {
    MakeWindow();
    DispatcherTimer timer;
    timer.SetInterval(std::chrono::milliseconds(300));
    int ticks = 0;
    Subscription s = timer.Tick().Subscribe([&] { ++ticks; });
    timer.Start();
    m_platform.AdvanceTime(std::chrono::milliseconds(299));
    EXPECT_EQ(ticks, 0);
    m_platform.AdvanceTime(std::chrono::milliseconds(1));
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(&timer.OwnerDispatcher(), &m_platform.GetDispatcher());
}

} // namespace Ostrel::UI::Testing
