// Text layers sizing themselves by their text behaviour, and laying their text out in the background.
#include <chrono>
#include <numbers>
#include <thread>

#include <gtest/gtest.h>

#include "TextFaces.h"
#include "TextTestSupport.h"
#include "app/logging/ILogTarget.h"
#include "app/logging/LogItem.h"
#include "app/logging/Logger.h"
#include "app/threading/GlThread.h"
#include "app/threading/ThreadRenderPipe.h"
#include "fonts/MissingFontsService.h"
#include "geometry/Matrix.h"
#include "model/FrameLayer.h"
#include "model/GroupLayer.h"
#include "model/layout/LayoutHelper.h"
#include "text/TextDrawing.h"
#include "text/TextLayout.h"
#include "text/TextLine.h"

using namespace Ostrel;
using namespace Ostrel::Vaz;
using namespace Ostrel::Vaz::Testing;

namespace {

// The log lines of failures written while it lives.
class FailureLog : public ILogTarget {
public:
    void Log(const LogItem& item, uint8_t) override {
        if (item.Status == LogStatus::Fail) failures.fetch_add(1);
    }
    std::atomic<int> failures{0};
};

std::shared_ptr<FailureLog> FailureLogTarget() {
    static auto target = [] {
        auto made = std::make_shared<FailureLog>();
        Logger::AddTarget(made);
        return made;
    }();
    return target;
}

void Refresh(TextLayer& layer) { layer.RefreshAsync(true).Get(); }

// Gives the whole text the face, as the font menu does, without laying it out yet.
void SetFace(TextLayer& layer, std::shared_ptr<IFontFace> face) {
    auto hold = layer.RefreshBlocker().Block();
    layer.ChangeBaseStyle(Helpers::TextStyleParameterFontFace(std::move(face)));
}

} // namespace

// "Ostrel Test" at size s: glyphs advance s / 2, a line is 1.1 s high (ascent 0.8, descent 0.2, gap 0.1).
TEST(TextLayerSizingTest, TheBoxFollowsTheTextByBehaviour) {
    struct Case {
        const char* name;
        TextBehavior behavior;
        gfx::SKSize box;
        gfx::SKSize expected;
    };
    const Case cases[] = {
        {"flexible grows both ways", TextBehavior::Flexible, {1, 1}, {45, 11}},
        // "abcd " fits in 25, "efgh" goes to the second line
        {"auto height wraps and grows down", TextBehavior::AutoHeight, {25, 5}, {25, 22}},
        {"fixed keeps its box", TextBehavior::Fixed, {25, 5}, {25, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto layer = MakeText("abcd efgh", 10, nullptr, false);
        {
            auto hold = layer->RefreshBlocker().Block();
            layer->Resize(ResizeReasons::Initialization, c.box.width, c.box.height);
            layer->SetTextBehavior(c.behavior, false, false);
        }
        Refresh(*layer);
        EXPECT_EQ(layer->Size(), c.expected);
        EXPECT_EQ(layer->TextBehavior(), c.behavior);
    }
}

TEST(TextLayerSizingTest, FlexibleSizesRoundAndAutoHeightIsExact) {
    struct Case {
        float fontSize;
        TextBehavior behavior;
        gfx::SKSize expected;
    };
    // 4 glyphs: width 2 s, height 1.1 s
    const Case cases[] = {
        {10.01f, TextBehavior::Flexible, {20, 11}},      // 20.02 x 11.011: fractions below 0.05 and 0.25 are cut
        {10.3f, TextBehavior::Flexible, {21, 12}},       // 20.6 x 11.33: rounded up
        {10.3f, TextBehavior::AutoHeight, {30, 11.33f}}, // the height as laid out
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fontSize);
        auto layer = MakeText("abcd", c.fontSize, nullptr, false);
        {
            auto hold = layer->RefreshBlocker().Block();
            layer->Resize(ResizeReasons::Initialization, 30, 5);
            layer->SetTextBehavior(c.behavior, false, false);
        }
        Refresh(*layer);
        EXPECT_EQ(layer->Width(), c.expected.width);
        EXPECT_NEAR(layer->Height(), c.expected.height, 1e-4);
    }
}

TEST(TextLayerSizingTest, ManualResizeSwitchesTheBehaviour) {
    struct Case {
        const char* name;
        TextBehavior before;
        ResizeReasons reasons;
        float dw, dh;
        bool inGroup, userResizing;
        TextBehavior after;
    };
    const auto U = ResizeReasons::Default;
    const Case cases[] = {
        {"width of a flexible text", TextBehavior::Flexible, U, 10, 0, false, false, TextBehavior::AutoHeight},
        {"height of an auto-height text", TextBehavior::AutoHeight, U, 0, 10, false, false, TextBehavior::Fixed},
        {"width of an auto-height text", TextBehavior::AutoHeight, U, 10, 0, false, false, TextBehavior::AutoHeight},
        {"auto layout", TextBehavior::AutoHeight, ResizeReasons::AutoLayout, 0, 10, false, false,
         TextBehavior::AutoHeight},
        {"scale", TextBehavior::Flexible, ResizeReasons::Scale, 10, 10, false, false, TextBehavior::Flexible},
        {"silent", TextBehavior::Flexible, ResizeReasons::Silent, 10, 10, false, false, TextBehavior::Flexible},
        {"state restore", TextBehavior::Flexible, ResizeReasons::StateRestore, 10, 0, false, false,
         TextBehavior::Flexible},
        {"in a group", TextBehavior::AutoHeight, U, 0, 10, true, false, TextBehavior::AutoHeight},
        {"in a group, dragged", TextBehavior::AutoHeight, U, 0, 10, true, true, TextBehavior::Fixed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto layer = MakeText("abcd", 10, nullptr, false);
        {
            auto hold = layer->RefreshBlocker().Block();
            layer->Resize(ResizeReasons::Initialization, 40, 20);
            layer->SetTextBehavior(c.before, false, false);
        }
        std::shared_ptr<GroupLayer> group;
        if (c.inGroup) {
            group = std::make_shared<GroupLayer>(std::weak_ptr<IDoc>{});
            group->Layers().Add(layer);
        }
        layer->SetLayerFlag(LayerFlags::IsUserResizing, c.userResizing);
        int runs = layer->LayoutRuns();
        layer->Resize(c.reasons, 40 + c.dw, 20 + c.dh);
        EXPECT_EQ(layer->TextBehavior(), c.after);
        bool quiet = HasAny(c.reasons, ResizeReasons::Silent | ResizeReasons::StateRestore);
        EXPECT_EQ(layer->LayoutRuns() == runs, quiet);
    }
}

TEST(TextLayerSizingTest, AnAutoWidthTextKeepsItsAlignedEdgeWhenItGrows) {
    struct Case {
        TextHorizontalAlignment alignment;
        float angle;
        float dx, dy;
    };
    const float quarter = std::numbers::pi_v<float> / 2;
    const Case cases[] = {
        {TextHorizontalAlignment::Right, 0, -20, 0},
        {TextHorizontalAlignment::Center, 0, -10, 0},
        {TextHorizontalAlignment::Left, 0, 0, 0},
        {TextHorizontalAlignment::Right, quarter, 0, -20}, // along its own x axis
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.alignment));
        auto layer = MakeText("abcd", 10);
        layer->SetHorizontalAlignment(c.alignment);
        Maths::Matrix turn = Maths::Matrix::CreateRotation(c.angle);
        layer->SetTransform({turn.ScaleX(), turn.SkewX(), 100, turn.SkewY(), turn.ScaleY(), 100});
        Refresh(*layer);
        gfx::SKPoint before{layer->Transform().TransX(), layer->Transform().TransY()};
        layer->SetText("abcdefgh"); // 20 wider
        Refresh(*layer);
        EXPECT_NEAR(layer->Transform().TransX() - before.x, c.dx, 1e-3);
        EXPECT_NEAR(layer->Transform().TransY() - before.y, c.dy, 1e-3);
    }
}

TEST(TextLayerSizingTest, BackToAutoHeightAlignsTheTextToTheTop) {
    auto layer = MakeText("abcd");
    layer->SetTextBehavior(TextBehavior::Fixed, false, false);
    layer->SetVerticalAlignment(TextVerticalAlignment::Bottom);
    layer->SetTextBehavior(TextBehavior::AutoHeight, true, false);
    EXPECT_EQ(layer->VerticalAlignment(), TextVerticalAlignment::Top);
}

TEST(TextLayerRefreshTest, ABurstDuringALayoutLeadsToOneMoreRun) {
    auto face = std::make_shared<GatedFace>();
    auto layer = MakeText("abcd", 10, nullptr, false);
    SetFace(*layer, face);
    Task<> first = layer->RefreshAsync(true); // waits for the face on a worker
    std::vector<Task<>> burst;
    for (int i = 0; i < 10; ++i) burst.push_back(layer->RefreshAsync(true));
    EXPECT_EQ(layer->LayoutRuns(), 1);
    face->Open();
    first.Get();
    for (auto& task : burst) task.Get();
    EXPECT_EQ(layer->LayoutRuns(), 2);
    EXPECT_NE(layer->TextDrawing(), nullptr);
}

TEST(TextLayerRefreshTest, TheBlockerDropsRequestsButAForcedRefreshLaysOut) {
    auto layer = MakeText("abcd", 10, nullptr, false);
    {
        auto hold = layer->RefreshBlocker().Block();
        Task<> dropped = layer->RefreshAsync(true);
        EXPECT_TRUE(dropped.IsCompleted());
        EXPECT_EQ(layer->TextDrawing(), nullptr);
        layer->ForceRefreshAsync(true).Get();
        EXPECT_NE(layer->TextDrawing(), nullptr);
    }
    EXPECT_EQ(layer->LayoutRuns(), 1);
}

TEST(TextLayerRefreshTest, WhileLayoutIsBlockedTheTextResizesWithoutInvalidatingItsParent) {
    auto doc = TestDocument::Make();
    auto page = doc->NewPage();
    auto frame = std::make_shared<FrameLayer>(doc->Self());
    page->Layers().Add(frame);
    LayoutHelper::ChangeLayoutStrategy(*frame, LayoutStrategyType::AutoLayout);
    auto layer = MakeText("abcd", 10, doc->Self(), false);
    frame->Layers().Add(layer);
    doc->layout.invalidated.clear();
    {
        auto hold = doc->layout.blocker.Block();
        Refresh(*layer);
    }
    EXPECT_EQ(layer->Size(), (gfx::SKSize{20, 11}));
    EXPECT_TRUE(doc->layout.invalidated.empty());
    layer->SetText("abcdefgh");
    Refresh(*layer);
    EXPECT_EQ(layer->Width(), 40);
    EXPECT_FALSE(doc->layout.invalidated.empty());
}

TEST(TextLayerRefreshTest, ALongTextIsLaidOutOnAWorkerAndLandsOnTheRenderThread) {
    auto pipe = std::make_shared<ThreadRenderPipe>();
    GlThread::SetPipe(pipe);
    auto layer = MakeText(std::string(150, 'a'), 10, nullptr, false);
    std::thread::id sizedOn;
    auto sub = layer->PropertyChanged().Subscribe([&](INotifyPropertyChanged&, const PropertyChangedEventArgs& e) {
        if (e.PropertyName == "Size") sizedOn = std::this_thread::get_id();
    });
    std::thread::id renderThread = GlThread::InvokeAsync([] { return std::this_thread::get_id(); }).Get();
    // requested on the render thread, as the model's own changes are
    Task<> refreshed = GlThread::InvokeAsync([layer] { return layer->RefreshAsync(true); });
    refreshed.Get();
    GlThread::InvokeAsync([] {}).Get(); // the post-refresh step was handed to the pipe: let it run
    EXPECT_EQ(layer->Width(), 750);
    EXPECT_EQ(sizedOn, renderThread);
    EXPECT_NE(sizedOn, std::this_thread::get_id());
    sub.Reset();
    GlThread::SetPipe(nullptr);
}

TEST(TextLayerRefreshTest, AFailedLayoutIsLoggedAndTheNextRequestLaysOutAgain) {
    auto log = FailureLogTarget();
    int failuresBefore = log->failures.load();
    auto face = std::make_shared<FlakyFace>(1);
    auto layer = MakeText("abcd", 10, nullptr, false);
    SetFace(*layer, face);
    EXPECT_THROW(layer->RefreshAsync(true).Get(), Fonts::FontLoadException);
    EXPECT_EQ(layer->TextDrawing(), nullptr);
    EXPECT_GT(log->failures.load(), failuresBefore);
    Refresh(*layer);
    ASSERT_NE(layer->TextDrawing(), nullptr);
    EXPECT_EQ(layer->Size(), (gfx::SKSize{20, 11}));
    EXPECT_EQ(face->loads.load(), 2);
}

TEST(TextLayerRefreshTest, AMissingFontKeepsItsFaceAndEveryCharacter) {
    Fonts::MissingFontsService missing;
    auto face = missing.GetOrCreateMissingFace("Nowhere Sans");
    auto layer = MakeText("Hello, world", 10, nullptr, false);
    int missingNotices = 0;
    auto sub = layer->PropertyChanged().Subscribe([&](INotifyPropertyChanged&, const PropertyChangedEventArgs& e) {
        if (e.PropertyName == "IsFontMissing") ++missingNotices;
    });
    SetFace(*layer, face);
    EXPECT_GT(missingNotices, 0);
    Refresh(*layer);
    layer->RefreshAfterFontChange();
    EXPECT_TRUE(layer->IsFontMissing());
    EXPECT_EQ(layer->BaseTextStyle()->FontFace(), face);
    EXPECT_EQ(layer->Text(), "Hello, world");
    ASSERT_NE(layer->TextDrawing(), nullptr);
    auto layout = layer->BuildTextLayout().Get();
    std::int32_t laidOut = 0;
    for (const auto& line : layout->TextLines()) laidOut += line->Length();
    EXPECT_EQ(laidOut, 12);
    EXPECT_GT(layer->Width(), 0);
    ASSERT_EQ(missing.MissingFonts().size(), 1u);
    EXPECT_EQ(missing.MissingFonts()[0], face);
}

TEST(TextLayerRefreshTest, CharacterCapacityOfABox) {
    auto layer = MakeText("x", 10);
    auto style = TestTextStyle(10);
    style->SetIsAutoLineHeight(false);
    style->SetLineHeight(12.0f);
    layer->SetBaseTextStyle(*style);
    // w = 1.1 x 10 x 0.5 = 5.5; 50 / 12 rounds to 4 lines of 200 / 5.5 = 36.4 characters
    EXPECT_EQ(layer->GetTextLayerLengthAsync(200, 50).Get(), 146);
}

TEST(TextLayerRefreshTest, AChangedVariableOffScreenDropsTheDrawingUntilDrawn) {
    auto doc = TestDocument::Make();
    auto page = doc->NewPage();
    auto layer = MakeText("abcd", 10, doc->Self());
    page->Layers().Add(layer);
    layer->SetPos(5000, 5000); // outside the visible area
    ASSERT_NE(layer->TextDrawing(), nullptr);
    int runs = layer->LayoutRuns();
    layer->OnImageOrVariableUpdated();
    EXPECT_EQ(layer->TextDrawing(), nullptr);
    EXPECT_EQ(layer->LayoutRuns(), runs);
    layer->SetPos(10, 10);
    layer->OnImageOrVariableUpdated();
    EXPECT_NE(layer->TextDrawing(), nullptr);
}

TEST(TextLayerRefreshTest, CloningCopiesTheDrawingOnlyWhenNoLayoutRuns) {
    auto source = MakeText("abcd", 10);
    source->SetTruncate(true);
    auto copy = std::static_pointer_cast<TextLayer>(source->Clone(nullptr, false, false));
    EXPECT_EQ(copy->Text(), "abcd");
    EXPECT_TRUE(copy->Truncate());
    ASSERT_NE(copy->TextDrawing(), nullptr);
    EXPECT_EQ(copy->TextDrawing()->Picture(), source->TextDrawing()->Picture());
    EXPECT_EQ(copy->LayoutRuns(), 0);

    auto face = std::make_shared<GatedFace>();
    SetFace(*source, face);
    Task<> running = source->RefreshAsync(true);
    auto busy = std::static_pointer_cast<TextLayer>(source->Clone(nullptr, false, false));
    EXPECT_EQ(busy->TextDrawing(), nullptr);
    face->Open();
    running.Get();
}

TEST(TextLayerRefreshTest, AFailedOutlineBuildIsRetriedByTheNextDraw) {
    TestThreadQueue queue;
    auto log = FailureLogTarget();
    auto layer = MakeText("HI", 20);
    layer->SetIsMask(true); // a mask is drawn by its outline
    auto flaky = std::make_shared<FlakyFace>(1, "Flaky outline");
    SetFace(*layer, flaky);
    int failures = log->failures.load();
    layer->EnsureMultiPath();
    ASSERT_TRUE(queue.RunUntil([&] { return !layer->IsOutlinePending(); }));
    EXPECT_EQ(layer->Outline(), nullptr);
    EXPECT_GT(log->failures.load(), failures);
    layer->EnsureMultiPath();
    ASSERT_TRUE(queue.RunUntil([&] { return !layer->IsOutlinePending(); }));
    EXPECT_NE(layer->Outline(), nullptr);
}
