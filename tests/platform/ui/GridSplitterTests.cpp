// Grid splitters resize two definitions against each other by pointer and keyboard; the application's root
// layout (star columns within limits under a layout scale) keeps its numbers through resizing.
#include "UiTestSupport.h"
#include "platform/ui/controls/Grid.h"
#include "platform/ui/controls/GridSplitter.h"
#include "platform/ui/controls/LayoutTransformControl.h"

namespace Ostrel::UI::Testing {

namespace {

std::vector<double> SplitColumnWidths(const Grid& grid) {
    std::vector<double> w;
    for (const auto& c : grid.ColumnDefinitions()) w.push_back(c->ActualWidth());
    return w;
}

std::vector<double> SplitRowHeights(const Grid& grid) {
    std::vector<double> h;
    for (const auto& r : grid.RowDefinitions()) h.push_back(r->ActualHeight());
    return h;
}

std::shared_ptr<GridSplitter> SplitterAt(Grid& grid, int column, int row = 0) {
    auto splitter = std::make_shared<GridSplitter>();
    Grid::SetColumn(*splitter, column);
    Grid::SetRow(*splitter, row);
    // Transparent, as the theme leaves it: it still takes the pointer.
    splitter->SetBackground(Brush(0x00FFFFFF));
    grid.Children().Add(splitter);
    return splitter;
}

} // namespace

class Splitters : public UiTest {
protected:
    void Drag(Point from, Point to) {
        Impl().MouseMove(from);
        Impl().MouseDown(from);
        Impl().MouseMove(to);
        Impl().MouseUp(to);
        m_platform.RunJobs();
    }
};

TEST_F(Splitters, DraggingResizesTheColumnsBesideTheSplitterWithinTheirLimits) {
    MakeWindow(Size(305, 100));
    auto grid = std::make_shared<Grid>();
    grid->SetColumnDefinitions("100,5,*");
    grid->ColumnDefinitions()[0]->SetMinWidth(50);
    auto splitter = SplitterAt(*grid, 1);
    Show(grid);
    // Taller than wide and stretched: it resizes columns, the one before and the one after it.
    EXPECT_EQ(splitter->EffectiveResizeDirection(), GridResizeDirection::Columns);
    EXPECT_EQ(splitter->EffectiveResizeBehavior(), GridResizeBehavior::PreviousAndNext);
    EXPECT_EQ(splitter->Cursor()->StandardType(), StandardCursorType::SizeWestEast);

    Drag(Point(102, 50), Point(132, 50));
    EXPECT_EQ(SplitColumnWidths(*grid), (std::vector<double>{130, 5, 170}));
    EXPECT_EQ(grid->ColumnDefinitions()[0]->Width(), GridLength(130));
    EXPECT_TRUE(grid->ColumnDefinitions()[2]->Width().IsStar());
    // Not below the minimum, however far the pointer goes.
    Drag(Point(132, 50), Point(0, 50));
    EXPECT_EQ(SplitColumnWidths(*grid), (std::vector<double>{50, 5, 250}));

    // Escape during a drag puts the sizes back.
    Impl().MouseMove(Point(52, 50));
    Impl().MouseDown(Point(52, 50));
    Impl().MouseMove(Point(200, 50));
    m_platform.RunJobs();
    EXPECT_EQ(SplitColumnWidths(*grid)[0], 198);
    EXPECT_TRUE(splitter->IsDragging());
    Impl().KeyDown(Key::Escape);
    Impl().MouseUp(Point(200, 50));
    m_platform.RunJobs();
    EXPECT_EQ(SplitColumnWidths(*grid)[0], 50);
}

TEST_F(Splitters, BetweenTwoStarColumnsTheOtherStarsKeepTheirSize) {
    MakeWindow(Size(405, 100));
    auto grid = std::make_shared<Grid>();
    grid->SetColumnDefinitions("*,5,*,2*");
    SplitterAt(*grid, 1);
    Show(grid);
    EXPECT_EQ(SplitColumnWidths(*grid), (std::vector<double>{100, 5, 100, 200}));
    Drag(Point(102, 50), Point(142, 50));
    EXPECT_EQ(SplitColumnWidths(*grid), (std::vector<double>{140, 5, 60, 200}));
    EXPECT_EQ(grid->ColumnDefinitions()[3]->Width(), GridLength::Star(200));
    // Still star columns: a wider window grows them all in proportion.
    Impl().UserResize(Size(805, 100));
    m_platform.RunJobs();
    EXPECT_EQ(SplitColumnWidths(*grid), (std::vector<double>{280, 5, 120, 400}));
}

TEST_F(Splitters, ArrowKeysMoveAFocusedRowSplitter) {
    struct Case {
        GridResizeBehavior behavior;
        VerticalAlignment alignment;
        std::vector<double> afterDown;
    };
    // Rows 50, 4 and the rest of 200; the splitter sits in the middle row.
    for (const auto& c : std::vector<Case>{
             {GridResizeBehavior::PreviousAndNext, VerticalAlignment::Stretch, {60, 4, 136}},
             {GridResizeBehavior::BasedOnAlignment,
              VerticalAlignment::Top,
              {54, 0, 146}}, // the splitter's own row closes
             {GridResizeBehavior::BasedOnAlignment, VerticalAlignment::Bottom, {50, 14, 136}},
         }) {
        MakeWindow(Size(100, 200));
        auto grid = std::make_shared<Grid>();
        grid->SetRowDefinitions("50,4,*");
        auto splitter = SplitterAt(*grid, 0, 1);
        splitter->SetResizeDirection(GridResizeDirection::Rows);
        splitter->SetResizeBehavior(c.behavior);
        splitter->SetValue(Layoutable::VerticalAlignmentProperty, c.alignment);
        Show(grid);
        ASSERT_TRUE(splitter->Focus());
        Impl().KeyDown(Key::Down);
        // Across the axis: nothing.
        Impl().KeyDown(Key::Right);
        m_platform.RunJobs();
        EXPECT_EQ(SplitRowHeights(*grid), c.afterDown);
        EXPECT_EQ(splitter->Cursor()->StandardType(), StandardCursorType::SizeNorthSouth);
    }
}

// The application's root: a scale of 1.5 around a grid of fixed, Auto and star columns with limits, with a
// row splitter over the bottom strip.
TEST_F(Splitters, RootLayoutKeepsItsColumnsUnderTheApplicationScale) {
    MakeWindow(Size(1500, 900));
    auto root = std::make_shared<LayoutTransformControl>();
    auto scale = std::make_shared<ScaleTransform>(1.5, 1.5);
    root->SetLayoutTransform(scale);
    root->SetValue(Layoutable::MinWidthProperty, 640.0);
    root->SetValue(Layoutable::MinHeightProperty, 480.0);
    auto grid = std::make_shared<Grid>();
    grid->SetColumnDefinitions("Auto,88,253,Auto,*,252");
    grid->ColumnDefinitions()[2]->SetMinWidth(253);
    grid->ColumnDefinitions()[2]->SetMaxWidth(498);
    grid->SetRowDefinitions("Auto,Auto,*,32");
    grid->RowDefinitions()[0]->SetMinHeight(32);
    grid->RowDefinitions()[3]->SetMaxHeight(500);
    auto rulerSpacer = std::make_shared<Border>();
    rulerSpacer->SetWidth(16);
    rulerSpacer->SetHeight(16);
    Grid::SetRow(*rulerSpacer, 1);
    auto canvas = std::make_shared<Border>();
    Grid::SetRow(*canvas, 1);
    Grid::SetRowSpan(*canvas, 2);
    Grid::SetColumnSpan(*canvas, 6);
    auto debugSplitter = std::make_shared<GridSplitter>();
    Grid::SetRow(*debugSplitter, 3);
    Grid::SetColumnSpan(*debugSplitter, 6);
    debugSplitter->SetHeight(4);
    debugSplitter->SetBackground(Brush(0x00FFFFFF));
    debugSplitter->SetValue(Layoutable::VerticalAlignmentProperty, VerticalAlignment::Top);
    debugSplitter->SetResizeDirection(GridResizeDirection::Rows);
    debugSplitter->SetResizeBehavior(GridResizeBehavior::PreviousAndCurrent);
    grid->Children().AddRange({rulerSpacer, canvas, debugSplitter});
    root->SetChild(grid);
    Show(root);

    EXPECT_EQ(grid->Bounds().GetSize(), Size(1000, 600));
    EXPECT_EQ(SplitColumnWidths(*grid), (std::vector<double>{16, 88, 253, 0, 391, 252}));
    EXPECT_EQ(SplitRowHeights(*grid), (std::vector<double>{32, 16, 520, 32}));
    EXPECT_EQ(canvas->Bounds(), Rect(0, 32, 1000, 536));

    // A wider left panel stops at its maximum; the canvas column takes what is left.
    grid->ColumnDefinitions()[2]->SetWidth(GridLength(600));
    m_platform.RunJobs();
    EXPECT_EQ(SplitColumnWidths(*grid), (std::vector<double>{16, 88, 498, 0, 146, 252}));
    // Without rulers the first column and row close.
    rulerSpacer->SetIsVisible(false);
    m_platform.RunJobs();
    EXPECT_EQ(SplitColumnWidths(*grid)[4], 162);
    EXPECT_EQ(SplitRowHeights(*grid), (std::vector<double>{32, 0, 536, 32}));

    // Dragging the strip's splitter up by 100 units (150 window pixels) grows the strip; never past 500.
    Drag(Point(300, 568 * 1.5 + 2), Point(300, 468 * 1.5 + 2));
    EXPECT_EQ(SplitRowHeights(*grid), (std::vector<double>{32, 0, 436, 132}));
    Drag(Point(300, 468 * 1.5 + 2), Point(300, 2));
    EXPECT_EQ(SplitRowHeights(*grid), (std::vector<double>{32, 0, 68, 500}));

    // A new application scale lays everything out again at the new size.
    scale->SetValue(ScaleTransform::ScaleXProperty, 1.0);
    scale->SetValue(ScaleTransform::ScaleYProperty, 1.0);
    m_platform.RunJobs();
    EXPECT_EQ(grid->Bounds().GetSize(), Size(1500, 900));
    EXPECT_EQ(SplitColumnWidths(*grid)[4], 1500 - 88 - 498 - 252);
}

} // namespace Ostrel::UI::Testing
