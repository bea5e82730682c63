#pragma once

#include "platform/ui/controls/Decorator.h"
#include "platform/ui/media/Transform.h"

namespace Ostrel::UI {

// Transforms its child as part of layout: the child is measured and arranged in its own untransformed
// space, in the largest rectangle whose transformed bounds fit the room, and this control asks for and
// takes the transformed bounds (a scale of 1.5 lays a 1000 × 600 child out in 1500 × 900). The control owns
// its child's render transform and origin. A transform that cannot be inverted shows nothing.
class LayoutTransformControl : public Decorator {
    OSTREL_UI_OBJECT(LayoutTransformControl, Decorator)

public:
    static const StyledProperty<std::shared_ptr<Transform>> LayoutTransformProperty;

    LayoutTransformControl();
    ~LayoutTransformControl() override;

    std::shared_ptr<Transform> LayoutTransform() const;
    void SetLayoutTransform(std::shared_ptr<Transform> transform);

protected:
    Size MeasureOverride(Size availableSize) override;
    Size ArrangeOverride(Size finalSize) override;
    void OnPropertyChanged(const UIPropertyChangedEventArgs& change) override;

private:
    // The transform without its translation (layout places the child itself).
    Matrix LayoutMatrix() const;
    std::shared_ptr<MatrixTransform> m_childTransform;
    Subscription m_transformChanged;
};

// The largest size whose bounds under matrix (no translation) fit room; components of room may be
// infinite. Used by the layout transform control and by tests of it.
Size LargestTransformedSize(const Matrix& matrix, Size room);

} // namespace Ostrel::UI
