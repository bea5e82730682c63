#include "platform/ui/input/InputElement.h"

#include "platform/ui/input/FocusManager.h"
#include "platform/ui/input/IInputRoot.h"

namespace Ostrel::UI {

using RS = RoutingStrategies;

constinit const StyledProperty<bool> InputElement::FocusableProperty{"Focusable", Owner<InputElement>, false};
constinit const StyledProperty<bool> InputElement::IsEnabledProperty{"IsEnabled", Owner<InputElement>, true};
constinit const DirectProperty<InputElement, bool> InputElement::IsEffectivelyEnabledProperty{
    "IsEffectivelyEnabled", Owner<InputElement>, [](const InputElement& e) { return e.IsEffectivelyEnabled(); }};
constinit const StyledProperty<bool> InputElement::IsHitTestVisibleProperty{"IsHitTestVisible", Owner<InputElement>,
                                                                            true};
constinit const StyledProperty<std::shared_ptr<Cursor>> InputElement::CursorProperty{
    "Cursor", Owner<InputElement>, {}, {.Inherits = true}};
constinit const DirectProperty<InputElement, bool> InputElement::IsFocusedProperty{
    "IsFocused", Owner<InputElement>, [](const InputElement& e) { return e.IsFocused(); }};
constinit const DirectProperty<InputElement, bool> InputElement::IsKeyboardFocusWithinProperty{
    "IsKeyboardFocusWithin", Owner<InputElement>, [](const InputElement& e) { return e.IsKeyboardFocusWithin(); }};
constinit const DirectProperty<InputElement, bool> InputElement::IsPointerOverProperty{
    "IsPointerOver", Owner<InputElement>, [](const InputElement& e) { return e.IsPointerOver(); }};
constinit const StyledProperty<bool> InputElement::IsTabStopProperty{"IsTabStop", Owner<InputElement>, true};
constinit const StyledProperty<std::int32_t> InputElement::TabIndexProperty{"TabIndex", Owner<InputElement>,
                                                                            std::int32_t(0x7FFFFFFF)};

constinit const RoutedEvent<GotFocusEventArgs> InputElement::GotFocusEvent{"GotFocus", RS::Bubble, Owner<InputElement>};
constinit const RoutedEvent<RoutedEventArgs> InputElement::LostFocusEvent{"LostFocus", RS::Bubble, Owner<InputElement>};
constinit const RoutedEvent<KeyEventArgs> InputElement::KeyDownEvent{"KeyDown", RS::Tunnel | RS::Bubble,
                                                                     Owner<InputElement>};
constinit const RoutedEvent<KeyEventArgs> InputElement::KeyUpEvent{"KeyUp", RS::Tunnel | RS::Bubble,
                                                                   Owner<InputElement>};
constinit const RoutedEvent<TextInputEventArgs> InputElement::TextInputEvent{"TextInput", RS::Tunnel | RS::Bubble,
                                                                             Owner<InputElement>};
constinit const RoutedEvent<TextInputMethodClientRequestedEventArgs> InputElement::TextInputMethodClientRequestedEvent{
    "TextInputMethodClientRequested", RS::Tunnel | RS::Bubble, Owner<InputElement>};
constinit const RoutedEvent<PointerEventArgs> InputElement::PointerEnteredEvent{"PointerEntered", RS::Direct,
                                                                                Owner<InputElement>};
constinit const RoutedEvent<PointerEventArgs> InputElement::PointerExitedEvent{"PointerExited", RS::Direct,
                                                                               Owner<InputElement>};
constinit const RoutedEvent<PointerEventArgs> InputElement::PointerMovedEvent{"PointerMoved", RS::Tunnel | RS::Bubble,
                                                                              Owner<InputElement>};
constinit const RoutedEvent<PointerPressedEventArgs> InputElement::PointerPressedEvent{
    "PointerPressed", RS::Tunnel | RS::Bubble, Owner<InputElement>};
constinit const RoutedEvent<PointerReleasedEventArgs> InputElement::PointerReleasedEvent{
    "PointerReleased", RS::Tunnel | RS::Bubble, Owner<InputElement>};
constinit const RoutedEvent<PointerCaptureLostEventArgs> InputElement::PointerCaptureLostEvent{
    "PointerCaptureLost", RS::Direct, Owner<InputElement>};
constinit const RoutedEvent<PointerWheelEventArgs> InputElement::PointerWheelChangedEvent{
    "PointerWheelChanged", RS::Tunnel | RS::Bubble, Owner<InputElement>};
constinit const RoutedEvent<TappedEventArgs> InputElement::TappedEvent{"Tapped", RS::Bubble, Owner<InputElement>};
constinit const RoutedEvent<TappedEventArgs> InputElement::DoubleTappedEvent{"DoubleTapped", RS::Bubble,
                                                                             Owner<InputElement>};
constinit const RoutedEvent<PointerDeltaEventArgs> InputElement::PointerTouchPadGestureMagnifyEvent{
    "PointerTouchPadGestureMagnify", RS::Bubble, Owner<InputElement>};
constinit const RoutedEvent<PointerDeltaEventArgs> InputElement::PointerTouchPadGestureRotateEvent{
    "PointerTouchPadGestureRotate", RS::Bubble, Owner<InputElement>};
constinit const RoutedEvent<PointerDeltaEventArgs> InputElement::PointerTouchPadGestureSwipeEvent{
    "PointerTouchPadGestureSwipe", RS::Bubble, Owner<InputElement>};

OSTREL_UI_OBJECT_IMPL(InputElement) {
    PropertyRegistry::Register(
        FocusableProperty, IsEnabledProperty, IsEffectivelyEnabledProperty, IsHitTestVisibleProperty, CursorProperty,
        IsFocusedProperty, IsKeyboardFocusWithinProperty, IsPointerOverProperty, IsTabStopProperty, TabIndexProperty);
    // The virtual methods run as class handlers, before an element's own handlers.
    auto all = RS::Direct | RS::Bubble;
    GotFocusEvent.AddClassHandler<InputElement>([](InputElement& e, GotFocusEventArgs& a) {
        if (a.Source == &e) e.OnGotFocus(a);
    });
    LostFocusEvent.AddClassHandler<InputElement>([](InputElement& e, RoutedEventArgs& a) {
        if (a.Source == &e) e.OnLostFocus(a);
    });
    KeyDownEvent.AddClassHandler<InputElement>([](InputElement& e, KeyEventArgs& a) { e.OnKeyDown(a); }, all);
    KeyUpEvent.AddClassHandler<InputElement>([](InputElement& e, KeyEventArgs& a) { e.OnKeyUp(a); }, all);
    TextInputEvent.AddClassHandler<InputElement>([](InputElement& e, TextInputEventArgs& a) { e.OnTextInput(a); }, all);
    PointerEnteredEvent.AddClassHandler<InputElement>(
        [](InputElement& e, PointerEventArgs& a) { e.OnPointerEntered(a); });
    PointerExitedEvent.AddClassHandler<InputElement>(
        [](InputElement& e, PointerEventArgs& a) { e.OnPointerExited(a); });
    PointerMovedEvent.AddClassHandler<InputElement>([](InputElement& e, PointerEventArgs& a) { e.OnPointerMoved(a); },
                                                    all);
    PointerPressedEvent.AddClassHandler<InputElement>(
        [](InputElement& e, PointerPressedEventArgs& a) { e.OnPointerPressed(a); }, all);
    PointerReleasedEvent.AddClassHandler<InputElement>(
        [](InputElement& e, PointerReleasedEventArgs& a) { e.OnPointerReleased(a); }, all);
    PointerCaptureLostEvent.AddClassHandler<InputElement>(
        [](InputElement& e, PointerCaptureLostEventArgs& a) { e.OnPointerCaptureLost(a); });
    PointerWheelChangedEvent.AddClassHandler<InputElement>(
        [](InputElement& e, PointerWheelEventArgs& a) { e.OnPointerWheelChanged(a); }, all);
}

InputElement::InputElement() = default;
InputElement::~InputElement() = default;

bool InputElement::Focus(NavigationMethod method, KeyModifiers modifiers) {
    FocusManager* manager = FocusManager::GetFocusManager(*this);
    return manager && manager->Focus(this, method, modifiers);
}

void InputElement::SetIsFocused(bool focused, bool focusVisible) {
    SetPseudoClass(":focus-visible", focused && focusVisible);
    if (focused == m_isFocused) return;
    m_isFocused = focused;
    SetPseudoClass(":focus", focused);
    RaisePropertyChanged(IsFocusedProperty, Value(!focused), Value(focused), BindingPriority::LocalValue);
}

void InputElement::SetIsKeyboardFocusWithin(bool within) {
    if (within == m_isKeyboardFocusWithin) return;
    m_isKeyboardFocusWithin = within;
    SetPseudoClass(":focus-within", within);
    RaisePropertyChanged(IsKeyboardFocusWithinProperty, Value(!within), Value(within), BindingPriority::LocalValue);
}

void InputElement::SetIsPointerOver(bool over) {
    if (over == m_isPointerOver) return;
    m_isPointerOver = over;
    SetPseudoClass(":pointerover", over);
    RaisePropertyChanged(IsPointerOverProperty, Value(!over), Value(over), BindingPriority::LocalValue);
}

void InputElement::UpdateEffectivelyEnabled(bool parentEnabled) {
    bool enabled = parentEnabled && IsEnabledCore();
    if (enabled == m_effectivelyEnabled) return;
    m_effectivelyEnabled = enabled;
    SetPseudoClass(":disabled", !enabled);
    RaisePropertyChanged(IsEffectivelyEnabledProperty, Value(!enabled), Value(enabled), BindingPriority::LocalValue);
    if (!enabled) {
        if (auto* root = dynamic_cast<IInputRoot*>(VisualRoot())) root->OnInputElementUnavailable(*this);
    }
    for (auto& child : VisualChildren()) {
        if (auto* input = dynamic_cast<InputElement*>(child.get())) input->UpdateEffectivelyEnabled(enabled);
    }
}

void InputElement::UpdateIsEffectivelyEnabled() {
    auto* parent = dynamic_cast<InputElement*>(VisualParent());
    UpdateEffectivelyEnabled(parent ? parent->IsEffectivelyEnabled() : true);
}

void InputElement::OnPropertyChanged(const UIPropertyChangedEventArgs& change) {
    Interactive::OnPropertyChanged(change);
    const Property& p = change.Property;
    if (&p == &IsEnabledProperty) {
        auto* parent = dynamic_cast<InputElement*>(VisualParent());
        UpdateEffectivelyEnabled(parent ? parent->IsEffectivelyEnabled() : true);
    } else if (&p == &IsVisibleProperty && !change.NewValue.Get<bool>()) {
        if (auto* root = dynamic_cast<IInputRoot*>(VisualRoot())) root->OnInputElementUnavailable(*this);
    } else if (&p == &CursorProperty && m_isPointerOver) {
        if (auto* root = dynamic_cast<IInputRoot*>(VisualRoot())) root->UpdateCursor();
    }
}

void InputElement::OnAttachedToVisualTree(const VisualTreeAttachmentEventArgs& e) {
    Interactive::OnAttachedToVisualTree(e);
    auto* parent = dynamic_cast<InputElement*>(VisualParent());
    UpdateEffectivelyEnabled(parent ? parent->IsEffectivelyEnabled() : true);
}

void InputElement::OnDetachedFromVisualTree(const VisualTreeAttachmentEventArgs& e) {
    Interactive::OnDetachedFromVisualTree(e);
    if (auto* root = dynamic_cast<IInputRoot*>(e.Root)) root->OnInputElementUnavailable(*this);
    SetIsPointerOver(false);
}

// ---- Accessors

bool InputElement::Focusable() const { return GetValue(FocusableProperty); }
void InputElement::SetFocusable(bool v) { SetValue(FocusableProperty, v); }
bool InputElement::IsEnabled() const { return GetValue(IsEnabledProperty); }
void InputElement::SetIsEnabled(bool v) { SetValue(IsEnabledProperty, v); }
bool InputElement::IsHitTestVisible() const { return GetValue(IsHitTestVisibleProperty); }
std::shared_ptr<UI::Cursor> InputElement::Cursor() const { return GetValue(CursorProperty); }

} // namespace Ostrel::UI
