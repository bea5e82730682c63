#include <numbers>

#include <gtest/gtest.h>

#include "LayoutTestSupport.h"

using namespace Ostrel;
using namespace Ostrel::Vaz;
using namespace Ostrel::Vaz::Testing;

namespace {

// Lays the tree of `root` out as a layout pass does.
void LayOut(Layer& root) {
    Vaz::LayoutService service({}, nullptr);
    service.InvalidateMeasure(root);
}

std::shared_ptr<RectangleLayer> Add(Layer& parent, float w, float h) {
    auto child = MakeRect(0, 0, w, h);
    parent.Layers().Add(child);
    return child;
}

struct Edges {
    float left, top, right, bottom;
};

void ExpectBoxes(const Layer& frame, const std::vector<Edges>& boxes, const char* name) {
    ASSERT_EQ(frame.Layers().Count(), static_cast<int>(boxes.size())) << name;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        SCOPED_TRACE(std::string(name) + ", child " + std::to_string(i));
        const Edges& b = boxes[i];
        ExpectRect(frame.Layers().At(static_cast<int>(i))->BoundsLocal(), b.left, b.top, b.right, b.bottom);
    }
}

} // namespace

// Hug, fixed and fill sizing with padding, spacing (also negative) and alignment.
TEST(AutoLayoutArrangeTest, SizingSpacingAndAlignment) {
    struct Case {
        const char* name;
        LayoutOrientation orientation;
        SizingMode horizontal, vertical;
        float width, height;
        HorizontalAlignment hAlign;
        VerticalAlignment vAlign;
        float spacing;
        gfx::SKSize expectedSize;
        std::vector<Edges> boxes;
    };
    using H = HorizontalAlignment;
    using V = VerticalAlignment;
    const auto Hz = LayoutOrientation::Horizontal;
    const auto Vt = LayoutOrientation::Vertical;
    const auto Auto = SizingMode::Auto;
    const auto Fixed = SizingMode::Fixed;
    // Padding 10 on all sides; children 40x20 and 60x30.
    const Case cases[] = {
        {"hug, top", Hz, Auto, Auto, 1, 1, H::Left, V::Top, 8, {128, 50}, {{10, 10, 50, 30}, {58, 10, 118, 40}}},
        {"hug, centre", Hz, Auto, Auto, 1, 1, H::Left, V::Center, 8, {128, 50}, {{10, 15, 50, 35}, {58, 10, 118, 40}}},
        {"hug, bottom", Hz, Auto, Auto, 1, 1, H::Left, V::Bottom, 8, {128, 50}, {{10, 20, 50, 40}, {58, 10, 118, 40}}},
        {"fixed 200, right",
         Hz,
         Fixed,
         Auto,
         200,
         1,
         H::Right,
         V::Top,
         8,
         {200, 50},
         {{82, 10, 122, 30}, {130, 10, 190, 40}}},
        {"fixed 200, centre",
         Hz,
         Fixed,
         Auto,
         200,
         1,
         H::Center,
         V::Top,
         8,
         {200, 50},
         {{46, 10, 86, 30}, {94, 10, 154, 40}}},
        {"fixed 200, space between",
         Hz,
         Fixed,
         Auto,
         200,
         1,
         H::Distribute,
         V::Top,
         8,
         {200, 50},
         {{10, 10, 50, 30}, {130, 10, 190, 40}}},
        {"fixed both",
         Hz,
         Fixed,
         Fixed,
         200,
         80,
         H::Left,
         V::Bottom,
         8,
         {200, 80},
         {{10, 50, 50, 70}, {58, 40, 118, 70}}},
        // Spacing -100 is held at -40 (the smaller child stays visible): the hug width is 10 + 10 + 60.
        {"negative spacing",
         Hz,
         Auto,
         Auto,
         1,
         1,
         H::Left,
         V::Top,
         -100,
         {80, 50},
         {{10, 10, 50, 30}, {10, 10, 70, 40}}},
        {"negative spacing within the limit",
         Hz,
         Auto,
         Auto,
         1,
         1,
         H::Left,
         V::Top,
         -15,
         {105, 50},
         {{10, 10, 50, 30}, {35, 10, 95, 40}}},
        {"vertical hug, left",
         Vt,
         Auto,
         Auto,
         1,
         1,
         H::Left,
         V::Top,
         8,
         {80, 78},
         {{10, 10, 50, 30}, {10, 38, 70, 68}}},
        {"vertical hug, centre",
         Vt,
         Auto,
         Auto,
         1,
         1,
         H::Center,
         V::Top,
         8,
         {80, 78},
         {{20, 10, 60, 30}, {10, 38, 70, 68}}},
        {"vertical fixed, bottom right",
         Vt,
         Fixed,
         Fixed,
         100,
         200,
         H::Right,
         V::Bottom,
         8,
         {100, 200},
         {{50, 132, 90, 152}, {30, 160, 90, 190}}},
        {"vertical fixed, space between",
         Vt,
         Fixed,
         Fixed,
         100,
         200,
         H::Left,
         V::Distribute,
         8,
         {100, 200},
         {{10, 10, 50, 30}, {10, 160, 70, 190}}},
    };
    for (const Case& c : cases) {
        auto frame = AutoFrame(c.width, c.height);
        auto& s = AutoOf(*frame);
        s.SetOrientation(c.orientation);
        s.SetPadding(Maths::Thickness(10));
        s.SetSpacing(c.spacing);
        s.SetHorizontalAlignment(c.hAlign);
        s.SetVerticalAlignment(c.vAlign);
        s.SetHorizontalSizing(c.horizontal);
        s.SetVerticalSizing(c.vertical);
        Add(*frame, 40, 20);
        Add(*frame, 60, 30);
        LayOut(*frame);
        EXPECT_EQ(frame->Size(), c.expectedSize) << c.name;
        ExpectBoxes(*frame, c.boxes, c.name);
    }
}

TEST(AutoLayoutArrangeTest, FillAcrossTakesTheInnerSizeWithinItsLimits) {
    struct Case {
        const char* name;
        LayoutOrientation orientation;
        float maxCross;
        Edges expected;
    };
    const Case cases[] = {
        // Centred on the main axis; across, the inner size from the padding.
        {"vertical", LayoutOrientation::Vertical, kInf, {10, 20, 90, 40}},
        // A limit keeps the child at its maximum, placed by the cross alignment (centre).
        {"vertical, limited", LayoutOrientation::Vertical, 50, {25, 20, 75, 40}},
        {"horizontal", LayoutOrientation::Horizontal, kInf, {30, 10, 70, 50}},
        {"horizontal, limited", LayoutOrientation::Horizontal, 30, {30, 15, 70, 45}},
    };
    for (const Case& c : cases) {
        auto frame = AutoFrame(100, 60);
        auto& s = AutoOf(*frame);
        s.SetOrientation(c.orientation);
        s.SetPadding(Maths::Thickness(10));
        s.SetHorizontalSizing(SizingMode::Fixed);
        s.SetVerticalSizing(SizingMode::Fixed);
        s.SetHorizontalAlignment(HorizontalAlignment::Center);
        s.SetVerticalAlignment(VerticalAlignment::Center);
        auto child = Add(*frame, 40, 20);
        child->SetLayerFlag(LayerFlags::LayoutStretch, true);
        if (c.orientation == LayoutOrientation::Vertical)
            child->LayoutProperties().MaxWidth = c.maxCross;
        else
            child->LayoutProperties().MaxHeight = c.maxCross;
        LayOut(*frame);
        SCOPED_TRACE(c.name);
        ExpectRect(child->BoundsLocal(), c.expected.left, c.expected.top, c.expected.right, c.expected.bottom);
    }
}

TEST(AutoLayoutArrangeTest, GrowingChildrenShareTheFreeSpaceWithinTheirLimits) {
    struct Case {
        const char* name;
        float firstMin, firstMax, secondMax;
        float firstWidth, secondWidth;
    };
    const Case cases[] = {
        {"no limits", 0, kInf, kInf, 100, 100},
        {"first at most 50", 0, 50, kInf, 50, 150},
        // Both held at their maximum: the sharing fails and each keeps its maximum, from the left.
        {"both at most 50", 0, 50, 50, 50, 50},
        {"first at least 150", 150, kInf, kInf, 150, 50},
    };
    for (const Case& c : cases) {
        auto frame = AutoFrame(200, 40);
        auto& s = AutoOf(*frame);
        s.SetHorizontalSizing(SizingMode::Fixed);
        auto a = Add(*frame, 10, 20);
        auto b = Add(*frame, 10, 20);
        for (auto& child : {a, b}) child->SetLayerFlag(LayerFlags::LayoutGrowStretch, true);
        a->LayoutProperties().MinWidth = c.firstMin;
        a->LayoutProperties().MaxWidth = c.firstMax;
        b->LayoutProperties().MaxWidth = c.secondMax;
        LayOut(*frame);
        SCOPED_TRACE(c.name);
        ExpectRect(a->BoundsLocal(), 0, 0, c.firstWidth, 20);
        ExpectRect(b->BoundsLocal(), c.firstWidth, 0, c.firstWidth + c.secondWidth, 20);
    }

    // A grower beside a fixed child in a vertical layout with spacing takes what is left.
    auto column = AutoFrame(50, 200);
    auto& s = AutoOf(*column);
    s.SetOrientation(LayoutOrientation::Vertical);
    s.SetVerticalSizing(SizingMode::Fixed);
    s.SetSpacing(10);
    s.SetPadding(Maths::Thickness(5));
    auto fixed = Add(*column, 20, 30);
    auto grower = Add(*column, 20, 10);
    grower->SetLayerFlag(LayerFlags::LayoutGrowStretch, true);
    LayOut(*column);
    ExpectRect(grower->BoundsLocal(), 5, 45, 25, 195);
}

TEST(AutoLayoutArrangeTest, WrappingIntoRows) {
    struct Case {
        const char* name;
        float childWidth;
        int children;
        std::vector<std::size_t> rowSizes;
    };
    const Case cases[] = {
        {"60 wide: one per row", 60, 3, {1, 1, 1}},
        {"50 wide: two per row", 50, 3, {2, 1}},
        // 50.0025 x 2 = 100.005 exceeds 100 by less than the tolerance of 0.01.
        {"within the tolerance", 50.0025f, 2, {2}},
        {"beyond the tolerance", 50.01f, 2, {1, 1}},
    };
    for (const Case& c : cases) {
        auto frame = AutoFrame(100, 10);
        auto& s = AutoOf(*frame);
        s.SetIsWrap(true);
        s.SetHorizontalSizing(SizingMode::Fixed);
        for (int i = 0; i < c.children; ++i) Add(*frame, c.childWidth, 10);
        LayOut(*frame);
        std::vector<std::size_t> sizes;
        for (const auto& row : s.WrapRowsInfo()) sizes.push_back(row.Layers.size());
        EXPECT_EQ(sizes, c.rowSizes) << c.name;
    }
}

TEST(AutoLayoutArrangeTest, WrappedRowsAreSpacedAndAligned) {
    struct Case {
        const char* name;
        VerticalAlignment vAlign;
        bool distribute;
        SizingMode vertical;
        std::vector<Edges> boxes;
    };
    // Width 100, padding 0, spacing 0, wrap spacing 7; rows [50x20, 50x30] and [50x10].
    const Case cases[] = {
        {"hug, top",
         VerticalAlignment::Top,
         false,
         SizingMode::Auto,
         {{0, 0, 50, 20}, {50, 0, 100, 30}, {0, 37, 50, 47}}},
        {"fixed 87, bottom",
         VerticalAlignment::Bottom,
         false,
         SizingMode::Fixed,
         {{0, 50, 50, 70}, {50, 40, 100, 70}, {0, 77, 50, 87}}},
        {"fixed 87, centre",
         VerticalAlignment::Center,
         false,
         SizingMode::Fixed,
         {{0, 25, 50, 45}, {50, 20, 100, 50}, {0, 57, 50, 67}}},
        // Distributed rows: the free height 87 - 40 goes between the two rows.
        {"fixed 87, distributed, top",
         VerticalAlignment::Top,
         true,
         SizingMode::Fixed,
         {{0, 0, 50, 20}, {50, 0, 100, 30}, {0, 77, 50, 87}}},
        {"fixed 87, distributed, bottom",
         VerticalAlignment::Bottom,
         true,
         SizingMode::Fixed,
         {{0, 10, 50, 30}, {50, 0, 100, 30}, {0, 77, 50, 87}}},
    };
    for (const Case& c : cases) {
        auto frame = AutoFrame(100, 87);
        auto& s = AutoOf(*frame);
        s.SetIsWrap(true);
        s.SetWrapSpacing(7);
        s.SetIsWrapDistribute(c.distribute);
        s.SetHorizontalSizing(SizingMode::Fixed);
        s.SetVerticalSizing(c.vertical);
        s.SetVerticalAlignment(c.vAlign);
        Add(*frame, 50, 20);
        Add(*frame, 50, 30);
        Add(*frame, 50, 10);
        LayOut(*frame);
        ExpectBoxes(*frame, c.boxes, c.name);
        if (c.vertical == SizingMode::Auto) {
            EXPECT_EQ(frame->Height(), 47) << c.name;
        }
    }
}

TEST(AutoLayoutArrangeTest, ChildrenShareTheirFirstTextBaseline) {
    // Texts 20 high with baseline 15 and 40 high with baseline 30, a 10 high rectangle and an instance whose
    // text child (baseline 12) stands 4 down: the row's baseline lies 30 below its top.
    auto frame = AutoFrame();
    auto& s = AutoOf(*frame);
    s.SetIsTextBaselineAlignment(true);
    s.SetSpacing(5);
    s.SetPadding(Maths::Thickness(2));
    auto small = TextBox(30, 20, 15.0f);
    auto large = TextBox(30, 40, 30.0f);
    frame->Layers().Add(small);
    frame->Layers().Add(large);
    auto plain = Add(*frame, 10, 10);
    auto instance = TestLayer::Make(true, LayerKind::Instance);
    instance->SetSize({30, 25});
    auto label = TextBox(30, 16, 12.0f);
    label->SetPos(0, 4);
    instance->Layers().Add(label);
    frame->Layers().Add(instance);
    // A text without a drawn line sits on the baseline like any other layer.
    auto undrawn = TextBox(10, 8, std::nullopt);
    frame->Layers().Add(undrawn);
    LayOut(*frame);

    ASSERT_EQ(s.WrapRowsInfo().size(), 1u);
    const WrapRowInfo& row = s.WrapRowsInfo()[0];
    EXPECT_EQ(row.RowBaseLine, 30);
    EXPECT_EQ(row.RowHeight, 40); // 30 above, 10 below (the tall text)
    EXPECT_EQ(row.BaseLines, (std::vector<float>{15, 30, 10, 16, 8}));
    EXPECT_EQ(frame->Height(), 44);
    ExpectRect(small->BoundsLocal(), 2, 17, 32, 37);
    ExpectRect(large->BoundsLocal(), 37, 2, 67, 42);
    ExpectRect(plain->BoundsLocal(), 72, 22, 82, 32);
    ExpectRect(instance->BoundsLocal(), 87, 16, 117, 41);
    ExpectRect(undrawn->BoundsLocal(), 122, 24, 132, 32);
}

TEST(AutoLayoutArrangeTest, HiddenAbsoluteAndHotspotChildren) {
    auto frame = AutoFrame();
    auto& s = AutoOf(*frame);
    s.SetSpacing(10);
    auto first = Add(*frame, 20, 20);
    auto hidden = Add(*frame, 500, 500);
    hidden->SetIsVisible(false);
    auto absolute = MakeRect(300, 300, 30, 30);
    absolute->SetLayerFlag(LayerFlags::LayoutFixPos, true);
    frame->Layers().Add(absolute);
    // A hotspot counts when measuring (its width and a spacing) but is not placed.
    auto hotspot = TestLayer::Make(false, LayerKind::Hotspot);
    hotspot->SetSize({15, 15});
    hotspot->SetPos(400, 400);
    frame->Layers().Add(hotspot);
    auto last = Add(*frame, 20, 20);
    LayOut(*frame);

    EXPECT_EQ(frame->Size(), (gfx::SKSize{20 + 10 + 15 + 10 + 20, 20}));
    ExpectRect(first->BoundsLocal(), 0, 0, 20, 20);
    ExpectRect(last->BoundsLocal(), 30, 0, 50, 20);
    ExpectRect(absolute->BoundsLocal(), 300, 300, 330, 330);
    ExpectRect(hotspot->BoundsLocal(), 400, 400, 415, 415);
    ExpectRect(hidden->BoundsLocal(), 0, 0, 500, 500);
}

TEST(AutoLayoutArrangeTest, ZeroSizedChildrenGetHalfAUnitExceptAnEmptyGroup) {
    auto frame = AutoFrame();
    auto line = Add(*frame, 0, 20);
    auto group = std::make_shared<GroupLayer>(std::weak_ptr<Vaz::IDoc>{});
    auto inner = MakeRect(0, 0, 10, 10);
    group->Layers().Add(inner);
    inner->SetIsVisible(false);
    frame->Layers().Add(group);
    LayOut(*frame);
    EXPECT_FLOAT_EQ(line->Width(), 0.5f);
    EXPECT_EQ(group->LayoutProperties().DesiredSize, (gfx::SKSize{0, 0}));
    EXPECT_EQ(group->LayoutProperties().PreviousArrange->Width(), 0);
}

TEST(AutoLayoutArrangeTest, FillAcrossInAHugLayoutFollowsTheContainer) {
    // In a vertical hug layout, a child that fills across does not widen the container...
    auto frame = AutoFrame();
    auto& s = AutoOf(*frame);
    s.SetOrientation(LayoutOrientation::Vertical);
    Add(*frame, 40, 10);
    auto wide = Add(*frame, 90, 10);
    wide->SetLayerFlag(LayerFlags::LayoutStretch, true);
    LayOut(*frame);
    EXPECT_EQ(frame->Width(), 40);
    ExpectRect(wide->BoundsLocal(), 0, 10, 40, 20);

    // ...unless it is a layout container with children of its own.
    auto nested = AutoFrame(10, 10);
    Add(*nested, 70, 10);
    nested->SetLayerFlag(LayerFlags::LayoutStretch, true);
    frame->Layers().Add(nested);
    LayOut(*frame);
    EXPECT_EQ(frame->Width(), 70);
}

TEST(AutoLayoutArrangeTest, ARotatedContainerMeasuresItsTurnedBoxAndArrangesInItsOwnSize) {
    auto frame = AutoFrame();
    auto& s = AutoOf(*frame);
    s.SetPadding(Maths::Thickness(5));
    auto child = Add(*frame, 40, 20);
    float angle = 10 * std::numbers::pi_v<float> / 180;
    frame->SetRotationRad(angle);
    LayOut(*frame);

    gfx::SKSize turned = Maths::Matrix::CreateRotation(angle).MapRect({0, 0, 50, 30}).Size();
    EXPECT_NEAR(frame->LayoutProperties().DesiredSize.width, turned.width, 1e-3);
    EXPECT_NEAR(frame->LayoutProperties().DesiredSize.height, turned.height, 1e-3);
    EXPECT_EQ(frame->LayoutProperties().LayoutSize, (gfx::SKSize{50, 30}));
    EXPECT_NEAR(frame->Width(), 50, 1e-3);
    EXPECT_NEAR(frame->Height(), 30, 1e-3);
    EXPECT_NEAR(frame->Transform().Rotation(), angle, 1e-5);
    ExpectRect(child->BoundsLocal(), 5, 5, 45, 25);
}

TEST(AutoLayoutArrangeTest, BordersCountWhenTheLayoutIncludesThem) {
    auto frame = AutoFrame();
    auto& s = AutoOf(*frame);
    s.SetIncludeBorders(true);
    auto a = Add(*frame, 20, 20);
    a->Style().AddBorder(MakeBorder(4, BorderPosition::Outside));
    auto b = Add(*frame, 20, 20);
    LayOut(*frame);
    EXPECT_EQ(frame->Size(), (gfx::SKSize{48, 28}));
    ExpectRect(a->BoundsLocal(), 4, 4, 24, 24);
    ExpectRect(b->BoundsLocal(), 28, 0, 48, 20);
}

TEST(AutoLayoutArrangeTest, NestedFramesHugInOnePass) {
    // A row of two columns, each holding two rectangles: one pass from the root sizes every level.
    auto root = AutoFrame(1, 1);
    AutoOf(*root).SetSpacing(4);
    std::shared_ptr<CountingFrame> columns[2];
    for (auto& column : columns) {
        column = AutoFrame(1, 1);
        AutoOf(*column).SetOrientation(LayoutOrientation::Vertical);
        AutoOf(*column).SetPadding(Maths::Thickness(2));
        root->Layers().Add(column);
    }
    Add(*columns[0], 10, 10);
    Add(*columns[0], 30, 10);
    auto deep = Add(*columns[1], 20, 50);
    LayOut(*root);
    EXPECT_EQ(columns[0]->Size(), (gfx::SKSize{34, 24}));
    EXPECT_EQ(columns[1]->Size(), (gfx::SKSize{24, 54}));
    EXPECT_EQ(root->Size(), (gfx::SKSize{62, 54}));
    ExpectRect(columns[1]->BoundsLocal(), 38, 0, 62, 54);
    ExpectRect(deep->Bounds(), 40, 2, 60, 52);
    EXPECT_EQ(root->measures, 1);
    EXPECT_EQ(columns[0]->measures, 1);
    EXPECT_EQ(columns[1]->measures, 1);
}
