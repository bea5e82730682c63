// The Lottie control: loading from a file URI (and failing visibly in the log only), scaling like an image,
// playing on the virtual clock for its repeat count, and restarting when it joins a window again.
#include "UiTestSupport.h"

#include "platform/ui/controls/Lottie.h"
#include "platform/ui/core/UiLog.h"

#include <chrono>
#include <cmath>
#include <limits>

namespace Ostrel::UI::Testing {

namespace {

// 100 × 50, 30 frames a second for one second: a red 20 × 20 square whose centre moves from x 15 to 85 at y 25.
const std::string kSquare = std::string("file://") + OSTREL_TEST_DATA + "/lottie/moving-square.json";

constexpr std::uint32_t kRed = 0xFFFF0000;

} // namespace

class LottieTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        UiLog::SetSink([this](LogLevel, std::string_view area, std::string_view message) {
            if (area == "Lottie     ") log.emplace_back(message);
        });
    }
    void TearDown() override {
        UiLog::SetSink(nullptr);
        UiTest::TearDown();
    }
    std::shared_ptr<Lottie> Make(std::int32_t repeatCount, std::string source = kSquare) {
        auto lottie = std::make_shared<Lottie>();
        lottie->SetSource(std::move(source));
        lottie->SetRepeatCount(repeatCount);
        return lottie;
    }
    // Moves the clock on in steps of one frame, drawing a frame after each.
    std::shared_ptr<const gfx::SKImage> Play(double seconds) {
        auto frame = m_platform.CaptureFrame(GetWindow());
        for (int i = 0; i < int(std::lround(seconds * 30)); ++i) {
            m_platform.AdvanceTime(std::chrono::nanoseconds(33'333'333));
            frame = m_platform.CaptureFrame(GetWindow());
        }
        return frame;
    }
    // The x of the square's centre in a 100 × 50 window: the middle of the red run on row 25.
    static int SquareCentre(const gfx::SKImage& frame) {
        int first = -1, last = -1;
        for (int x = 0; x < 100; ++x) {
            if (PixelAt(frame, x, 25) != kRed) continue;
            if (first < 0) first = x;
            last = x;
        }
        return first < 0 ? -1 : (first + last + 1) / 2;
    }
    std::vector<std::string> log;
};

TEST_F(LottieTest, AnimationIsScaledUniformlyAndCentred) {
    MakeWindow(Size(300, 300));
    auto lottie = Make(-1);
    Show(lottie);
    EXPECT_EQ(lottie->Bounds(), Rect(0, 75, 300, 150));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "Version: 5.7.4 Duration: 00:00:01 Fps:30 InPoint: 0 OutPoint: 30");
    // At the start the square covers x 5-25, y 15-35 of the animation: three times that, 75 lower.
    auto frame = m_platform.CaptureFrame(GetWindow());
    EXPECT_EQ(PixelAt(*frame, 45, 150), kRed);
    EXPECT_EQ(PixelAt(*frame, 16, 121), kRed);
    EXPECT_NE(PixelAt(*frame, 45, 115), kRed);
    EXPECT_NE(PixelAt(*frame, 80, 150), kRed);
}

TEST_F(LottieTest, PlaysItsRepeatCountThenKeepsTheLastFrame) {
    struct Case {
        std::int32_t repeatCount;
        double at;
        int centre; // -1: nothing drawn
    };
    // A repetition ends at the first frame drawn past the end, so each one lasts a frame longer than the
    // animation: 2.5 s after the start of three repetitions is 0.43 s into the third (centre 15 + 70 × 13/29).
    const std::vector<Case> cases = {
        {1, 0.5, 51},  {1, 1.5, 85}, {1, 3.0, 85}, // once, then the last frame stays
        {3, 2.5, 46},  {3, 3.5, 85},               // three times
        {-1, 4.5, 41},                             // without end
        {0, 0.5, -1},                              // loaded, never drawn
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "repeat " << c.repeatCount << " at " << c.at << " s");
        m_window.reset();
        MakeWindow(Size(100, 50));
        Show(Make(c.repeatCount));
        EXPECT_NEAR(SquareCentre(*Play(c.at)), c.centre, c.centre < 0 ? 0 : 3);
    }
}

TEST_F(LottieTest, JoiningAWindowAgainRestartsFromTheBeginning) {
    MakeWindow(Size(100, 50));
    auto lottie = Make(-1);
    Show(lottie);
    EXPECT_NEAR(SquareCentre(*Play(0.5)), 51, 3);
    GetWindow().SetContent(Value());
    m_platform.RunJobs();
    Show(lottie);
    EXPECT_NEAR(SquareCentre(*m_platform.CaptureFrame(GetWindow())), 15, 1);
    EXPECT_EQ(log.size(), 2u) << "loaded again";
}

TEST_F(LottieTest, MissingOrBrokenAnimationsLeaveAnEmptyControlAndOneLogLine) {
    struct Case {
        std::string source;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"file:///nowhere/missing.json", "Failed to load animation: Could not open file '/nowhere/missing.json'."},
        {std::string("file://") + OSTREL_TEST_DATA + "/lottie/truncated.json", "Failed to load animation."},
        {"avares://Ostrel.UI/Assets/Lottie/None.json",
         "Failed to load animation: No asset loader to open "
         "'avares://Ostrel.UI/Assets/Lottie/None.json'."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        log.clear();
        m_window.reset();
        auto lottie = Make(-1, c.source);
        lottie->SetValue(Layoutable::HorizontalAlignmentProperty, HorizontalAlignment::Left);
        lottie->SetValue(Layoutable::VerticalAlignmentProperty, VerticalAlignment::Top);
        Show(lottie);
        EXPECT_EQ(lottie->Bounds().GetSize(), Size(0, 0));
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0], c.message);
    }
}

TEST(LottieScaling, StretchAndDirectionGiveTheImageScale) {
    struct Case {
        Stretch stretch;
        Size destination;
        StretchDirection direction;
        Vector scale;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<Case> cases = {
        {Stretch::Uniform, {300, 300}, StretchDirection::Both, {3, 3}},
        {Stretch::UniformToFill, {300, 300}, StretchDirection::Both, {6, 6}},
        {Stretch::Fill, {300, 300}, StretchDirection::Both, {3, 6}},
        {Stretch::None, {300, 300}, StretchDirection::Both, {1, 1}},
        {Stretch::Uniform, {inf, 100}, StretchDirection::Both, {2, 2}},
        {Stretch::Uniform, {inf, inf}, StretchDirection::Both, {1, 1}},
        {Stretch::Uniform, {300, 300}, StretchDirection::DownOnly, {1, 1}},
        {Stretch::Uniform, {50, 50}, StretchDirection::UpOnly, {1, 1}},
        {Stretch::Uniform, {50, 50}, StretchDirection::Both, {0.5, 0.5}},
    };
    for (const auto& c : cases) {
        Vector scale = CalculateScaling(c.stretch, c.destination, Size(100, 50), c.direction);
        EXPECT_DOUBLE_EQ(scale.X, c.scale.X) << int(c.stretch) << " " << c.destination.Width;
        EXPECT_DOUBLE_EQ(scale.Y, c.scale.Y) << int(c.stretch) << " " << c.destination.Width;
    }
}

} // namespace Ostrel::UI::Testing
