// The grid: star weights within minimums and maximums, Auto and fixed definitions, spans, unbounded room,
// shared size groups and pixel rounding.
#include "UiTestSupport.h"
#include "platform/ui/controls/Grid.h"
#include "platform/ui/markup/Builder.h"

namespace Ostrel::UI::Testing {

namespace {

std::shared_ptr<Border> GridCell(int column, int row, double width = NAN, double height = NAN, int columnSpan = 1,
                                 int rowSpan = 1) {
    auto b = std::make_shared<Border>();
    Grid::SetColumn(*b, column);
    Grid::SetRow(*b, row);
    Grid::SetColumnSpan(*b, columnSpan);
    Grid::SetRowSpan(*b, rowSpan);
    if (!std::isnan(width)) b->SetWidth(width);
    if (!std::isnan(height)) b->SetHeight(height);
    if (!std::isnan(width)) b->SetValue(Layoutable::HorizontalAlignmentProperty, HorizontalAlignment::Left);
    if (!std::isnan(height)) b->SetValue(Layoutable::VerticalAlignmentProperty, VerticalAlignment::Top);
    return b;
}

std::vector<double> ActualColumnWidths(const Grid& grid) {
    std::vector<double> w;
    for (const auto& c : grid.ColumnDefinitions()) w.push_back(c->ActualWidth());
    return w;
}

std::vector<double> ActualRowHeights(const Grid& grid) {
    std::vector<double> h;
    for (const auto& r : grid.RowDefinitions()) h.push_back(r->ActualHeight());
    return h;
}

} // namespace

class GridLayout : public UiTest {};

TEST_F(GridLayout, ColumnsShareTheRoomByWeightWithinTheirLimits) {
    struct Case {
        const char* columns;
        std::vector<std::pair<double, double>> minMax; // per column; {0, inf} when not given
        double width;
        std::vector<double> expected;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<Case> cases = {
        {"*,2*,*", {}, 400, {100, 200, 100}},
        {"100,*,Auto", {}, 400, {100, 270, 30}},
        // A star column held at its minimum takes room from the others; one at its maximum gives it back.
        {"*,*", {{300, inf}, {0, inf}}, 400, {300, 100}},
        {"*,*", {{0, 50}, {0, inf}}, 400, {50, 350}},
        {"*,3*,*", {{0, inf}, {0, 150}, {140, inf}}, 400, {110, 150, 140}},
        // Less room than the minimums: each keeps its minimum.
        {"*,*", {{300, inf}, {200, inf}}, 400, {300, 200}},
        // A fixed width obeys its own limits.
        {"500,*", {{0, 120}, {0, inf}}, 400, {120, 280}},
        {"0*,*", {}, 400, {0, 400}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.columns) + " in " + std::to_string(c.width));
        MakeWindow(Size(c.width, 100));
        auto grid = std::make_shared<Grid>();
        grid->SetColumnDefinitions(c.columns);
        for (size_t i = 0; i < c.minMax.size(); ++i) {
            grid->ColumnDefinitions()[i]->SetMinWidth(c.minMax[i].first);
            grid->ColumnDefinitions()[i]->SetMaxWidth(c.minMax[i].second);
        }
        grid->Children().Add(GridCell(2, 0, 30, 10));
        Show(grid);
        EXPECT_EQ(ActualColumnWidths(*grid), c.expected);
    }
}

TEST_F(GridLayout, ChildrenFillTheirCellsAndSpans) {
    MakeWindow(Size(300, 200));
    auto grid = std::make_shared<Grid>();
    grid->SetColumnDefinitions("Auto,Auto,*");
    grid->SetRowDefinitions("20,Auto,*");
    auto a = GridCell(0, 0, 30, 10);
    auto b = GridCell(1, 1, 10, 25);
    // Wider than the two Auto columns it spans: they grow equally by what is missing (80 - 40).
    auto spanning = GridCell(0, 2, 80, 5, 2);
    auto fill = std::make_shared<Border>();
    Grid::SetColumn(*fill, 2);
    Grid::SetRowSpan(*fill, 3);
    // Out of range: clamped to the last row and column.
    auto far = GridCell(9, 9, 5, 5);
    grid->Children().AddRange({a, b, spanning, fill, far});
    Show(grid);
    EXPECT_EQ(ActualColumnWidths(*grid), (std::vector<double>{50, 30, 220}));
    EXPECT_EQ(ActualRowHeights(*grid), (std::vector<double>{20, 25, 155}));
    EXPECT_EQ(fill->Bounds(), Rect(80, 0, 220, 200));
    EXPECT_EQ(spanning->Bounds(), Rect(0, 45, 80, 5));
    EXPECT_EQ(far->Bounds(), Rect(80, 45, 5, 5));

    // Definitions are live: a new width lays the grid out again.
    grid->ColumnDefinitions()[2]->SetWidth(GridLength(100));
    m_platform.RunJobs();
    EXPECT_EQ(fill->Bounds().Width, 100);
    // Without the first row the others move up: the spanning child now sits in the star row.
    grid->RowDefinitions().RemoveAt(0);
    m_platform.RunJobs();
    EXPECT_EQ(ActualRowHeights(*grid), (std::vector<double>{10, 190}));
    EXPECT_EQ(spanning->Bounds().Y, 10);
}

TEST_F(GridLayout, StarsSizeAsAutoInUnboundedRoomAndAskForTheirContent) {
    MakeWindow(Size(300, 100));
    auto stack = std::make_shared<StackPanel>();
    stack->SetOrientation(Orientation::Horizontal);
    auto grid = std::make_shared<Grid>();
    grid->SetColumnDefinitions("*,2*");
    grid->Children().AddRange({GridCell(0, 0, 40, 10), GridCell(1, 0, 20, 10)});
    stack->Children().Add(grid);
    // Left-aligned in bounded room, the grid asks only for its content.
    auto aligned = std::make_shared<Grid>();
    aligned->SetColumnDefinitions("*,*");
    aligned->SetValue(Layoutable::HorizontalAlignmentProperty, HorizontalAlignment::Left);
    aligned->Children().AddRange({GridCell(0, 0, 40, 10), GridCell(1, 0, 20, 10)});
    stack->Children().Add(aligned);
    auto holder = std::make_shared<Grid>();
    holder->SetRowDefinitions("Auto,Auto");
    Grid::SetRow(*aligned, 1);
    stack->Children().Remove(aligned.get());
    holder->Children().AddRange({stack, aligned});
    Show(holder);
    EXPECT_EQ(grid->DesiredSize(), Size(60, 10));
    // Arranged at its content width, the stars split that width by weight again.
    EXPECT_EQ(ActualColumnWidths(*grid), (std::vector<double>{20, 40}));
    EXPECT_EQ(aligned->DesiredSize(), Size(60, 10));
    EXPECT_EQ(aligned->Bounds().Width, 60);
    EXPECT_EQ(ActualColumnWidths(*aligned), (std::vector<double>{30, 30}));
}

TEST_F(GridLayout, SharedSizeGroupsLineUpColumnsAcrossGridsInOneScope) {
    MakeWindow(Size(300, 200));
    auto scope = std::make_shared<StackPanel>();
    Grid::SetIsSharedSizeScope(*scope, true);
    auto makeRow = [](double iconWidth, double gestureWidth) {
        auto g = std::make_shared<Grid>();
        g->SetColumnDefinitions("Auto,*,Auto");
        g->ColumnDefinitions()[0]->SetSharedSizeGroup("Icon");
        g->ColumnDefinitions()[2]->SetSharedSizeGroup("Gesture");
        g->Children().AddRange({GridCell(0, 0, iconWidth, 10), GridCell(2, 0, gestureWidth, 10)});
        return g;
    };
    auto first = makeRow(12, 60);
    auto second = makeRow(32, 20);
    auto third = makeRow(16, 40);
    scope->Children().AddRange({first, second, third});
    // A grid outside the scope keeps its own sizes.
    auto outside = makeRow(5, 5);
    auto root = std::make_shared<StackPanel>();
    root->Children().AddRange({scope, outside});
    Show(root);
    for (auto* g : {first.get(), second.get(), third.get()})
        EXPECT_EQ(ActualColumnWidths(*g), (std::vector<double>{32, 208, 60}));
    EXPECT_EQ(ActualColumnWidths(*outside), (std::vector<double>{5, 290, 5}));

    // The widest member leaves: the others shrink to the next widest.
    scope->Children().Remove(second.get());
    m_platform.RunJobs();
    EXPECT_EQ(ActualColumnWidths(*first), (std::vector<double>{16, 224, 60}));
    // No scope any more: each grid on its own.
    Grid::SetIsSharedSizeScope(*scope, false);
    m_platform.RunJobs();
    EXPECT_EQ(ActualColumnWidths(*first), (std::vector<double>{12, 228, 60}));
    EXPECT_EQ(ActualColumnWidths(*third), (std::vector<double>{16, 244, 40}));
}

TEST_F(GridLayout, RoundedTracksStillFillTheGrid) {
    for (double scale : {1.0, 1.5}) {
        SCOPED_TRACE(scale);
        MakeWindow(Size(100, 50), scale);
        auto grid = std::make_shared<Grid>();
        grid->SetColumnDefinitions("*,*,*");
        Show(grid);
        auto w = ActualColumnWidths(*grid);
        EXPECT_DOUBLE_EQ(w[0] + w[1] + w[2], 100);
        for (double v : w) EXPECT_DOUBLE_EQ(std::nearbyint(v * scale), v * scale);
        grid->SetValue(Layoutable::UseLayoutRoundingProperty, false);
        m_platform.RunJobs();
        EXPECT_DOUBLE_EQ(ActualColumnWidths(*grid)[1], 100.0 / 3);
    }
}

TEST_F(GridLayout, ViewsDeclareRowsColumnsAndCellsThroughTheBuilder) {
    MakeWindow(Size(200, 100));
    std::shared_ptr<Border> cell = Make<Border>().Set(Grid::RowProperty, 1).Set(Grid::ColumnProperty, 1);
    std::shared_ptr<Grid> grid = Make<Grid>().Rows("32,*").Columns("Auto,*").Children({cell});
    Show(grid);
    EXPECT_EQ(cell->Bounds(), Rect(0, 32, 200, 68));
}

TEST(GridLengthText, ParsesLengthsAndRefusesBadText) {
    EXPECT_EQ(GridLength::ParseLengths("Auto, *,2.5* 32"),
              (std::vector<GridLength>{GridLength::Auto(), GridLength::Star(), GridLength::Star(2.5), GridLength(32)}));
    EXPECT_EQ(GridLength::Parse("auto"), GridLength::Auto());
    for (const char* bad : {"-1", "x*", "Auto,,*", "1,", "inf", "2**"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(GridLength::ParseLengths(bad), FormatException);
    }
    EXPECT_EQ(GridLength::Star(2).ToString(), "2*");
    EXPECT_EQ(GridLength::Star().ToString(), "*");
    // The grid keeps its definitions when the text is bad.
    Grid grid;
    grid.SetColumnDefinitions("Auto,*");
    EXPECT_THROW(grid.SetColumnDefinitions("Auto,?"), FormatException);
    EXPECT_EQ(grid.ColumnDefinitions().Count(), 2u);
    // A definition belongs to one grid.
    Grid other;
    EXPECT_THROW(other.ColumnDefinitions().Add(grid.ColumnDefinitions()[0]), InvalidOperationException);
}

} // namespace Ostrel::UI::Testing
