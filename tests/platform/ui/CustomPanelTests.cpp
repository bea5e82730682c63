// The editor's own layout panels: justified rows, the masonry panel, the combo arrow row and the border that
// snaps to a 32-unit grid.
#include "UiTestSupport.h"
#include "platform/ui/controls/ComboArrowPanel.h"
#include "platform/ui/controls/GridAlignedBorder.h"
#include "platform/ui/controls/JustifyPanel.h"
#include "platform/ui/controls/StaggeredPanel.h"

namespace Ostrel::UI::Testing {

using Ostrel::Controls::ComboArrowPanel;
using Ostrel::Controls::InspectorBorder;
using Ostrel::Controls::JustifyPanel;
using Ostrel::Controls::StaggeredPanel;

namespace {

std::shared_ptr<Border> WantsSize(double width, double height = 10) {
    auto b = std::make_shared<Border>();
    b->SetWidth(width);
    b->SetHeight(height);
    return b;
}

std::vector<Rect> ArrangedChildBounds(const Panel& panel) {
    std::vector<Rect> r;
    for (const auto& c : panel.Children()) r.push_back(c->Bounds());
    return r;
}

} // namespace

class CustomPanels : public UiTest {};

TEST_F(CustomPanels, JustifyPanelSharesTheRowShrinksTheWidestOrSpreadsTheSpareWidth) {
    struct Case {
        const char* name;
        double width;
        std::vector<double> wants;
        std::vector<double> xs, widths;
    };
    for (const auto& c : std::vector<Case>{
             {"all fit a third", 300, {50, 60, 70}, {0, 100, 200}, {100, 100, 100}},
             {"too narrow by 40", 300, {80, 150, 110}, {0, 80, 190}, {80, 110, 110}},
             {"the widest never below 8", 100, {80, 90, 20}, {0, 80, 88}, {80, 8, 20}},
             {"equally wide: the first shrinks", 100, {60, 60}, {0, 40}, {40, 60}},
             {"spare room grows each equally", 300, {50, 150}, {0, 100}, {100, 200}},
         }) {
        SCOPED_TRACE(c.name);
        MakeWindow(Size(c.width, 40));
        auto panel = std::make_shared<JustifyPanel>();
        for (double w : c.wants) {
            auto child = WantsSize(w);
            child->SetValue(Layoutable::HorizontalAlignmentProperty, HorizontalAlignment::Stretch);
            child->ClearValue(Layoutable::WidthProperty);
            child->SetValue(Layoutable::MinWidthProperty, w);
            child->SetValue(Layoutable::MaxWidthProperty, w);
            panel->Children().Add(child);
        }
        // Hidden children take no share.
        auto hidden = WantsSize(500);
        hidden->SetIsVisible(false);
        panel->Children().Insert(1, hidden);
        Show(panel);
        // Measured as a plain panel: the widest visible child.
        EXPECT_EQ(panel->DesiredSize().Width, *std::max_element(c.wants.begin(), c.wants.end()));
        std::vector<double> xs;
        for (const auto& child : panel->Children())
            if (child->IsVisible()) xs.push_back(child->PreviousArrange()->X);
        std::vector<double> widths;
        for (const auto& child : panel->Children())
            if (child->IsVisible()) widths.push_back(child->PreviousArrange()->Width);
        EXPECT_EQ(xs, c.xs);
        EXPECT_EQ(widths, c.widths);
        EXPECT_FALSE(hidden->PreviousArrange());
    }
    // No visible child: nothing is arranged.
    JustifyPanel empty;
    auto hidden = WantsSize(20);
    hidden->SetIsVisible(false);
    empty.Children().Add(hidden);
    empty.Measure(Size(100, 10));
    empty.Arrange(Rect(0, 0, 100, 10));
    EXPECT_FALSE(hidden->PreviousArrange());
}

TEST_F(CustomPanels, StaggeredPanelChoosesItsColumnsFromTheWidth) {
    struct Case {
        const char* name;
        double width, columnSpacing;
        bool fullStretch;
        int children;
        int columns;
        double columnWidth;
    };
    for (const auto& c : std::vector<Case>{
             {"two columns stretched to 260", 520, 0, false, 3, 2, 260},
             {"spacing leaves room for one", 520, 30, false, 3, 1, 520},
             {"one column when narrower than 250", 200, 0, false, 3, 1, 200},
             {"full stretch: one column per child", 1000, 0, true, 2, 2, 500},
             {"full stretch with more children", 1000, 0, true, 6, 4, 250},
             {"spacing between three columns", 800, 10, false, 3, 3, (800.0 - 20) / 3},
         }) {
        SCOPED_TRACE(c.name);
        StaggeredPanel panel;
        panel.SetColumnSpacing(c.columnSpacing);
        panel.SetFullStretch(c.fullStretch);
        for (int i = 0; i < c.children; ++i) panel.Children().Add(WantsSize(NAN, 40));
        panel.Measure(Size(c.width, 600));
        EXPECT_EQ(panel.ColumnCount(), c.columns);
        EXPECT_DOUBLE_EQ(panel.ColumnWidth(), c.columnWidth);
    }
    // Unbounded room: one column of the desired width.
    StaggeredPanel unbounded;
    unbounded.Children().Add(WantsSize(NAN, 40));
    unbounded.Measure(Size::Infinity());
    EXPECT_EQ(unbounded.ColumnCount(), 1);
    EXPECT_EQ(unbounded.DesiredSize(), Size(250, 40));
}

TEST_F(CustomPanels, StaggeredPanelDropsEachChildIntoTheShortestColumn) {
    MakeWindow(Size(560, 400));
    auto panel = std::make_shared<StaggeredPanel>();
    panel->SetPadding(Thickness(20, 5, 20, 0));
    panel->SetRowSpacing(4);
    panel->SetColumnSpacing(10);
    panel->SetValue(Layoutable::VerticalAlignmentProperty, VerticalAlignment::Top);
    // 520 of room: columns of 250 with 10 between, stretched to 255.
    for (double h : {100, 50, 30, 20, 60}) panel->Children().Add(WantsSize(NAN, h));
    Show(panel);
    EXPECT_EQ(ArrangedChildBounds(*panel),
              (std::vector<Rect>{
                  {20, 5, 255, 100}, {285, 5, 255, 50}, {285, 59, 255, 30}, {285, 93, 255, 20}, {20, 109, 255, 60}}));
    // Desired: the room's width and the tallest column less one row spacing (padding not added).
    EXPECT_EQ(panel->DesiredSize(), Size(520, 168 - 4));

    // Equally short columns: the leftmost wins.
    StaggeredPanel ties;
    ties.Children().AddRange({WantsSize(NAN, 50), WantsSize(NAN, 50), WantsSize(NAN, 10)});
    ties.Measure(Size(500, 300));
    ties.Arrange(Rect(0, 0, 500, 300));
    EXPECT_EQ(ties.Children()[2]->Bounds().Position(), Point(0, 50));

    // Right and centre alignment move the block of columns within the panel (given the 400 it asked for);
    // an invalid cell is skipped.
    for (auto [alignment, x] : std::vector<std::pair<HorizontalAlignment, double>>{
             {HorizontalAlignment::Right, 400 - 250}, {HorizontalAlignment::Center, (400 - 250) * 0.5}}) {
        StaggeredPanel aligned;
        aligned.SetValue(Layoutable::HorizontalAlignmentProperty, alignment);
        aligned.Children().Add(WantsSize(NAN, 10));
        aligned.Measure(Size(400, 100));
        aligned.Arrange(Rect(0, 0, 600, 100));
        EXPECT_EQ(aligned.Children()[0]->PreviousArrange()->X, x);
    }
    StaggeredPanel squeezed;
    squeezed.SetPadding(Thickness(60, 0, 60, 0));
    squeezed.Children().Add(WantsSize(NAN, 10));
    squeezed.Measure(Size(100, 100));
    squeezed.Arrange(Rect(0, 0, 100, 100));
    EXPECT_FALSE(squeezed.Children()[0]->PreviousArrange());
}

TEST_F(CustomPanels, ComboArrowPanelKeepsTheArrowWhole) {
    struct Case {
        const char* name;
        double textWidth, arrowWidth;
        bool fullStretch;
        Rect text, arrow;
    };
    for (const auto& c : std::vector<Case>{
             {"long text is cut", 120, 20, false, {0, 0, 80, 30}, {80, 0, 20, 30}},
             {"arrow right after short text", 30, 20, false, {0, 0, 30, 30}, {30, 0, 20, 30}},
             {"full stretch: arrow at the edge", 30, 20, true, {0, 0, 30, 30}, {80, 0, 20, 30}},
             {"arrow wider than the row", 30, 120, false, {0, 0, 0, 30}, {0, 0, 120, 30}},
         }) {
        SCOPED_TRACE(c.name);
        ComboArrowPanel panel;
        panel.SetFullStretch(c.fullStretch);
        auto text = std::make_shared<Border>();
        text->SetValue(Layoutable::MinWidthProperty, c.textWidth);
        text->SetValue(Layoutable::HorizontalAlignmentProperty, HorizontalAlignment::Left);
        panel.Children().AddRange({text, WantsSize(c.arrowWidth, 12)});
        panel.Measure(Size(100, 30));
        panel.Arrange(Rect(0, 0, 100, 30));
        EXPECT_EQ(*text->PreviousArrange(), c.text);
        EXPECT_EQ(*panel.Children()[1]->PreviousArrange(), c.arrow);
    }
    // It asks for the children's widths within the room and for the whole height (the tallest child where
    // the height is unbounded); hidden children count for nothing.
    ComboArrowPanel measured;
    auto hidden = WantsSize(50);
    hidden->SetIsVisible(false);
    measured.Children().AddRange({WantsSize(30, 14), hidden, WantsSize(20, 12)});
    measured.Measure(Size(100, 30));
    EXPECT_EQ(measured.DesiredSize(), Size(50, 30));
    measured.Measure(Size(40, INFINITY));
    EXPECT_EQ(measured.DesiredSize(), Size(40, 14));
}

TEST_F(CustomPanels, InspectorBorderSnapsItsWidthToMultiplesOf32) {
    struct Case {
        double content, available, desired;
    };
    for (const auto& c : std::vector<Case>{{70, 200, 96}, {70, 80, 80}, {64, 200, 64}, {0, 200, 0}, {65, 500, 96}}) {
        InspectorBorder border;
        border.SetChild(WantsSize(c.content));
        border.Measure(Size(c.available, 50));
        EXPECT_EQ(border.DesiredSize(), Size(c.desired, 10)) << c.content << " in " << c.available;
    }
}

} // namespace Ostrel::UI::Testing
