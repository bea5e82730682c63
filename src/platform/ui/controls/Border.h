#pragma once

#include "platform/ui/controls/Decorator.h"
#include "platform/ui/media/BoxShadow.h"
#include "platform/ui/media/Brush.h"
#include "platform/ui/media/CornerRadius.h"

namespace Ostrel::UI {

// A decorator that draws a background, a border of per-side thickness and rounded corners, and box
// shadows (outer ones outside the box, inset ones inside, in order).
class Border : public Decorator {
    OSTREL_UI_OBJECT(Border, Decorator)

public:
    static const StyledProperty<IBrushPtr> BackgroundProperty;
    static const StyledProperty<IBrushPtr> BorderBrushProperty;
    static const StyledProperty<Thickness> BorderThicknessProperty;
    static const StyledProperty<UI::CornerRadius> CornerRadiusProperty;
    static const StyledProperty<BoxShadows> BoxShadowProperty;

    IBrushPtr Background() const { return GetValue(BackgroundProperty); }
    void SetBackground(IBrushPtr brush) { SetValue(BackgroundProperty, std::move(brush)); }
    IBrushPtr BorderBrush() const { return GetValue(BorderBrushProperty); }
    void SetBorderBrush(IBrushPtr brush) { SetValue(BorderBrushProperty, std::move(brush)); }
    Thickness BorderThickness() const { return GetValue(BorderThicknessProperty); }
    void SetBorderThickness(Thickness t) { SetValue(BorderThicknessProperty, t); }
    UI::CornerRadius CornerRadius() const { return GetValue(CornerRadiusProperty); }
    void SetCornerRadius(UI::CornerRadius r) { SetValue(CornerRadiusProperty, r); }
    BoxShadows BoxShadow() const { return GetValue(BoxShadowProperty); }
    void SetBoxShadow(BoxShadows shadows) { SetValue(BoxShadowProperty, std::move(shadows)); }

    void Render(DrawingContext& context) override;

protected:
    Size MeasureOverride(Size availableSize) override;
    Size ArrangeOverride(Size finalSize) override;

private:
    Thickness LayoutThickness() const;
};

} // namespace Ostrel::UI
