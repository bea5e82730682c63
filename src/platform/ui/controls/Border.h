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

    IBrushPtr Background() const;
    void SetBackground(IBrushPtr brush);
    IBrushPtr BorderBrush() const;
    void SetBorderBrush(IBrushPtr brush);
    Thickness BorderThickness() const;
    void SetBorderThickness(Thickness t);
    UI::CornerRadius CornerRadius() const;
    void SetCornerRadius(UI::CornerRadius r);
    BoxShadows BoxShadow() const;
    void SetBoxShadow(BoxShadows shadows);

    void Render(DrawingContext& context) override;

protected:
    Size MeasureOverride(Size availableSize) override;
    Size ArrangeOverride(Size finalSize) override;

private:
    Thickness LayoutThickness() const;
};

} // namespace Ostrel::UI
