// Dock, wrap and uniform panels; the layout transform control and the view box.
#include "UiTestSupport.h"
#include "platform/ui/controls/DockPanel.h"
#include "platform/ui/controls/Grid.h"
#include "platform/ui/controls/LayoutTransformControl.h"
#include "platform/ui/controls/UniformGrid.h"
#include "platform/ui/controls/Viewbox.h"
#include "platform/ui/controls/WrapPanel.h"

namespace Ostrel::UI::Testing {

namespace {

std::shared_ptr<Border> PanelBox(double width, double height) {
    auto b = std::make_shared<Border>();
    b->SetWidth(width);
    b->SetHeight(height);
    return b;
}

void ExpectPanelRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.X, expected.X, 1e-9);
    EXPECT_NEAR(actual.Y, expected.Y, 1e-9);
    EXPECT_NEAR(actual.Width, expected.Width, 1e-9);
    EXPECT_NEAR(actual.Height, expected.Height, 1e-9);
}

// Where a point of the element shows in the window.
Point PointInWindow(Visual& element, Visual& window, Point p) { return *element.TranslatePoint(p, window); }

} // namespace

class Panels : public UiTest {};

TEST_F(Panels, DockPanelDocksInOrderAndTheLastChildFills) {
    MakeWindow(Size(200, 100));
    auto dock = std::make_shared<DockPanel>();
    auto top = PanelBox(NAN, 20), left = PanelBox(30, NAN), right = PanelBox(40, NAN), bottom = PanelBox(NAN, 10),
         fill = PanelBox(NAN, NAN);
    DockPanel::SetDock(*top, Dock::Top);
    DockPanel::SetDock(*right, Dock::Right);
    DockPanel::SetDock(*bottom, Dock::Bottom);
    dock->Children().AddRange({top, left, right, bottom, fill});
    Show(dock);
    EXPECT_EQ(top->Bounds(), Rect(0, 0, 200, 20));
    EXPECT_EQ(left->Bounds(), Rect(0, 20, 30, 80));
    EXPECT_EQ(right->Bounds(), Rect(160, 20, 40, 80));
    EXPECT_EQ(bottom->Bounds(), Rect(30, 90, 130, 10));
    EXPECT_EQ(fill->Bounds(), Rect(30, 20, 130, 70));
    // Without fill the last child docks like the others (Left by default), at its own width.
    fill->SetWidth(25);
    dock->SetLastChildFill(false);
    m_platform.RunJobs();
    EXPECT_EQ(fill->Bounds(), Rect(30, 20, 25, 70));
    // A hidden child takes no room.
    left->SetIsVisible(false);
    m_platform.RunJobs();
    EXPECT_EQ(bottom->Bounds(), Rect(0, 90, 160, 10));
    // What it asks for: the docked sizes side by side.
    DockPanel measured;
    measured.Children().AddRange({PanelBox(30, 10), PanelBox(20, 50)});
    DockPanel::SetDock(*measured.Children()[0], Dock::Top);
    measured.Measure(Size::Infinity());
    EXPECT_EQ(measured.DesiredSize(), Size(30, 60));
}

TEST_F(Panels, WrapPanelStartsANewLineWhereTheNextChildNoLongerFits) {
    MakeWindow(Size(100, 100));
    auto wrap = std::make_shared<WrapPanel>();
    auto a = PanelBox(40, 10), b = PanelBox(50, 20), c = PanelBox(30, 15), d = PanelBox(120, 5);
    wrap->Children().AddRange({a, b, c, d});
    wrap->SetValue(Layoutable::VerticalAlignmentProperty, VerticalAlignment::Top);
    Show(wrap);
    // A child gets its line's height and is centred in it when it is shorter.
    EXPECT_EQ(a->Bounds(), Rect(0, 5, 40, 10));
    EXPECT_EQ(b->Bounds(), Rect(40, 0, 50, 20));
    EXPECT_EQ(c->Bounds(), Rect(0, 20, 30, 15));
    // Too long for any line: a line of its own.
    EXPECT_EQ(d->Bounds().Y, 35);
    EXPECT_EQ(wrap->DesiredSize(), Size(120, 40));

    // Top to bottom, every child in a slot of ItemWidth × ItemHeight.
    auto columns = std::make_shared<WrapPanel>();
    columns->SetOrientation(Orientation::Vertical);
    columns->SetItemHeight(40);
    columns->SetItemWidth(25);
    for (int i = 0; i < 4; ++i) columns->Children().Add(std::make_shared<Border>());
    Show(columns);
    std::vector<Rect> slots;
    for (const auto& child : columns->Children()) slots.push_back(child->Bounds());
    EXPECT_EQ(slots, (std::vector<Rect>{{0, 0, 25, 40}, {0, 40, 25, 40}, {25, 0, 25, 40}, {25, 40, 25, 40}}));
}

TEST_F(Panels, UniformGridGivesEveryChildAnEqualCell) {
    struct Case {
        int rows, columns, firstColumn, children;
        Rect last; // the last child's cell in 120 × 60
    };
    for (const auto& c : std::vector<Case>{
             {0, 0, 0, 5, {40, 30, 40, 30}}, // 3 × 2 chosen from the count
             {0, 2, 0, 5, {0, 40, 60, 20}},  // two columns: three rows
             {1, 0, 0, 4, {90, 0, 30, 60}},  // one row: four columns
             {0, 3, 2, 4, {80, 30, 40, 30}}, // the first row starts at its third cell
         }) {
        SCOPED_TRACE(std::to_string(c.rows) + "x" + std::to_string(c.columns) + " from " +
                     std::to_string(c.firstColumn));
        MakeWindow(Size(120, 60));
        auto grid = std::make_shared<UniformGrid>();
        grid->SetRows(c.rows);
        grid->SetColumns(c.columns);
        grid->SetFirstColumn(c.firstColumn);
        for (int i = 0; i < c.children; ++i) grid->Children().Add(std::make_shared<Border>());
        auto hidden = std::make_shared<Border>();
        hidden->SetIsVisible(false);
        grid->Children().Insert(0, hidden);
        Show(grid);
        ExpectPanelRect(grid->Children()[grid->Children().Count() - 1]->Bounds(), c.last);
    }
    // It asks for its largest child in every cell.
    UniformGrid measured;
    measured.Children().AddRange({PanelBox(10, 30), PanelBox(25, 5), PanelBox(5, 5)});
    measured.Measure(Size::Infinity());
    EXPECT_EQ(measured.DesiredSize(), Size(50, 60));
}

TEST_F(Panels, LayoutTransformLaysTheChildOutInItsOwnSpace) {
    MakeWindow(Size(300, 150));
    auto control = std::make_shared<LayoutTransformControl>();
    auto scale = std::make_shared<ScaleTransform>(1.5, 1.5);
    control->SetLayoutTransform(scale);
    auto child = std::make_shared<Border>();
    control->SetChild(child);
    Show(control);
    // The child gets the room divided by the scale and is drawn scaled back to fill the control.
    EXPECT_EQ(child->Bounds(), Rect(0, 0, 200, 100));
    EXPECT_EQ(PointInWindow(*child, GetWindow(), Point(200, 100)), Point(300, 150));
    // A change of the scale itself (a bound value) lays it out again.
    scale->SetValue(ScaleTransform::ScaleXProperty, 2.0);
    scale->SetValue(ScaleTransform::ScaleYProperty, 2.0);
    m_platform.RunJobs();
    EXPECT_EQ(child->Bounds(), Rect(0, 0, 150, 75));

    // A quarter turn swaps the axes of what the control asks for.
    auto turned = std::make_shared<LayoutTransformControl>();
    turned->SetLayoutTransform(std::make_shared<RotateTransform>(90));
    turned->SetChild(PanelBox(40, 10));
    turned->Measure(Size::Infinity());
    EXPECT_NEAR(turned->DesiredSize().Width, 10, 1e-9);
    EXPECT_NEAR(turned->DesiredSize().Height, 40, 1e-9);

    // At 45°, the largest child that fits a square of 100 is a square of 100/√2.
    Size largest = LargestTransformedSize(RotateTransform(45).Value(), Size(100, 100));
    EXPECT_NEAR(largest.Width, 100 / std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(largest.Height, 100 / std::sqrt(2.0), 1e-9);
    // A transform that cannot be inverted shows nothing.
    turned->SetLayoutTransform(std::make_shared<ScaleTransform>(0, 1));
    turned->Measure(Size(50, 50));
    EXPECT_EQ(turned->DesiredSize(), Size(0, 0));
}

TEST_F(Panels, ViewboxScalesItsChildByStretch) {
    struct Case {
        Stretch stretch;
        StretchDirection direction;
        Size scale;
    };
    // A 50 × 20 child in 200 × 100.
    for (const auto& c : std::vector<Case>{
             {Stretch::Uniform, StretchDirection::Both, {4, 4}},
             {Stretch::UniformToFill, StretchDirection::Both, {5, 5}},
             {Stretch::Fill, StretchDirection::Both, {4, 5}},
             {Stretch::None, StretchDirection::Both, {1, 1}},
             {Stretch::Uniform, StretchDirection::DownOnly, {1, 1}},
         })
        EXPECT_EQ(Viewbox::CalculateScaling(Size(200, 100), Size(50, 20), c.stretch, c.direction), c.scale);
    EXPECT_EQ(Viewbox::CalculateScaling(Size(20, 100), Size(50, 20), Stretch::Uniform, StretchDirection::UpOnly),
              Size(1, 1));
    EXPECT_EQ(Viewbox::CalculateScaling(Size(INFINITY, 40), Size(50, 20), Stretch::Uniform, StretchDirection::Both),
              Size(2, 2));

    MakeWindow(Size(200, 100));
    auto box = std::make_shared<Viewbox>();
    auto child = PanelBox(50, 20);
    box->SetChild(child);
    Show(box);
    // Uniform: scaled by 4 and centred across.
    EXPECT_EQ(child->Bounds(), Rect(0, 0, 50, 20));
    EXPECT_EQ(PointInWindow(*child, GetWindow(), Point(0, 0)), Point(0, 10));
    EXPECT_EQ(PointInWindow(*child, GetWindow(), Point(50, 20)), Point(200, 90));
}

} // namespace Ostrel::UI::Testing
