#include <gtest/gtest.h>

#include "LayoutTestSupport.h"

using namespace Ostrel;
using namespace Ostrel::Vaz;
using namespace Ostrel::Vaz::Testing;

namespace {

std::shared_ptr<RectangleLayer> Child(Layer& parent, float w = 10, float h = 10) {
    auto child = MakeRect(0, 0, w, h);
    parent.Layers().Add(child);
    return child;
}

bool Has(const Layer& layer, LayerFlags flag) { return layer.HasLayerFlag(flag); }

} // namespace

TEST(AutoLayoutSettingsTest, NewStrategyHasTheDefaults) {
    auto frame = AutoFrame();
    auto& s = AutoOf(*frame);
    EXPECT_EQ(s.StrategyType(), LayoutStrategyType::AutoLayout);
    EXPECT_EQ(s.Orientation(), LayoutOrientation::Horizontal);
    EXPECT_EQ(s.HorizontalAlignment(), HorizontalAlignment::Left);
    EXPECT_EQ(s.VerticalAlignment(), VerticalAlignment::Top);
    EXPECT_EQ(s.Spacing(), 0);
    EXPECT_EQ(s.WrapSpacing(), 0);
    EXPECT_EQ(s.HorizontalSizing(), SizingMode::Auto);
    EXPECT_EQ(s.VerticalSizing(), SizingMode::Auto);
    EXPECT_FALSE(s.IsWrap() || s.IsWrapDistribute() || s.IsTextBaselineAlignment() || s.IncludeBorders() ||
                 s.IsItemReverseZIndex() || s.IsCanLayoutHidden());
    EXPECT_TRUE(s.Padding().IsDefault());
    EXPECT_TRUE(s.WrapRowsInfo().empty());
}

TEST(AutoLayoutSettingsTest, SpacingValues) {
    auto frame = AutoFrame();
    auto& s = AutoOf(*frame);
    s.SetWrapSpacing(-5);
    EXPECT_EQ(s.WrapSpacing(), 0);
    s.SetSpacing(-5);
    EXPECT_EQ(s.Spacing(), -5);

    // A change within 0.0001 is no change: the value and the row cache stay.
    Child(*frame, 30, 10);
    s.SetSpacing(10);
    ASSERT_EQ(s.WrapRowsInfo().size(), 1u);
    s.SetSpacing(10.00005f);
    EXPECT_EQ(s.Spacing(), 10);
    EXPECT_EQ(s.WrapRowsInfo().size(), 1u);
    const WrapRowInfo* cached = &s.WrapRowsInfo().front();
    s.SetSpacing(10.00005f);
    EXPECT_EQ(&s.WrapRowsInfo().front(), cached);
    s.SetPadding(Maths::Thickness(0.00005f));
    EXPECT_EQ(&s.WrapRowsInfo().front(), cached);
}

TEST(AutoLayoutSettingsTest, SettersKeepTheFillFlagsConsistent) {
    struct Case {
        const char* name;
        LayoutOrientation orientation;
        bool allStretched;
        std::function<void(AutoLayoutStrategy&)> change;
        bool stretchAfter;
        bool growAfter;
        SizingMode horizontalAfter;
        SizingMode verticalAfter;
    };
    auto hugWidth = [](AutoLayoutStrategy& s) { s.SetHorizontalSizing(SizingMode::Auto); };
    auto hugHeight = [](AutoLayoutStrategy& s) { s.SetVerticalSizing(SizingMode::Auto); };
    const Case cases[] = {
        // Hugging the cross axis while every child fills across it clears the fill flags...
        {"vertical, all fill, hug width", LayoutOrientation::Vertical, true, hugWidth, false, true, SizingMode::Auto,
         SizingMode::Fixed},
        // ...but when one child does not fill across, every flag stays.
        {"vertical, one does not fill, hug width", LayoutOrientation::Vertical, false, hugWidth, true, true,
         SizingMode::Auto, SizingMode::Fixed},
        {"horizontal, all fill, hug height", LayoutOrientation::Horizontal, true, hugHeight, false, true,
         SizingMode::Fixed, SizingMode::Auto},
        // Hugging the main axis clears every grow flag.
        {"horizontal, hug width", LayoutOrientation::Horizontal, true, hugWidth, true, false, SizingMode::Auto,
         SizingMode::Fixed},
        {"vertical, hug height", LayoutOrientation::Vertical, true, hugHeight, true, false, SizingMode::Fixed,
         SizingMode::Auto},
        // Space-between on the main axis removes growers and fixes that axis.
        {"horizontal distribute", LayoutOrientation::Horizontal, true,
         [](AutoLayoutStrategy& s) {
             s.SetHorizontalSizing(SizingMode::Auto);
             s.SetHorizontalAlignment(HorizontalAlignment::Distribute);
         },
         true, false, SizingMode::Fixed, SizingMode::Fixed},
        {"vertical distribute", LayoutOrientation::Vertical, true,
         [](AutoLayoutStrategy& s) { s.SetVerticalAlignment(VerticalAlignment::Distribute); }, true, false,
         SizingMode::Fixed, SizingMode::Fixed},
        {"wrap distribute", LayoutOrientation::Horizontal, true,
         [](AutoLayoutStrategy& s) {
             s.SetHorizontalSizing(SizingMode::Auto);
             s.SetIsWrapDistribute(true);
         },
         true, false, SizingMode::Fixed, SizingMode::Fixed},
    };
    for (const Case& c : cases) {
        auto frame = AutoFrame();
        auto& s = AutoOf(*frame);
        s.SetOrientation(c.orientation);
        s.SetHorizontalSizing(SizingMode::Fixed);
        s.SetVerticalSizing(SizingMode::Fixed);
        auto a = Child(*frame);
        auto b = Child(*frame);
        for (auto& child : {a, b}) {
            child->SetLayerFlag(LayerFlags::LayoutStretch, true);
            child->SetLayerFlag(LayerFlags::LayoutGrowStretch, true);
        }
        if (!c.allStretched) b->SetLayerFlag(LayerFlags::LayoutStretch, false);
        c.change(s);
        EXPECT_EQ(Has(*a, LayerFlags::LayoutStretch), c.stretchAfter) << c.name;
        EXPECT_EQ(Has(*a, LayerFlags::LayoutGrowStretch), c.growAfter) << c.name;
        EXPECT_EQ(Has(*b, LayerFlags::LayoutGrowStretch), c.growAfter) << c.name;
        EXPECT_EQ(s.HorizontalSizing(), c.horizontalAfter) << c.name;
        EXPECT_EQ(s.VerticalSizing(), c.verticalAfter) << c.name;
    }
}

TEST(AutoLayoutSettingsTest, HuggingTheMainAxisTurnsDistributeIntoCenter) {
    auto frame = AutoFrame();
    auto& s = AutoOf(*frame);
    s.SetHorizontalAlignment(HorizontalAlignment::Distribute);
    ASSERT_EQ(s.HorizontalSizing(), SizingMode::Fixed);
    s.SetHorizontalSizing(SizingMode::Auto);
    EXPECT_EQ(s.HorizontalAlignment(), HorizontalAlignment::Center);

    s.SetOrientation(LayoutOrientation::Vertical);
    s.SetVerticalAlignment(VerticalAlignment::Distribute);
    s.SetVerticalSizing(SizingMode::Auto);
    EXPECT_EQ(s.VerticalAlignment(), VerticalAlignment::Center);
}

TEST(AutoLayoutSettingsTest, OrientationRaisesItsEventAndIconsFollowTheLook) {
    auto frame = AutoFrame();
    auto& s = AutoOf(*frame);
    std::vector<std::string> raised;
    auto sub = frame->PropertyChanged().Subscribe(
        [&](INotifyPropertyChanged&, const PropertyChangedEventArgs& e) { raised.push_back(e.PropertyName); });
    std::vector<LayoutOrientation> events;
    auto orientationSub =
        s.OrientationChanged().Subscribe([&](AutoLayoutStrategy&, LayoutOrientation o) { events.push_back(o); });

    s.SetOrientation(LayoutOrientation::Vertical);
    s.SetOrientation(LayoutOrientation::Vertical); // equal: nothing
    s.SetIsWrap(true);
    s.SetSpacing(4);
    s.SetIsItemReverseZIndex(true);
    s.SetVerticalAlignment(VerticalAlignment::Bottom);
    EXPECT_EQ(events, std::vector<LayoutOrientation>{LayoutOrientation::Vertical});
    EXPECT_EQ(raised, (std::vector<std::string>{"Icon", "Icon", "Icon"}));
}

TEST(AutoLayoutSettingsTest, IncludeBordersRedrawsChildrenWithVisibleBorders) {
    auto frame = AutoFrame();
    auto bordered = Child(*frame);
    bordered->Style().AddBorder(MakeBorder(2));
    auto plain = Child(*frame);
    (void)bordered->BoundsOutlined();
    (void)plain->BoundsOutlined();
    AutoOf(*frame).SetIncludeBorders(true);
    EXPECT_FALSE(bordered->HasFlag(NodeFlags::BoundsOutlinedValid));
    EXPECT_TRUE(plain->HasFlag(NodeFlags::BoundsOutlinedValid));
}

TEST(AutoLayoutSettingsTest, ChildrenQueries) {
    auto frame = AutoFrame();
    auto& s = AutoOf(*frame);
    EXPECT_TRUE(s.AllLayersStretched());
    EXPECT_FALSE(s.HasLayoutChilds());

    auto hidden = Child(*frame);
    hidden->SetIsVisible(false);
    auto absolute = Child(*frame);
    absolute->SetLayerFlag(LayerFlags::LayoutFixPos, true);
    EXPECT_FALSE(s.HasLayoutChilds());
    EXPECT_TRUE(s.GetLayoutChilds().empty());

    auto hotspot = TestLayer::Make(false, LayerKind::Hotspot);
    frame->Layers().Add(hotspot);
    auto shown = Child(*frame);
    EXPECT_TRUE(s.HasLayoutChilds());
    ASSERT_EQ(s.GetLayoutChilds().size(), 1u);
    EXPECT_EQ(s.GetLayoutChilds()[0], shown);
    EXPECT_FALSE(s.AllLayersStretched());
}

TEST(AutoLayoutSettingsTest, MinSpacingLeavesTheSmallestChildVisible) {
    struct Case {
        std::vector<float> sizes;
        float expected;
    };
    const Case cases[] = {{{30, 20, 50}, -20}, {{0}, 0}, {{0, 25}, -25}, {{}, 0}};
    for (const Case& c : cases) {
        auto frame = AutoFrame();
        for (float size : c.sizes) Child(*frame)->LayoutProperties().DesiredSize = {size, 99};
        EXPECT_EQ(AutoOf(*frame).GetMinSpacing(), c.expected);
        AutoOf(*frame).SetSpacing(-100);
        EXPECT_EQ(AutoOf(*frame).EffectiveSpacing(), c.expected);
    }
}

TEST(AutoLayoutSettingsTest, BringingChildrenToProperCondition) {
    struct Case {
        LayoutOrientation orientation;
        bool wrap;
        SizingMode horizontal, vertical;
        bool stretch, grow;
    };
    const Case cases[] = {
        {LayoutOrientation::Horizontal, true, SizingMode::Fixed, SizingMode::Fixed, false, true},
        {LayoutOrientation::Horizontal, false, SizingMode::Fixed, SizingMode::Fixed, true, true},
        {LayoutOrientation::Horizontal, false, SizingMode::Auto, SizingMode::Fixed, true, false},
        {LayoutOrientation::Horizontal, false, SizingMode::Fixed, SizingMode::Auto, false, true},
        {LayoutOrientation::Vertical, false, SizingMode::Auto, SizingMode::Fixed, false, true},
        {LayoutOrientation::Vertical, false, SizingMode::Fixed, SizingMode::Auto, true, false},
    };
    for (const Case& c : cases) {
        auto frame = AutoFrame();
        auto& s = AutoOf(*frame);
        auto child = Child(*frame);
        s.SetOrientation(c.orientation);
        s.SetIsWrap(c.wrap);
        s.SetHorizontalSizing(c.horizontal);
        s.SetVerticalSizing(c.vertical);
        // Flags set afterwards (a paste or reorder), then brought in line with the settings.
        child->SetLayerFlag(LayerFlags::LayoutStretch, true);
        child->SetLayerFlag(LayerFlags::LayoutGrowStretch, true);
        s.TryBringToProperCondition();
        EXPECT_EQ(Has(*child, LayerFlags::LayoutStretch), c.stretch);
        EXPECT_EQ(Has(*child, LayerFlags::LayoutGrowStretch), c.grow);
    }
}

TEST(AutoLayoutSettingsTest, ApplyPropertiesFromCopiesEverySettingWithoutRules) {
    auto source = AutoFrame();
    auto& s = AutoOf(*source);
    s.SetOrientation(LayoutOrientation::Vertical);
    s.SetSpacing(6);
    s.SetWrapSpacing(3);
    s.SetIsWrap(true);
    s.SetIsWrapDistribute(true);
    s.SetPadding(Maths::Thickness(1, 2, 3, 4));
    s.SetHorizontalAlignment(HorizontalAlignment::Right);
    s.SetVerticalAlignment(VerticalAlignment::Distribute);
    s.SetIsTextBaselineAlignment(true);
    s.SetIncludeBorders(true);
    s.SetIsItemReverseZIndex(true);

    auto target = AutoFrame();
    auto grower = Child(*target);
    grower->SetLayerFlag(LayerFlags::LayoutGrowStretch, true);
    auto& t = AutoOf(*target);
    t.ApplyPropertiesFrom(s);
    EXPECT_EQ(t.Orientation(), LayoutOrientation::Vertical);
    EXPECT_EQ(t.Spacing(), 6);
    EXPECT_EQ(t.WrapSpacing(), 3);
    EXPECT_TRUE(t.IsWrap() && t.IsWrapDistribute() && t.IsTextBaselineAlignment() && t.IncludeBorders() &&
                t.IsItemReverseZIndex());
    EXPECT_EQ(t.Padding(), Maths::Thickness(1, 2, 3, 4));
    EXPECT_EQ(t.HorizontalAlignment(), HorizontalAlignment::Right);
    EXPECT_EQ(t.VerticalAlignment(), VerticalAlignment::Distribute);
    EXPECT_EQ(t.HorizontalSizing(), s.HorizontalSizing());
    EXPECT_EQ(t.VerticalSizing(), s.VerticalSizing());
    EXPECT_TRUE(Has(*grower, LayerFlags::LayoutGrowStretch)); // no setter rule ran
}

TEST(AutoLayoutSettingsTest, ScaleRoundsToHundredths) {
    struct Case {
        float factor;
        float padding, spacing, wrapSpacing;
        float paddingAfter, spacingAfter, wrapSpacingAfter;
    };
    const Case cases[] = {
        {2, 1.25f, 3, 4, 2.5f, 6, 8},
        {0.333f, 0, 10, 10, 0, 3.33f, 3.33f},
        {1, 0.125f, 0.125f, 0, 0.12f, 0.12f, 0}, // halves go to even
    };
    for (const Case& c : cases) {
        auto frame = AutoFrame();
        auto& s = AutoOf(*frame);
        s.SetPadding(Maths::Thickness(c.padding));
        s.SetSpacing(c.spacing);
        s.SetWrapSpacing(c.wrapSpacing);
        s.ApplyScale(c.factor);
        EXPECT_FLOAT_EQ(s.Padding().Left(), c.paddingAfter);
        EXPECT_FLOAT_EQ(s.Padding().Bottom(), c.paddingAfter);
        EXPECT_FLOAT_EQ(s.Spacing(), c.spacingAfter);
        EXPECT_FLOAT_EQ(s.WrapSpacing(), c.wrapSpacingAfter);
    }
}

TEST(AutoLayoutSettingsTest, ScalingAWrappedLayoutKeepsItsWidestRowAndSplitsTheRowsAgain) {
    // Three 60-wide children in a 100-wide wrapping frame stand in three rows.
    auto frame = AutoFrame(100, 100);
    auto& s = AutoOf(*frame);
    s.SetIsWrap(true);
    s.SetHorizontalSizing(SizingMode::Fixed);
    s.SetPadding(Maths::Thickness(5));
    s.SetSpacing(2);
    for (int i = 0; i < 3; ++i) Child(*frame, 60, 10);
    Vaz::LayoutService service({}, nullptr);
    service.InvalidateMeasure(*frame);
    ASSERT_EQ(s.WrapRowsInfo().size(), 3u);

    // The widest row holds one child: (5 + 5 + 2 x 1) x 2 = 24 keeps its total.
    frame->Resize(ResizeReasons::Scale, 200, 200);
    s.ApplyScale(2);
    EXPECT_FLOAT_EQ(s.Padding().Left(), 10);
    EXPECT_FLOAT_EQ(s.Spacing(), 4);
    // The rows cached for the old size are gone: they are split again for the new width (two children fit
    // in 200 - 10 - 10).
    EXPECT_EQ(s.WrapRowsInfo().size(), 2u);
}
