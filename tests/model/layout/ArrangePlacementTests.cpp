#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "LayoutTestSupport.h"

using namespace Ostrel;
using namespace Ostrel::Vaz;
using namespace Ostrel::Vaz::Testing;

// The arrange step's last move: a layer's box in its parent's space becomes the arranged rectangle.
TEST(ArrangePlacementTest, ALayerTakesTheRectangleAlongItsOwnAxes) {
    const float pi = std::numbers::pi_v<float>;
    {
        SCOPED_TRACE("same size: moved only");
        auto r = MakeRect(5, 5, 40, 20);
        r->SetLayoutBounds(ResizeReasons::AutoLayout, {30, 40, 70, 60});
        EXPECT_EQ(r->Size(), (gfx::SKSize{40, 20}));
        ExpectRect(r->BoundsLocal(), 30, 40, 70, 60);
    }
    {
        SCOPED_TRACE("a quarter turn swaps the sides");
        auto r = MakeRect(0, 0, 40, 20);
        r->SetRotationRad(pi / 2);
        r->SetLayoutBounds(ResizeReasons::AutoLayout, {0, 0, 200, 100});
        EXPECT_NEAR(r->Width(), 100, 1e-3);
        EXPECT_NEAR(r->Height(), 200, 1e-3);
        ExpectRect(r->BoundsLocal(), 0, 0, 200, 100);
    }
    {
        SCOPED_TRACE("a mirrored layer stays mirrored");
        auto r = MakeRect(10, 10, 40, 20);
        r->FlipHorizontal();
        ASSERT_TRUE(r->IsFlippedHorizontal());
        r->SetLayoutBounds(ResizeReasons::AutoLayout, {0, 0, 80, 20});
        EXPECT_TRUE(r->IsFlippedHorizontal());
        EXPECT_EQ(r->Size(), (gfx::SKSize{80, 20}));
        ExpectRect(r->BoundsLocal(), 0, 0, 80, 20);
    }
    {
        SCOPED_TRACE("a turned auto layout keeps its measured size");
        auto frame = AutoFrame(100, 50);
        frame->SetRotationRad(pi / 6);
        frame->LayoutProperties().LayoutSize = {100, 50};
        frame->SetLayoutBounds(ResizeReasons::AutoLayout, {0, 0, 300, 300});
        EXPECT_NEAR(frame->Width(), 100, 1e-3);
        EXPECT_NEAR(frame->Height(), 50, 1e-3);
        EXPECT_NEAR(frame->PosX(), 300 - std::cos(pi / 6) * 100, 1e-3);
        EXPECT_NEAR(frame->PosY(), 0, 1e-3);
        EXPECT_NEAR(frame->Transform().Rotation(), pi / 6, 1e-5);
    }
    {
        SCOPED_TRACE("a box turned by 30 degrees without a strategy fills the rectangle about its centre");
        auto r = MakeRect(0, 0, 40, 20);
        r->SetRotationRad(pi / 6);
        r->SetLayoutBounds(ResizeReasons::AutoLayout, {0, 0, 100, 60});
        EXPECT_NEAR(r->Width(), 100, 1e-3);
        EXPECT_NEAR(r->Height(), 60, 1e-3);
        gfx::SKRect box = r->BoundsLocal();
        EXPECT_NEAR((box.left + box.right) / 2, 50, 1e-3);
        EXPECT_NEAR((box.top + box.bottom) / 2, 30, 1e-3);
    }
}
