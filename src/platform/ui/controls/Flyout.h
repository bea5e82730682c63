// Flyouts: light-dismiss popups shown at a control on demand (ShowAt), not part of any tree themselves.
// Flyout shows one piece of content, MenuFlyout a list of entries. A control's ContextFlyout opens on a
// context request (right-button release, the menu key or Shift+F10).
#pragma once

#include "platform/ui/controls/ContentControl.h"
#include "platform/ui/controls/ItemsControl.h"
#include "platform/ui/controls/Popup.h"

namespace Ostrel::UI {

struct FlyoutClosingEventArgs {
    // Set to keep the flyout open.
    bool Cancel = false;
};

class FlyoutBase : public UIObject {
    OSTREL_UI_OBJECT(FlyoutBase, UIObject)

public:
    static const DirectProperty<FlyoutBase, bool> IsOpenProperty;
    static const StyledProperty<PlacementMode> PlacementProperty;
    static const StyledProperty<PopupAnchor> PlacementAnchorProperty;
    static const StyledProperty<PopupGravity> PlacementGravityProperty;
    static const StyledProperty<double> HorizontalOffsetProperty;
    static const StyledProperty<double> VerticalOffsetProperty;
    static const StyledProperty<bool> OverlayDismissEventPassThroughProperty;
    // The flyout a control shows on a context request.
    static const AttachedProperty<std::shared_ptr<FlyoutBase>> ContextFlyoutProperty;

    FlyoutBase();
    ~FlyoutBase() override;

    static std::shared_ptr<FlyoutBase> GetContextFlyout(const Control& control);
    static void SetContextFlyout(Control& control, std::shared_ptr<FlyoutBase> flyout);

    bool IsOpen() const { return m_isOpen; }
    // The control the flyout is shown at while open.
    Control* Target() const { return m_target.lock().get(); }
    PlacementMode Placement() const;
    void SetPlacement(PlacementMode mode);
    void SetPlacementAnchor(PopupAnchor anchor);
    void SetPlacementGravity(PopupGravity gravity);
    double HorizontalOffset() const;
    void SetHorizontalOffset(double offset);
    double VerticalOffset() const;
    void SetVerticalOffset(double offset);
    void SetOverlayDismissEventPassThrough(bool passThrough);

    // Shows the flyout at target (at the pointer when asked); an open flyout moves there. Nothing happens for
    // a target outside any window.
    void ShowAt(Control& target, bool showAtPointer = false);
    // Closes the flyout unless a Closing handler cancels.
    void Hide();
    // The popup while the flyout was ever shown, else null.
    Popup* GetPopup() const { return m_popup.get(); }

    Event<>& Opening() { return m_opening; }
    Event<>& Opened() { return m_opened; }
    Event<FlyoutClosingEventArgs&>& Closing() { return m_closing; }
    Event<>& Closed() { return m_closed; }

protected:
    // The control shown in the popup; made anew on every show.
    virtual std::shared_ptr<Control> CreatePresenter() = 0;

private:
    void OnPopupClosed();

    std::shared_ptr<Popup> m_popup;
    std::weak_ptr<Control> m_target;
    bool m_isOpen = false;
    Subscription m_popupClosed;
    Event<> m_opening;
    Event<> m_opened;
    Event<FlyoutClosingEventArgs&> m_closing;
    Event<> m_closed;
};

// The look of a flyout's content: a bordered box.
class FlyoutPresenter : public ContentControl {
    OSTREL_UI_OBJECT(FlyoutPresenter, ContentControl)

public:
    FlyoutPresenter();
};

class Flyout : public FlyoutBase {
    OSTREL_UI_OBJECT(Flyout, FlyoutBase)

public:
    static const StyledProperty<Value> ContentProperty;

    Value Content() const;
    void SetContent(Value content);

protected:
    std::shared_ptr<Control> CreatePresenter() override;
};

// The entries of a menu flyout or a context menu, one under another in a bordered box.
class MenuFlyoutPresenter : public ItemsControl {
    OSTREL_UI_OBJECT(MenuFlyoutPresenter, ItemsControl)

public:
    MenuFlyoutPresenter();

protected:
    void Render(DrawingContext& context) override;
};

class MenuFlyout : public FlyoutBase {
    OSTREL_UI_OBJECT(MenuFlyout, FlyoutBase)

public:
    // The entries: an IList of menu items (or data shown through ItemTemplate).
    static const StyledProperty<Value> ItemsSourceProperty;
    static const StyledProperty<DataTemplatePtr> ItemTemplateProperty;

    Value ItemsSource() const;
    void SetItemsSource(Value items);
    DataTemplatePtr ItemTemplate() const;
    void SetItemTemplate(DataTemplatePtr templ);

protected:
    std::shared_ptr<Control> CreatePresenter() override;
};

} // namespace Ostrel::UI
