#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "gfx/Forward.h"
#include "gfx/SKPath.h"
#include "gfx/SKPoint.h"
#include "gfx/SKRect.h"

namespace Ostrel::Vaz {

class IFlowAction;
class INavigationService;
class IThemeService;
class Layer;
struct RenderContext;

// The six marks drawn at the end of a prototype connection, in document units around the origin.
class FlowArrows {
public:
    FlowArrows() = delete;

    enum Index : int {
        PointingLeft = 0,
        PointingRight = 1,
        PointingDown = 2,
        PointingUp = 3,
        BackIcon = 4,
        OtherPageIcon = 5,
    };
    static constexpr int Count = 6;
    static const gfx::SKPath& Get(int index);
};

// How a connection ends: at a target on the page shown, as a back link, or elsewhere (another page, or no
// target at all).
enum class FlowEndKind : std::uint8_t { Ordinary = 0, Back = 1, Elsewhere = 2 };

// Lays out and draws the arrow from a layer with a prototype flow to its target, one connection at a time:
// build, then draw. Render thread only.
class FlowConnectionBuilder {
public:
    // The theme gives the accent colour; without one the connection draws in transparent white.
    explicit FlowConnectionBuilder(std::shared_ptr<IThemeService> theme);
    // The shared builder, made on first use with the theme service of the global container.
    static FlowConnectionBuilder& Instance();

    // The connection of one flow of the source. The navigation service's page decides whether the target
    // is shown; an explicit target (may be null) replaces the action's and always counts as shown. A link
    // with neither a target nor a way back ends just right of the source's top-right corner, where the
    // elsewhere mark is drawn. Returns the end mark.
    const gfx::SKPath& Build(const Layer& source, const IFlowAction& action, const INavigationService* navigation,
                             const Layer* target);
    // The connection from the source to a point of the document (while a link is dragged to empty canvas).
    const gfx::SKPath& Build(const Layer& source, float x, float y);
    // Draws what the last build produced: the curve one device pixel wide, the end mark at screen size
    // (filled for a shown target, outlined otherwise) and a dot at the start.
    void Draw(gfx::SKCanvas& canvas, gfx::SKPaint& paint, const RenderContext& context) const;

    const gfx::SKPath& Path() const { return m_path; }
    const gfx::SKPath& Arrow() const { return FlowArrows::Get(m_arrow); }
    int ArrowIndex() const { return m_arrow; }
    FlowEndKind EndKind() const { return m_endKind; }
    bool ToPoint() const { return m_toPoint; }
    gfx::SKPoint Start() const { return m_start; }
    gfx::SKPoint End() const { return m_end; }

    // The top, bottom, right and left middles of a rectangle, in that order.
    static std::array<gfx::SKPoint, 4> SidePoints(const gfx::SKRect& rect);

private:
    void ChoosePair();
    void LayCurve(const gfx::SKRect* targetBounds);
    void PickArrow(const gfx::SKRect* targetBounds);

    std::shared_ptr<IThemeService> m_theme;
    gfx::SKPath m_path;
    std::array<gfx::SKPoint, 4> m_sourcePoints{};
    std::array<gfx::SKPoint, 4> m_targetPoints{};
    int m_arrow = FlowArrows::PointingUp;
    FlowEndKind m_endKind = FlowEndKind::Ordinary;
    bool m_toPoint = false;
    gfx::SKPoint m_start;
    gfx::SKPoint m_end;
    gfx::SKRect m_sourceBounds;
};

} // namespace Ostrel::Vaz
