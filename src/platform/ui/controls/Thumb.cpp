#include "platform/ui/controls/Thumb.h"

#include "platform/ui/controls/Border.h"
#include "platform/ui/markup/Builder.h"

namespace Ostrel::UI {

using RS = RoutingStrategies;

constinit const RoutedEvent<VectorEventArgs> Thumb::DragStartedEvent{"DragStarted", RS::Bubble, Owner<Thumb>};
constinit const RoutedEvent<VectorEventArgs> Thumb::DragDeltaEvent{"DragDelta", RS::Bubble, Owner<Thumb>};
constinit const RoutedEvent<VectorEventArgs> Thumb::DragCompletedEvent{"DragCompleted", RS::Bubble, Owner<Thumb>};

OSTREL_UI_OBJECT_IMPL(Thumb) {
    // Without a theme: a filled box.
    static const ControlTemplatePtr box = MakeTemplate([](TemplatedControl&) {
        return Make<Border>()
            .TemplateBind(Border::BackgroundProperty, TemplatedControl::BackgroundProperty)
            .TemplateBind(Border::BorderBrushProperty, TemplatedControl::BorderBrushProperty)
            .TemplateBind(Border::BorderThicknessProperty, TemplatedControl::BorderThicknessProperty);
    });
    TemplateProperty.OverrideDefaultValue(StaticType(), Value(box));
}

Thumb::Thumb() = default;
Thumb::~Thumb() = default;

Point Thumb::PositionInParent(const PointerEventArgs& e) const {
    auto* parent = VisualParent();
    return e.GetPosition(parent ? parent : this);
}

void Thumb::OnPointerPressed(PointerPressedEventArgs& e) {
    if (e.Handled || !e.GetCurrentPoint(this).Properties.IsLeftButtonPressed) return;
    e.Handled = true;
    m_startPoint = PositionInParent(e);
    m_lastPoint = m_startPoint;
    SetPseudoClass(":pressed", true);
    VectorEventArgs started(&DragStartedEvent, this);
    started.Vector = Vector(e.GetPosition(this).X, e.GetPosition(this).Y);
    RaiseEvent(started);
}

void Thumb::OnPointerMoved(PointerEventArgs& e) {
    if (!m_lastPoint) return;
    Point now = PositionInParent(e);
    Vector delta(now.X - m_lastPoint->X, now.Y - m_lastPoint->Y);
    if (delta == Vector()) return;
    m_lastPoint = now;
    VectorEventArgs moved(&DragDeltaEvent, this);
    moved.Vector = delta;
    RaiseEvent(moved);
}

void Thumb::OnPointerReleased(PointerReleasedEventArgs& e) {
    if (!m_lastPoint) return;
    e.Handled = true;
    Point now = PositionInParent(e);
    EndDrag(Vector(now.X - m_startPoint.X, now.Y - m_startPoint.Y));
}

void Thumb::OnPointerCaptureLost(PointerCaptureLostEventArgs&) {
    if (m_lastPoint) EndDrag(Vector(m_lastPoint->X - m_startPoint.X, m_lastPoint->Y - m_startPoint.Y));
}

// DragCompleted carries the whole move since the press.
void Thumb::EndDrag(Vector total) {
    m_lastPoint.reset();
    SetPseudoClass(":pressed", false);
    VectorEventArgs completed(&DragCompletedEvent, this);
    completed.Vector = total;
    RaiseEvent(completed);
}

} // namespace Ostrel::UI
