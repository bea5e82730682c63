#include <gtest/gtest.h>

#include <atomic>

#include "RenderTestSupport.h"
#include "gfx/SKImage.h"
#include "platform/ui/host/Headless.h"
#include "platform/ui/host/Window.h"
#include "render/ViewPort.h"
#include "render/canvas/CanvasVisualHandler.h"
#include "render/canvas/OstrelCanvas.h"
#include "render/canvas/RenderService.h"
#include "render/pipe/RenderPipe.h"
#include "render/renderer/Renderer.h"

using namespace Ostrel;
using namespace Ostrel::Rendering;
using namespace Ostrel::Rendering::Testing;
using namespace std::chrono_literals;

namespace {

// The frame entry of a single-threaded host, counting frames.
class CountingFrames final : public IFrameRenderer {
public:
    explicit CountingFrames(std::shared_ptr<RenderService> service) : m_pipe(service) {}
    void RenderFrame(std::shared_ptr<GpuContext> context, gfx::SKCanvas& canvas, ViewPort& viewport) override {
        ++frames;
        m_pipe.RenderFrame(std::move(context), canvas, viewport);
    }
    std::atomic<int> frames{0};

private:
    InlineRenderPipe m_pipe;
};

std::uint32_t FramePixel(const gfx::SKImage& frame, int x, int y) {
    gfx::SKImageInfo info(1, 1, gfx::SKColorType::Bgra8888, gfx::SKAlphaType::Unpremul);
    std::uint32_t pixel = 0;
    frame.ReadPixels(info, &pixel, 4, x, y);
    return pixel;
}

} // namespace

TEST(CanvasTest, PixelRectanglesRoundEachEdgeToEvenAndMirrorInRightToLeftLayouts) {
    struct Case {
        double scale, x, y, w, h;
        std::optional<double> rtlWindow;
        gfx::SKRectI expected;
    };
    const Case cases[] = {
        {1, 10.5, 0, 100, 50, std::nullopt, {10, 0, 110, 50}}, // 10.5 and 110.5 round to even
        {1, 11.5, 0.5, 100, 50, std::nullopt, {12, 0, 112, 50}},
        {1.5, 10, 20, 100, 50, std::nullopt, {15, 30, 165, 105}},
        {1, 0, 0, 600, 400, 800.0, {200, 0, 800, 400}}, // mirrored in a window 800 wide
        {2, 0, 0, 300, 100, 400.0, {200, 0, 800, 200}},
    };
    for (const Case& c : cases) {
        const auto r = CanvasVisualHandler::PixelRect(c.scale, c.x, c.y, c.w, c.h, c.rtlWindow);
        EXPECT_EQ(r.left, c.expected.left) << c.x;
        EXPECT_EQ(r.top, c.expected.top) << c.x;
        EXPECT_EQ(r.right, c.expected.right) << c.x;
        EXPECT_EQ(r.bottom, c.expected.bottom) << c.x;
    }
    // A clip 3 units narrower than the control is a partial frame; 2 units is not.
    EXPECT_TRUE(CanvasVisualHandler::IsPartialFrame(100, 50, 97, 50));
    EXPECT_FALSE(CanvasVisualHandler::IsPartialFrame(100, 50, 98, 50));
    EXPECT_TRUE(CanvasVisualHandler::IsPartialFrame(100, 50, 100, 47));
}

TEST(CanvasTest, ModifierFlagsBecomeTheInputServiceBits) {
    using M = UI::KeyModifiers;
    EXPECT_EQ(OstrelCanvas::ToVazModifiers(M::Control), KeyModifier::Ctrl);
    EXPECT_EQ(OstrelCanvas::ToVazModifiers(M::Alt | M::Shift), KeyModifier(6));
    EXPECT_EQ(OstrelCanvas::ToVazModifiers(M::Meta), KeyModifier::Win);
    EXPECT_EQ(OstrelCanvas::ToVazModifiers(M::Control | M::Shift | M::Alt | M::Meta), KeyModifier(15));
}

TEST(CanvasTest, TheCanvasDrawsFramesOnlyOnDemand) {
    UI::HeadlessPlatform platform;
    auto service = std::make_shared<RenderService>(std::make_shared<Renderer>(), nullptr, &platform.Clock());
    CountingFrames frames(service);
    auto document = std::make_shared<TestDocument>();
    auto rect = Shape(20, 20, 60, 40, SolidFill(0xFFFF0000u));
    document->Page->Layers().Add(rect);
    service->SetDocument(document);

    auto window = platform.CreateWindow(UI::Size(200, 120));
    auto canvas = std::make_shared<OstrelCanvas>(service, frames);
    window->SetContent(UI::Value(std::static_pointer_cast<UI::Control>(canvas)));
    // Composition ticks, as a display would give them, with time moving on.
    auto ticks = [&](int count) {
        for (int i = 0; i < count; ++i) {
            platform.RunJobs();
            window->GetCompositor()->RenderNow();
            platform.AdvanceTime(20ms);
        }
        platform.RunJobs();
    };
    ticks(20); // past the resize refresh
    auto frame = platform.CaptureFrame(*window);
    ASSERT_TRUE(frame);
    EXPECT_EQ(FramePixel(*frame, 50, 40), 0xFFFF0000u);
    EXPECT_EQ(FramePixel(*frame, 10, 10), 0xFFFFFFFFu);
    EXPECT_GE(frames.frames.load(), 1);

    // Nothing pending: ticks pass and no frame is drawn.
    const int settled = frames.frames.load();
    ticks(20);
    EXPECT_EQ(frames.frames.load(), settled);
    EXPECT_EQ(service->PendingLevel(), 0);

    // A change asks for one frame, which shows it, and the canvas is idle again.
    rect->Style().Fills()[0]->SetColor(gfx::SKColor(0xFF0000FFu));
    service->Refresh(5);
    ticks(20);
    EXPECT_EQ(frames.frames.load(), settled + 1);
    EXPECT_EQ(FramePixel(*platform.CaptureFrame(*window), 50, 40), 0xFF0000FFu);
    const int requests = canvas->FrameRequests();
    // A burst of refreshes is one frame.
    for (int i = 0; i < 20; ++i) service->Refresh(2);
    EXPECT_EQ(canvas->FrameRequests(), requests + 1);
    ticks(20);
    EXPECT_EQ(frames.frames.load(), settled + 2);
}

TEST(CanvasTest, WithAnInputServiceTheCanvasSendsItsInputAsRecords) {
    UI::HeadlessPlatform platform;
    auto service = std::make_shared<RenderService>(std::make_shared<Renderer>(), nullptr, &platform.Clock());
    CountingFrames frames(service);
    auto window = platform.CreateWindow(UI::Size(200, 120));
    auto canvas = std::make_shared<OstrelCanvas>(service, frames);
    window->SetContent(UI::Value(std::static_pointer_cast<UI::Control>(canvas)));
    platform.RunJobs();

    struct Input final : IInputService {
        std::vector<std::string> records;
        void Move(std::int32_t flags, float x, float y) override { Add("move " + std::to_string(flags), x, y); }
        void Press(std::int32_t b, KeyModifier, std::int32_t c, float x, float y) override {
            Add("press " + std::to_string(b) + " c" + std::to_string(c), x, y);
        }
        void Release(std::int32_t b, KeyModifier, std::int32_t c, float x, float y) override {
            Add("release " + std::to_string(b) + " c" + std::to_string(c), x, y);
        }
        void Scroll(KeyModifier m, float dx, float dy) override { Add("scroll " + std::to_string(int(m)), dx, dy); }
        void Swipe(float, float) override {}
        void Magnify(float) override {}
        void Rotate(float) override {}
        void SetWindowPosition(float, float) override {}
        bool KeyDown(std::int32_t record) override {
            records.push_back("down " + std::to_string(record));
            return false;
        }
        bool KeyUp(std::int32_t record) override {
            records.push_back("up " + std::to_string(record));
            return false;
        }
        void TypeText(const std::string& text, std::int32_t) override { records.push_back("text " + text); }
        void SetIsCanvasFocused(bool value) override { records.push_back(value ? "focused" : "unfocused"); }
        void Add(const std::string& what, float x, float y) {
            records.push_back(what + " " + std::to_string(int(x)) + "," + std::to_string(int(y)));
        }
    };
    auto input = std::make_shared<Input>();
    int activity = 0;
    canvas->SetInput(
        input, [](std::function<void()> action) { action(); }, [&] { ++activity; });

    auto& host = UI::HeadlessPlatform::Impl(*window);
    host.MouseDown({30, 40});
    host.MouseMove({50, 60}, UI::KeyModifiers::Shift);
    host.MouseUp({50, 60});
    host.MouseWheel({50, 60}, {0, 1}, UI::KeyModifiers::Control);
    host.KeyPress(UI::Key::A);
    host.TypeText("a");
    platform.RunJobs();
    const std::vector<std::string> expected{
        "focused", "move 1 30,40", "press 0 c1 30,40", "move 513 50,60", "release 0 c1 50,60", "scroll 1 0,100",
        "down 65", "up 65",        "text a",
    };
    EXPECT_EQ(input->records, expected);
    EXPECT_EQ(activity, 4);
}
