#include "platform/ui/controls/TabStrip.h"

#include "platform/ui/controls/ItemsPresenter.h"
#include "platform/ui/controls/ListBox.h"
#include "platform/ui/controls/StackPanel.h"
#include "platform/ui/markup/Builder.h"

namespace Ostrel::UI {

const AttachedProperty<bool>& TabStripItem::IsSelectedProperty = SelectingItemsControl::IsSelectedProperty;

namespace {
ControlTemplatePtr StripTemplate() {
    static ControlTemplatePtr templ = MakeTemplate([](TemplatedControl&) {
        return Make<ItemsPresenter>()
            .Name("PART_ItemsPresenter")
            .TemplateBind(ItemsPresenter::ItemsPanelProperty, ItemsControl::ItemsPanelProperty);
    });
    return templ;
}

} // namespace

OSTREL_UI_OBJECT_IMPL(TabStripItem) {
    SelectingItemsControl::IsSelectedProperty.AddOwner(StaticType());
    TemplateProperty.OverrideDefaultValue(StaticType(), Value(ListBoxItem::DefaultTemplate()));
    FocusableProperty.OverrideDefaultValue(StaticType(), Value(true));
}

OSTREL_UI_OBJECT_IMPL(TabStrip) {
    TemplateProperty.OverrideDefaultValue(StaticType(), Value(StripTemplate()));
    ItemsPanelProperty.OverrideDefaultValue(StaticType(), Value(HorizontalPanel()));
    SelectionModeProperty.OverrideDefaultValue(StaticType(), Value(SelectionMode::AlwaysSelected));
}

void TabStripItem::OnPropertyChanged(const UIPropertyChangedEventArgs& change) {
    ContentControl::OnPropertyChanged(change);
    if (&change.Property == &IsSelectedProperty) SetPseudoClass(":selected", IsSelected());
}

TabStrip::TabStrip() { EnsureSelection(); }
TabStrip::~TabStrip() = default;

bool TabStrip::IsItemItsOwnContainerOverride(const Value& item) const {
    return item.GetObject<TabStripItem>() != nullptr;
}

std::shared_ptr<Control> TabStrip::CreateContainerForItemOverride(const Value&, int) {
    return std::make_shared<TabStripItem>();
}

void TabStrip::OnPointerPressed(PointerPressedEventArgs& e) {
    SelectingItemsControl::OnPointerPressed(e);
    if (e.Handled || !e.Properties().IsLeftButtonPressed) return;
    Control* container = ContainerFromElement(dynamic_cast<const Visual*>(e.Source));
    if (!container) return;
    UpdateSelection(IndexFromContainer(container));
    if (container->Focusable()) container->Focus(NavigationMethod::Pointer, e.KeyModifiers);
    e.Handled = true;
}

void TabStrip::OnKeyDown(KeyEventArgs& e) {
    SelectingItemsControl::OnKeyDown(e);
    if (e.Handled) return;
    int current = CurrentIndex();
    switch (e.Key) {
        case Key::Left:
        case Key::Up: MoveTo(NextIndex(current < 0 ? ItemCount() : current, -1, false), false, false); break;
        case Key::Right:
        case Key::Down: MoveTo(NextIndex(current, 1, false), false, false); break;
        case Key::Home: MoveTo(EdgeIndex(false), false, false); break;
        case Key::End: MoveTo(EdgeIndex(true), false, false); break;
        default: return;
    }
    e.Handled = true;
}

} // namespace Ostrel::UI
