// Range controls and scrolling: range coercion, track layout and thumb drags, scroll bars, sliders, progress
// bars, and scroll viewer offsets, extents, wheel, keys, bars, bring-into-view and ScrollChanged.
#include "UiTestSupport.h"

#include "platform/ui/controls/ProgressBar.h"
#include "platform/ui/controls/ScrollViewer.h"
#include "platform/ui/controls/Slider.h"
#include "platform/ui/controls/Track.h"

#include <cmath>

namespace Ostrel::UI::Testing {

namespace {

std::shared_ptr<Border> Block(double w, double h) {
    auto b = std::make_shared<Border>();
    b->SetWidth(w);
    b->SetHeight(h);
    b->SetBackground(Brush(0xFF336699));
    return b;
}

std::shared_ptr<Track> MakeTrack(Orientation orientation, bool reversed, double viewport) {
    auto track = std::make_shared<Track>();
    track->SetOrientation(orientation);
    track->SetIsDirectionReversed(reversed);
    track->SetMaximum(100);
    track->SetViewportSize(viewport);
    auto thumb = std::make_shared<Thumb>();
    thumb->SetBackground(Brush(0xFF404040));
    // With a viewport the track gives the thumb its length.
    if (std::isnan(viewport)) (orientation == Orientation::Horizontal ? thumb->SetWidth(10) : thumb->SetHeight(10));
    track->SetThumb(thumb);
    track->SetDecreaseButton(std::make_shared<RepeatButton>());
    track->SetIncreaseButton(std::make_shared<RepeatButton>());
    return track;
}

} // namespace

class RangeControls : public UiTest {};

TEST_F(RangeControls, ValueStaysWithinTheRangeAsEitherEndMoves) {
    auto bar = std::make_shared<ProgressBar>();
    bar->SetValue(150);
    EXPECT_EQ(bar->Value(), 100);
    bar->SetValue(-5);
    EXPECT_EQ(bar->Value(), 0);
    bar->SetValue(40);
    bar->SetMaximum(30);
    EXPECT_EQ(bar->Value(), 30);
    bar->SetMinimum(50);
    EXPECT_EQ(bar->Maximum(), 50) << "the maximum is never below the minimum";
    EXPECT_EQ(bar->Value(), 50);
    bar->SetValue(std::nan(""));
    EXPECT_EQ(bar->Value(), 50);
}

TEST_F(RangeControls, TrackPlacesTheThumbByValueOrientationDirectionAndViewport) {
    struct Case {
        const char* name;
        Orientation orientation;
        bool reversed;
        double viewport, value;
        Rect thumb, decrease, increase;
    };
    // A 200 × 20 track (horizontal) or 20 × 200 (vertical), range 0..100, a thumb 10 long.
    const double nan = std::nan("");
    const std::vector<Case> cases = {
        {"horizontal at a fifth",
         Orientation::Horizontal,
         false,
         nan,
         20,
         {38, 0, 10, 20},
         {0, 0, 38, 20},
         {48, 0, 152, 20}},
        {"horizontal reversed",
         Orientation::Horizontal,
         true,
         nan,
         20,
         {152, 0, 10, 20},
         {162, 0, 38, 20},
         {0, 0, 152, 20}},
        {"vertical runs from the bottom",
         Orientation::Vertical,
         false,
         nan,
         20,
         {0, 152, 20, 10},
         {0, 162, 20, 38},
         {0, 0, 20, 152}},
        {"vertical reversed runs from the top",
         Orientation::Vertical,
         true,
         nan,
         20,
         {0, 38, 20, 10},
         {0, 0, 20, 38},
         {0, 48, 20, 152}},
        {"viewport sizes the thumb",
         Orientation::Horizontal,
         false,
         100,
         100,
         {100, 0, 100, 20},
         {0, 0, 100, 20},
         {200, 0, 0, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto track = MakeTrack(c.orientation, c.reversed, c.viewport);
        track->SetValue(c.value);
        bool horizontal = c.orientation == Orientation::Horizontal;
        track->Measure(horizontal ? Size(200, 20) : Size(20, 200));
        track->Arrange(horizontal ? Rect(0, 0, 200, 20) : Rect(0, 0, 20, 200));
        EXPECT_EQ(track->Thumb()->Bounds(), c.thumb) << track->Thumb()->Bounds().ToString();
        EXPECT_EQ(track->DecreaseButton()->Bounds(), c.decrease);
        EXPECT_EQ(track->IncreaseButton()->Bounds(), c.increase);
    }
}

TEST_F(RangeControls, DraggingTheThumbMovesTheValueAndClampingDoesNotMakeItLag) {
    MakeWindow(Size(200, 20));
    auto track = MakeTrack(Orientation::Horizontal, false, std::nan(""));
    track->SetValue(50);
    Show(track);
    // Thumb at 95..105; 190 px of travel for 100 units.
    std::vector<std::string> log;
    track->AddHandler<VectorEventArgs>(Thumb::DragCompletedEvent, [&](Interactive&, VectorEventArgs& e) {
        log.push_back("done " + std::to_string(int(e.Vector.X)));
    });
    Impl().MouseMove({100, 10});
    Impl().MouseDown({100, 10});
    Impl().MouseMove({119, 10});
    EXPECT_DOUBLE_EQ(track->Value(), 60) << track->Thumb()->Bounds().ToString();
    Impl().MouseMove({300, 10});
    EXPECT_DOUBLE_EQ(track->Value(), 100);
    // Back to 19 px right of the press: the value is where the pointer is, not 100 minus the way back.
    Impl().MouseMove({119, 10});
    EXPECT_DOUBLE_EQ(track->Value(), 60);
    Impl().MouseUp({119, 10});
    EXPECT_EQ(log, std::vector<std::string>{"done 19"});
}

TEST_F(RangeControls, SliderJumpsToAPressOnTheTrackFollowsThePointerAndSnapsToTicks) {
    MakeWindow(Size(214, 20));
    auto slider = std::make_shared<Slider>();
    slider->SetTickFrequency(10);
    Show(slider);
    // The 14-unit thumb travels 200 units: value v has its centre at 7 + 2v.
    Impl().MouseMove({107, 10});
    Impl().MouseDown({107, 10});
    EXPECT_DOUBLE_EQ(slider->Value(), 50);
    Impl().MouseMove({57, 10});
    EXPECT_DOUBLE_EQ(slider->Value(), 25);
    Impl().MouseUp({57, 10});
    Impl().MouseMove({157, 10});
    EXPECT_DOUBLE_EQ(slider->Value(), 25) << "moves after the release do nothing";

    slider->SetIsSnapToTickEnabled(true);
    Impl().Click({57 + 2 * 14, 10});
    EXPECT_DOUBLE_EQ(slider->Value(), 40) << "39 snaps to the nearest tick";

    ASSERT_TRUE(slider->Focus());
    struct Step {
        Key key;
        double value;
    };
    for (auto [key, value] :
         std::vector<Step>{{Key::Right, 41}, {Key::End, 100}, {Key::PageDown, 90}, {Key::Home, 0}}) {
        slider->SetIsSnapToTickEnabled(false);
        Impl().KeyPress(key);
        EXPECT_DOUBLE_EQ(slider->Value(), value);
    }
}

TEST_F(RangeControls, ProgressBarSizesItsIndicatorToTheCompletedShare) {
    MakeWindow(Size(202, 20));
    auto bar = std::make_shared<ProgressBar>();
    bar->SetValue(TemplatedControl::BorderThicknessProperty, Thickness(1));
    Show(bar);
    auto* indicator = dynamic_cast<Layoutable*>(bar->TemplateRoot()->VisualChildren().at(0).get());
    ASSERT_NE(indicator, nullptr);
    for (double value : {0.0, 25.0, 100.0}) {
        bar->SetValue(value);
        m_platform.RunJobs();
        EXPECT_DOUBLE_EQ(bar->Percentage(), value);
        EXPECT_DOUBLE_EQ(indicator->Bounds().Width, value * 2);
        EXPECT_DOUBLE_EQ(indicator->Bounds().X, 1);
    }
    bar->SetIsIndeterminate(true);
    EXPECT_FALSE(indicator->IsVisible());
    EXPECT_TRUE(bar->GetClasses().Contains(":indeterminate"));
}

class ScrollViewers : public UiTest {
protected:
    // A 200 × 100 viewer over content of the given size.
    std::shared_ptr<ScrollViewer> MakeViewer(std::shared_ptr<Control> content) {
        MakeWindow(Size(200, 100));
        auto viewer = std::make_shared<ScrollViewer>();
        viewer->SetContent(UI::Value(content));
        Show(viewer);
        return viewer;
    }
    ScrollBar* Bar(ScrollViewer& viewer, const char* name) {
        std::function<ScrollBar*(Visual&)> find = [&](Visual& v) -> ScrollBar* {
            for (auto& c : v.VisualChildren()) {
                if (auto* bar = dynamic_cast<ScrollBar*>(c.get()); bar && bar->Name() == name) return bar;
                if (auto* found = find(*c)) return found;
            }
            return nullptr;
        };
        return find(viewer);
    }
};

TEST_F(ScrollViewers, OffsetStaysWithinExtentMinusViewportAndMovesTheContent) {
    auto content = Block(100, 1000);
    content->SetValue(Layoutable::HorizontalAlignmentProperty, HorizontalAlignment::Left);
    auto viewer = MakeViewer(content);
    EXPECT_EQ(viewer->Extent(), Size(200, 1000));
    EXPECT_EQ(viewer->Viewport(), Size(200, 100));
    EXPECT_EQ(viewer->ScrollBarMaximum(), Vector(0, 900));

    struct Case {
        Vector set, expected;
    };
    for (auto [set, expected] : std::vector<Case>{{{0, 250}, {0, 250}},
                                                  {{30, 5000}, {0, 900}},
                                                  {{0, -40}, {0, 0}},
                                                  {{0, std::numeric_limits<double>::infinity()}, {0, 900}}}) {
        viewer->SetOffset(set);
        m_platform.RunJobs();
        EXPECT_EQ(viewer->Offset(), expected);
        EXPECT_EQ(content->Bounds().Y, -expected.Y);
    }
    viewer->ScrollToHome();
    EXPECT_EQ(viewer->Offset(), Vector(0, 0)) << viewer->Offset().ToString();
    viewer->ScrollToEnd();
    EXPECT_EQ(viewer->Offset(), Vector(0, 900)) << viewer->Offset().ToString();

    // Content that shrinks pulls the offset back; growing again does not restore the old offset.
    content->SetHeight(300);
    m_platform.RunJobs();
    EXPECT_EQ(viewer->Offset(), Vector(0, 200)) << viewer->Offset().ToString();
    EXPECT_EQ(content->Bounds().Y, -200);
    content->SetHeight(1000);
    m_platform.RunJobs();
    EXPECT_EQ(viewer->Offset(), Vector(0, 200)) << viewer->Offset().ToString();
}

TEST_F(ScrollViewers, ScrollBarVisibilityDecidesWhatScrollsAndWhatShows) {
    struct Case {
        const char* name;
        ScrollBarVisibility horizontal, vertical;
        Size content;
        Size extent;
        bool horizontalBar, verticalBar;
    };
    const std::vector<Case> cases = {
        {"disabled horizontal: laid out at the viewport width",
         ScrollBarVisibility::Disabled,
         ScrollBarVisibility::Auto,
         {500, 1000},
         {200, 1000},
         false,
         true},
        {"auto: bars only where the content does not fit",
         ScrollBarVisibility::Auto,
         ScrollBarVisibility::Auto,
         {500, 80},
         {500, 100},
         true,
         false},
        {"hidden: scrolls without a bar",
         ScrollBarVisibility::Hidden,
         ScrollBarVisibility::Hidden,
         {500, 1000},
         {500, 1000},
         false,
         false},
        {"visible: the bar shows with nothing to scroll",
         ScrollBarVisibility::Visible,
         ScrollBarVisibility::Visible,
         {50, 50},
         {200, 100},
         true,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto content = std::make_shared<Border>();
        content->SetValue(Layoutable::MinWidthProperty, c.content.Width);
        content->SetValue(Layoutable::MinHeightProperty, c.content.Height);
        auto viewer = std::make_shared<ScrollViewer>();
        viewer->SetHorizontalScrollBarVisibility(c.horizontal);
        viewer->SetVerticalScrollBarVisibility(c.vertical);
        viewer->SetContent(UI::Value(content));
        MakeWindow(Size(200, 100));
        Show(viewer);
        EXPECT_EQ(viewer->Extent(), c.extent);
        EXPECT_EQ(Bar(*viewer, "PART_HorizontalScrollBar")->IsVisible(), c.horizontalBar);
        EXPECT_EQ(Bar(*viewer, "PART_VerticalScrollBar")->IsVisible(), c.verticalBar);
        EXPECT_EQ(viewer->Presenter()->Bounds().GetSize(), Size(200, 100)) << "bars lie over the content";
        viewer->SetOffset({1e6, 1e6});
        EXPECT_EQ(viewer->Offset(), viewer->ScrollBarMaximum());
    }
}

TEST_F(ScrollViewers, TheWheelScrollsFiftyUnitsANotchAndPassesOnAtTheEnd) {
    auto inner = std::make_shared<ScrollViewer>();
    inner->SetContent(UI::Value(Block(100, 160)));
    inner->SetHeight(100);
    auto column = std::make_shared<StackPanel>();
    column->Children().Add(inner);
    column->Children().Add(Block(100, 400));
    auto outer = MakeViewer(column);

    Impl().MouseWheel({50, 50}, {0, -1});
    EXPECT_EQ(inner->Offset(), Vector(0, 50)) << inner->Offset().ToString();
    EXPECT_EQ(outer->Offset(), Vector(0, 0)) << outer->Offset().ToString();
    Impl().MouseWheel({50, 50}, {0, -1});
    EXPECT_EQ(inner->Offset(), Vector(0, 60)) << inner->Offset().ToString();
    Impl().MouseWheel({50, 50}, {0, -1});
    EXPECT_EQ(inner->Offset(), Vector(0, 60)) << inner->Offset().ToString();
    EXPECT_EQ(outer->Offset(), Vector(0, 50))
        << outer->Offset().ToString() << "the inner viewer at its end leaves the wheel to the outer one";
    Impl().MouseWheel({50, 50}, {0, 0.5});
    EXPECT_EQ(inner->Offset(), Vector(0, 35)) << inner->Offset().ToString();

    // Shift turns the wheel sideways.
    auto wide = MakeViewer(Block(1000, 50));
    wide->SetHorizontalScrollBarVisibility(ScrollBarVisibility::Auto);
    m_platform.RunJobs();
    Impl().MouseWheel({50, 50}, {0, -2}, KeyModifiers::Shift);
    EXPECT_EQ(wide->Offset(), Vector(100, 0)) << wide->Offset().ToString();
}

TEST_F(ScrollViewers, KeysMoveByLinePageAndToTheEnds) {
    auto viewer = MakeViewer(Block(100, 1000));
    ASSERT_TRUE(viewer->Focus());
    struct Step {
        Key key;
        double y;
    };
    for (auto [key, y] : std::vector<Step>{{Key::Down, 16},
                                           {Key::PageDown, 116},
                                           {Key::End, 900},
                                           {Key::Up, 884},
                                           {Key::PageUp, 784},
                                           {Key::Home, 0}}) {
        Impl().KeyPress(key);
        EXPECT_EQ(viewer->Offset().Y, y);
    }
}

TEST_F(ScrollViewers, ScrollBarsFollowTheOffsetAndMoveIt) {
    auto viewer = MakeViewer(Block(100, 1000));
    ScrollBar* bar = Bar(*viewer, "PART_VerticalScrollBar");
    ASSERT_NE(bar, nullptr);
    viewer->SetOffset({0, 450});
    m_platform.RunJobs();
    EXPECT_EQ(bar->Maximum(), 900);
    EXPECT_EQ(bar->Value(), 450);
    EXPECT_EQ(bar->ViewportSize(), 100);
    // The thumb is a tenth of the 100-unit bar, at the middle of its 90 units of travel, minimum at the top.
    auto* track = dynamic_cast<Track*>(bar->TemplateRoot().get());
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->Thumb()->Bounds(), Rect(0, 45, 8, 10));

    // Dragging the thumb 9 units down moves a tenth of the travel; a press below the thumb pages down.
    Impl().MouseMove({196, 50});
    Impl().MouseDown({196, 50});
    Impl().MouseMove({196, 59});
    Impl().MouseUp({196, 59});
    EXPECT_EQ(viewer->Offset(), Vector(0, 540)) << viewer->Offset().ToString();
    Impl().Click({196, 90});
    EXPECT_EQ(viewer->Offset(), Vector(0, 640)) << viewer->Offset().ToString();
    Impl().Click({196, 5});
    EXPECT_EQ(viewer->Offset(), Vector(0, 540)) << viewer->Offset().ToString();
}

TEST_F(ScrollViewers, BringIntoViewScrollsTheLeastThatShowsTheTarget) {
    auto column = std::make_shared<StackPanel>();
    std::vector<std::shared_ptr<Border>> rows;
    for (int i = 0; i < 50; ++i) {
        rows.push_back(Block(100, 20));
        column->Children().Add(rows.back());
    }
    auto viewer = MakeViewer(column);
    rows[25]->BringIntoView();
    EXPECT_EQ(viewer->Offset(), Vector(0, 420))
        << viewer->Offset().ToString() << "row 25 (500..520) at the bottom edge";
    rows[22]->BringIntoView();
    EXPECT_EQ(viewer->Offset(), Vector(0, 420)) << viewer->Offset().ToString() << "already visible";
    rows[3]->BringIntoView();
    EXPECT_EQ(viewer->Offset(), Vector(0, 60)) << viewer->Offset().ToString() << "row 3 at the top edge";
    m_platform.RunJobs();
    EXPECT_EQ(column->Bounds().Y, -60);

    // The focus brings a row into view unless the viewer is told not to.
    rows[40]->SetFocusable(true);
    rows[45]->SetFocusable(true);
    ASSERT_TRUE(rows[40]->Focus());
    EXPECT_EQ(viewer->Offset(), Vector(0, 720)) << viewer->Offset().ToString();
    viewer->SetBringIntoViewOnFocusChange(false);
    ASSERT_TRUE(rows[45]->Focus());
    EXPECT_EQ(viewer->Offset(), Vector(0, 720)) << viewer->Offset().ToString();
}

TEST_F(ScrollViewers, ScrollChangedReportsWhatChangedAfterTheLayoutPass) {
    auto content = Block(100, 300);
    auto viewer = std::make_shared<ScrollViewer>();
    viewer->SetContent(UI::Value(content));
    std::vector<std::string> log;
    viewer->AddHandler<ScrollChangedEventArgs>(
        ScrollViewer::ScrollChangedEvent, [&](Interactive&, ScrollChangedEventArgs& e) {
            log.push_back(e.ExtentDelta.ToString() + " " + e.OffsetDelta.ToString() + " " + e.ViewportDelta.ToString());
        });
    MakeWindow(Size(200, 100));
    Show(viewer);
    viewer->SetOffset({0, 50});
    viewer->SetOffset({0, 80});
    m_platform.RunJobs();
    content->SetHeight(400);
    m_platform.RunJobs();
    m_platform.RunJobs();
    EXPECT_EQ(log, (std::vector<std::string>{"200, 300 0, 0 200, 100", "0, 0 0, 80 0, 0", "0, 100 0, 0 0, 0"}));
}

} // namespace Ostrel::UI::Testing
