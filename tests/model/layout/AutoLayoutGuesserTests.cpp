#include <gtest/gtest.h>

#include "LayoutTestSupport.h"
#include "model/layout/AutoLayoutGuesser.h"

using namespace Ostrel;
using namespace Ostrel::Vaz;
using namespace Ostrel::Vaz::Testing;

namespace {

struct Guess {
    std::shared_ptr<CountingFrame> frame;
    AutoLayoutStrategy* strategy;
};

// A frame of the size holding the rectangles (left, top, width, height), guessed.
Guess GuessFor(float w, float h, std::initializer_list<gfx::SKRect> children) {
    auto frame = std::make_shared<CountingFrame>(std::weak_ptr<Vaz::IDoc>{});
    frame->SetSize({w, h});
    for (const auto& r : children) frame->Layers().Add(MakeRect(r.left, r.top, r.right, r.bottom));
    LayoutHelper::ChangeLayoutStrategy(*frame, LayoutStrategyType::AutoLayout);
    auto* strategy = &AutoOf(*frame);
    AutoLayoutGuesser::GuessAutoLayout(*frame, *strategy);
    return {frame, strategy};
}

} // namespace

TEST(AutoLayoutGuesserTest, RowsColumnsAndGrids) {
    struct Case {
        const char* name;
        float w, h;
        std::vector<gfx::SKRect> children; // left, top, width, height
        LayoutOrientation orientation;
        bool wrap;
        float spacing, wrapSpacing;
        Maths::Thickness padding;
        HorizontalAlignment hAlign;
        VerticalAlignment vAlign;
    };
    using H = HorizontalAlignment;
    using V = VerticalAlignment;
    const Case cases[] = {
        // A row: margins 0 and 30 (Left, padding from the left margin); 20 and 30 vertically (Top, 20).
        {"row",
         200,
         100,
         {{0, 20, 50, 50}, {60, 20, 50, 50}, {120, 20, 50, 50}},
         LayoutOrientation::Horizontal,
         false,
         10,
         0,
         Maths::Thickness(0, 20, 0, 20),
         H::Left,
         V::Top},
        // A column at the same x: the rounded vertical gap (7.6 rounds to 8).
        {"column",
         100,
         200,
         {{10, 10, 40, 30}, {10, 47.6f, 40, 30}},
         LayoutOrientation::Vertical,
         false,
         8,
         0,
         Maths::Thickness(10, 10, 10, 10),
         H::Left,
         V::Top},
        // Overlapping neighbours give spacing 0.
        {"overlap",
         200,
         100,
         {{0, 0, 50, 50}, {45, 0, 50, 50}},
         LayoutOrientation::Horizontal,
         false,
         0,
         0,
         Maths::Thickness(0),
         H::Left,
         V::Top},
        // Content within 10 % of the width from the centre: Center, padding from the nearer margin.
        {"nearly centred",
         200,
         100,
         {{12, 0, 158, 100}},
         LayoutOrientation::Horizontal,
         false,
         0,
         0,
         Maths::Thickness(12, 0, 12, 0),
         H::Center,
         V::Top},
        {"left",
         200,
         100,
         {{12, 0, 128, 100}},
         LayoutOrientation::Horizontal,
         false,
         0,
         0,
         Maths::Thickness(12, 0, 12, 0),
         H::Left,
         V::Top},
        {"right, bottom",
         200,
         100,
         {{60, 40, 128, 50}},
         LayoutOrientation::Horizontal,
         false,
         0,
         0,
         Maths::Thickness(12, 10, 12, 10),
         H::Right,
         V::Bottom},
        {"exactly centred",
         200,
         100,
         {{50, 25, 100, 50}},
         LayoutOrientation::Horizontal,
         false,
         0,
         0,
         Maths::Thickness(50, 25, 50, 25),
         H::Center,
         V::Center},
    };
    for (const Case& c : cases) {
        auto frame = std::make_shared<CountingFrame>(std::weak_ptr<Vaz::IDoc>{});
        frame->SetSize({c.w, c.h});
        for (const auto& r : c.children) frame->Layers().Add(MakeRect(r.left, r.top, r.right, r.bottom));
        LayoutHelper::ChangeLayoutStrategy(*frame, LayoutStrategyType::AutoLayout);
        auto& s = AutoOf(*frame);
        AutoLayoutGuesser::GuessAutoLayout(*frame, s);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(s.Orientation(), c.orientation);
        EXPECT_EQ(s.IsWrap(), c.wrap);
        EXPECT_EQ(s.Spacing(), c.spacing);
        EXPECT_EQ(s.WrapSpacing(), c.wrapSpacing);
        EXPECT_EQ(s.Padding(), c.padding);
        EXPECT_EQ(s.HorizontalAlignment(), c.hAlign);
        EXPECT_EQ(s.VerticalAlignment(), c.vAlign);
        EXPECT_EQ(s.HorizontalSizing(), SizingMode::Auto);
        EXPECT_EQ(s.VerticalSizing(), SizingMode::Auto);
    }
}

TEST(AutoLayoutGuesserTest, AGridWrapsAndTheFrameTakesTheSizeOfItsContent) {
    Guess g = GuessFor(300, 300, {{10, 10, 40, 40}, {60, 10, 40, 40}, {10, 56, 40, 40}, {60, 56, 40, 40}});
    EXPECT_EQ(g.strategy->Orientation(), LayoutOrientation::Horizontal);
    EXPECT_TRUE(g.strategy->IsWrap());
    EXPECT_EQ(g.strategy->HorizontalSizing(), SizingMode::Fixed);
    EXPECT_EQ(g.strategy->Spacing(), 10);
    EXPECT_EQ(g.strategy->WrapSpacing(), 6);
    EXPECT_EQ(g.frame->Size(), (gfx::SKSize{90, 86}));
}

TEST(AutoLayoutGuesserTest, ChildrenArePutInReadingOrder) {
    Guess g = GuessFor(200, 100, {{120, 0, 50, 50}, {0, 0, 50, 50}, {60, 0, 50, 50}});
    std::vector<float> lefts;
    for (const auto& child : g.frame->Layers()) lefts.push_back(child->PosX());
    EXPECT_EQ(lefts, (std::vector<float>{0, 60, 120}));
    EXPECT_EQ(g.strategy->Spacing(), 10);
}

TEST(AutoLayoutGuesserTest, AFrameWithoutChildrenGetsTheNudges) {
    Guess g = GuessFor(100, 100, {});
    EXPECT_EQ(g.strategy->Padding(), Maths::Thickness(10));
    EXPECT_EQ(g.strategy->Spacing(), 1);
    auto frame = AutoFrame();
    AutoLayoutGuesser::GuessAutoLayout(*frame, AutoOf(*frame), 8, 2);
    EXPECT_EQ(AutoOf(*frame).Padding(), Maths::Thickness(8));
    EXPECT_EQ(AutoOf(*frame).Spacing(), 2);
}

TEST(AutoLayoutGuesserTest, GuessOrientation) {
    struct Case {
        std::vector<gfx::SKRect> rects;
        bool horizontal, wrap;
    };
    const Case cases[] = {
        {{{0, 0, 10, 10}}, true, false},
        {{{0, 0, 10, 10}, {20, 0, 30, 10}}, true, false},
        {{{0, 0, 10, 10}, {0, 20, 10, 30}}, false, false},
        {{{0, 0, 10, 10}, {20, 0, 30, 10}, {0, 20, 10, 30}}, true, true},
        // Left edges 2 apart with widths 10 share a column (2 < 2.5 + 2.5).
        {{{0, 0, 10, 10}, {2, 40, 12, 50}}, false, false},
    };
    for (const Case& c : cases) {
        auto guess = AutoLayoutGuesser::GuessOrientation(c.rects);
        EXPECT_EQ(guess.IsHorizontal, c.horizontal);
        EXPECT_EQ(guess.IsWrap, c.wrap);
    }
}
