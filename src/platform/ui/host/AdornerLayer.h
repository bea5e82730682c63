#pragma once

#include "platform/ui/controls/Control.h"

namespace Ostrel::UI {

class TopLevel;

// The topmost layer of a window: shows the focus adorner over the focused control while the focus came
// from the keyboard. Takes no pointer input.
class AdornerLayer : public Control {
    OSTREL_UI_OBJECT(AdornerLayer, Control)

public:
    AdornerLayer();
    // Re-places the adorner after the focus or the layout changed.
    void Update(InputElement* focused, bool focusVisible);
    Control* FocusAdorner() const { return m_adorner.get(); }

protected:
    Size MeasureOverride(Size availableSize) override;
    Size ArrangeOverride(Size finalSize) override;

private:
    std::weak_ptr<InputElement> m_target;
    std::shared_ptr<Control> m_adorner;
    Rect m_adornerRect;
};

} // namespace Ostrel::UI
