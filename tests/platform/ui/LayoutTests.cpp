// Measure and arrange of nested panels, with layout rounding on and off at several scales; the core and
// override split; invalidation through the layout manager.
#include "UiTestSupport.h"

#include <cmath>

namespace Ostrel::UI::Testing {

namespace {

// Asks for its content's width raised to the next multiple of 32, never more than it is given (an element
// that overrides the core measure step).
class GridSnappingBorder final : public Border {
    OSTREL_UI_OBJECT(GridSnappingBorder, Border)

protected:
    Size MeasureCore(Size availableSize) override {
        Size s = Border::MeasureCore(availableSize);
        return {std::min(availableSize.Width, std::ceil(s.Width / 32) * 32), s.Height};
    }
};

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.X, expected.X, 1e-9);
    EXPECT_NEAR(actual.Y, expected.Y, 1e-9);
    EXPECT_NEAR(actual.Width, expected.Width, 1e-9);
    EXPECT_NEAR(actual.Height, expected.Height, 1e-9);
}

} // namespace

OSTREL_UI_OBJECT_IMPL(GridSnappingBorder) {}

class Layout : public UiTest {};

TEST_F(Layout, NestedPanelsGiveExactRectanglesWithAndWithoutRounding) {
    struct Case {
        double scale;
        bool rounding;
        Rect outer, first, second;
    };
    // The outer border has a margin of 10.3; a horizontal stack 2.2 apart holds a 15.25 × 8.8 border at the
    // top and a 20.4 wide border with a left margin of 1.1.
    const double third = 1.0 / 1.5;
    const std::vector<Case> cases = {
        {1, false, {10.3, 10.3, 179.4, 79.4}, {0, 0, 15.25, 8.8}, {18.55, 0, 20.4, 79.4}},
        {1.5, false, {10.3, 10.3, 179.4, 79.4}, {0, 0, 15.25, 8.8}, {18.55, 0, 20.4, 79.4}},
        // Sizes are measured up to whole pixels and arranged to the nearest; a centring offset of half a
        // pixel rounds to the even neighbour (0, not 1).
        {1, true, {10, 10, 180, 80}, {0, 0, 15, 9}, {20, 0, 20, 80}},
        {1.5, true, {10, 10, 180, 80}, {0, 0, 23 * third, 13 * third}, {28 * third, 0, 31 * third, 80}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("scale " + std::to_string(c.scale) + (c.rounding ? " rounded" : " not rounded"));
        MakeWindow(Size(200, 100), c.scale);
        auto outer = std::make_shared<Border>();
        auto stack = std::make_shared<StackPanel>();
        auto first = std::make_shared<Border>();
        auto second = std::make_shared<Border>();
        outer->SetMargin(Thickness(10.3));
        outer->SetChild(stack);
        stack->SetOrientation(Orientation::Horizontal);
        stack->SetSpacing(2.2);
        first->SetWidth(15.25);
        first->SetHeight(8.8);
        first->SetValue(Layoutable::VerticalAlignmentProperty, VerticalAlignment::Top);
        second->SetWidth(20.4);
        second->SetMargin(Thickness(1.1, 0, 0, 0));
        stack->Children().AddRange({first, second});
        for (Layoutable* e : std::initializer_list<Layoutable*>{outer.get(), stack.get(), first.get(), second.get()})
            e->SetValue(Layoutable::UseLayoutRoundingProperty, c.rounding);
        Show(outer);
        ExpectRect(outer->Bounds(), c.outer);
        ExpectRect(stack->Bounds(), Rect(c.outer.GetSize()));
        ExpectRect(first->Bounds(), c.first);
        ExpectRect(second->Bounds(), c.second);
    }
}

TEST_F(Layout, AlignmentMarginMinMaxAndCanvasPlacement) {
    MakeWindow(Size(100, 100));
    auto canvas = std::make_shared<Canvas>();
    auto left = std::make_shared<Border>();
    auto right = std::make_shared<Border>();
    left->SetWidth(10);
    left->SetHeight(10);
    Canvas::SetLeft(*left, 5);
    Canvas::SetTop(*left, 7);
    right->SetWidth(30);
    right->SetValue(Layoutable::MaxWidthProperty, 20.0);
    right->SetHeight(4);
    Canvas::SetRight(*right, 1);
    Canvas::SetBottom(*right, 2);
    canvas->Children().AddRange({left, right});
    auto holder = std::make_shared<Border>();
    holder->SetChild(canvas);
    holder->SetPadding(Thickness(3));
    Show(holder);
    EXPECT_EQ(canvas->DesiredSize(), Size(0, 0));
    EXPECT_EQ(canvas->Bounds(), Rect(3, 3, 94, 94));
    EXPECT_EQ(left->Bounds(), Rect(5, 7, 10, 10));
    // MaxWidth wins over Width; placed from the right and bottom edges.
    EXPECT_EQ(right->Bounds(), Rect(94 - 20 - 1, 94 - 4 - 2, 20, 4));

    // Moving a child through its attached property re-arranges the canvas.
    Canvas::SetLeft(*left, 40);
    m_platform.RunJobs();
    EXPECT_EQ(left->Bounds(), Rect(40, 7, 10, 10));
}

TEST_F(Layout, AnElementMayOverrideTheCoreMeasureStep) {
    struct Case {
        double contentWidth, available, desired;
    };
    for (const auto& c : std::vector<Case>{{70, 200, 96}, {70, 80, 80}, {64, 200, 64}}) {
        auto content = std::make_shared<Border>();
        content->SetWidth(c.contentWidth);
        GridSnappingBorder snapping;
        snapping.SetChild(content);
        snapping.Measure(Size(c.available, 50));
        EXPECT_EQ(snapping.DesiredSize().Width, c.desired) << c.contentWidth << " in " << c.available;
    }
}

TEST_F(Layout, ChangesReLayOutOnlyWhatTheyAffect) {
    MakeWindow(Size(100, 100));
    auto stack = std::make_shared<StackPanel>();
    auto a = std::make_shared<Border>();
    auto b = std::make_shared<Border>();
    a->SetHeight(10);
    b->SetHeight(20);
    stack->Children().AddRange({a, b});
    Show(stack);
    EXPECT_EQ(b->Bounds(), Rect(0, 10, 100, 20));
    // A taller first child pushes the second one down; hiding it gives its room back.
    a->SetHeight(15);
    m_platform.RunJobs();
    EXPECT_EQ(b->Bounds(), Rect(0, 15, 100, 20));
    a->SetIsVisible(false);
    m_platform.RunJobs();
    EXPECT_EQ(b->Bounds().Y, 0);
    // Bounds is observable.
    std::vector<Rect> seen;
    Subscription s = b->PropertyChanged().Subscribe([&](const UIPropertyChangedEventArgs& e) {
        if (&e.Property == &Visual::BoundsProperty) seen.push_back(e.GetNewValue<Rect>());
    });
    b->SetMargin(Thickness(5, 0, 0, 0));
    m_platform.RunJobs();
    EXPECT_EQ(seen, std::vector<Rect>{Rect(5, 0, 95, 20)});
}

TEST_F(Layout, RightToLeftMirrorsAndElementsPinnedLeftToRightStayReadable) {
    MakeWindow(Size(100, 50));
    auto panel = std::make_shared<Canvas>();
    auto mirrored = std::make_shared<Border>();
    auto pinned = std::make_shared<Border>();
    auto inner = std::make_shared<Border>();
    mirrored->SetWidth(20);
    mirrored->SetHeight(10);
    Canvas::SetLeft(*mirrored, 10);
    pinned->SetWidth(30);
    pinned->SetHeight(10);
    Canvas::SetLeft(*pinned, 50);
    pinned->SetValue(Visual::FlowDirectionProperty, FlowDirection::LeftToRight);
    inner->SetWidth(5);
    inner->SetHeight(5);
    inner->SetValue(Layoutable::HorizontalAlignmentProperty, HorizontalAlignment::Left);
    inner->SetValue(Layoutable::VerticalAlignmentProperty, VerticalAlignment::Top);
    pinned->SetChild(inner);
    panel->Children().AddRange({mirrored, pinned});
    GetWindow().SetValue(Visual::FlowDirectionProperty, FlowDirection::RightToLeft);
    Show(panel);
    EXPECT_TRUE(GetWindow().HasMirrorTransform());
    EXPECT_FALSE(mirrored->HasMirrorTransform());
    EXPECT_TRUE(pinned->HasMirrorTransform());
    // The window's left-to-right position 10 shows from the right edge.
    auto toWindow = [&](Visual& v, Point p) { return *v.TranslatePoint(p, GetWindow()); };
    auto inWindowSpace = [&](Visual& v, Point p) { return GetWindow().TransformToParent().Transform(toWindow(v, p)); };
    EXPECT_EQ(inWindowSpace(*mirrored, Point(0, 0)), Point(90, 0));
    // The pinned element mirrors back: its own left edge is on its left on screen.
    EXPECT_EQ(inWindowSpace(*inner, Point(0, 0)), Point(20, 0));
    EXPECT_EQ(inWindowSpace(*inner, Point(5, 0)), Point(25, 0));
}

} // namespace Ostrel::UI::Testing
