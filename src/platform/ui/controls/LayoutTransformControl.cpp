#include "platform/ui/controls/LayoutTransformControl.h"

#include "platform/ui/core/UIPropertyChangedEventArgs.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Ostrel::UI {

constinit const StyledProperty<std::shared_ptr<Transform>> LayoutTransformControl::LayoutTransformProperty{
    "LayoutTransform", Owner<LayoutTransformControl>};

OSTREL_UI_OBJECT_IMPL(LayoutTransformControl) {
    PropertyRegistry::Register(LayoutTransformProperty);
    LayoutTransformProperty.AffectsMeasure(StaticType());
}

LayoutTransformControl::LayoutTransformControl() : m_childTransform(std::make_shared<MatrixTransform>()) {}

LayoutTransformControl::~LayoutTransformControl() = default;

Size LargestTransformedSize(const Matrix& m, Size room) {
    double a = std::abs(m.M11), b = std::abs(m.M12), c = std::abs(m.M21), d = std::abs(m.M22);
    double W = room.Width, H = room.Height;
    bool boundedW = std::isfinite(W), boundedH = std::isfinite(H);
    constexpr double inf = std::numeric_limits<double>::infinity();
    if (!boundedW && !boundedH) return Size::Infinity();
    // Axis-aligned: a plain scale, possibly with a quarter turn.
    if (b == 0 && c == 0) return {a > 0 && boundedW ? W / a : inf, d > 0 && boundedH ? H / d : inf};
    if (a == 0 && d == 0) return {b > 0 && boundedH ? H / b : inf, c > 0 && boundedW ? W / c : inf};
    // The transformed bounds of w × h are (a·w + c·h) × (b·w + d·h). Each bound alone gives the largest area
    // at half its reach along both sides; where neither fits the other bound, both bounds meet.
    auto fits = [&](double w, double h) {
        return (!boundedW || a * w + c * h <= W * (1 + 1e-9)) && (!boundedH || b * w + d * h <= H * (1 + 1e-9));
    };
    Size best(0, 0);
    auto consider = [&](double w, double h) {
        if (std::isfinite(w) && std::isfinite(h) && w >= 0 && h >= 0 && fits(w, h) && w * h >= best.Width * best.Height)
            best = Size(w, h);
    };
    if (boundedW) consider(W / (2 * a), W / (2 * c));
    if (boundedH) consider(H / (2 * b), H / (2 * d));
    if (boundedW && boundedH) {
        double det = a * d - b * c;
        if (det != 0) consider((W * d - c * H) / det, (a * H - b * W) / det);
    }
    return best;
}

Matrix LayoutTransformControl::LayoutMatrix() const {
    auto transform = LayoutTransform();
    Matrix m = transform ? transform->Value() : Matrix();
    m.M31 = m.M32 = 0;
    return m;
}

Size LayoutTransformControl::MeasureOverride(Size availableSize) {
    auto child = Child();
    if (!child) return {};
    Matrix m = LayoutMatrix();
    if (!m.HasInverse()) {
        child->Measure(Size());
        return {};
    }
    child->Measure(LargestTransformedSize(m, availableSize));
    Rect bounds = Rect(child->DesiredSize()).TransformToAABB(m);
    return bounds.GetSize();
}

Size LayoutTransformControl::ArrangeOverride(Size finalSize) {
    auto child = Child();
    if (!child) return finalSize;
    Matrix m = LayoutMatrix();
    if (!m.HasInverse()) {
        child->Arrange(Rect());
        return finalSize;
    }
    Size size = LargestTransformedSize(m, finalSize);
    Size desired = child->DesiredSize();
    // Never less than the child asked for: it is then clipped rather than squeezed.
    if (!std::isfinite(size.Width) || size.Width < desired.Width) size.Width = desired.Width;
    if (!std::isfinite(size.Height) || size.Height < desired.Height) size.Height = desired.Height;
    child->Arrange(Rect(size));
    Rect bounds = Rect(size).TransformToAABB(m);
    m.M31 = -bounds.X;
    m.M32 = -bounds.Y;
    m_childTransform->SetValue(MatrixTransform::MatrixProperty, m);
    return finalSize;
}

void LayoutTransformControl::OnPropertyChanged(const UIPropertyChangedEventArgs& change) {
    Decorator::OnPropertyChanged(change);
    if (&change.Property == &ChildProperty) {
        if (auto old = change.OldValue.GetObject<Control>()) {
            old->ClearValue(Visual::RenderTransformProperty);
            old->ClearValue(Visual::RenderTransformOriginProperty);
        }
        if (auto child = change.NewValue.GetObject<Control>()) {
            child->SetValue(Visual::RenderTransformOriginProperty, RelativePoint::TopLeft());
            child->SetValue(Visual::RenderTransformProperty, std::shared_ptr<Transform>(m_childTransform));
        }
    } else if (&change.Property == &LayoutTransformProperty) {
        m_transformChanged = {};
        // A transform whose own values change (a bound scale) lays the control out again.
        if (auto transform = change.NewValue.GetObject<Transform>())
            m_transformChanged = transform->Invalidated().Subscribe([this] { InvalidateMeasure(); });
    }
}

std::shared_ptr<Transform> LayoutTransformControl::LayoutTransform() const { return GetValue(LayoutTransformProperty); }
void LayoutTransformControl::SetLayoutTransform(std::shared_ptr<Transform> transform) {
    SetValue(LayoutTransformProperty, std::move(transform));
}

} // namespace Ostrel::UI
