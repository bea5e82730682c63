#include "platform/ui/controls/Slider.h"

#include "platform/ui/controls/Track.h"
#include "platform/ui/markup/Builder.h"

#include <cmath>

namespace Ostrel::UI {

using RS = RoutingStrategies;

constinit const StyledProperty<Orientation> Slider::OrientationProperty{"Orientation", Owner<Slider>,
                                                                        Orientation::Horizontal};
constinit const StyledProperty<bool> Slider::IsDirectionReversedProperty{"IsDirectionReversed", Owner<Slider>, false};
constinit const StyledProperty<double> Slider::TickFrequencyProperty{"TickFrequency", Owner<Slider>, 0.0};
constinit const StyledProperty<bool> Slider::IsSnapToTickEnabledProperty{"IsSnapToTickEnabled", Owner<Slider>, false};

namespace {
std::shared_ptr<RepeatButton> MakeSegment(const char* name) {
    auto button = std::make_shared<RepeatButton>();
    button->SetName(name);
    button->SetFocusable(false);
    button->SetBackground(std::make_shared<SolidColorBrush>(Color::FromArgb(0x00FFFFFF)));
    return button;
}

ControlTemplatePtr MakeDefaultSliderTemplate() {
    return MakeTemplate([](TemplatedControl&) {
        auto thumb = std::make_shared<Thumb>();
        thumb->SetName("thumb");
        thumb->SetWidth(14);
        thumb->SetHeight(14);
        thumb->SetBackground(std::make_shared<SolidColorBrush>(Color::FromArgb(0xFF808080)));
        return Make<Track>()
            .Name("PART_Track")
            .TemplateBind(Track::MinimumProperty, RangeBase::MinimumProperty)
            .TemplateBind(Track::MaximumProperty, RangeBase::MaximumProperty)
            .TemplateBind(Track::ValueProperty, RangeBase::ValueProperty, BindingMode::TwoWay)
            .TemplateBind(Track::OrientationProperty, Slider::OrientationProperty)
            .TemplateBind(Track::IsDirectionReversedProperty, Slider::IsDirectionReversedProperty)
            .With([thumb](Track& track) {
                track.SetDecreaseButton(MakeSegment("PART_DecreaseButton"));
                track.SetIncreaseButton(MakeSegment("PART_IncreaseButton"));
                track.SetThumb(thumb);
            });
    });
}
} // namespace

OSTREL_UI_OBJECT_IMPL(Slider) {
    PropertyRegistry::Register(OrientationProperty, IsDirectionReversedProperty, TickFrequencyProperty,
                               IsSnapToTickEnabledProperty);
    TemplateProperty.OverrideDefaultValue(StaticType(), UI::Value(MakeDefaultSliderTemplate()));
    FocusableProperty.OverrideDefaultValue(StaticType(), UI::Value(true));
}

Slider::Slider() {
    // Before the page buttons see the press: a press on the track moves the value there.
    AddHandler<PointerPressedEventArgs>(
        InputElement::PointerPressedEvent, [this](Interactive&, PointerPressedEventArgs& e) { OnTrackPressed(e); },
        RS::Tunnel);
    AddHandler<VectorEventArgs>(
        Thumb::DragDeltaEvent, [this](Interactive&, VectorEventArgs&) { SetUserValue(Value()); }, RS::Bubble, true);
}
Slider::~Slider() = default;

void Slider::OnApplyTemplate(const TemplateAppliedEventArgs& e) {
    RangeBase::OnApplyTemplate(e);
    m_track = e.Find<Track>("PART_Track");
}

void Slider::OnTrackPressed(PointerPressedEventArgs& e) {
    if (e.Handled || !m_track || !e.GetCurrentPoint(this).Properties.IsLeftButtonPressed) return;
    // The thumb drags itself.
    for (auto* v = dynamic_cast<Visual*>(e.Source); v && v != this; v = v->VisualParent())
        if (v == m_track->Thumb().get()) return;
    SetUserValue(m_track->ValueFromPoint(e.GetPosition(m_track)));
    m_dragging = true;
    e.Pointer->Capture(this);
    e.Handled = true;
    Focus(NavigationMethod::Pointer);
}

void Slider::OnPointerMoved(PointerEventArgs& e) {
    if (m_dragging && m_track) SetUserValue(m_track->ValueFromPoint(e.GetPosition(m_track)));
}

void Slider::OnPointerReleased(PointerReleasedEventArgs& e) {
    if (!m_dragging) return;
    m_dragging = false;
    e.Pointer->Capture(nullptr);
    e.Handled = true;
}

void Slider::OnPointerCaptureLost(PointerCaptureLostEventArgs&) { m_dragging = false; }

void Slider::OnKeyDown(KeyEventArgs& e) {
    if (e.Handled) return;
    switch (e.Key) {
        case Key::Left:
        case Key::Down: SetUserValue(Value() - SmallChange()); break;
        case Key::Right:
        case Key::Up: SetUserValue(Value() + SmallChange()); break;
        case Key::PageDown: SetUserValue(Value() - LargeChange()); break;
        case Key::PageUp: SetUserValue(Value() + LargeChange()); break;
        case Key::Home: SetUserValue(Minimum()); break;
        case Key::End: SetUserValue(Maximum()); break;
        default: return;
    }
    e.Handled = true;
}

double Slider::Snap(double value) const {
    double tick = TickFrequency();
    if (!IsSnapToTickEnabled() || !(tick > 0)) return value;
    double snapped = Minimum() + std::round((value - Minimum()) / tick) * tick;
    return std::min(snapped, Maximum());
}

void Slider::SetUserValue(double value) { RangeBase::SetValue(Snap(value)); }

Orientation Slider::Orientation() const { return GetValue(OrientationProperty); }
void Slider::SetOrientation(UI::Orientation o) { SetValue(OrientationProperty, o); }
bool Slider::IsDirectionReversed() const { return GetValue(IsDirectionReversedProperty); }
void Slider::SetIsDirectionReversed(bool v) { SetValue(IsDirectionReversedProperty, v); }
double Slider::TickFrequency() const { return GetValue(TickFrequencyProperty); }
void Slider::SetTickFrequency(double v) { SetValue(TickFrequencyProperty, v); }
bool Slider::IsSnapToTickEnabled() const { return GetValue(IsSnapToTickEnabledProperty); }
void Slider::SetIsSnapToTickEnabled(bool v) { SetValue(IsSnapToTickEnabledProperty, v); }

} // namespace Ostrel::UI
