#pragma once

#include "platform/ui/controls/Panel.h"

namespace Ostrel::UI {

// Places each child at its own size where its attached Left/Top (else Right/Bottom) put it; asks for no
// size of its own.
class Canvas : public Panel {
    OSTREL_UI_OBJECT(Canvas, Panel)

public:
    static const AttachedProperty<double> LeftProperty;
    static const AttachedProperty<double> TopProperty;
    static const AttachedProperty<double> RightProperty;
    static const AttachedProperty<double> BottomProperty;

    static double GetLeft(const UIObject& o) { return o.GetValue(LeftProperty); }
    static void SetLeft(UIObject& o, double v) { o.SetValue(LeftProperty, v); }
    static double GetTop(const UIObject& o) { return o.GetValue(TopProperty); }
    static void SetTop(UIObject& o, double v) { o.SetValue(TopProperty, v); }
    static double GetRight(const UIObject& o) { return o.GetValue(RightProperty); }
    static void SetRight(UIObject& o, double v) { o.SetValue(RightProperty, v); }
    static double GetBottom(const UIObject& o) { return o.GetValue(BottomProperty); }
    static void SetBottom(UIObject& o, double v) { o.SetValue(BottomProperty, v); }

protected:
    Size MeasureOverride(Size availableSize) override;
    Size ArrangeOverride(Size finalSize) override;
};

} // namespace Ostrel::UI
