// Popups in the overlay layer: placement by mode, anchor and gravity with offsets, keeping inside the
// window, light dismiss, and the open state across attach and detach.
#include "UiTestSupport.h"

#include "platform/ui/controls/Popup.h"

namespace Ostrel::UI::Testing {

namespace {

std::shared_ptr<Border> PopupTestBox(double w, double h) {
    auto b = std::make_shared<Border>();
    b->SetWidth(w);
    b->SetHeight(h);
    b->SetBackground(Brush(0xFF808080));
    return b;
}

// The host's rectangle in the window.
Rect PopupHostRect(const Popup& popup) {
    auto* host = popup.Host();
    if (!host) return Rect(-1, -1, -1, -1);
    return host->Bounds();
}

} // namespace

class PopupPlacement : public UiTest {
protected:
    // A 40x20 target at (50, 40) of a 200x100 window, and a popup (not in the tree) with a 30x10 child.
    void SetUp() override {
        UiTest::SetUp();
        MakeWindow(Size(200, 100), Scaling());
        auto canvas = std::make_shared<Canvas>();
        target = PopupTestBox(40, 20);
        Canvas::SetLeft(*target, 50);
        Canvas::SetTop(*target, 40);
        canvas->Children().Add(target);
        Show(canvas);
        popup = std::make_shared<Popup>();
        popup->SetChild(PopupTestBox(30, 10));
        popup->SetPlacementTarget(target);
    }
    void TearDown() override {
        popup.reset();
        UiTest::TearDown();
    }
    virtual double Scaling() const { return 1; }
    Rect OpenAndPlace() {
        popup->Open();
        m_platform.RunJobs();
        return PopupHostRect(*popup);
    }

    std::shared_ptr<Border> target;
    std::shared_ptr<Popup> popup;
};

TEST_F(PopupPlacement, EachModePlacesAgainstTheTargetsBounds) {
    struct Case {
        PlacementMode mode;
        Rect expected;
    };
    const Case cases[] = {
        {PlacementMode::Bottom, Rect(55, 60, 30, 10)},
        {PlacementMode::Top, Rect(55, 30, 30, 10)},
        {PlacementMode::Right, Rect(90, 45, 30, 10)},
        {PlacementMode::Left, Rect(20, 45, 30, 10)},
        {PlacementMode::Center, Rect(55, 45, 30, 10)},
        {PlacementMode::BottomEdgeAlignedLeft, Rect(50, 60, 30, 10)},
        {PlacementMode::BottomEdgeAlignedRight, Rect(60, 60, 30, 10)},
        {PlacementMode::TopEdgeAlignedRight, Rect(60, 30, 30, 10)},
        {PlacementMode::RightEdgeAlignedTop, Rect(90, 40, 30, 10)},
        {PlacementMode::LeftEdgeAlignedBottom, Rect(20, 50, 30, 10)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.mode));
        popup->SetPlacement(c.mode);
        EXPECT_EQ(OpenAndPlace(), c.expected);
        popup->Close();
    }
}

TEST_F(PopupPlacement, PointerModeHangsFromThePointer) {
    Impl().MouseMove(Point(120, 20));
    popup->SetPlacement(PlacementMode::Pointer);
    EXPECT_EQ(OpenAndPlace(), Rect(120, 20, 30, 10));
}

// The popup service's standard placement: anchor top-left, gravity bottom-right, offsets of a point on the
// target multiplied by the interface scale ((x - 5) and y).
TEST_F(PopupPlacement, AnchorAndGravityWithOffsetsScaledByTheInterfaceScale) {
    popup->SetPlacement(PlacementMode::AnchorAndGravity);
    popup->SetPlacementAnchor(PopupAnchor::TopLeft);
    popup->SetPlacementGravity(PopupGravity::BottomRight);
    for (double scale : {1.0, 1.5}) {
        SCOPED_TRACE(scale);
        // The point (25, 10) of the target.
        popup->SetHorizontalOffset((25 - 5) * scale);
        popup->SetVerticalOffset(10 * scale);
        EXPECT_EQ(OpenAndPlace(), Rect(50 + 20 * scale, 40 + 10 * scale, 30, 10));
        popup->Close();
    }
}

TEST_F(PopupPlacement, FollowsTheTargetAndItsOwnChangesWhileOpen) {
    popup->SetPlacement(PlacementMode::BottomEdgeAlignedLeft);
    OpenAndPlace();
    Canvas::SetLeft(*target, 10);
    popup->SetVerticalOffset(2);
    popup->Child()->SetWidth(50);
    m_platform.RunJobs();
    EXPECT_EQ(PopupHostRect(*popup), Rect(10, 62, 50, 10));
}

class PopupPlacementScaled : public PopupPlacement {
protected:
    double Scaling() const override { return 1.5; }
};

TEST_F(PopupPlacementScaled, OnAWindowScaledByOneAndAHalfPositionsSnapToDevicePixels) {
    popup->SetPlacement(PlacementMode::AnchorAndGravity);
    popup->SetPlacementAnchor(PopupAnchor::TopLeft);
    popup->SetPlacementGravity(PopupGravity::BottomRight);
    popup->SetHorizontalOffset(25 * 1.5);
    popup->SetVerticalOffset(10 * 1.5);
    Rect r = OpenAndPlace();
    // 87.5 and 55 units are 131.25 and 82.5 device pixels: whole pixels, halves to even.
    EXPECT_NEAR(r.X * 1.5, 131, 1e-9);
    EXPECT_NEAR(r.Y * 1.5, 82, 1e-9);
}

TEST(PopupPositioner, KeepsThePopupInsideTheBounds) {
    using CA = PopupPositionerConstraintAdjustment;
    const Rect bounds(0, 0, 200, 100);
    struct Case {
        const char* name;
        Rect anchor;
        PlacementMode mode;
        Point offset;
        Size size;
        CA adjustment;
        Rect expected;
    };
    const Case cases[] = {
        {"fits: unchanged",
         Rect(50, 40, 40, 20),
         PlacementMode::Bottom,
         {},
         Size(30, 10),
         CA::All,
         Rect(55, 60, 30, 10)},
        {"below the bottom: flips above, offset negated", Rect(50, 80, 40, 10), PlacementMode::Bottom, Point(0, 4),
         Size(30, 20), CA::All, Rect(55, 56, 30, 20)},
        {"flip not allowed: slides up",
         Rect(50, 80, 40, 10),
         PlacementMode::Bottom,
         {},
         Size(30, 20),
         CA::SlideX | CA::SlideY,
         Rect(55, 80, 30, 20)},
        {"past the right edge: flips to the left of the target",
         Rect(170, 10, 20, 20),
         PlacementMode::Right,
         {},
         Size(40, 10),
         CA::All,
         Rect(130, 15, 40, 10)},
        {"no room on either side: slides",
         Rect(100, 10, 20, 20),
         PlacementMode::BottomEdgeAlignedLeft,
         {},
         Size(150, 10),
         CA::All,
         Rect(50, 30, 150, 10)},
        {"taller than the window: slides to the top, then cut",
         Rect(10, 10, 10, 10),
         PlacementMode::Bottom,
         {},
         Size(30, 150),
         CA::All,
         Rect(0, 0, 30, 100)},
        {"no adjustment: left outside",
         Rect(170, 10, 20, 20),
         PlacementMode::Right,
         {},
         Size(40, 10),
         CA::None,
         Rect(190, 15, 40, 10)},
        {"resize only: cut at the edge",
         Rect(170, 10, 20, 20),
         PlacementMode::Right,
         {},
         Size(40, 10),
         CA::ResizeX,
         Rect(190, 15, 10, 10)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PopupPositionerParameters p;
        p.AnchorRectangle = c.anchor;
        PlacementModeToAnchorAndGravity(c.mode, p.Anchor, p.Gravity);
        p.Offset = c.offset;
        p.PopupSize = c.size;
        p.ConstraintAdjustment = c.adjustment;
        EXPECT_EQ(PlacePopup(p, bounds), c.expected);
    }
}

TEST_F(PopupPlacement, APopupTallerThanTheWindowGetsTheWindowsHeight) {
    popup->Child()->SetHeight(300);
    EXPECT_EQ(OpenAndPlace(), Rect(55, 0, 30, 100));
}

class PopupDismiss : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto panel = std::make_shared<Canvas>();
        below = PopupTestBox(200, 100);
        below->AddHandler<PointerPressedEventArgs>(InputElement::PointerPressedEvent,
                                                   [this](Interactive&, PointerPressedEventArgs&) { ++pressesBelow; });
        panel->Children().Add(below);
        popup = std::make_shared<Popup>();
        inner = PopupTestBox(30, 10);
        popup->SetChild(inner);
        popup->SetPlacement(PlacementMode::AnchorAndGravity);
        popup->SetPlacementAnchor(PopupAnchor::TopLeft);
        popup->SetPlacementGravity(PopupGravity::BottomRight);
        popup->SetIsLightDismissEnabled(true);
        panel->Children().Add(popup);
        Show(panel);
        opened = popup->Opened().Subscribe([this] { ++openedCount; });
        closed = popup->Closed().Subscribe([this] { ++closedCount; });
        popup->Open();
        m_platform.RunJobs();
    }
    void TearDown() override {
        opened = {};
        closed = {};
        popup.reset();
        below.reset();
        inner.reset();
        UiTest::TearDown();
    }

    std::shared_ptr<Border> below, inner;
    std::shared_ptr<Popup> popup;
    Subscription opened, closed;
    int pressesBelow = 0, openedCount = 0, closedCount = 0;
};

TEST_F(PopupDismiss, APressOutsideClosesAndIsSwallowedAPressInsideDoesNot) {
    EXPECT_EQ(openedCount, 1);
    ASSERT_EQ(PopupHostRect(*popup), Rect(0, 0, 30, 10));
    Impl().Click(Point(10, 5));
    EXPECT_TRUE(popup->IsOpen());
    Impl().Click(Point(100, 50));
    m_platform.RunJobs();
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(popup->Host(), nullptr);
    EXPECT_TRUE(GetWindow().OverlayLayer().Children().Empty());
    EXPECT_EQ(pressesBelow, 0);
    EXPECT_EQ(closedCount, 1);
}

TEST_F(PopupDismiss, PassThroughLetsTheDismissingPressReachTheElementBelow) {
    popup->SetOverlayDismissEventPassThrough(true);
    Impl().Click(Point(100, 50));
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(pressesBelow, 1);
}

TEST_F(PopupDismiss, EscapeClosesOnlyWithLightDismiss) {
    popup->SetIsLightDismissEnabled(false);
    Impl().KeyPress(Key::Escape);
    Impl().Click(Point(100, 50));
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_EQ(pressesBelow, 1);
    popup->SetIsLightDismissEnabled(true);
    Impl().KeyPress(Key::Escape);
    EXPECT_FALSE(popup->IsOpen());
}

TEST_F(PopupDismiss, APressInAPopupOpenedFromInsideThisOneKeepsItOpen) {
    auto nested = std::make_shared<Popup>();
    nested->SetChild(PopupTestBox(20, 20));
    nested->SetPlacementTarget(inner);
    nested->SetPlacement(PlacementMode::Right);
    nested->Open();
    m_platform.RunJobs();
    ASSERT_EQ(PopupHostRect(*nested), Rect(30, 0, 20, 20));
    Impl().Click(Point(40, 10));
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_TRUE(nested->IsOpen());
}

TEST_F(PopupDismiss, LeavingTheTreeClosesAndAnOpenAskedForWhileDetachedHappensOnAttach) {
    auto& panel = static_cast<::Ostrel::UI::Panel&>(*below->VisualParent());
    panel.Children().Remove(popup.get());
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(closedCount, 1);
    popup->Open();
    EXPECT_EQ(popup->Host(), nullptr);
    panel.Children().Add(popup);
    m_platform.RunJobs();
    EXPECT_NE(popup->Host(), nullptr);
    EXPECT_EQ(openedCount, 2);
}

TEST_F(PopupDismiss, TheChildInheritsFromThePopupAndIsItsLogicalChild) {
    popup->SetDataContext(Value(std::string("model")));
    EXPECT_EQ(inner->DataContext().Get<std::string>(), "model");
    EXPECT_EQ(inner->Parent(), popup.get());
    EXPECT_EQ(inner->VisualParent(), popup->Host());
}

} // namespace Ostrel::UI::Testing
