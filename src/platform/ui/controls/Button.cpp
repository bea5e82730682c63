#include "platform/ui/controls/Button.h"

#include "platform/base/DispatcherTimer.h"
#include "platform/ui/contracts/ICommand.h"
#include "platform/ui/controls/Border.h"
#include "platform/ui/controls/ContentPresenter.h"
#include "platform/ui/markup/Builder.h"

namespace Ostrel::UI {

using RS = RoutingStrategies;

constinit const StyledProperty<ClickMode> Button::ClickModeProperty{"ClickMode", Owner<Button>, ClickMode::Release};
constinit const StyledProperty<std::shared_ptr<ICommand>> Button::CommandProperty{"Command", Owner<Button>};
constinit const StyledProperty<Value> Button::CommandParameterProperty{"CommandParameter", Owner<Button>};
constinit const DirectProperty<Button, bool> Button::IsPressedProperty{"IsPressed", Owner<Button>,
                                                                       [](const Button& b) { return b.IsPressed(); }};
constinit const RoutedEvent<RoutedEventArgs> Button::ClickEvent{"Click", RS::Bubble, Owner<Button>};
constinit const StyledProperty<std::int32_t> RepeatButton::DelayProperty{"Delay", Owner<RepeatButton>, 300};
constinit const StyledProperty<std::int32_t> RepeatButton::IntervalProperty{"Interval", Owner<RepeatButton>, 100};

ControlTemplatePtr MakeDefaultButtonTemplate() {
    static const ControlTemplatePtr t = MakeTemplate([](TemplatedControl&) {
        return Make<Border>()
            .Name("PART_Border")
            .TemplateBind(Border::BackgroundProperty, TemplatedControl::BackgroundProperty)
            .TemplateBind(Border::BorderBrushProperty, TemplatedControl::BorderBrushProperty)
            .TemplateBind(Border::BorderThicknessProperty, TemplatedControl::BorderThicknessProperty)
            .Child(Make<ContentPresenter>()
                       .Name("PART_ContentPresenter")
                       .TemplateBind(ContentPresenter::ContentProperty, ContentControl::ContentProperty)
                       .TemplateBind(ContentPresenter::ContentTemplateProperty, ContentControl::ContentTemplateProperty)
                       .TemplateBind(ContentPresenter::PaddingProperty, TemplatedControl::PaddingProperty));
    });
    return t;
}

OSTREL_UI_OBJECT_IMPL(Button) {
    PropertyRegistry::Register(ClickModeProperty, CommandProperty, CommandParameterProperty, IsPressedProperty);
    FocusableProperty.OverrideDefaultValue(StaticType(), Value(true));
    TemplateProperty.OverrideDefaultValue(StaticType(), Value(MakeDefaultButtonTemplate()));
}

OSTREL_UI_OBJECT_IMPL(RepeatButton) {
    PropertyRegistry::Register(DelayProperty, IntervalProperty);
    // The first click comes with the press; holding repeats it.
    ClickModeProperty.OverrideDefaultValue(StaticType(), Value(ClickMode::Press));
}

Button::Button() = default;
Button::~Button() = default;

void Button::OnClick() {
    RoutedEventArgs e(&ClickEvent, this);
    RaiseEvent(e);
    auto command = Command();
    if (!command) return;
    std::any parameter = CommandParameter().Any();
    if (command->CanExecute(parameter)) command->Execute(parameter);
}

void Button::SetIsPressed(bool pressed) {
    if (SetAndRaise(IsPressedProperty, m_isPressed, pressed)) SetPseudoClass(":pressed", pressed);
}

bool Button::IsEnabledCore() const { return IsEnabled() && m_canExecute; }

void Button::UpdateCanExecute() {
    auto command = Command();
    bool can = !command || command->CanExecute(CommandParameter().Any());
    if (can == m_canExecute) return;
    m_canExecute = can;
    UpdateIsEffectivelyEnabled();
}

void Button::OnKeyDown(KeyEventArgs& e) {
    if (e.Handled) return;
    if (e.Key == Key::Enter) {
        OnClick();
        e.Handled = true;
    } else if (e.Key == Key::Space) {
        if (ClickMode() == ClickMode::Press) OnClick();
        SetIsPressed(true);
        e.Handled = true;
    }
}

void Button::OnKeyUp(KeyEventArgs& e) {
    if (e.Handled || e.Key != Key::Space) return;
    bool wasPressed = IsPressed();
    SetIsPressed(false);
    if (wasPressed && ClickMode() == ClickMode::Release) OnClick();
    e.Handled = true;
}

void Button::OnLostFocus(RoutedEventArgs&) { SetIsPressed(false); }

void Button::OnPointerPressed(PointerPressedEventArgs& e) {
    if (e.Handled || !e.GetCurrentPoint(this).Properties.IsLeftButtonPressed) return;
    SetIsPressed(true);
    e.Handled = true;
    if (ClickMode() == ClickMode::Press) OnClick();
}

void Button::OnPointerReleased(PointerReleasedEventArgs& e) {
    if (!IsPressed() || e.InitialPressMouseButton != MouseButton::Left) return;
    SetIsPressed(false);
    e.Handled = true;
    // A release away from the button cancels the click.
    Point at = e.GetPosition(this);
    bool inside = at.X >= 0 && at.Y >= 0 && at.X < Bounds().Width && at.Y < Bounds().Height;
    if (ClickMode() == ClickMode::Release && inside) OnClick();
}

void Button::OnPointerCaptureLost(PointerCaptureLostEventArgs&) { SetIsPressed(false); }

void Button::OnPropertyChanged(const UIPropertyChangedEventArgs& change) {
    ContentControl::OnPropertyChanged(change);
    if (&change.Property == &CommandProperty) {
        m_canExecuteChanged.Reset();
        if (auto command = Command())
            m_canExecuteChanged = command->CanExecuteChanged().Subscribe([this](ICommand&) { UpdateCanExecute(); });
        UpdateCanExecute();
    } else if (&change.Property == &CommandParameterProperty) {
        UpdateCanExecute();
    } else if (&change.Property == &IsEffectivelyEnabledProperty && !IsEffectivelyEnabled()) {
        SetIsPressed(false);
    }
}

ClickMode Button::ClickMode() const { return GetValue(ClickModeProperty); }
void Button::SetClickMode(UI::ClickMode mode) { SetValue(ClickModeProperty, mode); }
std::shared_ptr<ICommand> Button::Command() const { return GetValue(CommandProperty); }
void Button::SetCommand(std::shared_ptr<ICommand> command) { SetValue(CommandProperty, std::move(command)); }
Value Button::CommandParameter() const { return GetValue(CommandParameterProperty); }
void Button::SetCommandParameter(Value parameter) { SetValue(CommandParameterProperty, std::move(parameter)); }

// ---- RepeatButton

RepeatButton::RepeatButton() = default;
RepeatButton::~RepeatButton() = default;

void RepeatButton::OnPropertyChanged(const UIPropertyChangedEventArgs& change) {
    Button::OnPropertyChanged(change);
    if (&change.Property == &IsPressedProperty) {
        if (IsPressed())
            StartTimer();
        else
            StopTimer();
    }
}

void RepeatButton::StartTimer() {
    if (!m_timer) {
        m_timer = std::make_unique<DispatcherTimer>(DispatcherPriority::Normal);
        m_tick = m_timer->Tick().Subscribe([this] {
            if (m_timer->Interval() != std::chrono::milliseconds(Interval()))
                m_timer->SetInterval(std::chrono::milliseconds(Interval()));
            if (IsPressed()) OnClick();
        });
    }
    m_timer->Stop();
    m_timer->SetInterval(std::chrono::milliseconds(Delay()));
    m_timer->Start();
}

void RepeatButton::StopTimer() {
    if (m_timer) m_timer->Stop();
}

void RepeatButton::OnDetachedFromVisualTree(const VisualTreeAttachmentEventArgs& e) {
    Button::OnDetachedFromVisualTree(e);
    StopTimer();
}

std::int32_t RepeatButton::Delay() const { return GetValue(DelayProperty); }
void RepeatButton::SetDelay(std::int32_t ms) { SetValue(DelayProperty, ms); }
std::int32_t RepeatButton::Interval() const { return GetValue(IntervalProperty); }
void RepeatButton::SetInterval(std::int32_t ms) { SetValue(IntervalProperty, ms); }

} // namespace Ostrel::UI
