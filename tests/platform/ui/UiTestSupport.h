// Shared helpers of the toolkit's tests: a headless window per test, fixed text metrics, pixel reads.
#pragma once

#include "gfx/SKImage.h"
#include "platform/base/Exceptions.h"
#include "platform/ui/controls/Border.h"
#include "platform/ui/controls/Canvas.h"
#include "platform/ui/controls/StackPanel.h"
#include "platform/ui/host/Headless.h"
#include "platform/ui/media/TextEngine.h"
#include "platform/ui/styling/Style.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace Ostrel::UI::Testing {

// A headless window of the given size and scale, with fixed text metrics, for one test. The application's
// styles, resources and theme are reset after each test.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override { TextEngine::SetCurrent(std::make_shared<FixedMetricsTextEngine>()); }
    void TearDown() override {
        // The window goes first: its elements may hold pointers to the finished test body's locals, and
        // resetting the application's styles re-applies styles to every window still open.
        std::weak_ptr<Window> window = m_window;
        m_window.reset();
        EXPECT_TRUE(window.expired()) << "the test's window outlived the test";
        Application::Current().Reset();
        TextEngine::SetCurrent(nullptr);
    }

    Window& MakeWindow(Size size = Size(200, 100), double scaling = 1) {
        m_window = m_platform.CreateWindow(size, scaling);
        return *m_window;
    }
    Window& GetWindow() { return *m_window; }
    HeadlessWindowImpl& Impl() { return HeadlessPlatform::Impl(*m_window); }
    void Show(std::shared_ptr<Control> content) {
        if (!m_window) MakeWindow();
        m_window->SetContent(Value(std::move(content)));
        m_platform.RunJobs();
    }

    HeadlessPlatform m_platform;
    std::shared_ptr<Window> m_window;
};

inline std::shared_ptr<SolidColorBrush> Brush(std::uint32_t argb) {
    return std::make_shared<SolidColorBrush>(Color::FromArgb(argb));
}

// The straight ARGB colour of a pixel.
inline std::uint32_t PixelAt(const gfx::SKImage& image, int x, int y) {
    std::uint8_t rgba[4];
    gfx::SKImageInfo info(1, 1, gfx::SKColorType::Rgba8888, gfx::SKAlphaType::Unpremul);
    if (!image.ReadPixels(info, rgba, 4, x, y)) return 0;
    return std::uint32_t(rgba[3]) << 24 | std::uint32_t(rgba[0]) << 16 | std::uint32_t(rgba[1]) << 8 | rgba[2];
}

} // namespace Ostrel::UI::Testing
