#pragma once

namespace Ostrel {
class VazStyle;
}

namespace Ostrel::Vaz {

class Layer;

// Scaling of generated content when an instance is drawn at another scale than its component.
class ComponentScaling {
public:
    // Border thicknesses, shadow radii, spreads and offsets and the blur radius times factor.
    static void ScaleStyle(VazStyle& style, float factor);
    // A generated child's position, size, corner radii, style and auto-layout settings times factor.
    static void ScaleLayer(Layer& layer, float factor);
    // Rounds a scaled size: magnitudes below 0.1 become 0.1, below 1 stay, larger ones are rounded.
    static float RoundSize(float value);
};

} // namespace Ostrel::Vaz
