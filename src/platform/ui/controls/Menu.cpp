#include "platform/ui/controls/Menu.h"

#include "platform/ui/controls/Border.h"
#include "platform/ui/controls/ContentPresenter.h"
#include "platform/ui/controls/Separator.h"
#include "platform/ui/controls/StackPanel.h"
#include "platform/ui/input/FocusManager.h"
#include "platform/ui/markup/Builder.h"

namespace Ostrel::UI {

namespace {

bool Usable(const std::shared_ptr<Control>& container) {
    auto* item = dynamic_cast<MenuItem*>(container.get());
    return item && !item->IsSeparator() && item->IsVisible() && item->IsEffectivelyEnabled();
}

MenuItem* ItemAtIndex(SelectingItemsControl& owner, int index) {
    if (index < 0) return nullptr;
    return dynamic_cast<MenuItem*>(owner.ContainerFromIndex(std::size_t(index)).get());
}

MenuItem* SelectedIn(SelectingItemsControl& owner) { return ItemAtIndex(owner, owner.SelectedIndex()); }

// The next entry from index (step +1 or -1) that a key can reach, going round the ends; -1 when none.
int NextEntry(SelectingItemsControl& owner, int from, int step) {
    int count = owner.ItemCount();
    if (count == 0) return -1;
    if (from < 0) from = step > 0 ? -1 : count;
    int index = from;
    for (int tries = 0; tries < count; ++tries) {
        index += step;
        if (index < 0) index = count - 1;
        if (index >= count) index = 0;
        if (Usable(owner.ContainerFromIndex(std::size_t(index)))) return index;
    }
    return -1;
}

int EdgeEntry(SelectingItemsControl& owner, bool last) { return NextEntry(owner, -1, last ? -1 : 1); }

void SelectEntry(SelectingItemsControl& owner, int index) {
    if (index < 0) return;
    owner.SetSelectedIndex(index);
    if (MenuItem* item = ItemAtIndex(owner, index); item && item->Focusable())
        item->Focus(NavigationMethod::Directional);
}

bool IsAlt(Key key) { return key == Key::LeftAlt || key == Key::RightAlt; }

ControlTemplatePtr MenuItemTemplate() {
    static ControlTemplatePtr templ = MakeTemplate([](TemplatedControl&) {
        auto row = std::make_shared<StackPanel>();
        row->SetOrientation(Orientation::Horizontal);
        row->Children().Add(Make<ContentPresenter>().Name("icon").TemplateBind(ContentPresenter::ContentProperty,
                                                                               MenuItem::IconProperty));
        row->Children().Add(Make<ContentPresenter>()
                                .Name("PART_HeaderPresenter")
                                .TemplateBind(ContentPresenter::ContentProperty, MenuItem::HeaderProperty));
        return Make<Border>()
            .TemplateBind(Border::BackgroundProperty, TemplatedControl::BackgroundProperty)
            .TemplateBind(Decorator::PaddingProperty, TemplatedControl::PaddingProperty)
            .Child(row);
    });
    return templ;
}

} // namespace

// ---- MenuItem

constinit const StyledProperty<Value> MenuItem::HeaderProperty{"Header", Owner<MenuItem>};
constinit const StyledProperty<Value> MenuItem::IconProperty{"Icon", Owner<MenuItem>};
constinit const StyledProperty<KeyGesture> MenuItem::InputGestureProperty{"InputGesture", Owner<MenuItem>};
constinit const StyledProperty<std::shared_ptr<ICommand>> MenuItem::CommandProperty{"Command", Owner<MenuItem>};
constinit const StyledProperty<Value> MenuItem::CommandParameterProperty{"CommandParameter", Owner<MenuItem>};
constinit const StyledProperty<bool> MenuItem::IsSubMenuOpenProperty{"IsSubMenuOpen", Owner<MenuItem>, false};
constinit const StyledProperty<bool> MenuItem::IsCheckedProperty{"IsChecked", Owner<MenuItem>, false};
const AttachedProperty<bool>& MenuItem::IsSelectedProperty = SelectingItemsControl::IsSelectedProperty;
constinit const RoutedEvent<RoutedEventArgs> MenuItem::ClickEvent{"Click", RoutingStrategies::Bubble, Owner<MenuItem>};

OSTREL_UI_OBJECT_IMPL(MenuItem) {
    PropertyRegistry::Register(HeaderProperty, IconProperty, InputGestureProperty, CommandProperty,
                               CommandParameterProperty, IsSubMenuOpenProperty, IsCheckedProperty);
    SelectingItemsControl::IsSelectedProperty.AddOwner(StaticType());
    TemplateProperty.OverrideDefaultValue(StaticType(), Value(MenuItemTemplate()));
    FocusableProperty.OverrideDefaultValue(StaticType(), Value(true));
}

MenuItem::MenuItem() { SetPseudoClass(":empty", true); }
MenuItem::~MenuItem() = default;

bool MenuItem::IsSeparator() const {
    Value header = Header();
    return header.Is<std::string>() && header.Get<std::string>() == "-";
}

SelectingItemsControl* MenuItem::ParentItemsControl() const {
    return dynamic_cast<SelectingItemsControl*>(ItemsControlFromItemContainer(*this));
}

MenuBase* MenuItem::RootMenu() const {
    SelectingItemsControl* owner = ParentItemsControl();
    while (auto* item = dynamic_cast<MenuItem*>(owner)) owner = item->ParentItemsControl();
    return dynamic_cast<MenuBase*>(owner);
}

void MenuItem::RaiseClick() {
    RoutedEventArgs args(&ClickEvent, this);
    RaiseEvent(args);
    OnClick();
    if (auto command = Command()) {
        std::any parameter = CommandParameter().Any();
        if (command->CanExecute(parameter)) command->Execute(parameter);
    }
}

bool MenuItem::IsItemItsOwnContainerOverride(const Value& item) const {
    return item.GetObject<MenuItem>() != nullptr || item.GetObject<Separator>() != nullptr;
}

std::shared_ptr<Control> MenuItem::CreateContainerForItemOverride(const Value&, int) {
    return std::make_shared<MenuItem>();
}

void MenuItem::OnItemsChanged(const NotifyCollectionChangedEventArgs& e) {
    SelectingItemsControl::OnItemsChanged(e);
    SetPseudoClass(":empty", ItemCount() == 0);
    if (ItemCount() == 0 && IsSubMenuOpen()) SetIsSubMenuOpen(false);
}

void MenuItem::OnPropertyChanged(const UIPropertyChangedEventArgs& change) {
    SelectingItemsControl::OnPropertyChanged(change);
    if (&change.Property == &IsSelectedProperty) {
        SetPseudoClass(":selected", IsSelected());
        // Leaving an item closes what it opened.
        if (!IsSelected()) SetIsSubMenuOpen(false);
    } else if (&change.Property == &IsSubMenuOpenProperty) {
        SetPseudoClass(":open", IsSubMenuOpen());
        if (!IsSubMenuOpen()) SetSelectedIndex(-1);
    } else if (&change.Property == &IsCheckedProperty) {
        SetPseudoClass(":checked", IsChecked());
    } else if (&change.Property == &HeaderProperty) {
        SetPseudoClass(":separator", IsSeparator());
    }
}

void MenuItem::OnPointerEntered(PointerEventArgs& e) {
    SelectingItemsControl::OnPointerEntered(e);
    MenuBase* root = RootMenu();
    SelectingItemsControl* owner = ParentItemsControl();
    if (!root || !owner || !root->IsOpen() || IsSeparator() || !IsEffectivelyEnabled()) return;
    MenuItem* previous = SelectedIn(*owner);
    if (previous == this) return;
    // In the bar, a sub-menu that is open moves with the pointer; inside a sub-menu, one opens on the item.
    bool open = owner == root ? previous && previous->IsSubMenuOpen() : true;
    owner->SetSelectedIndex(owner->IndexFromContainer(this));
    if (open && HasSubMenu()) SetIsSubMenuOpen(true);
}

void MenuItem::OnPointerPressed(PointerPressedEventArgs& e) {
    SelectingItemsControl::OnPointerPressed(e);
    if (e.Handled || !e.Properties().IsLeftButtonPressed) return;
    MenuBase* root = RootMenu();
    SelectingItemsControl* owner = ParentItemsControl();
    if (!root || !owner || IsSeparator()) return;
    e.Handled = true;
    if (!HasSubMenu()) return; // a leaf acts on release
    if (owner == root && IsSubMenuOpen()) {
        root->Close();
        return;
    }
    root->MarkOpen();
    owner->SetSelectedIndex(owner->IndexFromContainer(this));
    SetIsSubMenuOpen(true);
}

void MenuItem::OnPointerReleased(PointerReleasedEventArgs& e) {
    SelectingItemsControl::OnPointerReleased(e);
    if (e.Handled || e.InitialPressMouseButton != MouseButton::Left || HasSubMenu() || IsSeparator()) return;
    e.Handled = true;
    MenuBase* root = RootMenu();
    RaiseClick();
    if (root) root->Close();
}

void MenuItem::OnKeyDown(KeyEventArgs& e) {
    SelectingItemsControl::OnKeyDown(e);
    if (e.Handled || e.KeyModifiers != KeyModifiers::None) return;
    if (MenuBase* root = RootMenu()) e.Handled = root->HandleKey(e.Key);
}

Value MenuItem::Header() const { return GetValue(HeaderProperty); }
void MenuItem::SetHeader(Value value) { SetValue(HeaderProperty, std::move(value)); }
Value MenuItem::Icon() const { return GetValue(IconProperty); }
void MenuItem::SetIcon(Value value) { SetValue(IconProperty, std::move(value)); }
KeyGesture MenuItem::InputGesture() const { return GetValue(InputGestureProperty); }
void MenuItem::SetInputGesture(KeyGesture value) { SetValue(InputGestureProperty, value); }
std::shared_ptr<ICommand> MenuItem::Command() const { return GetValue(CommandProperty); }
void MenuItem::SetCommand(std::shared_ptr<ICommand> value) { SetValue(CommandProperty, std::move(value)); }
Value MenuItem::CommandParameter() const { return GetValue(CommandParameterProperty); }
void MenuItem::SetCommandParameter(Value value) { SetValue(CommandParameterProperty, std::move(value)); }
bool MenuItem::IsSubMenuOpen() const { return GetValue(IsSubMenuOpenProperty); }
void MenuItem::SetIsSubMenuOpen(bool value) { SetValue(IsSubMenuOpenProperty, value); }
bool MenuItem::IsChecked() const { return GetValue(IsCheckedProperty); }
void MenuItem::SetIsChecked(bool value) { SetValue(IsCheckedProperty, value); }

// ---- MenuBase

OSTREL_UI_OBJECT_IMPL(MenuBase) {}

MenuBase::MenuBase() = default;
MenuBase::~MenuBase() = default;

bool MenuBase::IsItemItsOwnContainerOverride(const Value& item) const {
    return item.GetObject<MenuItem>() != nullptr || item.GetObject<Separator>() != nullptr;
}

std::shared_ptr<Control> MenuBase::CreateContainerForItemOverride(const Value&, int) {
    return std::make_shared<MenuItem>();
}

void MenuBase::MarkOpen() {
    if (m_open) return;
    m_open = true;
    FocusManager* focus = FocusManager::GetFocusManager(*this);
    InputElement* focused = focus ? focus->GetFocusedElement() : nullptr;
    m_restoreFocus = focused ? focused->SharedFrom<InputElement>() : nullptr;
    m_opened.Raise();
}

void MenuBase::Open() {
    MarkOpen();
    if (SelectedIndex() < 0) SelectEntry(*this, EdgeEntry(*this, false));
}

void MenuBase::Close() {
    if (MenuItem* item = SelectedIn(*this)) item->SetIsSubMenuOpen(false);
    SetSelectedIndex(-1);
    if (!m_open) return;
    m_open = false;
    if (auto restore = m_restoreFocus.lock(); restore && restore->IsAttachedToVisualTree()) restore->Focus();
    m_restoreFocus.reset();
    m_closed.Raise();
}

bool MenuBase::HandleKey(Key key) {
    MenuItem* item = SelectedIn(*this);
    if (!item) {
        switch (key) {
            case Key::Down:
            case Key::Right:
            case Key::Home:
                MarkOpen();
                SelectEntry(*this, EdgeEntry(*this, false));
                return true;
            case Key::Up:
            case Key::Left:
            case Key::End:
                MarkOpen();
                SelectEntry(*this, EdgeEntry(*this, true));
                return true;
            case Key::Escape:
                if (!m_open) return false;
                Close();
                return true;
            default: return false;
        }
    }
    MarkOpen();
    // The item the keys act on: the deepest selected item of the open sub-menus.
    SelectingItemsControl* owner = this;
    while (item->IsSubMenuOpen()) {
        MenuItem* child = SelectedIn(*item);
        if (!child) break;
        owner = item;
        item = child;
    }
    bool bar = owner == this && IsHorizontal();
    auto openSub = [](MenuItem& parent, bool last) {
        if (!parent.HasSubMenu()) return false;
        parent.SetIsSubMenuOpen(true);
        SelectEntry(parent, EdgeEntry(parent, last));
        return true;
    };
    // Along the bar; a sub-menu that was open opens on the next item too.
    auto alongBar = [this, &openSub](int step) {
        MenuItem* top = SelectedIn(*this);
        bool wasOpen = top && top->IsSubMenuOpen();
        SelectEntry(*this, NextEntry(*this, SelectedIndex(), step));
        if (MenuItem* next = SelectedIn(*this); next && wasOpen) openSub(*next, false);
    };
    auto closeOwner = [&] {
        auto* parent = dynamic_cast<MenuItem*>(owner);
        if (!parent) return;
        parent->SetIsSubMenuOpen(false);
        if (parent->Focusable()) parent->Focus(NavigationMethod::Directional);
    };
    switch (key) {
        case Key::Escape:
            if (item->IsSubMenuOpen()) {
                item->SetIsSubMenuOpen(false);
                if (item->Focusable()) item->Focus(NavigationMethod::Directional);
            } else if (owner != this) {
                closeOwner();
            } else {
                Close();
            }
            return true;
        case Key::Up:
        case Key::Down:
            if (item->IsSubMenuOpen()) {
                SelectEntry(*item, EdgeEntry(*item, key == Key::Up));
            } else if (bar) {
                openSub(*item, key == Key::Up);
            } else {
                SelectEntry(*owner, NextEntry(*owner, owner->SelectedIndex(), key == Key::Down ? 1 : -1));
            }
            return true;
        case Key::Home:
        case Key::End: SelectEntry(*owner, EdgeEntry(*owner, key == Key::End)); return true;
        case Key::Right:
            if (bar) {
                alongBar(1);
            } else if (!openSub(*item, false) && IsHorizontal()) {
                alongBar(1);
            }
            return true;
        case Key::Left:
            if (bar) {
                alongBar(-1);
            } else if (owner != this && dynamic_cast<MenuItem*>(owner)->ParentItemsControl() == this &&
                       IsHorizontal()) {
                alongBar(-1);
            } else {
                closeOwner();
            }
            return true;
        case Key::Enter:
        case Key::Space:
            if (!openSub(*item, false)) {
                item->RaiseClick();
                Close();
            }
            return true;
        default: return false;
    }
}

void MenuBase::OnKeyDown(KeyEventArgs& e) {
    SelectingItemsControl::OnKeyDown(e);
    if (e.Handled || e.KeyModifiers != KeyModifiers::None) return;
    if (m_open || SelectedIndex() >= 0) e.Handled = HandleKey(e.Key);
}

void MenuBase::OnPropertyChanged(const UIPropertyChangedEventArgs& change) {
    SelectingItemsControl::OnPropertyChanged(change);
}

// ---- Menu

OSTREL_UI_OBJECT_IMPL(Menu) { ItemsPanelProperty.OverrideDefaultValue(StaticType(), Value(HorizontalPanel())); }

Menu::Menu() = default;
Menu::~Menu() { RemoveRootHandlers(); }

void Menu::RemoveRootHandlers() {
    if (auto root = m_root.lock()) {
        root->RemoveHandler(KeyDownEvent, m_keyDownHandler);
        root->RemoveHandler(KeyUpEvent, m_keyUpHandler);
    }
    m_root.reset();
}

void Menu::OnAttachedToVisualTree(const VisualTreeAttachmentEventArgs& e) {
    MenuBase::OnAttachedToVisualTree(e);
    RemoveRootHandlers();
    auto* root = dynamic_cast<Interactive*>(VisualRoot());
    if (!root) return;
    m_root = root->SharedFrom<Interactive>();
    // Alt and F10 reach the menu wherever the focus is.
    m_keyDownHandler = root->AddHandler<KeyEventArgs>(
        KeyDownEvent, [this](Interactive&, KeyEventArgs& args) { OnRootKey(args, true); }, RoutingStrategies::Bubble,
        true);
    m_keyUpHandler = root->AddHandler<KeyEventArgs>(
        KeyUpEvent, [this](Interactive&, KeyEventArgs& args) { OnRootKey(args, false); }, RoutingStrategies::Bubble,
        true);
}

void Menu::OnDetachedFromVisualTree(const VisualTreeAttachmentEventArgs& e) {
    RemoveRootHandlers();
    Close();
    MenuBase::OnDetachedFromVisualTree(e);
}

void Menu::OnRootKey(KeyEventArgs& e, bool down) {
    if (down) {
        bool alt = IsAlt(e.Key);
        // Alt pressed and released alone toggles the menu; with another key it is a modifier.
        m_altAlone = alt;
        if (alt || e.Handled) return;
        if (e.Key == Key::F10 && e.KeyModifiers == KeyModifiers::None) {
            IsOpen() ? Close() : Open();
            e.Handled = true;
        }
        return;
    }
    if (!IsAlt(e.Key) || !m_altAlone) return;
    m_altAlone = false;
    IsOpen() ? Close() : Open();
    e.Handled = true;
}

} // namespace Ostrel::UI
