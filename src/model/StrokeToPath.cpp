#include "model/StrokeToPath.h"

#include <algorithm>
#include <memory>

#include "geometry/ArrowheadBuilder.h"
#include "geometry/SKRoundRectCache.h"
#include "geometry/SkRoundRectExtensions.h"
#include "geometry/VazPath.h"
#include "model/LayerFlags.h"
#include "model/MultiPath.h"
#include "model/PathLayer.h"
#include "model/RectangleLayer.h"
#include "style/VazBorder.h"
#include "style/VazStyle.h"

namespace Ostrel::Vaz::Paths {

using Ostrel::Paths::StrokeToPathCore;
using Kind = StrokeLayerInfo::LayerKind;

namespace {

// Line caps and joins share the drawing library's numbering.
gfx::SKStrokeCap ToSk(LineCap cap) { return static_cast<gfx::SKStrokeCap>(cap); }
gfx::SKStrokeJoin ToSk(LineJoin join) { return static_cast<gfx::SKStrokeJoin>(join); }

bool IsUneditedRectangle(const StrokeLayerInfo& layer) { return layer.Kind == Kind::Rectangle && !layer.IsEdited; }

float WidestSide(const Maths::Thickness& t) { return std::max({t.Left(), t.Top(), t.Right(), t.Bottom()}); }

// The layer's rounded rectangle for a per-side border, or none when it has no usable one.
std::optional<gfx::SKRoundRect> PerSideRoundRect(const StrokeLayerInfo& layer) {
    if (IsUneditedRectangle(layer)) {
        if (!layer.Path) return std::nullopt;
        return StrokeToPathCore::RectangleRoundRect(layer.Path->Vertexes(), layer.Width, layer.Height);
    }
    if (layer.Kind == Kind::Box) {
        Maths::SKRoundRectCache& cache = Maths::SKRoundRectCache::Instance();
        std::unique_ptr<gfx::SKRoundRect> pooled =
            cache.GetAndSetRadii(gfx::SKRect::Create(layer.Width, layer.Height), layer.CornerRadius[0],
                                 layer.CornerRadius[1], layer.CornerRadius[2], layer.CornerRadius[3]);
        gfx::SKRoundRect roundRect = *pooled;
        cache.Return(std::move(pooled));
        return roundRect;
    }
    return std::nullopt;
}

} // namespace

StrokeToPathCore::Stroke StrokeToPath::ApplyStrokeToPaint(const VazStyle& style) {
    bool visibleBorder = false;
    for (const auto& border : style.Borders()) visibleBorder = visibleBorder || (border && border->IsVisible());
    bool visibleFill = false;
    for (const auto& fill : style.Fills()) visibleFill = visibleFill || (fill && fill->IsVisible());
    StrokeToPathCore::Stroke stroke;
    stroke.AndFill = !(visibleBorder && !visibleFill);
    stroke.Width = style.MaxStrokeThickness();
    stroke.Cap = ToSk(style.LineCap());
    stroke.Join = ToSk(style.LineJoin());
    stroke.Dash = style.Dash().X;
    stroke.Gap = style.Dash().Y;
    return stroke;
}

std::optional<gfx::SKPath> StrokeToPath::DrawStroke(const VazPathBasic& path, const VazBorder& border,
                                                    const VazStyle& style, const StrokeLayerInfo& layer) {
    // A style of this border alone (no fills), with the border's thickness settled for one stroke.
    auto copy = std::make_shared<VazBorder>(border);
    const bool perSideLayer = IsUneditedRectangle(layer) || layer.Kind == Kind::Box;
    if (perSideLayer && style.HasIndividualThickness())
        copy->SetThickness(Maths::Thickness(WidestSide(border.Thickness())));
    else
        copy->SetThickness(border.Thickness().IsUniform() ? border.Thickness() : Maths::Thickness(1));
    VazStyle work(copy);
    work.SetDash(style.Dash());
    work.SetLineCap(style.LineCap());
    work.SetLineJoin(style.LineJoin());
    StrokeToPathCore::Stroke stroke = ApplyStrokeToPaint(work);
    // Inside and outside borders outline the full band on both sides of the path; one side is cut away.
    if (border.Position() != BorderPosition::Center) stroke.Width *= 2;

    std::optional<gfx::SKPath> outline;
    std::optional<Ostrel::Paths::ArrowheadVisuals> visuals;
    // An edited rectangle may have been opened, so it takes arrowheads as any path does.
    if ((layer.Kind == Kind::Path || layer.Kind == Kind::Rectangle) && layer.Path) {
        std::shared_ptr<const gfx::SKPath> skPath = layer.Path->SkPath();
        visuals = Ostrel::Paths::ArrowheadBuilder::GetVisuals(*layer.Path, skPath.get(), style.StartArrowhead(),
                                                              style.EndArrowhead(), ToSk(style.LineCap()),
                                                              MultiPath::GetMaxThickness(style.Borders()));
    }
    if (visuals)
        outline = StrokeToPathCore::OutlineWithArrowheads(*visuals, stroke, style.StartArrowhead(),
                                                          style.EndArrowhead(), layer.Transform);
    else
        outline = StrokeToPathCore::Outline(path.SkPath(), stroke);
    if (!outline) return std::nullopt;

    if (perSideLayer && style.HasIndividualThickness()) {
        // A rectangle path with fewer than four points has no corners to cut by: it keeps the stroke below.
        if (std::optional<gfx::SKRoundRect> roundRect = PerSideRoundRect(layer))
            return DrawIndependentBorder(border, layer, *roundRect, *outline);
    }

    switch (border.Position()) {
        case BorderPosition::Center: return StrokeToPathCore::CenterBand(*outline, path.SkPath());
        case BorderPosition::Inside: return StrokeToPathCore::InsideBand(*outline, path.SkPath());
        case BorderPosition::Outside: return StrokeToPathCore::OutsideBand(*outline, path.SkPath());
        default: return outline;
    }
}

StrokeLayerInfo StrokeToPath::LayerInfo(const StyledLayer& layer) {
    StrokeLayerInfo info;
    info.Transform = layer.Transform();
    info.Width = layer.Width();
    info.Height = layer.Height();
    if (const auto* path = dynamic_cast<const PathLayer*>(&layer)) {
        info.Kind = dynamic_cast<const RectangleLayer*>(&layer) ? Kind::Rectangle : Kind::Path;
        info.Path = &path->Path();
        info.IsEdited = path->HasLayerFlag(LayerFlags::IsEdited);
    }
    return info;
}

std::optional<gfx::SKPath> StrokeToPath::DrawIndependentBorder(const VazBorder& border, const StrokeLayerInfo& layer,
                                                               const gfx::SKRoundRect& roundRect,
                                                               const gfx::SKPath& outline) {
    gfx::SKRoundRect outer = roundRect;
    gfx::SKRoundRect inner = roundRect;
    const Maths::Thickness& t = border.Thickness();
    switch (border.Position()) {
        case BorderPosition::Inside: Maths::SkRoundRectExtensions::Inset(inner, t); break;
        case BorderPosition::Outside: Maths::SkRoundRectExtensions::Outset(outer, t); break;
        default:
            Maths::SkRoundRectExtensions::Outset(outer, t / 2);
            Maths::SkRoundRectExtensions::Inset(inner, t / 2);
            break;
    }
    return StrokeToPathCore::IndependentBand(outline, outer, inner, layer.Transform);
}

} // namespace Ostrel::Vaz::Paths
