// Drawing: borders with corner radii, per-side thickness and shadows compared with expected pixels; brushes;
// text through the text engine; the compositor redrawing only what changed; custom draw operations, custom
// visuals with messages and animation frames, and the render hook.
#include "UiTestSupport.h"

#include "gfx/SKCanvas.h"
#include "gfx/SKPixmap.h"
#include "platform/ui/media/DrawingContext.h"
#include "platform/ui/rendering/CompositionVisual.h"
#include "platform/ui/rendering/Compositor.h"
#include "platform/ui/rendering/DisplayList.h"
#include "platform/ui/rendering/SceneRenderer.h"

#include <atomic>
#include <thread>

namespace Ostrel::UI::Testing {

namespace {

constexpr std::uint32_t White = 0xFFFFFFFF, Red = 0xFFFF0000, Blue = 0xFF0000FF, Black = 0xFF000000, Green = 0xFF00FF00;

struct PixelCase {
    const char* what;
    int x, y;
    std::uint32_t expected;
};

void ExpectPixels(const gfx::SKImage& frame, const std::vector<PixelCase>& cases) {
    for (const auto& c : cases) {
        EXPECT_EQ(PixelAt(frame, c.x, c.y), c.expected)
            << c.what << " at " << c.x << "," << c.y << std::hex << " got " << PixelAt(frame, c.x, c.y);
    }
}

std::shared_ptr<Border> PlacedBorder(Canvas& canvas, double x, double y, double w, double h) {
    auto border = std::make_shared<Border>();
    border->SetWidth(w);
    border->SetHeight(h);
    Canvas::SetLeft(*border, x);
    Canvas::SetTop(*border, y);
    canvas.Children().Add(border);
    return border;
}

} // namespace

class Rendering : public UiTest {};

TEST_F(Rendering, BordersWithCornerRadiiDrawBackgroundAndBorderInsideTheirCorners) {
    MakeWindow(Size(120, 60));
    auto canvas = std::make_shared<Canvas>();
    // Uniform: a 2-unit blue border round a red box, corners of radius 8.
    auto uniform = PlacedBorder(*canvas, 10, 10, 40, 30);
    uniform->SetBackground(Brush(Red));
    uniform->SetBorderBrush(Brush(Blue));
    uniform->SetBorderThickness(Thickness(2));
    uniform->SetCornerRadius(CornerRadius(8));
    // Per side: 1 on the left, 6 at the top, no background; a square top-left corner and a round one at
    // the bottom right.
    auto sides = PlacedBorder(*canvas, 60, 10, 40, 30);
    sides->SetBorderBrush(Brush(Black));
    sides->SetBorderThickness(Thickness(1, 6, 3, 3));
    sides->SetCornerRadius(CornerRadius(0, 0, 10, 0));
    Show(canvas);
    auto frame = m_platform.CaptureFrame(GetWindow());
    ExpectPixels(*frame, {
                             {"inside", 30, 25, Red},
                             {"left border", 10, 25, Blue},
                             {"top border", 30, 11, Blue},
                             {"cut-off corner", 11, 11, White},
                             {"corner curve, inside the border ring", 11, 15, Blue},
                             {"corner, inside the background", 15, 16, Red},
                             {"thin left side", 60, 25, Black},
                             {"inside the thin left side", 62, 25, White},
                             {"thick top side", 80, 15, Black},
                             {"below the thick top", 80, 17, White},
                             {"square corner", 60, 10, Black},
                             {"round corner cut off", 99, 39, White},
                             {"right side", 98, 25, Black},
                         });
}

TEST_F(Rendering, ShadowsFallOutsideTheBoxAndInsetOnesInsideIt) {
    MakeWindow(Size(120, 60));
    auto canvas = std::make_shared<Canvas>();
    // A hard shadow 4 below a box without background: the box stays see-through.
    auto outer = PlacedBorder(*canvas, 10, 10, 30, 20);
    outer->SetBoxShadow(BoxShadows::Parse("0 4 0 0 #FF000000"));
    // Spread grows the shadow on every side.
    auto spread = PlacedBorder(*canvas, 50, 10, 20, 20);
    spread->SetBackground(Brush(Red));
    spread->SetBoxShadow(BoxShadows::Parse("0 0 0 3 #FF0000FF"));
    // Inset: a green frame 3 wide inside the edge, over the background.
    auto inset = PlacedBorder(*canvas, 80, 10, 30, 30);
    inset->SetBackground(Brush(Red));
    inset->SetBoxShadow(BoxShadows::Parse("inset 0 0 0 3 #FF00FF00"));
    Show(canvas);
    auto frame = m_platform.CaptureFrame(GetWindow());
    ExpectPixels(*frame, {
                             {"shadow below the box", 25, 32, Black},
                             {"shadow ends 4 below", 25, 35, White},
                             {"no shadow above", 25, 8, White},
                             {"see-through box", 25, 20, White},
                             {"spread left", 48, 20, Blue},
                             {"spread above", 60, 8, Blue},
                             {"spread ends at 3", 46, 20, White},
                             {"box over its spread", 60, 20, Red},
                             {"inset frame", 81, 25, Green},
                             {"inset frame inner edge", 82, 25, Green},
                             {"inside the inset frame", 84, 25, Red},
                             {"nothing outside", 78, 25, White},
                         });
    // A blurred shadow fades with distance.
    outer->SetBoxShadow(BoxShadows::Parse("0 0 6 0 #FF000000"));
    frame = m_platform.CaptureFrame(GetWindow());
    auto darkness = [&](int x) { return 255 - int(PixelAt(*frame, x, 20) & 0xFF); };
    EXPECT_GT(darkness(9), darkness(6));
    EXPECT_GT(darkness(6), darkness(3));
    EXPECT_EQ(darkness(20), 0) << "the box itself stays clear";
}

TEST_F(Rendering, GradientAndImageBrushesFillTheirBounds) {
    MakeWindow(Size(100, 40));
    auto canvas = std::make_shared<Canvas>();
    auto linear = PlacedBorder(*canvas, 0, 0, 50, 20);
    auto brush = std::make_shared<LinearGradientBrush>();
    brush->SetGradientStops({{Color::FromArgb(Red), 0}, {Color::FromArgb(Blue), 1}});
    brush->SetValue(LinearGradientBrush::StartPointProperty, RelativePoint::Parse("0%,50%"));
    brush->SetValue(LinearGradientBrush::EndPointProperty, RelativePoint::Parse("100%,50%"));
    linear->SetBackground(brush);
    auto conic = PlacedBorder(*canvas, 60, 0, 20, 20);
    auto sweep = std::make_shared<ConicGradientBrush>();
    sweep->SetGradientStops({{Color::FromArgb(Green), 0},
                             {Color::FromArgb(Green), 0.5},
                             {Color::FromArgb(Black), 0.5},
                             {Color::FromArgb(Black), 1}});
    conic->SetBackground(sweep);
    Show(canvas);
    auto frame = m_platform.CaptureFrame(GetWindow());
    std::uint32_t left = PixelAt(*frame, 1, 10), right = PixelAt(*frame, 48, 10);
    EXPECT_GT((left >> 16) & 0xFF, 0xF0u);
    EXPECT_GT(right & 0xFF, 0xF0u);
    // Clockwise from the top: the right half first, then the left half.
    EXPECT_EQ(PixelAt(*frame, 75, 10), Green);
    EXPECT_EQ(PixelAt(*frame, 65, 10), Black);
    // The colour follows the brush: a change of a stop redraws.
    brush->SetGradientStops({{Color::FromArgb(Black), 0}, {Color::FromArgb(Black), 1}});
    frame = m_platform.CaptureFrame(GetWindow());
    EXPECT_EQ(PixelAt(*frame, 48, 10), Black);
}

TEST_F(Rendering, TextGoesThroughTheRegisteredEngine) {
    MakeWindow(Size(100, 40));
    struct TextBox final : Control {
        void Render(DrawingContext& context) override {
            TextFormat format;
            format.Text = "ab c";
            format.FontSize = 20;
            context.DrawText(TextEngine::CreateLayout(format), Point(2, 2), Brush(Black).get());
        }
    };
    Show(std::make_shared<TextBox>());
    auto frame = m_platform.CaptureFrame(GetWindow());
    // Fixed metrics: 10 wide per character, blocks 8 wide and 14 high from y = 2 + 6.
    ExpectPixels(*frame, {{"a", 5, 15, Black},
                          {"between a and b", 11, 15, White},
                          {"b", 15, 15, Black},
                          {"the blank", 25, 15, White},
                          {"c", 35, 15, Black},
                          {"above the glyphs", 5, 6, White}});
}

TEST_F(Rendering, OnlyWhatChangedIsRedrawn) {
    MakeWindow(Size(200, 100));
    auto canvas = std::make_shared<Canvas>();
    auto a = PlacedBorder(*canvas, 10, 10, 20, 20);
    auto b = PlacedBorder(*canvas, 100, 50, 30, 10);
    a->SetBackground(Brush(Red));
    b->SetBackground(Brush(Blue));
    Show(canvas);
    auto* compositor = GetWindow().GetCompositor();
    m_platform.CaptureFrame(GetWindow());
    auto changed = [&] {
        PixelRect area;
        compositor->ReadFrame([&](const gfx::SKPixmap&, const PixelRect& r) { area = r; });
        return area;
    };
    EXPECT_EQ(changed(), (PixelRect{0, 0, 200, 100})) << "the first frame is whole";
    struct Case {
        const char* what;
        std::function<void()> change;
        PixelRect expected;
    };
    const std::vector<Case> cases = {
        {"a colour", [&] { b->SetBackground(Brush(Green)); }, {99, 49, 32, 12}},
        {"a move", [&] { Canvas::SetLeft(*a, 40); }, {9, 9, 52, 22}},
        {"nothing", [] {}, {}},
        {"a hidden element", [&] { b->SetIsVisible(false); }, {99, 49, 32, 12}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        m_platform.CaptureFrame(GetWindow());
        EXPECT_EQ(changed(), c.expected);
    }
    EXPECT_EQ(PixelAt(*compositor->Snapshot(), 110, 55), White);
    EXPECT_EQ(PixelAt(*compositor->Snapshot(), 45, 15), Red);
}

TEST_F(Rendering, ABrushSharedByManyVisualsRedrawsThemAllAndForgetsThoseThatLeftIt) {
    MakeWindow(Size(100, 20));
    auto canvas = std::make_shared<Canvas>();
    auto shared = std::make_shared<SolidColorBrush>(Color::FromArgb(Red));
    std::vector<std::shared_ptr<Border>> boxes;
    for (int i = 0; i < 5; ++i) {
        boxes.push_back(PlacedBorder(*canvas, 20.0 * i, 0, 20, 20));
        boxes.back()->SetBackground(shared);
    }
    Show(canvas);
    m_platform.CaptureFrame(GetWindow());
    // One box changes to a brush of its own; a colour change of the shared brush (a theme switch) redraws the
    // four that still use it and nothing else.
    boxes[2]->SetBackground(Brush(Black));
    m_platform.CaptureFrame(GetWindow());
    shared->SetColor(Color::FromArgb(Green));
    GetWindow().RunRenderPass();
    EXPECT_EQ(GetWindow().Renderer().LastUpdateCount(), 4u);
    auto frame = GetWindow().GetCompositor()->Snapshot();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(PixelAt(*frame, 20 * i + 10, 10), i == 2 ? Black : Green) << i;
}

namespace {

// Draws a square of its colour on the render thread, with the frame's canvas.
class SquareOperation final : public ICustomDrawOperation {
public:
    explicit SquareOperation(std::atomic<int>* renders) : m_renders(renders) {}
    Rect Bounds() const override { return Rect(0, 0, 10, 10); }
    void Render(ImmediateDrawingContext& context) override {
        auto* feature = context.TryGetCanvasLeaseFeature();
        if (!feature) return;
        auto lease = feature->Lease();
        lease->Canvas().DrawRect(gfx::SKRect::Create(0, 0, 10, 10), gfx::SKPaint(gfx::SKColor(Blue)));
        ++*m_renders;
    }
    bool Equals(const ICustomDrawOperation*) const override { return false; }

private:
    std::atomic<int>* m_renders;
};

// Fills its size with the colour of the last message; asks for animation frames while counting down.
class MessageHandler final : public CompositionCustomVisualHandler {
public:
    std::atomic<int>* frames;
    std::uint32_t color = Red;
    int countdown = 0;
    void OnMessage(const Value& message) override {
        if (auto* c = message.TryGet<std::int64_t>()) {
            color = std::uint32_t(*c);
            Invalidate();
        } else if (auto* n = message.TryGet<std::int32_t>()) {
            countdown = *n;
            RegisterForNextAnimationFrameUpdate();
        }
    }
    void OnAnimationFrameUpdate() override {
        ++*frames;
        if (--countdown > 0) RegisterForNextAnimationFrameUpdate();
        Invalidate();
    }
    void OnRender(ImmediateDrawingContext& context) override {
        auto lease = context.TryGetCanvasLeaseFeature()->Lease();
        Size size = EffectiveSize();
        lease->Canvas().DrawRect(gfx::SKRect::Create(0, 0, float(size.Width), float(size.Height)),
                                 gfx::SKPaint(gfx::SKColor(color)));
    }
};

} // namespace

TEST_F(Rendering, CustomOperationsAndVisualsDrawOnTheRenderThreadWithTheFrameCanvas) {
    MakeWindow(Size(100, 50));
    std::atomic<int> renders{0}, frames{0};
    struct Host final : Control {
        std::atomic<int>* renders;
        void Render(DrawingContext& context) override {
            auto push = context.PushTransform(Matrix::CreateTranslation(5, 5));
            context.Custom(std::make_shared<SquareOperation>(renders));
        }
    };
    auto host = std::make_shared<Host>();
    host->renders = &renders;
    auto canvas = std::make_shared<Canvas>();
    canvas->Children().Add(host);
    Canvas::SetLeft(*host, 0);
    auto panel = PlacedBorder(*canvas, 40, 10, 20, 20);
    Show(canvas);
    auto* compositor = GetWindow().GetCompositor();
    auto handler = std::make_unique<MessageHandler>();
    handler->frames = &frames;
    auto* raw = handler.get();
    auto visual = compositor->CreateCustomVisual(std::move(handler));
    visual->SetSize(Size(20, 20));
    ElementComposition::SetElementChildVisual(*panel, visual);
    std::vector<int> hookCalls; // 1: with a frame, 0: an idle tick
    Compositor::SetRenderHook([&](ImmediateDrawingContext* frame) { hookCalls.push_back(frame ? 1 : 0); });
    auto frame = m_platform.CaptureFrame(GetWindow());
    EXPECT_EQ(PixelAt(*frame, 7, 7), Blue);
    EXPECT_EQ(PixelAt(*frame, 50, 20), Red);
    EXPECT_EQ(renders.load(), 1);

    visual->SendHandlerMessage(Value(std::int64_t(Green)));
    compositor->RenderNow();
    EXPECT_EQ(PixelAt(*compositor->Snapshot(), 50, 20), Green);
    // Three animation frames, one per tick, each redrawing the visual.
    visual->SendHandlerMessage(Value(std::int32_t(3)));
    for (int i = 0; i < 5; ++i) compositor->RenderNow();
    EXPECT_EQ(frames.load(), 3);
    EXPECT_EQ(raw->countdown, 0);
    EXPECT_EQ(hookCalls.back(), 0) << "the last tick had nothing to draw";
    EXPECT_GE(std::count(hookCalls.begin(), hookCalls.end(), 1), 4);
    Compositor::SetRenderHook(nullptr);
}

TEST(Compositor, TheRenderThreadDrawsCommittedFramesAndReportsThem) {
    HeadlessPlatform platform;
    // A threaded compositor behind a headless window's scene.
    struct ThreadedImpl final : IWindowImpl {
        Compositor* compositor = nullptr;
        Size ClientSize() const override { return {50, 50}; }
        double RenderScaling() const override { return 2; }
        Compositor::Mode CompositorMode() const override { return Compositor::Mode::Threaded; }
        void AttachCompositor(Compositor& c) override { compositor = &c; }
        void SetCursor(const std::shared_ptr<Cursor>&) override {}
        void SetTextInputRect(const Rect&) override {}
        void Show() override {}
        void Hide() override {}
        void SetTitle(const std::string&) override {}
        void Resize(Size) override {}
        PixelPoint Position() const override { return {}; }
        void Move(PixelPoint) override {}
        UI::WindowState WindowState() const override { return UI::WindowState::Normal; }
        void SetWindowState(UI::WindowState) override {}
        void SetCanResize(bool) override {}
        void SetMinSize(Size) override {}
        void Activate() override {}
        bool IsActive() const override { return true; }
        std::vector<Screen> Screens() const override { return {}; }
        void Dispose() override {}
    };
    auto impl = std::make_unique<ThreadedImpl>();
    auto* rawImpl = impl.get();
    auto window = std::make_shared<Window>(std::move(impl));
    std::atomic<int> ready{0};
    std::atomic<bool> onRenderThread{false};
    rawImpl->compositor->SetFrameReadyHandler([&] {
        onRenderThread = rawImpl->compositor->IsRenderThread();
        ++ready;
    });
    auto border = std::make_shared<Border>();
    border->SetBackground(Brush(Red));
    window->SetContent(Value(border));
    window->Show();
    platform.RunJobs();
    for (int i = 0; i < 500 && ready.load() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_GT(ready.load(), 0);
    EXPECT_TRUE(onRenderThread.load());
    EXPECT_FALSE(rawImpl->compositor->IsRenderThread());
    PixelRect changed;
    std::uint32_t centre = 0;
    rawImpl->compositor->ReadFrame([&](const gfx::SKPixmap& pixels, const PixelRect& area) {
        changed = area;
        centre = *static_cast<const std::uint32_t*>(pixels.GetPixels(50, 50));
    });
    EXPECT_EQ(changed, (PixelRect{0, 0, 100, 100})) << "drawn at twice the size";
    EXPECT_EQ(centre, Red);
}

} // namespace Ostrel::UI::Testing
