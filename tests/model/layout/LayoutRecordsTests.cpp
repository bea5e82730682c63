#include <gtest/gtest.h>

#include "LayoutTestSupport.h"
#include "model/IGroupLayout.h"
#include "model/PrototypeViewport.h"
#include "model/layout/AutoLayoutContainerInfo.h"
#include "model/layout/NestedFrameInfo.h"
#include "model/layout/StrategyTypeStringConverter.h"
#include "platform/base/Exceptions.h"
#include "platform/json/JsonWriter.h"

using namespace Ostrel;
using namespace Ostrel::Vaz;
using namespace Ostrel::Vaz::Testing;

TEST(LayoutRecordsTest, StrategyKindTexts) {
    struct Case {
        std::optional<std::string_view> text;
        LayoutStrategyType kind;
    };
    const Case reads[] = {{"None", LayoutStrategyType::None},
                          {"AutoLayout", LayoutStrategyType::AutoLayout},
                          {"Group", LayoutStrategyType::Group},
                          {"autolayout", LayoutStrategyType::AutoLayout},
                          {"group", LayoutStrategyType::AutoLayout},
                          {"Grid", LayoutStrategyType::AutoLayout},
                          {std::nullopt, LayoutStrategyType::AutoLayout}};
    for (const Case& c : reads) EXPECT_EQ(StrategyTypeStringConverter::Read(c.text), c.kind) << c.text.value_or("null");

    JsonWriter writer;
    writer.StartArray();
    for (auto kind : {LayoutStrategyType::None, LayoutStrategyType::AutoLayout, LayoutStrategyType::Group})
        StrategyTypeStringConverter::Write(writer, kind);
    writer.EndArray();
    EXPECT_EQ(writer.Str(), R"(["None","AutoLayout","Group"])");
    EXPECT_THROW(StrategyTypeStringConverter::Text(static_cast<LayoutStrategyType>(7)), ArgumentOutOfRangeException);
}

TEST(LayoutRecordsTest, GroupLayoutHintsClone) {
    auto shared = VuruFormGroupLayout::Instance();
    EXPECT_EQ(shared->Clone(), shared);
    InferredGroupLayout inferred;
    inferred.MaxSize = 80;
    inferred.MinSize = 20;
    inferred.Axis = 1;
    inferred.LayoutAnchor = 2;
    auto copy = std::dynamic_pointer_cast<InferredGroupLayout>(inferred.Clone());
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.get(), &inferred);
    EXPECT_EQ(copy->MaxSize, 80);
    EXPECT_EQ(copy->MinSize, 20);
    EXPECT_EQ(copy->Axis, 1);
    EXPECT_EQ(copy->LayoutAnchor, 2);
}

TEST(LayoutRecordsTest, StoredSettingsApplyInOrderSoThatExplicitValuesWin) {
    AutoLayoutContainerInfo info;
    info.Orientation = LayoutOrientation::Horizontal;
    info.Spacing = 6;
    info.WrapSpacing = -2;
    info.IsWrap = true;
    // Wrap distribution fixes the width, a distributed alignment too; the stored hug width comes later and
    // wins, turning the alignment into Center as hugging does.
    info.IsWrapDistribute = true;
    info.ContainerHorizontalAlignment = HorizontalAlignment::Distribute;
    info.HorizontalSizingMode = SizingMode::Auto;
    info.VerticalSizingMode = SizingMode::Fixed;
    info.Padding = Maths::Thickness(1, 2, 3, 4);
    info.ContainerVerticalAlignment = VerticalAlignment::Bottom;
    info.IsTextBaselineAlignment = true;
    info.IsStrokesIncludedInLayout = true;
    info.IsItemReverseZIndex = true;
    EXPECT_EQ(info.StrategyType, LayoutStrategyType::AutoLayout);

    auto frame = AutoFrame();
    auto& s = AutoOf(*frame);
    info.ApplyToStrategy(s);
    EXPECT_EQ(s.Spacing(), 6);
    EXPECT_EQ(s.WrapSpacing(), 0);
    EXPECT_TRUE(s.IsWrap() && s.IsWrapDistribute() && s.IsTextBaselineAlignment() && s.IncludeBorders() &&
                s.IsItemReverseZIndex());
    EXPECT_EQ(s.HorizontalSizing(), SizingMode::Auto);
    EXPECT_EQ(s.HorizontalAlignment(), HorizontalAlignment::Center);
    EXPECT_EQ(s.VerticalSizing(), SizingMode::Fixed);
    EXPECT_EQ(s.VerticalAlignment(), VerticalAlignment::Bottom);
    EXPECT_EQ(s.Padding(), Maths::Thickness(1, 2, 3, 4));

    AutoLayoutContainerInfo same = info;
    EXPECT_TRUE(info.Equals(same));
    same.Spacing = 7;
    EXPECT_FALSE(info.Equals(same));
    LayoutContainerInfo plain;
    plain.StrategyType = LayoutStrategyType::AutoLayout;
    EXPECT_FALSE(plain.Equals(info)); // another record type
    EXPECT_EQ(plain.ToString(), "LayoutContainerInfo { StrategyType = AutoLayout }");
}

TEST(LayoutRecordsTest, NestedFrameInfoComparesByValue) {
    auto layout = std::make_shared<AutoLayoutContainerInfo>();
    layout->Spacing = 4;
    NestedFrameInfo a;
    a.HasBackgroundColor = true;
    a.ClipContent = true;
    a.LayoutInfo = layout;
    a.PrototypeViewport = std::make_shared<PrototypeViewport>();
    NestedFrameInfo b = a;
    b.LayoutInfo = std::make_shared<AutoLayoutContainerInfo>(*layout);
    b.PrototypeViewport = std::make_shared<PrototypeViewport>();
    EXPECT_TRUE(a.Equals(b));
    EXPECT_EQ(a.BackgroundColor, gfx::SKColor(0xFFFFFFFFu));

    b.Layouts = std::make_shared<const LayoutGrid::List>(); // an equal but separate list
    EXPECT_FALSE(a.Equals(b));
    b.Layouts = a.Layouts;
    b.ResizesContent = true;
    EXPECT_FALSE(a.Equals(b));
    b.ResizesContent = false;
    b.LayoutInfo = nullptr;
    EXPECT_FALSE(a.Equals(b));

    EXPECT_EQ(a.ToString().rfind("NestedFrameInfo { HasBackgroundColor = True, IncludeBackgroundColorInExport = "
                                 "False, ResizesContent = False, ClipContent = True, BackgroundColor = #ffffffff, "
                                 "ColorVariable = , Info = , LayoutInfo = AutoLayoutContainerInfo {",
                                 0),
              0u);
}
