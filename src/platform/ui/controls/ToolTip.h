// ToolTip: a tip attached to any control (ToolTip.Tip), shown in a popup after the pointer rested on the
// control for the show delay, and hidden when the pointer leaves or presses. Setting ToolTip.IsOpen opens or
// closes it at once.
#pragma once

#include "platform/ui/controls/ContentControl.h"
#include "platform/ui/controls/Popup.h"

namespace Ostrel {
class DispatcherTimer;
}

namespace Ostrel::UI {

class ToolTip : public ContentControl {
    OSTREL_UI_OBJECT(ToolTip, ContentControl)

public:
    // What the tip shows: a ToolTip, a control or data (shown as its text).
    static const AttachedProperty<Value> TipProperty;
    static const AttachedProperty<bool> IsOpenProperty;
    static const AttachedProperty<PlacementMode> PlacementProperty;
    static const AttachedProperty<double> HorizontalOffsetProperty;
    static const AttachedProperty<double> VerticalOffsetProperty;
    // Milliseconds the pointer rests on the control before the tip shows.
    static const AttachedProperty<std::int32_t> ShowDelayProperty;

    ToolTip();

    static Value GetTip(const UIObject& o) { return o.GetValue(TipProperty); }
    static void SetTip(UIObject& o, Value tip) { o.SetValue(TipProperty, std::move(tip)); }
    static bool GetIsOpen(const UIObject& o) { return o.GetValue(IsOpenProperty); }
    static void SetIsOpen(UIObject& o, bool open) { o.SetValue(IsOpenProperty, open); }
    static PlacementMode GetPlacement(const UIObject& o) { return o.GetValue(PlacementProperty); }
    static void SetPlacement(UIObject& o, PlacementMode mode) { o.SetValue(PlacementProperty, mode); }
    static double GetHorizontalOffset(const UIObject& o) { return o.GetValue(HorizontalOffsetProperty); }
    static void SetHorizontalOffset(UIObject& o, double v) { o.SetValue(HorizontalOffsetProperty, v); }
    static double GetVerticalOffset(const UIObject& o) { return o.GetValue(VerticalOffsetProperty); }
    static void SetVerticalOffset(UIObject& o, double v) { o.SetValue(VerticalOffsetProperty, v); }
    static std::int32_t GetShowDelay(const UIObject& o) { return o.GetValue(ShowDelayProperty); }
    static void SetShowDelay(UIObject& o, std::int32_t ms) { o.SetValue(ShowDelayProperty, ms); }

    // The tool tip shown for a control while its tip is open, else null.
    static ToolTip* GetOpenToolTip(const UIObject& control);
    // The popup that shows this tool tip while open, else null.
    Popup* OwnerPopup() const { return m_popup.lock().get(); }

private:
    friend struct ToolTipService;
    // The control owns the popup; the popup owns the tool tip as its child.
    std::weak_ptr<Popup> m_popup;
    std::shared_ptr<DispatcherTimer> m_showTimer;
    // Made by the service for a tip that is not itself a tool tip.
    bool m_madeForTip = false;
};

} // namespace Ostrel::UI
