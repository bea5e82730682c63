#include "platform/ui/host/AdornerLayer.h"

#include "platform/ui/media/DrawingContext.h"

namespace Ostrel::UI {

namespace {

// The window's own focus ring: a 2-unit outline with corners of radius 4 on the control's edge.
class FocusRing final : public Control {
    OSTREL_UI_OBJECT(FocusRing, Control)

public:
    FocusRing() { SetValue(IsHitTestVisibleProperty, false); }
    void Render(DrawingContext& context) override {
        static const IBrushPtr brush = std::make_shared<SolidColorBrush>(Color::FromArgb(0xFF179DE3));
        Pen pen(brush, 2);
        Rect box = Rect(Bounds().GetSize()).Deflate(Thickness(1));
        context.DrawRectangle(nullptr, &pen, box, 4, 4);
    }
};

} // namespace

OSTREL_UI_OBJECT_IMPL(FocusRing) {}
OSTREL_UI_OBJECT_IMPL(AdornerLayer) {}

AdornerLayer::AdornerLayer() { SetValue(IsHitTestVisibleProperty, false); }

void AdornerLayer::Update(InputElement* focused, bool focusVisible) {
    InputElement* target = focused && focusVisible && focused->IsEffectivelyVisible() ? focused : nullptr;
    auto current = m_target.lock();
    std::shared_ptr<FocusAdornerTemplate> wanted;
    if (auto* control = dynamic_cast<Control*>(target)) wanted = control->GetValue(FocusAdornerProperty);
    if (current.get() != target || !target) {
        if (m_adorner) RemoveVisualChild(*m_adorner);
        m_adorner.reset();
        m_target = target ? target->SharedFrom<InputElement>() : std::weak_ptr<InputElement>();
        if (target) {
            m_adorner = wanted ? wanted->Build() : std::make_shared<FocusRing>();
            if (m_adorner) AddVisualChild(m_adorner);
        }
    }
    if (!m_adorner || !target) return;
    Rect rect;
    if (auto m = target->TransformToVisual(*this)) rect = Rect(target->Bounds().GetSize()).TransformToAABB(*m);
    if (rect != m_adornerRect) {
        m_adornerRect = rect;
        InvalidateMeasure();
    }
}

Size AdornerLayer::MeasureOverride(Size) {
    if (m_adorner) m_adorner->Measure(m_adornerRect.GetSize());
    return {};
}

Size AdornerLayer::ArrangeOverride(Size finalSize) {
    if (m_adorner) m_adorner->Arrange(m_adornerRect);
    return finalSize;
}

} // namespace Ostrel::UI
