// ContextMenu: a list of entries a control shows in a light-dismiss popup on a context request (at the
// pointer for a right-button release, at the control for the menu key or Shift+F10).
#pragma once

#include "platform/ui/controls/Flyout.h"

namespace Ostrel::UI {

class ContextMenu : public MenuFlyoutPresenter {
    OSTREL_UI_OBJECT(ContextMenu, MenuFlyoutPresenter)

public:
    static const AttachedProperty<std::shared_ptr<ContextMenu>> ContextMenuProperty;
    static const DirectProperty<ContextMenu, bool> IsOpenProperty;
    static const StyledProperty<PlacementMode> PlacementProperty;
    static const StyledProperty<double> HorizontalOffsetProperty;
    static const StyledProperty<double> VerticalOffsetProperty;

    ContextMenu();
    ~ContextMenu() override;

    static std::shared_ptr<ContextMenu> GetContextMenu(const Control& control);
    static void SetContextMenu(Control& control, std::shared_ptr<ContextMenu> menu);

    bool IsOpen() const { return m_popup != nullptr && m_popup->Host() != nullptr; }
    PlacementMode Placement() const;
    void SetPlacement(PlacementMode mode);
    void SetHorizontalOffset(double offset);
    void SetVerticalOffset(double offset);
    // The control the menu is open for, else null.
    Control* PlacementTarget() const { return m_target.lock().get(); }

    // Opens the menu for target (at the pointer when asked, else by Placement); an open menu moves there.
    void Open(Control& target, bool atPointer = false);
    void Close();

    Event<>& Opened() { return m_opened; }
    Event<>& Closed() { return m_closedEvent; }

protected:
    void OnKeyDown(KeyEventArgs& e) override;

private:
    void OnPopupClosed();

    std::shared_ptr<Popup> m_popup;
    std::weak_ptr<Control> m_target;
    Subscription m_popupClosed;
    Event<> m_opened;
    Event<> m_closedEvent;
};

} // namespace Ostrel::UI
