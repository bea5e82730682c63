#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/FramePreset.h"
#include "model/LayoutGrids.h"
#include "model/LegacyFramePresetInfo.h"
#include "model/PrototypeViewport.h"
#include "model/Rulers.h"

using namespace Ostrel;
using namespace Ostrel::Vaz;

namespace {

// "l-r" spans along the axis of the stripes, for compact expectations.
std::string Spans(const std::vector<gfx::SKRect>& rects, bool vertical) {
    std::string text;
    auto number = [](float v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s;
    };
    for (const auto& r : rects) {
        if (!text.empty()) text += ' ';
        text += vertical ? number(r.top) + "-" + number(r.bottom) : number(r.left) + "-" + number(r.right);
    }
    return text;
}

std::shared_ptr<Columns> MakeColumns(LayoutHorizontalAlignment align, int offset, int count, int gutter, int width) {
    auto c = std::make_shared<Columns>();
    c->Align = align;
    c->Offset = offset;
    c->Count = count;
    c->Gutter = gutter;
    c->Width = width;
    return c;
}

} // namespace

TEST(LayoutGridsTest, ColumnStripesFollowTheAlignment) {
    using A = LayoutHorizontalAlignment;
    struct Case {
        const char* what;
        std::shared_ptr<Columns> columns;
        float frameWidth;
        const char* expected;
    };
    const Case cases[] = {
        {"left, last one clipped, the rest beyond the frame", MakeColumns(A::Left, 0, 12, 20, 60), 500,
         "0-60 80-140 160-220 240-300 320-380 400-460 480-500"},
        {"left from a negative offset", MakeColumns(A::Left, -30, 2, 20, 60), 500, "0-30 50-110"},
        {"centre ignores the offset", MakeColumns(A::Center, 50, 3, 20, 60), 500, "140-200 220-280 300-360"},
        {"right from the right edge, leftwards", MakeColumns(A::Right, 10, 3, 20, 100), 300, "190-290 70-170 0-50"},
        {"right, clipped at the left edge", MakeColumns(A::Right, 0, 2, 0, 200), 300, "100-300 0-100"},
        {"stretch ignores the width", MakeColumns(A::Stretch, 10, 4, 15, 999), 320,
         "10-73.75 88.75-152.5 167.5-231.25 246.25-310"},
        {"stretch to a zero width", MakeColumns(A::Stretch, 50, 2, 10, 60), 110, ""},
        {"stretch to a negative width", MakeColumns(A::Stretch, 50, 2, 10, 60), 100, ""},
        {"no columns", MakeColumns(A::Left, 0, 0, 20, 60), 500, ""},
    };
    for (const Case& c : cases) {
        std::vector<gfx::SKRect> rects = c.columns->Rects(c.frameWidth, 80);
        EXPECT_EQ(Spans(rects, false), c.expected) << c.what;
        for (const auto& r : rects) {
            EXPECT_EQ(r.top, 0) << c.what;
            EXPECT_EQ(r.bottom, 80) << c.what;
        }
    }
}

TEST(LayoutGridsTest, RowsUseTheSameRulesDownwardsAcrossTheFullWidth) {
    Rows rows;
    rows.Count = 2;
    rows.Height = 40;
    rows.Gutter = 10;
    rows.Offset = 5;
    std::vector<gfx::SKRect> top = rows.Rects(200, 100);
    EXPECT_EQ(Spans(top, true), "5-45 55-95");
    ASSERT_FALSE(top.empty());
    EXPECT_EQ(top[0].left, 0);
    EXPECT_EQ(top[0].right, 200);

    rows.Align = LayoutVerticalAlignment::Bottom;
    EXPECT_EQ(Spans(rows.Rects(200, 100), true), "55-95 5-45");
    rows.Align = LayoutVerticalAlignment::Middle;
    EXPECT_EQ(Spans(rows.Rects(200, 100), true), "5-45 55-95"); // centred: 90 high in 100
    rows.Align = LayoutVerticalAlignment::Stretch;
    EXPECT_EQ(Spans(rows.Rects(200, 100), true), "5-45 55-95");
}

TEST(LayoutGridsTest, GridLinesRunUpToAndIncludingTheFrameEdge) {
    Grid grid;
    Grid::LinePositions lines = grid.Lines(25, 20);
    EXPECT_EQ(lines.X, (std::vector<float>{0, 10, 20}));
    EXPECT_EQ(lines.Y, (std::vector<float>{0, 10, 20}));
    grid.Size = 0;
    EXPECT_TRUE(grid.Lines(25, 20).X.empty());
    EXPECT_TRUE(grid.Lines(25, 20).Y.empty());
}

TEST(LayoutGridsTest, DefaultsAndTheEntriesTheInspectorAdds) {
    Grid grid;
    EXPECT_EQ(grid.Size, 10);
    EXPECT_EQ(grid.ThickTimes, 10);
    EXPECT_TRUE(grid.IsEnabled);
    EXPECT_FALSE(grid.IsOpen);
    EXPECT_EQ(grid.Color, gfx::SKColor(0x19FF0000u));
    EXPECT_EQ(Rows().Align, LayoutVerticalAlignment::Top);
    EXPECT_EQ(Columns().Align, LayoutHorizontalAlignment::Left);

    auto columns = Columns::MakeDefault();
    EXPECT_EQ(*columns, *MakeColumns(LayoutHorizontalAlignment::Stretch, 0, 12, 20, 60));
    auto rows = Rows::MakeDefault();
    EXPECT_EQ(rows->Count, 5);
    EXPECT_EQ(rows->Gutter, 20);
    EXPECT_EQ(rows->Height, 40);
    EXPECT_EQ(rows->Offset, 0);
    EXPECT_EQ(rows->Align, LayoutVerticalAlignment::Stretch);
}

TEST(LayoutGridsTest, EqualityComparesTheKindAndEveryFieldButIsOpen) {
    Columns base = *Columns::MakeDefault();
    Columns open = base;
    open.IsOpen = true;
    EXPECT_EQ(base, open);
    EXPECT_EQ(base.GetHashCode(), open.GetHashCode());

    const std::function<void(Columns&)> changes[] = {
        [](Columns& c) { c.Offset = 1; },
        [](Columns& c) { c.Count = 1; },
        [](Columns& c) { c.Gutter = 1; },
        [](Columns& c) { c.Width = 1; },
        [](Columns& c) { c.IsEnabled = false; },
        [](Columns& c) { c.Align = LayoutHorizontalAlignment::Left; },
        [](Columns& c) { c.Color = gfx::SKColor(0xFF0000FFu); },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        Columns changed = base;
        changes[i](changed);
        EXPECT_FALSE(base == changed) << "change " << i;
    }

    // The same numbers in another kind of grid are not equal.
    Rows rows;
    rows.Offset = base.Offset;
    rows.Count = base.Count;
    rows.Gutter = base.Gutter;
    rows.Height = base.Width;
    rows.Align = LayoutVerticalAlignment::Stretch;
    EXPECT_FALSE(base == rows);
    EXPECT_FALSE(rows == base);

    Grid a, b;
    b.ThickTimes = 5;
    EXPECT_FALSE(a == b);
    b.ThickTimes = 10;
    b.IsOpen = true;
    EXPECT_EQ(a, b);
}

TEST(LayoutGridsTest, CloneAndApplyPropertiesFromCarryIsOpenToo) {
    Columns source = *Columns::MakeDefault();
    source.IsOpen = true;
    auto copy = source.Clone();
    ASSERT_EQ(copy->Type(), GridLayoutType::Columns);
    EXPECT_TRUE(copy->IsOpen);
    EXPECT_EQ(*copy, source);

    Rows live;
    Rows edited = *Rows::MakeDefault();
    edited.IsOpen = true;
    live.ApplyPropertiesFrom(edited);
    EXPECT_EQ(live, edited);
    EXPECT_TRUE(live.IsOpen);

    LayoutGrid::List grids{std::make_shared<Grid>(), Columns::MakeDefault()};
    auto clones = LayoutGrid::CloneList(grids);
    ASSERT_EQ(clones->size(), 2u);
    for (std::size_t i = 0; i < grids.size(); ++i) {
        EXPECT_NE((*clones)[i], grids[i]);
        EXPECT_EQ(*(*clones)[i], *grids[i]);
    }
    EXPECT_EQ(LayoutGrid::CloneList({}), LayoutGrid::EmptyList());
}

TEST(LayoutGridsTest, KindsHaveFourLetterCodes) {
    for (GridLayoutType type : {GridLayoutType::Grid, GridLayoutType::Columns, GridLayoutType::Rows})
        EXPECT_EQ(LayoutGrid::FromTypeCode(LayoutGrid::TypeCode(type)), type);
    EXPECT_EQ(LayoutGrid::TypeCode(GridLayoutType::Columns), "COLS");
    EXPECT_EQ(LayoutGrid::FromTypeCode("cols"), std::nullopt);
}

TEST(RulersTest, CopiesShareTheGuideArraysAndEmptyOnesAreTheSharedEmptyArray) {
    Rulers rulers;
    EXPECT_TRUE(rulers.IsEmpty()); // origin (0, 0) and no guides: nothing to store
    EXPECT_EQ(rulers.Guides(), Rulers::EmptyGuides());
    EXPECT_EQ(rulers.VGuides(), Rulers::EmptyGuides());

    Rulers source;
    source.SetOrigin({5, 6});
    source.SetGuides(std::make_shared<const Rulers::GuideArray>(Rulers::GuideArray{10, 20}));
    source.SetVGuides(std::make_shared<const Rulers::GuideArray>(Rulers::GuideArray{30}));
    EXPECT_FALSE(source.IsEmpty());
    rulers.ApplyPropertiesFrom(source);
    EXPECT_EQ(rulers.Origin(), gfx::SKPoint(5, 6));
    EXPECT_EQ(rulers.Guides(), source.Guides());
    EXPECT_EQ(rulers.VGuides(), source.VGuides());
    EXPECT_EQ(Rulers(source).Guides(), source.Guides());

    rulers.SetGuides(nullptr);
    EXPECT_EQ(rulers.Guides(), Rulers::EmptyGuides());
    Rulers onlyOrigin;
    onlyOrigin.SetOrigin({0, 1});
    EXPECT_FALSE(onlyOrigin.IsEmpty());
}

TEST(PrototypeViewportTest, TheScrollOffsetIsNeitherClonedNorCompared) {
    PrototypeViewport viewport;
    viewport.Name = "Phone";
    viewport.Size = {375, 812};
    viewport.TemplateId = Guid::NewGuid();
    viewport.ScrollOffset = {0, 100};
    auto copy = viewport.Clone();
    EXPECT_EQ(copy->ScrollOffset, gfx::SKPoint(0, 0));
    EXPECT_EQ(*copy, viewport);
    EXPECT_EQ(copy->GetHashCode(), viewport.GetHashCode());

    copy->Name = "phone"; // ordinal
    EXPECT_FALSE(*copy == viewport);
    copy = viewport.Clone();
    copy->LibraryId = Guid::NewGuid();
    EXPECT_FALSE(*copy == viewport);
    copy = viewport.Clone();
    copy->Size = {812, 375};
    EXPECT_FALSE(*copy == viewport);
}

TEST(FramePresetTest, SidesBelowOneBecome100AndBlankNamesTheDefault) {
    FramePreset preset(FramePresetCategory::Phone, "  ", 0, -5);
    EXPECT_EQ(preset.Width(), 100);
    EXPECT_EQ(preset.Height(), 100);
    EXPECT_EQ(preset.Name(), "  "); // the constructor keeps the name as given
    EXPECT_EQ(preset.Category(), FramePresetCategory::Phone);
    EXPECT_FALSE(preset.Id().IsEmpty());
    EXPECT_NE(preset.Id(), FramePreset(FramePresetCategory::Phone, "x", 1, 1).Id());

    preset.SetName(" \t ");
    EXPECT_EQ(preset.Name(), "Custom Preset");
    preset.SetName("");
    EXPECT_EQ(preset.Name(), "Custom Preset");
    preset.SetName("Poster");
    EXPECT_EQ(preset.Name(), "Poster");
    preset.SetWidth(0);
    preset.SetHeight(1);
    EXPECT_EQ(preset.Width(), 100);
    EXPECT_EQ(preset.Height(), 1);
}

TEST(LegacyFramePresetInfoTest, CloneIsEqualAndAMissingNameHashesAsEmpty) {
    LegacyFramePresetInfo info{"iPad", 768, 1024, true, false};
    EXPECT_EQ(info.Clone(), info);
    EXPECT_EQ(info.Clone().GetHashCode(), info.GetHashCode());
    LegacyFramePresetInfo unnamed{std::nullopt, 1, 2, false, true};
    LegacyFramePresetInfo empty{std::string(), 1, 2, false, true};
    EXPECT_EQ(unnamed.GetHashCode(), empty.GetHashCode());
}
