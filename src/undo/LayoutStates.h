#pragma once

#include <memory>

#include "geometry/Thickness.h"
#include "model/ILayoutStrategy.h"
#include "model/LayoutGrids.h"
#include "model/Rulers.h"
#include "model/layout/LayoutAlignment.h"
#include "platform/base/Guid.h"
#include "undo/base/IState.h"

namespace Ostrel::Undo {

// Records of a container's layout and of a child's place in its parent's auto layout.
#define OSTREL_LAYOUT_STATE(Name, Type, Field)                         \
    struct Name : UndoBase::StateRecord<Name> {                        \
        Name(Guid id, Type value) : Id(id), Field(std::move(value)) {} \
        Guid Id;                                                       \
        Type Field;                                                    \
        bool operator==(const Name&) const = default;                  \
    };

// None when the container has none, AutoLayout for an auto layout, Group for any other strategy.
OSTREL_LAYOUT_STATE(LayoutStrategyState, Vaz::LayoutStrategyType, StrategyType)

// ---- The settings of an auto-layout container; applied to a container without one they change nothing.
OSTREL_LAYOUT_STATE(AutoLayoutOrientationState, Vaz::LayoutOrientation, Orientation)
OSTREL_LAYOUT_STATE(AutoLayoutSpacingState, float, Spacing)
OSTREL_LAYOUT_STATE(AutoLayoutPaddingState, Maths::Thickness, Padding)
OSTREL_LAYOUT_STATE(AutoLayoutHorizontalSizingState, Vaz::SizingMode, Mode)
OSTREL_LAYOUT_STATE(AutoLayoutVerticalSizingState, Vaz::SizingMode, Mode)
OSTREL_LAYOUT_STATE(AutoLayoutIncludeStrokesState, bool, IncludeStrokes)
OSTREL_LAYOUT_STATE(AutoLayoutReverseZIndexState, bool, IsReverse)
OSTREL_LAYOUT_STATE(AutoLayoutTextBaselineState, bool, IsBaseline)
OSTREL_LAYOUT_STATE(AutoLayoutWrapState, bool, IsWrap)
OSTREL_LAYOUT_STATE(AutoLayoutWrapDistributeState, bool, IsWrapDistribute)
OSTREL_LAYOUT_STATE(AutoLayoutWrapSpacingState, float, WrapSpacing)

struct AutoLayoutAlignmentState : UndoBase::StateRecord<AutoLayoutAlignmentState> {
    AutoLayoutAlignmentState(Guid id, Vaz::HorizontalAlignment horizontal, Vaz::VerticalAlignment vertical)
        : Id(id), Horizontal(horizontal), Vertical(vertical) {}
    Guid Id;
    Vaz::HorizontalAlignment Horizontal;
    Vaz::VerticalAlignment Vertical;
    bool operator==(const AutoLayoutAlignmentState&) const = default;
};

// ---- A child inside its parent's auto layout
struct LayoutStretchState : UndoBase::StateRecord<LayoutStretchState> {
    LayoutStretchState(Guid id, bool isStretch, bool isGrowStretch)
        : Id(id), IsStretch(isStretch), IsGrowStretch(isGrowStretch) {}
    Guid Id;
    bool IsStretch;
    bool IsGrowStretch;
    bool operator==(const LayoutStretchState&) const = default;
};
OSTREL_LAYOUT_STATE(LayoutPositionState, bool, IsPositionAbsolute)

// The size limits; 0 is no limit for all four (the layer holds an infinite maximum for none).
struct LayoutMinMaxState : UndoBase::StateRecord<LayoutMinMaxState> {
    LayoutMinMaxState(Guid id, float minWidth, float minHeight, float maxWidth, float maxHeight)
        : Id(id), MinWidth(minWidth), MinHeight(minHeight), MaxWidth(maxWidth), MaxHeight(maxHeight) {}
    Guid Id;
    float MinWidth;
    float MinHeight;
    float MaxWidth;
    float MaxHeight;
    bool operator==(const LayoutMinMaxState&) const = default;
};

// ---- A frame's rulers and layout grids
// A copy of the frame's rulers (sharing its guide arrays, which are never changed in place).
struct RulersState : UndoBase::StateRecord<RulersState> {
    RulersState(Guid id, Vaz::Rulers rulers) : Id(id), Rulers(std::move(rulers)) {}
    Guid Id;
    Vaz::Rulers Rulers;
    bool operator==(const RulersState& other) const;
};
// The frame's grids, never null; applying copies them so that the record's own stay untouched.
struct GridLayoutState : UndoBase::StateRecord<GridLayoutState> {
    GridLayoutState(Guid id, std::shared_ptr<const Vaz::LayoutGrid::List> layouts);
    Guid Id;
    std::shared_ptr<const Vaz::LayoutGrid::List> Layouts;
    bool operator==(const GridLayoutState&) const = default;
};

#undef OSTREL_LAYOUT_STATE

} // namespace Ostrel::Undo
