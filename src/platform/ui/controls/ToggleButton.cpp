#include "platform/ui/controls/ToggleButton.h"

#include "platform/ui/controls/Border.h"
#include "platform/ui/controls/ContentPresenter.h"
#include "platform/ui/controls/StackPanel.h"
#include "platform/ui/markup/Builder.h"

#include <functional>

namespace Ostrel::UI {

using RS = RoutingStrategies;

constinit const StyledProperty<std::optional<bool>> ToggleButton::IsCheckedProperty{
    "IsChecked", Owner<ToggleButton>, std::optional<bool>(false), PropertyOptions{false, BindingMode::TwoWay}};
constinit const StyledProperty<bool> ToggleButton::IsThreeStateProperty{"IsThreeState", Owner<ToggleButton>, false};
constinit const RoutedEvent<RoutedEventArgs> ToggleButton::CheckedEvent{"Checked", RS::Bubble, Owner<ToggleButton>};
constinit const RoutedEvent<RoutedEventArgs> ToggleButton::UncheckedEvent{"Unchecked", RS::Bubble, Owner<ToggleButton>};
constinit const RoutedEvent<RoutedEventArgs> ToggleButton::IndeterminateEvent{"Indeterminate", RS::Bubble,
                                                                              Owner<ToggleButton>};
constinit const StyledProperty<std::string> RadioButton::GroupNameProperty{"GroupName", Owner<RadioButton>};

namespace {
// A 16-unit box with a mark inside, then the content.
ControlTemplatePtr MakeBoxTemplate(double cornerRadius) {
    return MakeTemplate([cornerRadius](TemplatedControl&) {
        return Make<StackPanel>()
            .With([](StackPanel& p) {
                p.SetOrientation(Orientation::Horizontal);
                p.SetSpacing(4);
            })
            .Children({
                Make<Border>()
                    .Name("PART_Box")
                    .Width(16)
                    .Height(16)
                    .VAlign(VerticalAlignment::Center)
                    .TemplateBind(Border::BackgroundProperty, TemplatedControl::BackgroundProperty)
                    .TemplateBind(Border::BorderBrushProperty, TemplatedControl::BorderBrushProperty)
                    .TemplateBind(Border::BorderThicknessProperty, TemplatedControl::BorderThicknessProperty)
                    .With([cornerRadius](Border& b) { b.SetCornerRadius(UI::CornerRadius(cornerRadius)); })
                    .Child(Make<Border>()
                               .Name("PART_Mark")
                               .Margin(4)
                               .TemplateBind(Border::BackgroundProperty, TemplatedControl::BorderBrushProperty)
                               .With([cornerRadius](Border& b) {
                                   b.SetCornerRadius(UI::CornerRadius(cornerRadius / 2));
                               })),
                Make<ContentPresenter>()
                    .Name("PART_ContentPresenter")
                    .VAlign(VerticalAlignment::Center)
                    .TemplateBind(ContentPresenter::ContentProperty, ContentControl::ContentProperty)
                    .TemplateBind(ContentPresenter::ContentTemplateProperty, ContentControl::ContentTemplateProperty)
                    .TemplateBind(ContentPresenter::PaddingProperty, TemplatedControl::PaddingProperty),
            });
    });
}
} // namespace

OSTREL_UI_OBJECT_IMPL(ToggleButton) { PropertyRegistry::Register(IsCheckedProperty, IsThreeStateProperty); }
OSTREL_UI_OBJECT_IMPL(ToggleButtonNoHotkeys) {}
OSTREL_UI_OBJECT_IMPL(CheckBox) { TemplateProperty.OverrideDefaultValue(StaticType(), Value(MakeBoxTemplate(2))); }
OSTREL_UI_OBJECT_IMPL(RadioButton) {
    PropertyRegistry::Register(GroupNameProperty);
    TemplateProperty.OverrideDefaultValue(StaticType(), Value(MakeBoxTemplate(8)));
}

ToggleButton::ToggleButton() { UpdatePseudoClasses(); }
ToggleButton::~ToggleButton() = default;

void ToggleButton::OnClick() {
    Toggle();
    Button::OnClick();
}

void ToggleButton::Toggle() {
    auto state = IsChecked();
    if (state == true)
        SetIsChecked(IsThreeState() ? std::nullopt : std::optional<bool>(false));
    else
        // Unchecked becomes checked, indeterminate unchecked.
        SetIsChecked(state.has_value());
}

void ToggleButton::UpdatePseudoClasses() {
    auto state = IsChecked();
    SetPseudoClass(":checked", state == true);
    SetPseudoClass(":unchecked", state == false);
    SetPseudoClass(":indeterminate", !state.has_value());
}

void ToggleButton::OnPropertyChanged(const UIPropertyChangedEventArgs& change) {
    Button::OnPropertyChanged(change);
    if (&change.Property != &IsCheckedProperty) return;
    UpdatePseudoClasses();
    auto state = IsChecked();
    RoutedEventArgs e(state ? (*state ? &CheckedEvent : &UncheckedEvent) : &IndeterminateEvent, this);
    RaiseEvent(e);
}

std::optional<bool> ToggleButton::IsChecked() const { return GetValue(IsCheckedProperty); }
void ToggleButton::SetIsChecked(std::optional<bool> value) { SetValue(IsCheckedProperty, value); }
bool ToggleButton::IsThreeState() const { return GetValue(IsThreeStateProperty); }
void ToggleButton::SetIsThreeState(bool value) { SetValue(IsThreeStateProperty, value); }

// ---- CheckBox

CheckBox::CheckBox() = default;
CheckBox::~CheckBox() = default;

void CheckBox::OnApplyTemplate(const TemplateAppliedEventArgs& e) {
    ToggleButton::OnApplyTemplate(e);
    m_mark = e.Find<Border>("PART_Mark");
    UpdateMark();
}

void CheckBox::OnPropertyChanged(const UIPropertyChangedEventArgs& change) {
    ToggleButton::OnPropertyChanged(change);
    if (&change.Property == &IsCheckedProperty) UpdateMark();
    if (&change.Property == &TemplateProperty) m_mark = nullptr;
}

// The mark fills the box when checked and shows as a smaller square when indeterminate.
void CheckBox::UpdateMark() {
    if (!m_mark) return;
    auto state = IsChecked();
    m_mark->SetIsVisible(state != false);
    m_mark->SetMargin(Thickness(state ? 3 : 5));
}

// ---- RadioButton

RadioButton::RadioButton() = default;
RadioButton::~RadioButton() = default;

void RadioButton::Toggle() {
    if (IsChecked() != true) SetIsChecked(true);
}

void RadioButton::OnPropertyChanged(const UIPropertyChangedEventArgs& change) {
    ToggleButton::OnPropertyChanged(change);
    if (&change.Property == &IsCheckedProperty && IsChecked() == true) UncheckOthersOfGroup();
}

void RadioButton::UncheckOthersOfGroup() {
    std::string group = GroupName();
    Visual* scope = VisualParent();
    if (!scope) return;
    if (!group.empty())
        while (scope->VisualParent()) scope = scope->VisualParent();
    std::vector<RadioButton*> others;
    std::function<void(Visual&, bool)> collect = [&](Visual& v, bool deep) {
        for (auto& child : v.VisualChildren()) {
            auto* radio = dynamic_cast<RadioButton*>(child.get());
            if (radio && radio != this && radio->GroupName() == group) others.push_back(radio);
            if (deep) collect(*child, true);
        }
    };
    collect(*scope, !group.empty());
    for (auto* other : others)
        if (other->IsChecked() == true) other->SetIsChecked(false);
}

std::string RadioButton::GroupName() const { return GetValue(GroupNameProperty); }
void RadioButton::SetGroupName(std::string name) { SetValue(GroupNameProperty, std::move(name)); }

} // namespace Ostrel::UI
