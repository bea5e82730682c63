#pragma once

#include <cstdint>

namespace Ostrel::UI {

// What changed of a visual for the scene: its drawing, its placement (bounds, transform, opacity, clip,
// visibility), its children (or their order), its composition child visual.
enum class RenderInvalidation : std::uint8_t {
    Content = 1,
    Properties = 2,
    Children = 4,
    CompositionVisual = 8,
    All = 15,
};
constexpr RenderInvalidation operator|(RenderInvalidation a, RenderInvalidation b) {
    return RenderInvalidation(std::uint8_t(a) | std::uint8_t(b));
}
constexpr bool HasFlag(RenderInvalidation value, RenderInvalidation flag) {
    return (std::uint8_t(value) & std::uint8_t(flag)) != 0;
}

class Compositor;
class LayoutManager;
class Visual;

// The root of a visual tree (a top-level window): its scale, its layout manager and where its visuals report
// that they need drawing again.
class IRenderRoot {
public:
    virtual ~IRenderRoot() = default;
    // Device pixels per device-independent unit.
    virtual double RenderScaling() const = 0;
    virtual LayoutManager& GetLayoutManager() = 0;
    virtual void InvalidateRender(Visual& visual, RenderInvalidation what) = 0;
    virtual Visual& RootVisual() = 0;
    // The compositor drawing this tree; null when nothing draws it.
    virtual Compositor* GetCompositor() = 0;
};

} // namespace Ostrel::UI
