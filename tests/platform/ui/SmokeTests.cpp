#include "UiTestSupport.h"

namespace Ostrel::UI::Testing {

class Smoke : public UiTest {};

TEST_F(Smoke, AWindowWithABorderDrawsIt) {
    MakeWindow(Size(100, 50));
    auto border = std::make_shared<Border>();
    border->SetBackground(Brush(0xFFFF0000));
    border->SetMargin(Thickness(10));
    Show(border);
    EXPECT_EQ(border->Bounds(), Rect(10, 10, 80, 30));
    auto frame = m_platform.CaptureFrame(GetWindow());
    ASSERT_TRUE(frame);
    EXPECT_EQ(PixelAt(*frame, 5, 5), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(*frame, 50, 25), 0xFFFF0000u);
}

} // namespace Ostrel::UI::Testing
