#include "platform/ui/controls/Viewbox.h"

#include "platform/ui/core/UIPropertyChangedEventArgs.h"

#include <algorithm>
#include <cmath>

namespace Ostrel::UI {

constinit const StyledProperty<std::shared_ptr<Control>> Viewbox::ChildProperty{"Child", Owner<Viewbox>};
constinit const StyledProperty<Stretch> Viewbox::StretchProperty{"Stretch", Owner<Viewbox>, Stretch::Uniform};
constinit const StyledProperty<StretchDirection> Viewbox::StretchDirectionProperty{"StretchDirection", Owner<Viewbox>,
                                                                                   StretchDirection::Both};

OSTREL_UI_OBJECT_IMPL(Viewbox) {
    PropertyRegistry::Register(ChildProperty, StretchProperty, StretchDirectionProperty);
    StretchProperty.AffectsMeasure(StaticType());
    StretchDirectionProperty.AffectsMeasure(StaticType());
}

Viewbox::Viewbox() : m_childTransform(std::make_shared<MatrixTransform>()) {}

Viewbox::~Viewbox() = default;

Size Viewbox::CalculateScaling(Size room, Size content, UI::Stretch stretch, UI::StretchDirection direction) {
    double sx = 1, sy = 1;
    bool boundedW = std::isfinite(room.Width), boundedH = std::isfinite(room.Height);
    if (stretch != Stretch::None && (boundedW || boundedH)) {
        sx = content.Width > 0 ? room.Width / content.Width : 0;
        sy = content.Height > 0 ? room.Height / content.Height : 0;
        if (!boundedW) sx = sy;
        if (!boundedH) sy = sx;
        switch (stretch) {
            case Stretch::Uniform: sx = sy = std::min(sx, sy); break;
            case Stretch::UniformToFill: sx = sy = std::max(sx, sy); break;
            case Stretch::Fill:
                if (!boundedW) sx = 1;
                if (!boundedH) sy = 1;
                break;
            case Stretch::None: break;
        }
        if (direction == StretchDirection::UpOnly) {
            sx = std::max(1.0, sx);
            sy = std::max(1.0, sy);
        } else if (direction == StretchDirection::DownOnly) {
            sx = std::min(1.0, sx);
            sy = std::min(1.0, sy);
        }
    }
    return {sx, sy};
}

Size Viewbox::MeasureOverride(Size availableSize) {
    auto child = Child();
    if (!child) return {};
    child->Measure(Size::Infinity());
    Size content = child->DesiredSize();
    Size scale = CalculateScaling(availableSize, content, Stretch(), StretchDirection());
    return {content.Width * scale.Width, content.Height * scale.Height};
}

Size Viewbox::ArrangeOverride(Size finalSize) {
    auto child = Child();
    if (!child) return finalSize;
    Size content = child->DesiredSize();
    Size scale = CalculateScaling(finalSize, content, Stretch(), StretchDirection());
    child->Arrange(Rect(content));
    double x = (finalSize.Width - content.Width * scale.Width) / 2;
    double y = (finalSize.Height - content.Height * scale.Height) / 2;
    m_childTransform->SetValue(MatrixTransform::MatrixProperty, Matrix(scale.Width, 0, 0, scale.Height, x, y));
    return finalSize;
}

void Viewbox::OnPropertyChanged(const UIPropertyChangedEventArgs& change) {
    Control::OnPropertyChanged(change);
    if (&change.Property != &ChildProperty) return;
    if (auto old = change.OldValue.GetObject<Control>()) {
        old->ClearValue(Visual::RenderTransformProperty);
        old->ClearValue(Visual::RenderTransformOriginProperty);
        RemoveLogicalChild(*old);
        RemoveVisualChild(*old);
    }
    if (auto child = change.NewValue.GetObject<Control>()) {
        child->SetValue(Visual::RenderTransformOriginProperty, RelativePoint::TopLeft());
        child->SetValue(Visual::RenderTransformProperty, std::shared_ptr<Transform>(m_childTransform));
        AddLogicalChild(child);
        AddVisualChild(child);
    }
    InvalidateMeasure();
}

std::shared_ptr<Control> Viewbox::Child() const { return GetValue(ChildProperty); }
void Viewbox::SetChild(std::shared_ptr<Control> child) { SetValue(ChildProperty, std::move(child)); }
Stretch Viewbox::Stretch() const { return GetValue(StretchProperty); }
void Viewbox::SetStretch(UI::Stretch stretch) { SetValue(StretchProperty, stretch); }
StretchDirection Viewbox::StretchDirection() const { return GetValue(StretchDirectionProperty); }
void Viewbox::SetStretchDirection(UI::StretchDirection direction) { SetValue(StretchDirectionProperty, direction); }

} // namespace Ostrel::UI
