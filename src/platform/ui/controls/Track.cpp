#include "platform/ui/controls/Track.h"

#include <algorithm>
#include <cmath>

namespace Ostrel::UI {

namespace {
double CoerceTrackMaximum(UIObject& o, const double& v) {
    double min = static_cast<Track&>(o).Minimum();
    return std::isfinite(v) ? std::max(v, min) : min;
}
double CoerceTrackValue(UIObject& o, const double& v) {
    auto& t = static_cast<Track&>(o);
    return std::isnan(v) ? t.Minimum() : std::clamp(v, t.Minimum(), t.Maximum());
}
} // namespace

constinit const StyledProperty<double> Track::MinimumProperty{"Minimum", Owner<Track>, 0.0};
constinit const StyledProperty<double> Track::MaximumProperty{"Maximum", Owner<Track>, 1.0, {}, &CoerceTrackMaximum};
constinit const StyledProperty<double> Track::ValueProperty{
    "Value", Owner<Track>, 0.0, PropertyOptions{false, BindingMode::TwoWay}, &CoerceTrackValue};
constinit const StyledProperty<double> Track::ViewportSizeProperty{"ViewportSize", Owner<Track>,
                                                                   std::numeric_limits<double>::quiet_NaN()};
constinit const StyledProperty<Orientation> Track::OrientationProperty{"Orientation", Owner<Track>,
                                                                       Orientation::Horizontal};
constinit const StyledProperty<bool> Track::IsDirectionReversedProperty{"IsDirectionReversed", Owner<Track>, false};
constinit const StyledProperty<std::shared_ptr<Thumb>> Track::ThumbProperty{"Thumb", Owner<Track>};
constinit const StyledProperty<std::shared_ptr<Button>> Track::DecreaseButtonProperty{"DecreaseButton", Owner<Track>};
constinit const StyledProperty<std::shared_ptr<Button>> Track::IncreaseButtonProperty{"IncreaseButton", Owner<Track>};

OSTREL_UI_OBJECT_IMPL(Track) {
    PropertyRegistry::Register(MinimumProperty, MaximumProperty, ValueProperty, ViewportSizeProperty,
                               OrientationProperty, IsDirectionReversedProperty, ThumbProperty, DecreaseButtonProperty,
                               IncreaseButtonProperty);
    MinimumProperty.AffectsArrange(StaticType());
    MaximumProperty.AffectsArrange(StaticType());
    ValueProperty.AffectsArrange(StaticType());
    ViewportSizeProperty.AffectsArrange(StaticType());
    IsDirectionReversedProperty.AffectsArrange(StaticType());
    OrientationProperty.AffectsMeasure(StaticType());
}

Track::Track() {
    // The thumb's drag moves the value from where the drag began, so that clamping at either end does not
    // make the thumb lag behind the pointer on the way back.
    AddHandler<VectorEventArgs>(UI::Thumb::DragStartedEvent, [this](Interactive&, VectorEventArgs& e) {
        if (e.Source != Thumb().get()) return;
        m_dragStartValue = Value();
        m_dragTotal = {};
    });
    AddHandler<VectorEventArgs>(UI::Thumb::DragDeltaEvent, [this](Interactive&, VectorEventArgs& e) {
        if (e.Source != Thumb().get()) return;
        m_dragTotal = m_dragTotal + e.Vector;
        SetValue(ValueProperty, m_dragStartValue + ValueFromDistance(m_dragTotal.X, m_dragTotal.Y));
        e.Handled = true;
    });
}
Track::~Track() = default;

void Track::OnPropertyChanged(const UIPropertyChangedEventArgs& change) {
    Control::OnPropertyChanged(change);
    const Property& p = change.Property;
    if (&p == &MinimumProperty) {
        CoerceValue(MaximumProperty);
        CoerceValue(ValueProperty);
    } else if (&p == &MaximumProperty) {
        CoerceValue(ValueProperty);
    } else if (&p == &ThumbProperty || &p == &DecreaseButtonProperty || &p == &IncreaseButtonProperty) {
        SwapChild(change);
    }
}

void Track::SwapChild(const UIPropertyChangedEventArgs& change) {
    if (auto old = change.OldValue.GetObject<Control>()) {
        RemoveVisualChild(*old);
        RemoveLogicalChild(*old);
    }
    if (auto now = change.NewValue.GetObject<Control>()) {
        // The buttons lie under the thumb.
        if (&change.Property == &ThumbProperty)
            AddVisualChild(now);
        else
            InsertVisualChild(0, now);
        AddLogicalChild(now);
    }
    InvalidateMeasure();
}

bool Track::MinimumAtStart() const {
    bool horizontal = Orientation() == Orientation::Horizontal;
    return horizontal != IsDirectionReversed();
}

double Track::ThumbLength(double length) const {
    auto thumb = Thumb();
    bool horizontal = Orientation() == Orientation::Horizontal;
    double own = thumb ? (horizontal ? thumb->DesiredSize().Width : thumb->DesiredSize().Height) : 0;
    double viewport = ViewportSize();
    if (std::isnan(viewport)) return std::min(own, length);
    double range = Maximum() - Minimum();
    double share = range + viewport > 0 ? length * viewport / (range + viewport) : length;
    return std::clamp(std::max(share, own), 0.0, length);
}

Track::Parts Track::ComputeParts(double length) const {
    double thumb = ThumbLength(length);
    double rest = std::max(0.0, length - thumb);
    double range = Maximum() - Minimum();
    double fraction = range > 0 ? (Value() - Minimum()) / range : 0;
    double decrease = rest * fraction;
    return {decrease, thumb, rest - decrease};
}

double Track::ValueFromDistance(double dx, double dy) const {
    bool horizontal = Orientation() == Orientation::Horizontal;
    double length = horizontal ? Bounds().Width : Bounds().Height;
    double rest = length - ThumbLength(length);
    if (rest <= 0) return 0;
    double along = horizontal ? dx : dy;
    double value = along * (Maximum() - Minimum()) / rest;
    return MinimumAtStart() ? value : -value;
}

double Track::ValueFromPoint(Point point) const {
    bool horizontal = Orientation() == Orientation::Horizontal;
    double length = horizontal ? Bounds().Width : Bounds().Height;
    double thumb = ThumbLength(length);
    double rest = length - thumb;
    if (rest <= 0) return Value();
    double at = (horizontal ? point.X : point.Y) - thumb / 2;
    double fraction = std::clamp(at / rest, 0.0, 1.0);
    if (!MinimumAtStart()) fraction = 1 - fraction;
    return Minimum() + fraction * (Maximum() - Minimum());
}

Size Track::MeasureOverride(Size availableSize) {
    Size desired;
    if (auto thumb = Thumb()) {
        thumb->Measure(availableSize);
        desired = thumb->DesiredSize();
    }
    for (auto& button : {DecreaseButton(), IncreaseButton()})
        if (button) button->Measure(availableSize);
    // With a viewport the thumb's length follows the track, so the track asks for no length of its own.
    if (!std::isnan(ViewportSize())) {
        if (Orientation() == Orientation::Horizontal)
            desired.Width = 0;
        else
            desired.Height = 0;
    }
    return desired;
}

Size Track::ArrangeOverride(Size finalSize) {
    bool horizontal = Orientation() == Orientation::Horizontal;
    double length = horizontal ? finalSize.Width : finalSize.Height;
    Parts parts = ComputeParts(length);
    // Lengths from the start (left or top): the part before the thumb, the thumb, the part after it.
    double before = MinimumAtStart() ? parts.Decrease : parts.Increase;
    double after = MinimumAtStart() ? parts.Increase : parts.Decrease;
    auto place = [&](const std::shared_ptr<Control>& child, double start, double size) {
        if (!child) return;
        child->Arrange(horizontal ? Rect(start, 0, size, finalSize.Height) : Rect(0, start, finalSize.Width, size));
    };
    place(MinimumAtStart() ? DecreaseButton() : IncreaseButton(), 0, before);
    place(Thumb(), before, parts.Thumb);
    place(MinimumAtStart() ? IncreaseButton() : DecreaseButton(), before + parts.Thumb, after);
    return finalSize;
}

// ---- Accessors

double Track::Minimum() const { return GetValue(MinimumProperty); }
void Track::SetMinimum(double v) { SetValue(MinimumProperty, v); }
double Track::Maximum() const { return GetValue(MaximumProperty); }
void Track::SetMaximum(double v) { SetValue(MaximumProperty, v); }
double Track::Value() const { return GetValue(ValueProperty); }
void Track::SetValue(double v) { SetValue(ValueProperty, v); }
double Track::ViewportSize() const { return GetValue(ViewportSizeProperty); }
void Track::SetViewportSize(double v) { SetValue(ViewportSizeProperty, v); }
Orientation Track::Orientation() const { return GetValue(OrientationProperty); }
void Track::SetOrientation(UI::Orientation o) { SetValue(OrientationProperty, o); }
bool Track::IsDirectionReversed() const { return GetValue(IsDirectionReversedProperty); }
void Track::SetIsDirectionReversed(bool v) { SetValue(IsDirectionReversedProperty, v); }
std::shared_ptr<Thumb> Track::Thumb() const { return GetValue(ThumbProperty); }
void Track::SetThumb(std::shared_ptr<UI::Thumb> thumb) { SetValue(ThumbProperty, std::move(thumb)); }
std::shared_ptr<Button> Track::DecreaseButton() const { return GetValue(DecreaseButtonProperty); }
void Track::SetDecreaseButton(std::shared_ptr<Button> b) { SetValue(DecreaseButtonProperty, std::move(b)); }
std::shared_ptr<Button> Track::IncreaseButton() const { return GetValue(IncreaseButtonProperty); }
void Track::SetIncreaseButton(std::shared_ptr<Button> b) { SetValue(IncreaseButtonProperty, std::move(b)); }

} // namespace Ostrel::UI
