#pragma once

#include <span>

#include "gfx/SKRect.h"

namespace Ostrel::Vaz {

class AutoLayoutStrategy;
class Layer;

// Infers auto-layout settings that reproduce the arrangement a container's children already have, for the
// command that adds auto layout to a frame with children.
class AutoLayoutGuesser {
public:
    AutoLayoutGuesser() = delete;

    struct OrientationGuess {
        bool IsHorizontal = true;
        bool IsWrap = false;
    };

    // Orientation, wrapping, spacing, padding and alignment from the children's boxes (hidden children
    // included), written into the strategy through its setters. The children are put in reading order
    // (by left edge, or by top edge in a vertical layout) without change notifications, and a wrapping
    // container takes the size of its children's union. A container without children gets padding of the
    // document's large nudge and spacing of its small nudge.
    static void GuessAutoLayout(Layer& container, AutoLayoutStrategy& strategy, float largeNudge = 10,
                                float smallNudge = 1);
    // Vertical when some two boxes share a column and none share a row; horizontal and wrapping when some
    // share a column and some a row; otherwise horizontal.
    static OrientationGuess GuessOrientation(std::span<const gfx::SKRect> rects);
};

} // namespace Ostrel::Vaz
