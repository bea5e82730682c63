#pragma once

#include "platform/ui/controls/Panel.h"

namespace Ostrel::Controls {

// A row whose last child (a drop-down arrow) always keeps its own width while the children before it share
// what is left; the arrow sits right after them, or with FullStretch at the far right. Children before the
// arrow never get a negative width: when the arrow alone is wider than the row they get none.
class ComboArrowPanel : public UI::Panel {
    OSTREL_UI_OBJECT(ComboArrowPanel, UI::Panel)

public:
    static const UI::StyledProperty<bool> FullStretchProperty;

    bool FullStretch() const;
    void SetFullStretch(bool fullStretch);

protected:
    // Asks for the available height; where that is unbounded, for the tallest visible child.
    UI::Size MeasureOverride(UI::Size availableSize) override;
    UI::Size ArrangeOverride(UI::Size finalSize) override;
};

} // namespace Ostrel::Controls
