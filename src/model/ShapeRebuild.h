#pragma once

#include <cmath>

#include "model/PathLayer.h"

namespace Ostrel::Vaz {

// The rebuild of polygon and star parameters: a uniform corner radius survives the new vertices.
class ShapeRebuild {
public:
    ShapeRebuild() = delete;

    template <class Build>
    static void KeepingRadius(PathLayer& layer, Build&& build) {
        bool keep = layer.IsCanGetSingleValueCornerRadius();
        float radius = keep ? layer.GetSingleValueCornerRadius() : 0.0f;
        build();
        layer.RescalePath();
        if (keep && std::fabs(radius) > 1e-10f) layer.SetSingleValueCornerRadius(radius);
        // No redraw here: the caller's undo operation refreshes the render.
        layer.Invalidate();
        layer.SetDirty();
    }
};

} // namespace Ostrel::Vaz
