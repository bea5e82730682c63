#include "platform/ui/controls/Border.h"

#include "gfx/SKPath.h"
#include "gfx/SKRoundRect.h"
#include "platform/ui/media/DrawingContext.h"
#include "platform/ui/media/GfxConvert.h"

#include <algorithm>

namespace Ostrel::UI {

constinit const StyledProperty<IBrushPtr> Border::BackgroundProperty{"Background", Owner<Border>};
constinit const StyledProperty<IBrushPtr> Border::BorderBrushProperty{"BorderBrush", Owner<Border>};
constinit const StyledProperty<Thickness> Border::BorderThicknessProperty{"BorderThickness", Owner<Border>};
constinit const StyledProperty<CornerRadius> Border::CornerRadiusProperty{"CornerRadius", Owner<Border>};
constinit const StyledProperty<BoxShadows> Border::BoxShadowProperty{"BoxShadow", Owner<Border>};

OSTREL_UI_OBJECT_IMPL(Border) {
    PropertyRegistry::Register(BackgroundProperty, BorderBrushProperty, BorderThicknessProperty, CornerRadiusProperty,
                               BoxShadowProperty);
    for (const Property* p :
         std::initializer_list<const Property*>{&BackgroundProperty, &BorderBrushProperty, &BorderThicknessProperty,
                                                &CornerRadiusProperty, &BoxShadowProperty})
        p->AffectsRender(StaticType());
    BorderThicknessProperty.AffectsMeasure(StaticType());
}

Thickness Border::LayoutThickness() const {
    Thickness t = BorderThickness();
    if (UseLayoutRounding()) t = LayoutHelper::RoundLayoutThickness(t, LayoutScale());
    return t;
}

Size Border::MeasureOverride(Size availableSize) {
    return LayoutHelper::MeasureChild(Child().get(), availableSize, Padding(), LayoutThickness());
}

Size Border::ArrangeOverride(Size finalSize) {
    return LayoutHelper::ArrangeChild(Child().get(), finalSize, Padding(), LayoutThickness());
}

namespace {

// The border's inner edge: the outer box less the thickness per side, corner radii shrunk by the
// adjacent sides' thicknesses.
RoundedRect InnerEdge(const Rect& outer, const Thickness& t, const CornerRadius& r) {
    RoundedRect inner(Rect(outer.X + t.Left, outer.Y + t.Top, std::max(0.0, outer.Width - t.Left - t.Right),
                           std::max(0.0, outer.Height - t.Top - t.Bottom)));
    auto shrink = [](double radius, double a, double b) {
        return radius > 0 ? Vector(std::max(0.0, radius - a), std::max(0.0, radius - b)) : Vector();
    };
    inner.RadiiTopLeft = shrink(r.TopLeft, t.Left, t.Top);
    inner.RadiiTopRight = shrink(r.TopRight, t.Right, t.Top);
    inner.RadiiBottomRight = shrink(r.BottomRight, t.Right, t.Bottom);
    inner.RadiiBottomLeft = shrink(r.BottomLeft, t.Left, t.Bottom);
    return inner;
}

} // namespace

void Border::Render(DrawingContext& context) {
    Rect box(Bounds().GetSize());
    if (box.IsEmpty()) return;
    IBrushPtr background = Background();
    IBrushPtr borderBrush = BorderBrush();
    Thickness t = LayoutThickness();
    UI::CornerRadius radii = CornerRadius();
    BoxShadows shadows = BoxShadow();
    RoundedRect outer(box, radii);
    if (background || !shadows.IsEmpty()) context.DrawRectangle(background.get(), nullptr, outer, shadows);
    if (!borderBrush || t.IsEmpty()) return;
    if (t.IsUniform()) {
        double half = t.Left / 2;
        Pen pen(borderBrush, t.Left);
        context.DrawRectangle(nullptr, &pen, outer.Deflate(half, half));
        return;
    }
    // Sides of different widths: the ring between the outer and the inner edge.
    auto ring = std::make_shared<gfx::SKPath>();
    ring->SetFillType(gfx::SKPathFillType::EvenOdd);
    auto add = [&ring](const RoundedRect& r) {
        gfx::SKRoundRect rr;
        auto p = [](Vector v) { return gfx::SKPoint{float(v.X), float(v.Y)}; };
        rr.SetRectRadii(Gfx::ToSK(r.Rect), std::array<gfx::SKPoint, 4>{p(r.RadiiTopLeft), p(r.RadiiTopRight),
                                                                       p(r.RadiiBottomRight), p(r.RadiiBottomLeft)});
        ring->AddRoundRect(rr);
    };
    add(outer);
    add(InnerEdge(box, t, radii));
    StreamGeometry geometry(ring);
    context.DrawGeometry(borderBrush.get(), nullptr, geometry);
}

// ---- Accessors

IBrushPtr Border::Background() const { return GetValue(BackgroundProperty); }
void Border::SetBackground(IBrushPtr brush) { SetValue(BackgroundProperty, std::move(brush)); }
IBrushPtr Border::BorderBrush() const { return GetValue(BorderBrushProperty); }
void Border::SetBorderBrush(IBrushPtr brush) { SetValue(BorderBrushProperty, std::move(brush)); }
Thickness Border::BorderThickness() const { return GetValue(BorderThicknessProperty); }
void Border::SetBorderThickness(Thickness t) { SetValue(BorderThicknessProperty, t); }
UI::CornerRadius Border::CornerRadius() const { return GetValue(CornerRadiusProperty); }
void Border::SetCornerRadius(UI::CornerRadius r) { SetValue(CornerRadiusProperty, r); }
BoxShadows Border::BoxShadow() const { return GetValue(BoxShadowProperty); }
void Border::SetBoxShadow(BoxShadows shadows) { SetValue(BoxShadowProperty, std::move(shadows)); }

} // namespace Ostrel::UI
