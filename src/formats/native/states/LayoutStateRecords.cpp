// The records of layout: a container's strategy and auto-layout settings, a child's place in its parent's
// auto layout, and a frame's rulers and layout grids.
#include "formats/native/records/LayerRecords.h"
#include "formats/native/states/StateRecordKinds.h"
#include "undo/LayoutStates.h"

namespace Ostrel::Formats {

namespace {

using N = EncodedName;
using UndoBase::StatePtr;
using namespace Undo;

OSTREL_ONE_VALUE_STATE(LayoutStrategyState, StrategyType, Type, WriteEnum, r.GetEnum<Vaz::LayoutStrategyType>(),
                       Vaz::LayoutStrategyType{})
OSTREL_ONE_VALUE_STATE(AutoLayoutOrientationState, Orientation, Orientation, WriteEnum,
                       r.GetEnum<Vaz::LayoutOrientation>(), Vaz::LayoutOrientation{})
OSTREL_ONE_VALUE_STATE(AutoLayoutSpacingState, Spacing, Spacing, WriteFloat, r.GetSingle(), 0.0f)
OSTREL_ONE_VALUE_STATE(AutoLayoutHorizontalSizingState, Mode, Mode, WriteEnum, r.GetEnum<Vaz::SizingMode>(),
                       Vaz::SizingMode{})
OSTREL_ONE_VALUE_STATE(AutoLayoutVerticalSizingState, Mode, Mode, WriteEnum, r.GetEnum<Vaz::SizingMode>(),
                       Vaz::SizingMode{})
OSTREL_ONE_VALUE_STATE(AutoLayoutIncludeStrokesState, IncludeStrokes, StrokesIncluded, WriteBool, r.GetBoolean(), false)
OSTREL_ONE_VALUE_STATE(AutoLayoutReverseZIndexState, IsReverse, ReverseZIndex, WriteBool, r.GetBoolean(), false)
OSTREL_ONE_VALUE_STATE(AutoLayoutTextBaselineState, IsBaseline, TextBaseline, WriteBool, r.GetBoolean(), false)
OSTREL_ONE_VALUE_STATE(AutoLayoutWrapState, IsWrap, Wrap, WriteBool, r.GetBoolean(), false)
OSTREL_ONE_VALUE_STATE(AutoLayoutWrapDistributeState, IsWrapDistribute, WrapDistribute, WriteBool, r.GetBoolean(),
                       false)
OSTREL_ONE_VALUE_STATE(AutoLayoutWrapSpacingState, WrapSpacing, WrapSpacing, WriteFloat, r.GetSingle(), 0.0f)
OSTREL_ONE_VALUE_STATE(LayoutPositionState, IsPositionAbsolute, LayoutFixPos, WriteBool, r.GetBoolean(), false)
// Fewer than four numbers give four zeros.
OSTREL_ONE_VALUE_STATE(AutoLayoutPaddingState, Padding, Padding, WriteThicknessArray, r.ReadThicknessArray(),
                       Maths::Thickness())

void WriteAutoLayoutAlignmentState(VuruWriter& w, const AutoLayoutAlignmentState& s) {
    w.WriteId(N::Id, s.Id);
    w.WriteEnum(N::Horizontal, s.Horizontal);
    w.WriteEnum(N::Vertical, s.Vertical);
}
StatePtr ReadAutoLayoutAlignmentState(StateReadContext& c) {
    auto& r = c.R;
    Guid id;
    auto horizontal = Vaz::HorizontalAlignment::Left;
    auto vertical = Vaz::VerticalAlignment::Top;
    ReadStateFields(r, [&](std::string_view name) {
        if (name == "id")
            id = r.ReadGuid();
        else if (name == "horizontal")
            horizontal = r.GetEnum<Vaz::HorizontalAlignment>();
        else if (name == "vertical")
            vertical = r.GetEnum<Vaz::VerticalAlignment>();
        else
            return false;
        return true;
    });
    return std::make_shared<const AutoLayoutAlignmentState>(id, horizontal, vertical);
}

void WriteLayoutStretchState(VuruWriter& w, const LayoutStretchState& s) {
    w.WriteId(N::Id, s.Id);
    w.WriteBool(N::Stretch, s.IsStretch);
    w.WriteBool(N::GrowStretch, s.IsGrowStretch);
}
StatePtr ReadLayoutStretchState(StateReadContext& c) {
    auto& r = c.R;
    Guid id;
    bool stretch = false, grow = false;
    ReadStateFields(r, [&](std::string_view name) {
        if (name == "id")
            id = r.ReadGuid();
        else if (name == "stretch")
            stretch = r.GetBoolean();
        else if (name == "growStretch")
            grow = r.GetBoolean();
        else
            return false;
        return true;
    });
    return std::make_shared<const LayoutStretchState>(id, stretch, grow);
}

// A limit of 0 (none) is left out.
void WriteLayoutMinMaxState(VuruWriter& w, const LayoutMinMaxState& s) {
    w.WriteId(N::Id, s.Id);
    if (s.MinWidth != 0) w.WriteFloat(N::MinWidth, s.MinWidth);
    if (s.MinHeight != 0) w.WriteFloat(N::MinHeight, s.MinHeight);
    if (s.MaxWidth != 0) w.WriteFloat(N::MaxWidth, s.MaxWidth);
    if (s.MaxHeight != 0) w.WriteFloat(N::MaxHeight, s.MaxHeight);
}
StatePtr ReadLayoutMinMaxState(StateReadContext& c) {
    auto& r = c.R;
    Guid id;
    float minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;
    ReadStateFields(r, [&](std::string_view name) {
        if (name == "id")
            id = r.ReadGuid();
        else if (name == "minWidth")
            minWidth = r.GetSingle();
        else if (name == "minHeight")
            minHeight = r.GetSingle();
        else if (name == "maxWidth")
            maxWidth = r.GetSingle();
        else if (name == "maxHeight")
            maxHeight = r.GetSingle();
        else
            return false;
        return true;
    });
    return std::make_shared<const LayoutMinMaxState>(id, minWidth, minHeight, maxWidth, maxHeight);
}

// The rulers object is written whole, where the layer record leaves out what is empty.
void WriteRulersState(VuruWriter& w, const RulersState& s) {
    w.WriteId(N::Id, s.Id);
    w.StartObject(N::Rulers);
    w.WritePoint(N::Origin, s.Rulers.Origin());
    w.WriteIntArray(N::Guides, *s.Rulers.Guides());
    w.WriteIntArray(N::VGuides, *s.Rulers.VGuides());
    w.EndObject();
}
StatePtr ReadRulersState(StateReadContext& c) {
    auto& r = c.R;
    Guid id;
    Vaz::Rulers rulers;
    ReadStateFields(r, [&](std::string_view name) {
        if (name == "id") {
            id = r.ReadGuid();
        } else if (name == "rulers") {
            rulers = Vaz::Rulers();
            ReadRulers(r, rulers);
            CheckRecordElements(rulers.Guides()->size(), "guides");
            CheckRecordElements(rulers.VGuides()->size(), "guides");
        } else {
            return false;
        }
        return true;
    });
    return std::make_shared<const RulersState>(id, std::move(rulers));
}

// "layouts" is left out when there are no grids.
void WriteGridLayoutState(VuruWriter& w, const GridLayoutState& s) {
    w.WriteId(N::Id, s.Id);
    if (!s.Layouts->empty()) WriteFrameLayouts(w, *s.Layouts);
}
StatePtr ReadGridLayoutState(StateReadContext& c) {
    auto& r = c.R;
    Guid id;
    auto layouts = std::make_shared<Vaz::LayoutGrid::List>();
    ReadStateFields(r, [&](std::string_view name) {
        if (name == "id") {
            id = r.ReadGuid();
        } else if (name == "layouts") {
            *layouts = ReadFrameLayouts(r);
            CheckRecordElements(layouts->size(), "layout grids");
        } else {
            return false;
        }
        return true;
    });
    return std::make_shared<const GridLayoutState>(id, std::move(layouts));
}

} // namespace

void AddLayoutStateKinds(StateKindTable& table) {
    table.push_back(
        Kind<LayoutStrategyState, WriteLayoutStrategyState, ReadLayoutStrategyState>(StateName::LayoutStrategy));
    table.push_back(Kind<AutoLayoutOrientationState, WriteAutoLayoutOrientationState, ReadAutoLayoutOrientationState>(
        StateName::AutoLayoutOrientation));
    table.push_back(Kind<AutoLayoutSpacingState, WriteAutoLayoutSpacingState, ReadAutoLayoutSpacingState>(
        StateName::AutoLayoutSpacing));
    table.push_back(Kind<AutoLayoutPaddingState, WriteAutoLayoutPaddingState, ReadAutoLayoutPaddingState>(
        StateName::AutoLayoutPadding));
    table.push_back(Kind<AutoLayoutAlignmentState, WriteAutoLayoutAlignmentState, ReadAutoLayoutAlignmentState>(
        StateName::AutoLayoutAlignment));
    table.push_back(Kind<AutoLayoutHorizontalSizingState, WriteAutoLayoutHorizontalSizingState,
                         ReadAutoLayoutHorizontalSizingState>(StateName::AutoLayoutHorizontalSizing));
    table.push_back(
        Kind<AutoLayoutVerticalSizingState, WriteAutoLayoutVerticalSizingState, ReadAutoLayoutVerticalSizingState>(
            StateName::AutoLayoutVerticalSizing));
    table.push_back(
        Kind<AutoLayoutIncludeStrokesState, WriteAutoLayoutIncludeStrokesState, ReadAutoLayoutIncludeStrokesState>(
            StateName::AutoLayoutIncludeStrokes));
    table.push_back(
        Kind<AutoLayoutReverseZIndexState, WriteAutoLayoutReverseZIndexState, ReadAutoLayoutReverseZIndexState>(
            StateName::AutoLayoutReverseZIndex));
    table.push_back(
        Kind<AutoLayoutTextBaselineState, WriteAutoLayoutTextBaselineState, ReadAutoLayoutTextBaselineState>(
            StateName::AutoLayoutTextBaseline));
    table.push_back(
        Kind<LayoutStretchState, WriteLayoutStretchState, ReadLayoutStretchState>(StateName::LayoutStretch));
    table.push_back(
        Kind<LayoutPositionState, WriteLayoutPositionState, ReadLayoutPositionState>(StateName::LayoutPosition));
    table.push_back(
        Kind<AutoLayoutWrapState, WriteAutoLayoutWrapState, ReadAutoLayoutWrapState>(StateName::AutoLayoutWrap));
    table.push_back(
        Kind<AutoLayoutWrapDistributeState, WriteAutoLayoutWrapDistributeState, ReadAutoLayoutWrapDistributeState>(
            StateName::AutoLayoutWrapDistribute));
    table.push_back(Kind<AutoLayoutWrapSpacingState, WriteAutoLayoutWrapSpacingState, ReadAutoLayoutWrapSpacingState>(
        StateName::AutoLayoutWrapSpacing));
    table.push_back(Kind<LayoutMinMaxState, WriteLayoutMinMaxState, ReadLayoutMinMaxState>(StateName::LayoutMinMax));
    table.push_back(Kind<RulersState, WriteRulersState, ReadRulersState>(StateName::Rulers));
    table.push_back(Kind<GridLayoutState, WriteGridLayoutState, ReadGridLayoutState>(StateName::GridLayout));
}

} // namespace Ostrel::Formats
