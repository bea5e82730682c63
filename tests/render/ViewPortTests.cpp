#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "render/ViewPort.h"
#include "render/ViewPortPaddingManager.h"
#include "support/RectExpect.h"

using namespace Ostrel;
using namespace Ostrel::Rendering;

using Ostrel::Testing::ExpectRect;

namespace {

// Records the events of a view port.
struct Recorder {
    explicit Recorder(ViewPort& vp)
        : zoom(vp.ZoomChanged().Subscribe([this](ViewPort&, float z) {
              zooms.push_back(z);
              order.push_back('Z');
          })),
          view(vp.ViewChanged().Subscribe([this](ViewPort&, bool interactive) {
              interactives.push_back(interactive);
              order.push_back('V');
          })) {}

    std::vector<float> zooms;
    std::vector<bool> interactives;
    std::string order;
    Subscription zoom;
    Subscription view;
};

} // namespace

TEST(ViewPortTests, ConstructionShowsTheScreenRectangleAtIdentity) {
    ViewPort vp(gfx::SKRectI(10, 20, 810, 620), 800, 600, 2);
    EXPECT_EQ(vp.ScreenRect(), gfx::SKRect(0, 0, 800, 600));
    EXPECT_EQ(vp.PixelRect(), gfx::SKRectI(10, 20, 810, 620));
    EXPECT_EQ(vp.OffsetMatrix(), gfx::SKMatrix::CreateTranslation(10, 20));
    EXPECT_TRUE(vp.Matrix().IsIdentity());
    EXPECT_EQ(vp.VisibleArea(), gfx::SKRect(0, 0, 800, 600));
    EXPECT_FLOAT_EQ(vp.PerfectZoom().x, 0.5f);
    EXPECT_EQ(vp.RenderMode(), RenderMode::Normal);

    ViewPort plain(100, 50, 1);
    EXPECT_EQ(plain.PixelRect(), gfx::SKRectI());
    EXPECT_TRUE(plain.OffsetMatrix().IsIdentity());
}

TEST(ViewPortTests, SetZoomClampsAndRounds) {
    struct Case {
        float zoom;
        bool fourDigits;
        float expected;
    };
    for (const Case& c : {Case{0.015f, false, 0.02f}, Case{300, false, 256}, Case{0.33333f, false, 0.33f},
                          Case{0.33333f, true, 0.3333f}, Case{0.125f, false, 0.12f}, Case{0.02f, false, 0.02f}}) {
        ViewPort vp(1000, 800, 2);
        vp.SetZoom(std::nullopt, c.fourDigits, c.zoom);
        EXPECT_FLOAT_EQ(vp.PerfectZoom().x, c.expected) << c.zoom;
        EXPECT_FLOAT_EQ(vp.PerfectZoom().y, c.expected) << c.zoom;
        EXPECT_FLOAT_EQ(vp.Zoom(), c.expected * 2) << c.zoom;
    }
}

TEST(ViewPortTests, SetZoomTakesTheSmallerAxisUnlessVuru) {
    ViewPort vp(1000, 800, 1);
    vp.SetZoom(std::nullopt, false, 3, 2);
    EXPECT_FLOAT_EQ(vp.Matrix().scaleX, 2);
    EXPECT_FLOAT_EQ(vp.Matrix().scaleY, 2);

    ViewPort cache(1000, 800, 1);
    cache.SetVuruZoom(true);
    cache.SetZoom(std::nullopt, false, 0.01234f, 300);
    EXPECT_FLOAT_EQ(cache.Matrix().scaleX, 0.01234f);
    EXPECT_FLOAT_EQ(cache.Matrix().scaleY, 300);
}

TEST(ViewPortTests, SetZoomKeepsTheDocumentPointUnderTheAnchor) {
    ViewPort vp(1000, 800, 1.5f);
    vp.SetPan(-37, 12);
    gfx::SKPoint anchor{310, 205};
    gfx::SKPoint before = vp.InverseMatrix().MapPoint(anchor);
    vp.SetZoom(anchor, false, 3.5f);
    gfx::SKPoint after = vp.InverseMatrix().MapPoint(anchor);
    EXPECT_NEAR(after.x, before.x, 1e-3);
    EXPECT_NEAR(after.y, before.y, 1e-3);
    EXPECT_FLOAT_EQ(vp.PerfectZoom().x, 3.5f);
    // The visible area follows the new matrix.
    gfx::SKRect seen = vp.InverseMatrix().MapRect(vp.ScreenRect());
    ExpectRect(vp.VisibleArea(), seen.left, seen.top, seen.right, seen.bottom);
}

TEST(ViewPortTests, SetZoomWithoutAnchorZoomsAboutThePaddedCentre) {
    ViewPort vp(1000, 800, 1);
    vp.SetPadding(Maths::Thickness(100, 0, 300, 0));
    gfx::SKPoint center = vp.ViewPortCenter();
    EXPECT_FLOAT_EQ(center.x, 400);
    EXPECT_FLOAT_EQ(center.y, 400);
    gfx::SKPoint before = vp.InverseMatrix().MapPoint(center);
    vp.SetZoom(std::nullopt, false, 4);
    gfx::SKPoint after = vp.InverseMatrix().MapPoint(center);
    EXPECT_NEAR(after.x, before.x, 1e-3);
    EXPECT_NEAR(after.y, before.y, 1e-3);
}

TEST(ViewPortTests, SetZoomRaisesZoomThenViewAndIgnoresNonFinite) {
    ViewPort vp(1000, 800, 2);
    Recorder rec(vp);
    vp.SetZoom(std::nullopt, false, 3);
    EXPECT_EQ(rec.order, "ZV");
    ASSERT_EQ(rec.zooms.size(), 1u);
    EXPECT_FLOAT_EQ(rec.zooms[0], 3);
    EXPECT_TRUE(rec.interactives[0]);

    gfx::SKMatrix before = vp.Matrix();
    vp.SetZoom(std::nullopt, false, std::nanf(""));
    vp.SetZoom(std::nullopt, false, 2, INFINITY);
    EXPECT_EQ(vp.Matrix(), before);
    EXPECT_EQ(rec.order, "ZV");
}

TEST(ViewPortTests, SetZoomAndPanAcceptsOnlyInRangeValues) {
    ViewPort vp(1000, 800, 2);
    Recorder rec(vp);
    vp.SetZoomAndPan(false, 300, 300, 0, 0);
    vp.SetZoomAndPan(false, 0.01f, 0.01f, 0, 0);
    vp.SetZoomAndPan(false, 2, 2, NAN, 0);
    EXPECT_TRUE(vp.Matrix().IsIdentity());
    EXPECT_TRUE(rec.order.empty());

    vp.SetZoomAndPan(false, 1.23456f, 2, 100, -50);
    EXPECT_FLOAT_EQ(vp.PerfectZoom().x, 1.2346f);
    EXPECT_FLOAT_EQ(vp.Matrix().transX, -100);
    EXPECT_FLOAT_EQ(vp.Matrix().transY, 50);
    EXPECT_EQ(rec.order, "ZV");
    EXPECT_FALSE(rec.interactives[0]);
    ExpectRect(vp.VisibleArea(), 100 / (1.2346f * 2), -50 / (1.2346f * 2), (100 + 1000) / (1.2346f * 2),
               (-50 + 800) / (1.2346f * 2));
}

TEST(ViewPortTests, PanMovesTheTranslationAndTheVisibleArea) {
    ViewPort vp(1000, 800, 1);
    Recorder rec(vp);
    vp.SetPan(200, 100);
    EXPECT_FLOAT_EQ(vp.Matrix().transX, -200);
    EXPECT_FLOAT_EQ(vp.Matrix().transY, -100);
    ExpectRect(vp.VisibleArea(), 200, 100, 1200, 900);

    vp.ChangePan(10, -20);
    EXPECT_FLOAT_EQ(vp.Matrix().transX, -210);
    EXPECT_FLOAT_EQ(vp.Matrix().transY, -80);
    EXPECT_EQ(rec.order, "VV");

    vp.SetPan(INFINITY, 0);
    EXPECT_FLOAT_EQ(vp.Matrix().transX, -210);
    EXPECT_EQ(rec.order, "VV");
}

TEST(ViewPortTests, CenteringPutsPointsAtThePaddedCentre) {
    ViewPort vp(1000, 800, 2);
    vp.SetPadding(Maths::Thickness(50, 10, 0, 30));
    vp.SetZoom(std::nullopt, false, 2);
    gfx::SKPoint center = vp.ViewPortCenter();
    EXPECT_FLOAT_EQ(center.x, (1000 + 100) / 2.0f);
    EXPECT_FLOAT_EQ(center.y, (800 + 20 - 60) / 2.0f);

    vp.CenterView();
    gfx::SKPoint origin = vp.Matrix().MapPoint(0, 0);
    EXPECT_NEAR(origin.x, center.x, 1e-3);
    EXPECT_NEAR(origin.y, center.y, 1e-3);

    vp.SetViewPortGlobalCenter(123, -45);
    gfx::SKPoint p = vp.Matrix().MapPoint(123, -45);
    EXPECT_NEAR(p.x, center.x, 1e-3);
    EXPECT_NEAR(p.y, center.y, 1e-3);
    EXPECT_FLOAT_EQ(vp.ViewPortCenterNoMargin().x, 500);
}

TEST(ViewPortTests, VisibleAreaWithPaddingRemovesWhatPanelsCover) {
    ViewPort vp(1000, 800, 2);
    vp.SetZoom(std::nullopt, false, 1); // scale X 2: one document unit is one independent unit
    vp.SetPan(0, 0);
    vp.SetPadding(Maths::Thickness(100, 20, 50, 0));
    // Visible: 500 × 400 document units; the padding is in independent units, zoom 1.
    ExpectRect(vp.VisibleAreaWithPadding(), 100, 20, 450, 400);
}

TEST(ViewPortTests, CalculateZoomFitsTheRectangle) {
    ViewPort vp(1064, 764, 1);
    gfx::SKPoint fit = vp.CalculateZoom(true, false, gfx::SKRect::Create(0, 0, 500, 350), -1);
    EXPECT_FLOAT_EQ(fit.x, 2);
    EXPECT_FLOAT_EQ(fit.y, 2);

    // A limit below both fits wins; a limit above them does not.
    EXPECT_EQ(vp.CalculateZoom(true, false, gfx::SKRect::Create(0, 0, 500, 350), 1.5f), gfx::SKPoint(1.5f, 1.5f));
    EXPECT_EQ(vp.CalculateZoom(true, false, gfx::SKRect::Create(0, 0, 500, 350), 3), gfx::SKPoint(2, 2));

    // Padding and margin count unless ignored; the display scale divides out.
    ViewPort hi(2128, 1528, 2);
    hi.SetPadding(Maths::Thickness(100, 50, 0, 0));
    gfx::SKPoint padded = hi.CalculateZoom(true, false, gfx::SKRect::Create(0, 0, 500, 350), -1);
    EXPECT_FLOAT_EQ(padded.x, (2128 - (100 + 64) * 2) / 500.0f / 2);
    EXPECT_FLOAT_EQ(padded.y, (1528 - (50 + 64) * 2) / 350.0f / 2);
    gfx::SKPoint ignored = hi.CalculateZoom(true, true, gfx::SKRect::Create(0, 0, 500, 350), -1);
    EXPECT_FLOAT_EQ(ignored.x, 2128 / 500.0f / 2);

    // An empty side takes the limit's value.
    gfx::SKPoint flat = vp.CalculateZoom(false, true, gfx::SKRect::Create(0, 0, 500, 0), 4);
    EXPECT_FLOAT_EQ(flat.x, 1064 / 500.0f);
    EXPECT_FLOAT_EQ(flat.y, 4);
}

TEST(ViewPortTests, ScrollToCentresOrAlignsLargeRectangles) {
    ViewPort vp(1000, 800, 1);
    vp.SetZoom(std::nullopt, false, 3);
    vp.ScrollTo(true, gfx::SKRect(100, 100, 300, 200), 10);
    EXPECT_FLOAT_EQ(vp.PerfectZoom().x, 1);
    gfx::SKPoint mid = vp.Matrix().MapPoint(200, 150);
    EXPECT_NEAR(mid.x, 500, 1e-3);
    EXPECT_NEAR(mid.y, 400, 1e-3);

    // Wider than the view: the left edge goes margin units from the left, the vertical centring stays.
    vp.ScrollTo(false, gfx::SKRect(0, 0, 2000, 100), 10);
    EXPECT_NEAR(vp.Matrix().MapPoint(0, 0).x, 10, 1e-3);
    EXPECT_NEAR(vp.Matrix().MapPoint(0, 50).y, 400, 1e-3);

    // Taller than the view: the top edge goes margin units from the top.
    vp.ScrollTo(false, gfx::SKRect(0, 500, 100, 2500), 10);
    EXPECT_NEAR(vp.Matrix().MapPoint(0, 500).y, 10, 1e-3);
    EXPECT_NEAR(vp.Matrix().MapPoint(50, 0).x, 500, 1e-3);
}

TEST(ViewPortTests, StateRoundTripsAndIgnoresOutOfRangeScales) {
    ViewPort vp(1000, 800, 2);
    vp.SetZoom(gfx::SKPoint(123, 45), true, 1.7f);
    vp.ChangePan(13.25f, -7.5f);
    ViewPortState state = vp.State();
    gfx::SKMatrix matrix = vp.Matrix();
    gfx::SKRect visible = vp.VisibleArea();

    ViewPort other(1000, 800, 2);
    Recorder rec(other);
    other.SetState(state);
    EXPECT_EQ(other.Matrix(), matrix);
    EXPECT_EQ(other.VisibleArea(), visible);
    EXPECT_EQ(other.State(), state);
    EXPECT_EQ(rec.order, "ZV");
    EXPECT_FLOAT_EQ(rec.zooms[0], state.Scale / 2);

    for (float bad : {300.0f, 0.01f, NAN, INFINITY}) {
        other.SetState({1, 2, bad});
        EXPECT_EQ(other.State(), state) << bad;
    }
    EXPECT_EQ(rec.order, "ZV");
}

TEST(ViewPortTests, ZoomStops) {
    struct Case {
        float zoom;
        int index;
    };
    // 0.125 rounds to 0.12 (ties to even), below the 0.13 stop.
    for (const Case& c : {Case{1, 6}, Case{0.9f, 5}, Case{300, 14}, Case{0.01f, 0}, Case{256, 14}, Case{0.02f, 0},
                          Case{0.03f, 1}, Case{1.999f, 7}, Case{0.125f, 2}}) {
        EXPECT_EQ(ViewPort::GetZoomStopIndex(c.zoom), c.index) << c.zoom;
    }
    EXPECT_EQ(ViewPort::CoerceZoomIndex(-3), 0);
    EXPECT_EQ(ViewPort::CoerceZoomIndex(0), 0);
    EXPECT_EQ(ViewPort::CoerceZoomIndex(7), 7);
    EXPECT_EQ(ViewPort::CoerceZoomIndex(13), 13);
    EXPECT_EQ(ViewPort::CoerceZoomIndex(20), 14);
    EXPECT_FLOAT_EQ(ViewPort::SnapZoomToStops(0.98f, 0.05f), 1);
    EXPECT_FLOAT_EQ(ViewPort::SnapZoomToStops(0.9f, 0.05f), 0.9f);
    EXPECT_FLOAT_EQ(ViewPort::SnapZoomToStops(0.0205f, 0.05f), 0.02f);
}

TEST(ViewPortPaddingManagerTests, PanelsMakeThePadding) {
    auto vp = std::make_shared<ViewPort>(1000, 800, 1);
    ViewPortPaddingManager manager(vp);
    manager.SetTopPadding(40);
    manager.SetShowRulers(true);
    manager.SetSmallSideBar(true);
    manager.SetLeftPanelWidth(240);
    manager.SetShowLeftPanel(true);
    manager.SetShowToolBar(true);
    EXPECT_EQ(vp->Padding(), Maths::Thickness(16 + 44 + 240 + 44, 40 + 16, 248, 0));
    EXPECT_FLOAT_EQ(manager.SideBarWidth(), 60);

    manager.SetIsRtl(true);
    EXPECT_EQ(vp->Padding(), Maths::Thickness(248, 56, 344, 0));

    manager.SetInspectorsEnabledInSettings(false);
    EXPECT_EQ(vp->Padding(), Maths::Thickness(0, 56, 344, 0));

    manager.SetPresentationMode(true);
    EXPECT_EQ(vp->Padding(), Maths::Thickness(0, 0, 0, 0));
}

TEST(ViewPortPaddingManagerTests, UnchangedValuesDoNotUpdate) {
    auto vp = std::make_shared<ViewPort>(1000, 800, 1);
    ViewPortPaddingManager manager(vp);
    // Defaults: inspectors shown and enabled; nothing has been written yet.
    manager.SetShowInspectorsPanel(true);
    manager.SetInspectorsEnabledInSettings(true);
    manager.SetLeftPanelWidth(0);
    EXPECT_EQ(vp->Padding(), Maths::Thickness());

    // A change writes the padding; the hidden left panel's width does not count.
    manager.SetLeftPanelWidth(240);
    EXPECT_EQ(vp->Padding(), Maths::Thickness(88, 0, 248, 0));

    // Someone else's padding stays until a value really changes.
    vp->SetPadding(Maths::Thickness(1, 2, 3, 4));
    manager.SetLeftPanelWidth(240 + 1e-12f);
    manager.SetSmallSideBar(false);
    EXPECT_EQ(vp->Padding(), Maths::Thickness(1, 2, 3, 4));
    manager.SetShowToolBar(true);
    EXPECT_EQ(vp->Padding(), Maths::Thickness(88 + 44, 0, 248, 0));
}
