#include "platform/ui/controls/ListBox.h"

#include "platform/ui/controls/Border.h"
#include "platform/ui/controls/ContentPresenter.h"
#include "platform/ui/controls/ItemsPresenter.h"
#include "platform/ui/markup/Builder.h"

namespace Ostrel::UI {

const AttachedProperty<bool>& ListBoxItem::IsSelectedProperty = SelectingItemsControl::IsSelectedProperty;

namespace {
ControlTemplatePtr ListTemplate() {
    static ControlTemplatePtr templ = MakeTemplate([](TemplatedControl&) {
        return Make<Border>()
            .Name("border")
            .TemplateBind(Border::BackgroundProperty, TemplatedControl::BackgroundProperty)
            .TemplateBind(Border::BorderBrushProperty, TemplatedControl::BorderBrushProperty)
            .TemplateBind(Border::BorderThicknessProperty, TemplatedControl::BorderThicknessProperty)
            .Child(Make<ItemsPresenter>()
                       .Name("PART_ItemsPresenter")
                       .TemplateBind(Layoutable::MarginProperty, TemplatedControl::PaddingProperty)
                       .TemplateBind(ItemsPresenter::ItemsPanelProperty, ItemsControl::ItemsPanelProperty));
    });
    return templ;
}
} // namespace

OSTREL_UI_OBJECT_IMPL(ListBoxItem) {
    SelectingItemsControl::IsSelectedProperty.AddOwner(StaticType());
    TemplateProperty.OverrideDefaultValue(StaticType(), Value(DefaultTemplate()));
    FocusableProperty.OverrideDefaultValue(StaticType(), Value(true));
}

OSTREL_UI_OBJECT_IMPL(ListBox) {
    TemplateProperty.OverrideDefaultValue(StaticType(), Value(ListTemplate()));
    FocusableProperty.OverrideDefaultValue(StaticType(), Value(true));
}

ControlTemplatePtr ListBoxItem::DefaultTemplate() { return BorderedContentTemplate(); }

void ListBoxItem::OnPropertyChanged(const UIPropertyChangedEventArgs& change) {
    ContentControl::OnPropertyChanged(change);
    if (&change.Property == &IsSelectedProperty) SetPseudoClass(":selected", IsSelected());
}

ListBox::ListBox() = default;
ListBox::~ListBox() = default;

bool ListBox::IsItemItsOwnContainerOverride(const Value& item) const {
    return item.GetObject<ListBoxItem>() != nullptr;
}

std::shared_ptr<Control> ListBox::CreateContainerForItemOverride(const Value&, int) {
    return std::make_shared<ListBoxItem>();
}

void ListBox::OnPointerPressed(PointerPressedEventArgs& e) {
    SelectingItemsControl::OnPointerPressed(e);
    if (e.Handled) return;
    PointerPointProperties buttons = e.Properties();
    if (!buttons.IsLeftButtonPressed && !buttons.IsRightButtonPressed) return;
    Control* container = ContainerFromElement(dynamic_cast<const Visual*>(e.Source));
    if (!container) return;
    bool shift = (e.KeyModifiers & KeyModifiers::Shift) == KeyModifiers::Shift;
    bool ctrl = (e.KeyModifiers & KeyModifiers::Control) == KeyModifiers::Control;
    UpdateSelection(IndexFromContainer(container), true, shift, ctrl, buttons.IsRightButtonPressed);
    if (container->Focusable()) container->Focus(NavigationMethod::Pointer, e.KeyModifiers);
    e.Handled = true;
}

void ListBox::OnKeyDown(KeyEventArgs& e) {
    SelectingItemsControl::OnKeyDown(e);
    if (e.Handled) return;
    bool shift = (e.KeyModifiers & KeyModifiers::Shift) == KeyModifiers::Shift;
    bool ctrl = (e.KeyModifiers & KeyModifiers::Control) == KeyModifiers::Control;
    int current = CurrentIndex();
    switch (e.Key) {
        case Key::Up: MoveTo(NextIndex(current < 0 ? ItemCount() : current, -1, false), shift, ctrl); break;
        case Key::Down: MoveTo(NextIndex(current, 1, false), shift, ctrl); break;
        case Key::Home: MoveTo(EdgeIndex(false), shift, ctrl); break;
        case Key::End: MoveTo(EdgeIndex(true), shift, ctrl); break;
        case Key::Space:
            if (current < 0) return;
            UpdateSelection(current, true, shift, ctrl);
            break;
        case Key::A:
            if (!ctrl || (SelectionMode() & SelectionMode::Multiple) != SelectionMode::Multiple) return;
            SelectAll();
            break;
        default: return;
    }
    e.Handled = true;
}

} // namespace Ostrel::UI
