#include "platform/ui/controls/Canvas.h"

#include <cmath>
#include <limits>

namespace Ostrel::UI {

namespace {
constexpr double kUnset = std::numeric_limits<double>::quiet_NaN();
}

constinit const AttachedProperty<double> Canvas::LeftProperty{"Left", Owner<Canvas>, kUnset};
constinit const AttachedProperty<double> Canvas::TopProperty{"Top", Owner<Canvas>, kUnset};
constinit const AttachedProperty<double> Canvas::RightProperty{"Right", Owner<Canvas>, kUnset};
constinit const AttachedProperty<double> Canvas::BottomProperty{"Bottom", Owner<Canvas>, kUnset};

OSTREL_UI_OBJECT_IMPL(Canvas) {
    PropertyRegistry::Register(LeftProperty, TopProperty, RightProperty, BottomProperty);
    for (const Property* p :
         std::initializer_list<const Property*>{&LeftProperty, &TopProperty, &RightProperty, &BottomProperty})
        AffectsParentArrange(*p, StaticType());
}

Size Canvas::MeasureOverride(Size) {
    for (auto& child : Children()) child->Measure(Size::Infinity());
    return {};
}

Size Canvas::ArrangeOverride(Size finalSize) {
    for (auto& child : Children()) {
        Size desired = child->DesiredSize();
        double x = 0, y = 0;
        if (double left = GetLeft(*child); !std::isnan(left))
            x = left;
        else if (double right = GetRight(*child); !std::isnan(right))
            x = finalSize.Width - desired.Width - right;
        if (double top = GetTop(*child); !std::isnan(top))
            y = top;
        else if (double bottom = GetBottom(*child); !std::isnan(bottom))
            y = finalSize.Height - desired.Height - bottom;
        child->Arrange(Rect(Point(x, y), desired));
    }
    return finalSize;
}

} // namespace Ostrel::UI
