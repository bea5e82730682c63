#include "platform/ui/controls/ScrollBar.h"

#include "platform/ui/controls/Track.h"
#include "platform/ui/data/Converters.h"
#include "platform/ui/markup/Builder.h"

namespace Ostrel::UI {

using RS = RoutingStrategies;

constinit const StyledProperty<double> ScrollBar::ViewportSizeProperty{"ViewportSize", Owner<ScrollBar>,
                                                                       std::numeric_limits<double>::quiet_NaN()};
constinit const StyledProperty<Orientation> ScrollBar::OrientationProperty{"Orientation", Owner<ScrollBar>,
                                                                           Orientation::Vertical};
constinit const StyledProperty<ScrollBarVisibility> ScrollBar::VisibilityProperty{"Visibility", Owner<ScrollBar>,
                                                                                  ScrollBarVisibility::Visible};
constinit const RoutedEvent<ScrollEventArgs> ScrollBar::ScrollEvent{"Scroll", RS::Bubble, Owner<ScrollBar>};

namespace {
// Vertical bars run from the minimum at the top.
class IsVerticalConverter final : public IValueConverter {
public:
    UI::Value Convert(const UI::Value& value, const Type&, const UI::Value&) override {
        return UI::Value(value.GetOr<Orientation>(Orientation::Vertical) == Orientation::Vertical);
    }
    UI::Value ConvertBack(const UI::Value&, const Type&, const UI::Value&) override { return UI::Value::DoNothing(); }
};

std::shared_ptr<RepeatButton> MakePageButton(const char* name) {
    auto button = std::make_shared<RepeatButton>();
    button->SetName(name);
    button->GetClasses().Add("largeIncrease");
    button->SetFocusable(false);
    // Transparent, not empty: the page areas take the pointer.
    button->SetBackground(std::make_shared<SolidColorBrush>(Color::FromArgb(0x00FFFFFF)));
    return button;
}

ControlTemplatePtr MakeDefaultScrollBarTemplate() {
    return MakeTemplate([](TemplatedControl&) {
        auto thumb = std::make_shared<Thumb>();
        thumb->SetName("thumb");
        thumb->SetBackground(std::make_shared<SolidColorBrush>(Color::FromArgb(0x80808080)));
        return Make<Track>()
            .Name("PART_Track")
            .TemplateBind(Track::MinimumProperty, RangeBase::MinimumProperty)
            .TemplateBind(Track::MaximumProperty, RangeBase::MaximumProperty)
            .TemplateBind(Track::ValueProperty, RangeBase::ValueProperty, BindingMode::TwoWay)
            .TemplateBind(Track::ViewportSizeProperty, ScrollBar::ViewportSizeProperty)
            .TemplateBind(Track::OrientationProperty, ScrollBar::OrientationProperty)
            .TemplateBind(Track::IsDirectionReversedProperty, ScrollBar::OrientationProperty, BindingMode::OneWay,
                          std::make_shared<IsVerticalConverter>())
            .With([thumb](Track& track) {
                track.SetDecreaseButton(MakePageButton("PART_PageUpButton"));
                track.SetIncreaseButton(MakePageButton("PART_PageDownButton"));
                track.SetThumb(thumb);
            });
    });
}
} // namespace

OSTREL_UI_OBJECT_IMPL(ScrollBar) {
    PropertyRegistry::Register(ViewportSizeProperty, OrientationProperty, VisibilityProperty);
    TemplateProperty.OverrideDefaultValue(StaticType(), UI::Value(MakeDefaultScrollBarTemplate()));
}

ScrollBar::ScrollBar() {
    AddHandler<RoutedEventArgs>(Button::ClickEvent, [this](Interactive&, RoutedEventArgs& e) { OnButtonClick(e); });
    AddHandler<VectorEventArgs>(
        Thumb::DragDeltaEvent, [this](Interactive&, VectorEventArgs&) { RaiseScroll(ScrollEventType::ThumbTrack); },
        RS::Bubble, true);
    AddHandler<VectorEventArgs>(
        Thumb::DragCompletedEvent, [this](Interactive&, VectorEventArgs&) { RaiseScroll(ScrollEventType::EndScroll); },
        RS::Bubble, true);
}
ScrollBar::~ScrollBar() = default;

void ScrollBar::OnApplyTemplate(const TemplateAppliedEventArgs& e) {
    RangeBase::OnApplyTemplate(e);
    m_track = e.Find<Track>("PART_Track");
    m_lineUp = e.Find<Button>("PART_LineUpButton");
    m_lineDown = e.Find<Button>("PART_LineDownButton");
}

void ScrollBar::OnButtonClick(RoutedEventArgs& e) {
    Interactive* source = e.Source;
    if (!source) return;
    if (m_track && source == m_track->DecreaseButton().get())
        LargeDecrement();
    else if (m_track && source == m_track->IncreaseButton().get())
        LargeIncrement();
    else if (source == m_lineUp)
        SmallDecrement();
    else if (source == m_lineDown)
        SmallIncrement();
    else
        return;
    e.Handled = true;
}

void ScrollBar::Step(double by, ScrollEventType type) {
    RangeBase::SetValue(Value() + by);
    RaiseScroll(type);
}

void ScrollBar::RaiseScroll(ScrollEventType type) {
    ScrollEventArgs e(&ScrollEvent, this);
    e.ScrollEventType = type;
    e.NewValue = Value();
    RaiseEvent(e);
}

double ScrollBar::ViewportSize() const { return GetValue(ViewportSizeProperty); }
void ScrollBar::SetViewportSize(double v) { SetValue(ViewportSizeProperty, v); }
Orientation ScrollBar::Orientation() const { return GetValue(OrientationProperty); }
void ScrollBar::SetOrientation(UI::Orientation o) { SetValue(OrientationProperty, o); }
ScrollBarVisibility ScrollBar::Visibility() const { return GetValue(VisibilityProperty); }
void ScrollBar::SetVisibility(ScrollBarVisibility v) { SetValue(VisibilityProperty, v); }

} // namespace Ostrel::UI
