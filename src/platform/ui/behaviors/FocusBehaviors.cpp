#include "platform/ui/behaviors/FocusBehaviors.h"

#include "platform/base/Dispatcher.h"
#include "platform/base/DispatcherTimer.h"
#include "platform/ui/controls/Control.h"
#include "platform/ui/controls/TextBox.h"
#include "platform/ui/media/Utf16Text.h"

#include <chrono>
#include <memory>

namespace Ostrel::UI {

using namespace std::chrono_literals;

constinit const DirectProperty<FocusOnAttachToVisualTreeBehavior, bool>
    FocusOnAttachToVisualTreeBehavior::IsEnabledProperty{
        "IsEnabled", Owner<FocusOnAttachToVisualTreeBehavior>,
        [](const FocusOnAttachToVisualTreeBehavior& b) { return b.IsEnabled(); },
        [](FocusOnAttachToVisualTreeBehavior& b, const bool& v) { b.SetIsEnabled(v); }, true};
constinit const StyledProperty<bool> FocusOnBindingBehavior::IsFocusProperty{"IsFocus", Owner<FocusOnBindingBehavior>,
                                                                             false};
constinit const StyledProperty<bool> FocusOnBindingBehavior::IsAlwaysProperty{"IsAlways", Owner<FocusOnBindingBehavior>,
                                                                              false};
constinit const StyledProperty<std::shared_ptr<TextBox>> TextBoxClearOnKeyPressedBehavior::TargetControlProperty{
    "TargetControl", Owner<TextBoxClearOnKeyPressedBehavior>};
constinit const StyledProperty<Key> TextBoxClearOnKeyPressedBehavior::KeyProperty{
    "Key", Owner<TextBoxClearOnKeyPressedBehavior>, Key::Escape};
constinit const AttachedProperty<bool> HideOnFocusLossBehavior::IsMenuWasOpenProperty{
    "IsMenuWasOpen", Owner<HideOnFocusLossBehavior>, false};
constinit const StyledProperty<std::shared_ptr<Control>> HideOnFocusLossBehavior::TargetControlProperty{
    "TargetControl", Owner<HideOnFocusLossBehavior>};

OSTREL_UI_OBJECT_IMPL(FocusOnAttachToVisualTreeBehavior) { PropertyRegistry::Register(IsEnabledProperty); }
OSTREL_UI_OBJECT_IMPL(FocusOnBindingBehavior) { PropertyRegistry::Register(IsFocusProperty, IsAlwaysProperty); }
OSTREL_UI_OBJECT_IMPL(EscapeClearsTextBehavior) {}
OSTREL_UI_OBJECT_IMPL(TextBoxClearOnKeyPressedBehavior) {
    PropertyRegistry::Register(TargetControlProperty, KeyProperty);
}
OSTREL_UI_OBJECT_IMPL(TextBoxSelectAllOnGotFocusBehavior) {}
OSTREL_UI_OBJECT_IMPL(TextBoxSelectAllOnGotFocusAsyncBehavior) {}
OSTREL_UI_OBJECT_IMPL(TextBoxSelectEndOnGotFocusBehavior) {}
OSTREL_UI_OBJECT_IMPL(HideOnFocusLossBehavior) {
    PropertyRegistry::Register(IsMenuWasOpenProperty, TargetControlProperty);
}

namespace {
constexpr RoutingStrategies kTunnelAndBubble = RoutingStrategies::Tunnel | RoutingStrategies::Bubble;
} // namespace

// ---- Focus

void FocusOnAttachToVisualTreeBehavior::SetIsEnabled(bool enabled) {
    SetAndRaise(IsEnabledProperty, m_isEnabled, enabled);
}

void FocusOnAttachToVisualTreeBehavior::OnAttachedToVisualTree() {
    if (!m_isEnabled) return;
    Control* control = TypedAssociatedObject();
    if (control && control->IsVisible()) control->Focus();
}

void FocusOnBindingBehavior::OnPropertyChanged(const UIPropertyChangedEventArgs& change) {
    Behavior::OnPropertyChanged(change);
    if (&change.Property == &IsFocusProperty) OnChanged(change.NewValue.Is<bool>() && change.NewValue.Get<bool>());
}

void FocusOnBindingBehavior::OnChanged(bool newValue) {
    // The focus moves once the binding that changed the flag has settled.
    std::weak_ptr<UIObject> weak = weak_from_this();
    DispatcherTimer::RunOnce(
        [weak, newValue] {
            auto self = std::static_pointer_cast<FocusOnBindingBehavior>(weak.lock());
            if (!self || !newValue) return;
            Control* control = self->TypedAssociatedObject();
            bool focus = self->GetValue(IsAlwaysProperty) || (control && control->IsEffectivelyVisible());
            if (focus && control) control->Focus();
        },
        1ms, DispatcherPriority::Normal);
}

// ---- Clearing text

void EscapeClearsTextBehavior::OnAttached() {
    if (auto* element = dynamic_cast<InputElement*>(AssociatedObject())) {
        m_handler = element->AddHandler<KeyEventArgs>(
            InputElement::KeyDownEvent,
            [](Interactive& sender, KeyEventArgs& e) {
                auto* textBox = dynamic_cast<TextBox*>(&sender);
                if (!textBox || e.Key != Key::Escape) return;
                e.Handled = true;
                textBox->SetText("");
            },
            kTunnelAndBubble);
    }
    BehaviorOf::OnAttached();
}

void EscapeClearsTextBehavior::OnDetaching() {
    if (auto* element = dynamic_cast<InputElement*>(AssociatedObject()); element && m_handler)
        element->RemoveHandler(InputElement::KeyDownEvent, m_handler);
    m_handler = 0;
}

void TextBoxClearOnKeyPressedBehavior::OnAttached() {
    BehaviorOf::OnAttached();
    TextBox* textBox = TypedAssociatedObject();
    if (!textBox) return;
    m_handler = textBox->AddHandler<KeyEventArgs>(
        InputElement::KeyDownEvent,
        [this](Interactive&, KeyEventArgs& e) {
            if (e.Key != GetValue(KeyProperty)) return;
            std::shared_ptr<TextBox> target = GetValue(TargetControlProperty);
            TextBox* clear = target ? target.get() : TypedAssociatedObject();
            if (clear) clear->SetText("");
        },
        kTunnelAndBubble);
}

void TextBoxClearOnKeyPressedBehavior::OnDetaching() {
    if (TextBox* textBox = TypedAssociatedObject(); textBox && m_handler)
        textBox->RemoveHandler(InputElement::KeyDownEvent, m_handler);
    m_handler = 0;
}

// ---- Selecting on focus

void TextBoxGotFocusBehavior::OnAttached() {
    BehaviorOf::OnAttached();
    TextBox* textBox = TypedAssociatedObject();
    if (!textBox) return;
    m_handler = textBox->AddHandler<GotFocusEventArgs>(
        InputElement::GotFocusEvent,
        [this](Interactive&, GotFocusEventArgs&) {
            if (TextBox* box = TypedAssociatedObject()) AssociatedObjectGotFocus(*box);
        },
        RoutingStrategies::Bubble);
}

void TextBoxGotFocusBehavior::OnDetaching() {
    if (TextBox* textBox = TypedAssociatedObject(); textBox && m_handler)
        textBox->RemoveHandler(InputElement::GotFocusEvent, m_handler);
    m_handler = 0;
}

void TextBoxSelectAllOnGotFocusBehavior::AssociatedObjectGotFocus(TextBox& textBox) {
    if (HideOnFocusLossBehavior::GetIsMenuWasOpen(textBox)) return;
    textBox.SetSelectionStart(0);
    textBox.SetSelectionEnd(0);
    textBox.SetCaretIndex(0);
    textBox.SelectAll();
}

void TextBoxSelectAllOnGotFocusAsyncBehavior::AssociatedObjectGotFocus(TextBox&) {
    Dispatcher* dispatcher = Dispatcher::CurrentOrUIThread();
    if (!dispatcher) return;
    std::weak_ptr<UIObject> weak = weak_from_this();
    dispatcher->Post([weak] {
        auto self = std::static_pointer_cast<TextBoxSelectAllOnGotFocusAsyncBehavior>(weak.lock());
        TextBox* box = self ? self->TypedAssociatedObject() : nullptr;
        if (box && !HideOnFocusLossBehavior::GetIsMenuWasOpen(*box) && box->IsEffectivelyVisible()) box->SelectAll();
    });
}

void TextBoxSelectEndOnGotFocusBehavior::AssociatedObjectGotFocus(TextBox& textBox) {
    if (HideOnFocusLossBehavior::GetIsMenuWasOpen(textBox)) return;
    std::int32_t end = Utf16Text::Length(textBox.Text());
    textBox.SetSelectionStart(end);
    textBox.SetSelectionEnd(end);
}

// ---- Hiding

void HideOnFocusLossBehavior::OnAttached() {
    BehaviorOf::OnAttached();
    Control* control = TypedAssociatedObject();
    if (!control) return;
    m_handler = control->AddHandler<RoutedEventArgs>(
        InputElement::LostFocusEvent, [this](Interactive&, RoutedEventArgs&) { AssociatedObjectLostFocus(); },
        kTunnelAndBubble);
}

void HideOnFocusLossBehavior::OnDetaching() {
    if (Control* control = TypedAssociatedObject(); control && m_handler)
        control->RemoveHandler(InputElement::LostFocusEvent, m_handler);
    m_handler = 0;
}

void HideOnFocusLossBehavior::AssociatedObjectLostFocus() { Hide(); }

void HideOnFocusLossBehavior::Hide() {
    if (std::shared_ptr<Control> target = GetValue(TargetControlProperty)) {
        target->SetIsVisible(false);
        return;
    }
    if (Control* control = TypedAssociatedObject()) control->SetIsVisible(false);
}

} // namespace Ostrel::UI
