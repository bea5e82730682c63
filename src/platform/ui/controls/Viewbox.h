#pragma once

#include "platform/ui/controls/Control.h"
#include "platform/ui/media/BrushData.h"
#include "platform/ui/media/Transform.h"

namespace Ostrel::UI {

// Scales its child to the room it gets: the child is measured with unbounded room and drawn scaled (by
// Stretch, limited by StretchDirection) and centred. The control owns its child's render transform.
class Viewbox : public Control {
    OSTREL_UI_OBJECT(Viewbox, Control)

public:
    static const StyledProperty<std::shared_ptr<Control>> ChildProperty;
    static const StyledProperty<UI::Stretch> StretchProperty;
    static const StyledProperty<UI::StretchDirection> StretchDirectionProperty;

    Viewbox();
    ~Viewbox() override;

    std::shared_ptr<Control> Child() const;
    void SetChild(std::shared_ptr<Control> child);
    UI::Stretch Stretch() const;
    void SetStretch(UI::Stretch stretch);
    UI::StretchDirection StretchDirection() const;
    void SetStretchDirection(UI::StretchDirection direction);

    // The horizontal and vertical scale that fits content into room (a component of room may be
    // infinite: that axis does not constrain).
    static Size CalculateScaling(Size room, Size content, UI::Stretch stretch, UI::StretchDirection direction);

protected:
    Size MeasureOverride(Size availableSize) override;
    Size ArrangeOverride(Size finalSize) override;
    void OnPropertyChanged(const UIPropertyChangedEventArgs& change) override;

private:
    std::shared_ptr<MatrixTransform> m_childTransform;
};

} // namespace Ostrel::UI
