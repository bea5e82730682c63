#include "platform/ui/controls/Decorator.h"

namespace Ostrel::UI {

constinit const StyledProperty<std::shared_ptr<Control>> Decorator::ChildProperty{"Child", Owner<Decorator>};
constinit const StyledProperty<Thickness> Decorator::PaddingProperty{"Padding", Owner<Decorator>};

OSTREL_UI_OBJECT_IMPL(Decorator) {
    PropertyRegistry::Register(ChildProperty, PaddingProperty);
    PaddingProperty.AffectsMeasure(StaticType());
}

Size Decorator::MeasureOverride(Size availableSize) {
    return LayoutHelper::MeasureChild(Child().get(), availableSize, Padding(), Thickness());
}

Size Decorator::ArrangeOverride(Size finalSize) {
    return LayoutHelper::ArrangeChild(Child().get(), finalSize, Padding(), Thickness());
}

void Decorator::OnPropertyChanged(const UIPropertyChangedEventArgs& change) {
    Control::OnPropertyChanged(change);
    if (&change.Property != &ChildProperty) return;
    if (auto old = change.OldValue.GetObject<Control>()) {
        RemoveLogicalChild(*old);
        RemoveVisualChild(*old);
    }
    if (auto child = change.NewValue.GetObject<Control>()) {
        AddLogicalChild(child);
        AddVisualChild(child);
    }
    InvalidateMeasure();
}

// ---- Accessors

std::shared_ptr<Control> Decorator::Child() const { return GetValue(ChildProperty); }
void Decorator::SetChild(std::shared_ptr<Control> child) { SetValue(ChildProperty, std::move(child)); }
Thickness Decorator::Padding() const { return GetValue(PaddingProperty); }
void Decorator::SetPadding(Thickness padding) { SetValue(PaddingProperty, padding); }

} // namespace Ostrel::UI
