// Menus: MenuBase is a selecting items control of MenuItems (and Separators) that opens and closes as one and
// leads keyboard navigation through its items and their sub-menus; Menu is the bar of a window (its top-level
// items in a row; Alt or F10 enters it). A MenuItem shows an icon, a header and its input gesture, and holds
// sub-items shown in its sub-menu while IsSubMenuOpen. Activating an item without sub-items raises Click, runs
// its Command and closes the menu.
#pragma once

#include "platform/ui/contracts/ICommand.h"
#include "platform/ui/controls/SelectingItemsControl.h"
#include "platform/ui/input/KeyGesture.h"

namespace Ostrel::UI {

class MenuBase;

class MenuItem : public SelectingItemsControl {
    OSTREL_UI_OBJECT(MenuItem, SelectingItemsControl)

public:
    static const StyledProperty<Value> HeaderProperty;
    static const StyledProperty<Value> IconProperty;
    static const StyledProperty<KeyGesture> InputGestureProperty;
    static const StyledProperty<std::shared_ptr<ICommand>> CommandProperty;
    static const StyledProperty<Value> CommandParameterProperty;
    static const StyledProperty<bool> IsSubMenuOpenProperty;
    static const StyledProperty<bool> IsCheckedProperty;
    static const AttachedProperty<bool>& IsSelectedProperty;
    static const RoutedEvent<RoutedEventArgs> ClickEvent;

    MenuItem();
    ~MenuItem() override;

    Value Header() const;
    void SetHeader(Value value);
    Value Icon() const;
    void SetIcon(Value value);
    KeyGesture InputGesture() const;
    void SetInputGesture(KeyGesture value);
    std::shared_ptr<ICommand> Command() const;
    void SetCommand(std::shared_ptr<ICommand> value);
    Value CommandParameter() const;
    void SetCommandParameter(Value value);
    bool IsSubMenuOpen() const;
    void SetIsSubMenuOpen(bool value);
    bool IsChecked() const;
    void SetIsChecked(bool value);
    bool IsSelected() const { return GetValue(IsSelectedProperty); }

    bool HasSubMenu() const { return ItemCount() > 0; }
    // A separator line rather than an entry (its header is "-").
    bool IsSeparator() const;
    // The items control this item belongs to (a menu or the parent item), or null.
    SelectingItemsControl* ParentItemsControl() const;
    // The menu at the top of the chain of parent items, or null.
    MenuBase* RootMenu() const;
    // Raises Click and runs the command when it can run.
    void RaiseClick();

protected:
    bool IsItemItsOwnContainerOverride(const Value& item) const override;
    std::shared_ptr<Control> CreateContainerForItemOverride(const Value& item, int index) override;
    void OnItemsChanged(const NotifyCollectionChangedEventArgs& e) override;
    void OnPropertyChanged(const UIPropertyChangedEventArgs& change) override;
    void OnPointerEntered(PointerEventArgs& e) override;
    void OnPointerPressed(PointerPressedEventArgs& e) override;
    void OnPointerReleased(PointerReleasedEventArgs& e) override;
    void OnKeyDown(KeyEventArgs& e) override;
    virtual void OnClick() {}
};

class MenuBase : public SelectingItemsControl {
    OSTREL_UI_OBJECT(MenuBase, SelectingItemsControl)

public:
    MenuBase();
    ~MenuBase() override;

    // Open: the menu has taken the input (from the keyboard or a click on an item).
    bool IsOpen() const { return m_open; }
    // Opens the menu with its first item selected (when from the keyboard) and focused.
    virtual void Open();
    // Closes every sub-menu, clears the selection and gives the focus back to where it was.
    virtual void Close();
    Event<>& Opened() { return m_opened; }
    Event<>& Closed() { return m_closed; }

    // Moves through the menu for a key press (arrows, Home, End, Enter, Space, Escape); true when it did.
    bool HandleKey(Key key);

protected:
    // Whether the top-level items run left to right (the arrows then swap roles at the top level).
    virtual bool IsHorizontal() const { return false; }
    bool IsItemItsOwnContainerOverride(const Value& item) const override;
    std::shared_ptr<Control> CreateContainerForItemOverride(const Value& item, int index) override;
    void OnKeyDown(KeyEventArgs& e) override;
    void OnPropertyChanged(const UIPropertyChangedEventArgs& change) override;

private:
    friend class MenuItem;
    void MarkOpen();
    bool m_open = false;
    std::weak_ptr<InputElement> m_restoreFocus;
    Event<> m_opened;
    Event<> m_closed;
};

class Menu : public MenuBase {
    OSTREL_UI_OBJECT(Menu, MenuBase)

public:
    Menu();
    ~Menu() override;

protected:
    bool IsHorizontal() const override { return true; }
    void OnAttachedToVisualTree(const VisualTreeAttachmentEventArgs& e) override;
    void OnDetachedFromVisualTree(const VisualTreeAttachmentEventArgs& e) override;

private:
    void OnRootKey(KeyEventArgs& e, bool down);
    void RemoveRootHandlers();
    // The window, held weakly: it may go before the menu does.
    std::weak_ptr<Interactive> m_root;
    HandlerId m_keyDownHandler{};
    HandlerId m_keyUpHandler{};
    bool m_altAlone = false;
};

} // namespace Ostrel::UI
