#pragma once

#include "platform/ui/controls/Panel.h"

namespace Ostrel::UI {

enum class Dock : std::uint8_t { Left, Bottom, Right, Top };
OSTREL_UI_ENUM(Dock, Left, Bottom, Right, Top)

// Docks its visible children one after another against an edge of the room the earlier ones left (the
// attached Dock, Left by default); with LastChildFill the last child takes whatever is left.
class DockPanel : public Panel {
    OSTREL_UI_OBJECT(DockPanel, Panel)

public:
    static const AttachedProperty<UI::Dock> DockProperty;
    static const StyledProperty<bool> LastChildFillProperty;

    static UI::Dock GetDock(const UIObject& o) { return o.GetValue(DockProperty); }
    static void SetDock(UIObject& o, UI::Dock dock) { o.SetValue(DockProperty, dock); }
    bool LastChildFill() const;
    void SetLastChildFill(bool fill);

protected:
    Size MeasureOverride(Size availableSize) override;
    Size ArrangeOverride(Size finalSize) override;
};

} // namespace Ostrel::UI
