#include <gtest/gtest.h>

#include "LayoutTestSupport.h"
#include "model/layout/AutoLayoutEditorHelpers.h"
#include "platform/base/Exceptions.h"

using namespace Ostrel;
using namespace Ostrel::Vaz;
using namespace Ostrel::Vaz::Testing;

namespace {

using EditorHelpers = AutoLayoutEditorHelpers;

// An auto-layout frame with padding 10 whose children stand at the given edge boxes (left, top, right,
// bottom), not laid out.
std::shared_ptr<CountingFrame> Placed(float w, float h, LayoutOrientation orientation, float spacing,
                                      std::initializer_list<gfx::SKRect> boxes) {
    auto frame = AutoFrame(w, h);
    auto& s = AutoOf(*frame);
    s.SetOrientation(orientation);
    s.SetPadding(Maths::Thickness(10));
    s.SetSpacing(spacing);
    for (const auto& b : boxes) frame->Layers().Add(MakeRect(b.left, b.top, b.Width(), b.Height()));
    return frame;
}

void ExpectSubstrate(const SubstrateRect& r, float w, float h, float x, float y) {
    EXPECT_FLOAT_EQ(r.Width, w);
    EXPECT_FLOAT_EQ(r.Height, h);
    EXPECT_FLOAT_EQ(r.X, x);
    EXPECT_FLOAT_EQ(r.Y, y);
}

} // namespace

TEST(AutoLayoutEditorHelpersTest, SpacingSubstratesBetweenNeighbours) {
    {
        SCOPED_TRACE("horizontal");
        auto frame = Placed(200, 100, LayoutOrientation::Horizontal, 10, {{10, 10, 60, 40}, {70, 10, 120, 50}});
        ExpectSubstrate(EditorHelpers::GetSpacingSubstrate(*frame, 0), 10, 80, 60, 10);
        // Space between shows the gap as arranged.
        frame->Layers().At(1)->SetPos(140, 10);
        AutoOf(*frame).SetHorizontalAlignment(HorizontalAlignment::Distribute);
        ExpectSubstrate(EditorHelpers::GetSpacingSubstrate(*frame, 0), 80, 80, 60, 10);
        // No gap after the last child, and none for an unknown one.
        ExpectSubstrate(EditorHelpers::GetSpacingSubstrate(*frame, 1), 0, 0, 0, 0);
    }
    {
        SCOPED_TRACE("vertical");
        auto frame = Placed(100, 200, LayoutOrientation::Vertical, 12, {{8, 8, 50, 40}, {8, 52, 50, 90}});
        AutoOf(*frame).SetPadding(Maths::Thickness(8));
        ExpectSubstrate(EditorHelpers::GetSpacingSubstrate(*frame, 0), 84, 12, 8, 40);
    }
    {
        SCOPED_TRACE("spacing beyond the room left");
        auto frame = Placed(200, 100, LayoutOrientation::Horizontal, 30, {{10, 10, 180, 40}, {150, 10, 190, 40}});
        ExpectSubstrate(EditorHelpers::GetSpacingSubstrate(*frame, 0), 10, 80, 180, 10);
    }
    {
        SCOPED_TRACE("not an auto layout, or no inner box");
        auto plain = std::make_shared<FrameLayer>(std::weak_ptr<Vaz::IDoc>{});
        ExpectSubstrate(EditorHelpers::GetSpacingSubstrate(*plain, 0), 0, 0, 0, 0);
        auto narrow = Placed(20, 100, LayoutOrientation::Horizontal, 10, {{10, 10, 10, 40}, {10, 10, 10, 40}});
        ExpectSubstrate(EditorHelpers::GetSpacingSubstrate(*narrow, 0), 0, 0, 0, 0);
    }
}

TEST(AutoLayoutEditorHelpersTest, WrappedRowsHaveBandsWithinAndBetweenRows) {
    // Width 200, padding 10, spacing 10, wrap spacing 8: rows [50x40, 50x20, 50x20] and [50x30, 50x30].
    auto frame = AutoFrame(200, 100);
    auto& s = AutoOf(*frame);
    s.SetIsWrap(true);
    s.SetHorizontalSizing(SizingMode::Fixed);
    s.SetVerticalSizing(SizingMode::Fixed);
    s.SetPadding(Maths::Thickness(10));
    s.SetSpacing(10);
    s.SetWrapSpacing(8);
    for (float h : {40.0f, 20.0f, 20.0f, 30.0f, 30.0f}) frame->Layers().Add(MakeRect(0, 0, 50, h));
    Vaz::LayoutService({}, nullptr).InvalidateMeasure(*frame);
    ASSERT_EQ(s.WrapRowsInfo().size(), 2u);
    EXPECT_FLOAT_EQ(EditorHelpers::GetPosTopBorder(s), 10);

    // The last child of a row has nothing after it.
    ExpectSubstrate(EditorHelpers::GetSpacingSubstrate(*frame, 2), 0, 0, 0, 0);
    ExpectSubstrate(EditorHelpers::GetSpacingSubstrate(*frame, 0), 10, 40, 60, 10);
    ExpectSubstrate(EditorHelpers::GetSpacingSubstrate(*frame, 3), 10, 30, 60, 58);
    ExpectSubstrate(EditorHelpers::GetWrapSpacingSubstrate(*frame, 0), 180, 8, 10, 50);
    ExpectSubstrate(EditorHelpers::GetWrapSpacingSubstrate(*frame, 1), 0, 0, 0, 0);

    auto info = EditorHelpers::GetSpacingSubstrateNodeInfo(s.WrapRowsInfo(), *frame->Layers().At(4));
    EXPECT_EQ(info.RowIndex, 1);
    EXPECT_TRUE(info.IsLastInRow);
    info = EditorHelpers::GetSpacingSubstrateNodeInfo(s.WrapRowsInfo(), *frame);
    EXPECT_EQ(info.RowIndex, 0);
    EXPECT_FALSE(info.IsLastInRow);
}

TEST(AutoLayoutEditorHelpersTest, DistributedRowsShowTheGapAsArranged) {
    auto frame = AutoFrame(100, 200);
    auto& s = AutoOf(*frame);
    s.SetIsWrap(true);
    s.SetWrapSpacing(3);
    const gfx::SKRect boxes[] = {{0, 0, 50, 40}, {50, 10, 100, 50}, {0, 70, 50, 100}, {50, 72, 100, 100}};
    for (const auto& b : boxes) {
        auto child = MakeRect(b.left, b.top, b.Width(), b.Height());
        child->LayoutProperties().DesiredSize = child->Size();
        frame->Layers().Add(child);
    }
    EXPECT_FLOAT_EQ(EditorHelpers::GetWrapSpacing(s), 3);
    s.SetIsWrapDistribute(true);
    ASSERT_EQ(s.WrapRowsInfo().size(), 2u);
    EXPECT_FLOAT_EQ(EditorHelpers::GetWrapSpacing(s), 20);
}

TEST(AutoLayoutEditorHelpersTest, PositionsAndGapsRefuseUnknownChildren) {
    auto frame = Placed(200, 100, LayoutOrientation::Horizontal, -100, {{10, 10, 60, 40}, {40, 10, 80, 40}});
    auto& s = AutoOf(*frame);
    frame->Layers().At(0)->LayoutProperties().DesiredSize = {50, 30};
    frame->Layers().At(1)->LayoutProperties().DesiredSize = {40, 30};
    // The gap shown is the effective spacing, never below the smallest child.
    EXPECT_FLOAT_EQ(EditorHelpers::GetSpacingForSize(s, frame->Layers(), 0), -40);
    EXPECT_THROW(EditorHelpers::GetSpacingForSize(s, frame->Layers(), 1), ArgumentOutOfRangeException);
    EXPECT_THROW(EditorHelpers::GetSpacingSubstratePos(s, *frame, 0, 2, true), ArgumentOutOfRangeException);
    Vector2 at = EditorHelpers::GetSpacingSubstratePos(s, *frame, 0, 1, false);
    EXPECT_FLOAT_EQ(at.X, 10);
    EXPECT_FLOAT_EQ(at.Y, 40);
}

TEST(AutoLayoutEditorHelpersTest, EdgeLengths) {
    Maths::Thickness p(10);
    std::vector<WrapRowInfo> one(1), two(2);
    two[1].RowHeight = 30;
    EXPECT_FLOAT_EQ(EditorHelpers::GetSpacingEdge(p, one, 0, false, false, 200, 100), 180);
    EXPECT_FLOAT_EQ(EditorHelpers::GetSpacingEdge(p, one, 0, true, true, 200, 100), 80);
    EXPECT_FLOAT_EQ(EditorHelpers::GetSpacingEdge(p, two, 1, false, true, 200, 100), 30);
    EXPECT_FLOAT_EQ(EditorHelpers::GetSpacingEdge(p, two, 1, true, true, 200, 100), 0);
}

TEST(AutoLayoutEditorHelpersTest, BuilderClipsTheBandToTheInnerBox) {
    struct Case {
        const char* name;
        bool vertical;
        int rows;
        float length, gap, x, y;
        SubstrateRect expected;
    };
    // Container 200 x 100 with padding 10: the inner box is x 10..190, y 10..90.
    const Case cases[] = {
        {"inside", true, 1, 80, 10, 60, 10, {10, 80, 60, 10}},
        {"past the far edge", true, 1, 80, 30, 180, 10, {10, 80, 180, 10}},
        // An overlap runs back from the position; its far end is held at the near edge.
        {"overlap near the start", true, 1, 80, -20, 20, 10, {-10, 80, 20, 10}},
        {"overlap beyond the far edge", true, 1, 80, -20, 200, 10, {-10, 80, 190, 10}},
        {"before the near edge", true, 1, 80, 10, 5, 10, {5, 80, 10, 10}},
        {"rows clip the length", true, 2, 50, 10, 60, 0, {10, 40, 60, 10}},
        {"rows clip the length at the bottom", true, 2, 50, 10, 60, 70, {10, 20, 60, 70}},
        {"horizontal", false, 2, 180, 8, 10, 85, {180, 5, 10, 85}},
        {"horizontal overlap", false, 1, 180, -10, 10, 15, {180, -5, 10, 15}},
    };
    for (const Case& c : cases) {
        SubstrateBuilder builder{std::vector<WrapRowInfo>(static_cast<std::size_t>(c.rows)),
                                 c.length,
                                 c.gap,
                                 c.vertical,
                                 Maths::Thickness(10),
                                 {c.x, c.y},
                                 200,
                                 100};
        SCOPED_TRACE(c.name);
        const SubstrateRect r = builder.Build();
        ExpectSubstrate(r, c.expected.Width, c.expected.Height, c.expected.X, c.expected.Y);
    }
}

TEST(AutoLayoutEditorHelpersTest, HandlesHideOnEmptyOrEdgeSubstrates) {
    Maths::Thickness p(10);
    struct Case {
        const char* name;
        float w, h, x, y, containerWidth;
        bool hidden;
    };
    const Case cases[] = {
        {"visible", 10, 80, 60, 10, 200, false},
        {"no size", 0, 0, 60, 10, 200, true},
        {"no inner box", 10, 80, 10, 10, 20, true},
        {"no width at the near edge", 0, 80, 10, 10, 200, true},
        {"no width at the far edge", 0, 80, 190, 10, 200, true},
        {"no width inside", 0, 80, 100, 10, 200, false},
        {"no height at the bottom", 80, 0, 50, 90, 200, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EditorHelpers::IsNeedHide(p, c.w, c.h, c.x, c.y, c.containerWidth, 100), c.hidden) << c.name;
}
