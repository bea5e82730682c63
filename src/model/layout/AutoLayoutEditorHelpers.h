#pragma once

#include <vector>

#include "geometry/Thickness.h"
#include "geometry/Vector2.h"
#include "model/layout/SubstrateBuilder.h"
#include "model/layout/WrapRowInfo.h"

namespace Ostrel::Vaz {

class AutoLayoutStrategy;
class Layer;
class ILayersCollection;

// Where the auto-layout editor's substrates lie (a band over each gap between neighbouring children,
// whose handle edits Spacing, and in a wrapped layout a band over each gap between rows, whose handle
// edits WrapSpacing) and when a handle is hidden. Everything is in the container's coordinates; a child's
// edge box is its outlined local bounds when the strategy counts borders, else its local bounds. These
// functions read the strategy's rows (rebuilt when stale) and change nothing in the document.
class AutoLayoutEditorHelpers {
public:
    AutoLayoutEditorHelpers() = delete;

    struct SubstrateNodeInfo {
        int RowIndex = 0;
        bool IsLastInRow = false;
    };

    // The row that holds the child and whether the child is its last; (0, false) when no row holds it.
    static SubstrateNodeInfo GetSpacingSubstrateNodeInfo(const std::vector<WrapRowInfo>& rows, const Layer& child);
    // The Length of the band after a child.
    static float GetSpacingEdge(const Maths::Thickness& padding, const std::vector<WrapRowInfo>& rows, int rowIndex,
                                bool isLastInRow, bool isVertical, float width, float height);
    // The Position of the band after the layout child of that index. ArgumentOutOfRangeException for an
    // index not below the number of layout children.
    static Vector2 GetSpacingSubstratePos(AutoLayoutStrategy& strategy, const Layer& container, int rowIndex,
                                          int childIndex, bool isVertical);
    // The GapSize of the band between the layout children of that index and the next (children: the whole
    // child list). ArgumentOutOfRangeException unless the next child exists.
    static float GetSpacingForSize(const AutoLayoutStrategy& strategy, const ILayersCollection& children,
                                   int childIndex);
    // The top of the first row. The strategy must have at least one row.
    static float GetPosTopBorder(AutoLayoutStrategy& strategy);
    // The gap between wrapped rows as shown: the measured gap when rows are distributed.
    static float GetWrapSpacing(AutoLayoutStrategy& strategy);
    // Whether the handle of a substrate of that size and position must be hidden.
    static bool IsNeedHide(const Maths::Thickness& padding, float width, float height, float x, float y,
                           float containerWidth, float containerHeight);

    // The band over the gap after layout child i of an auto-layout container: 0 x 0 when the container is
    // not an auto layout, has no inner box or there is no gap after that child.
    static SubstrateRect GetSpacingSubstrate(Layer& container, int childIndex);
    // The band below wrapped row k; 0 x 0 unless the container is an auto layout with a row after k.
    static SubstrateRect GetWrapSpacingSubstrate(Layer& container, int rowIndex);
};

} // namespace Ostrel::Vaz
