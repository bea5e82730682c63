#include "platform/ui/controls/ScrollViewer.h"

#include "platform/ui/controls/Panel.h"
#include "platform/ui/markup/Builder.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Ostrel::UI {

using RS = RoutingStrategies;

namespace {
constexpr double inf = std::numeric_limits<double>::infinity();

double ClampAxis(double v, double max) {
    if (std::isnan(v)) return 0;
    return std::clamp(v, 0.0, std::max(0.0, max));
}

Vector CoerceOffset(UIObject& o, const Vector& v) {
    auto max = static_cast<ScrollViewer&>(o).ScrollBarMaximum();
    return {ClampAxis(v.X, max.X), ClampAxis(v.Y, max.Y)};
}

bool Scrolls(ScrollBarVisibility v) { return v != ScrollBarVisibility::Disabled; }

// Content under the two overlay bars along the right and bottom edges.
ControlTemplatePtr MakeDefaultScrollViewerTemplate() {
    return MakeTemplate([](TemplatedControl&) {
        return Make<Panel>()
            .Name("Grid")
            .TemplateBind(Panel::BackgroundProperty, TemplatedControl::BackgroundProperty)
            .Children({
                Make<ScrollContentPresenter>()
                    .Name("PART_ScrollContentPresenter")
                    .TemplateBind(ContentPresenter::ContentProperty, ContentControl::ContentProperty)
                    .TemplateBind(ContentPresenter::ContentTemplateProperty, ContentControl::ContentTemplateProperty)
                    .TemplateBind(ContentPresenter::PaddingProperty, TemplatedControl::PaddingProperty),
                Make<ScrollBar>()
                    .Name("PART_VerticalScrollBar")
                    .HAlign(HorizontalAlignment::Right)
                    .Width(8)
                    .With([](ScrollBar& b) {
                        b.SetOrientation(Orientation::Vertical);
                        b.SetFocusable(false);
                    }),
                Make<ScrollBar>()
                    .Name("PART_HorizontalScrollBar")
                    .VAlign(VerticalAlignment::Bottom)
                    .Height(8)
                    .With([](ScrollBar& b) {
                        b.SetOrientation(Orientation::Horizontal);
                        b.SetFocusable(false);
                    }),
            });
    });
}
} // namespace

// ---- ScrollContentPresenter

constinit const StyledProperty<bool> ScrollContentPresenter::CanHorizontallyScrollProperty{
    "CanHorizontallyScroll", UI::Owner<ScrollContentPresenter>, false};
constinit const StyledProperty<bool> ScrollContentPresenter::CanVerticallyScrollProperty{
    "CanVerticallyScroll", UI::Owner<ScrollContentPresenter>, true};

OSTREL_UI_OBJECT_IMPL(ScrollContentPresenter) {
    PropertyRegistry::Register(CanHorizontallyScrollProperty, CanVerticallyScrollProperty);
    CanHorizontallyScrollProperty.AffectsMeasure(StaticType());
    CanVerticallyScrollProperty.AffectsMeasure(StaticType());
    ClipToBoundsProperty.OverrideDefaultValue(StaticType(), UI::Value(true));
}

ScrollContentPresenter::ScrollContentPresenter() {
    AddHandler<RequestBringIntoViewEventArgs>(
        Control::RequestBringIntoViewEvent,
        [this](Interactive&, RequestBringIntoViewEventArgs& e) { OnRequestBringIntoView(e); });
}
ScrollContentPresenter::~ScrollContentPresenter() = default;

ScrollViewer* ScrollContentPresenter::Owner() const { return dynamic_cast<ScrollViewer*>(TemplatedParent()); }

Size ScrollContentPresenter::MeasureOverride(Size availableSize) {
    auto child = Child();
    if (!child) return {};
    Thickness padding = GetValue(PaddingProperty);
    Size inner(CanHorizontallyScroll() ? inf : std::max(0.0, availableSize.Width - padding.Left - padding.Right),
               CanVerticallyScroll() ? inf : std::max(0.0, availableSize.Height - padding.Top - padding.Bottom));
    child->Measure(inner);
    Size desired = child->DesiredSize();
    // The extent follows the content even when the size asked for stays the same.
    InvalidateArrange();
    return Size(std::min(desired.Width + padding.Left + padding.Right, availableSize.Width),
                std::min(desired.Height + padding.Top + padding.Bottom, availableSize.Height));
}

Size ScrollContentPresenter::ArrangeOverride(Size finalSize) {
    auto child = Child();
    Thickness padding = GetValue(PaddingProperty);
    Size desired = child ? child->DesiredSize() : Size();
    Size inner(std::max(0.0, finalSize.Width - padding.Left - padding.Right),
               std::max(0.0, finalSize.Height - padding.Top - padding.Bottom));
    // The content gets at least the viewport, so that it can stretch to fill it.
    Size content(CanHorizontallyScroll() ? std::max(desired.Width, inner.Width) : inner.Width,
                 CanVerticallyScroll() ? std::max(desired.Height, inner.Height) : inner.Height);
    Size extent(content.Width + padding.Left + padding.Right, content.Height + padding.Top + padding.Bottom);
    Vector offset;
    if (auto* owner = Owner()) {
        owner->SetExtentAndViewport(extent, finalSize);
        offset = owner->Offset();
    }
    if (child) child->Arrange(Rect(padding.Left - offset.X, padding.Top - offset.Y, content.Width, content.Height));
    return finalSize;
}

void ScrollContentPresenter::OnPointerWheelChanged(PointerWheelEventArgs& e) {
    auto* owner = Owner();
    if (e.Handled || !owner) return;
    Vector delta = e.Delta;
    // Shift turns the vertical wheel sideways.
    if (HasFlag(e.KeyModifiers, KeyModifiers::Shift) && delta.X == 0) delta = {delta.Y, 0};
    Vector max = owner->ScrollBarMaximum();
    Vector offset = owner->Offset();
    Vector next = offset;
    if (delta.Y != 0 && CanVerticallyScroll() && max.Y > 0)
        next.Y -= delta.Y * ScrollViewer::WheelStep;
    else if (delta.Y != 0 && CanHorizontallyScroll() && max.X > 0 && delta.X == 0)
        next.X -= delta.Y * ScrollViewer::WheelStep;
    if (delta.X != 0 && CanHorizontallyScroll() && max.X > 0) next.X -= delta.X * ScrollViewer::WheelStep;
    owner->SetOffset(next);
    // At an end the wheel goes on to an outer scroll viewer.
    if (owner->Offset() != offset) e.Handled = true;
}

void ScrollContentPresenter::OnRequestBringIntoView(RequestBringIntoViewEventArgs& e) {
    auto* owner = Owner();
    auto child = Child();
    if (!owner || !child || !e.TargetObject) return;
    // Measured within the content rather than on screen, so that an offset set since the last layout pass
    // counts.
    auto transform = e.TargetObject->TransformToVisual(*child);
    if (!transform) return;
    Point a = transform->Transform(Point(e.TargetRect.X, e.TargetRect.Y));
    Point b = transform->Transform(Point(e.TargetRect.X + e.TargetRect.Width, e.TargetRect.Y + e.TargetRect.Height));
    Thickness padding = GetValue(PaddingProperty);
    Vector offset = owner->Offset();
    Rect target(std::min(a.X, b.X) + padding.Left - offset.X, std::min(a.Y, b.Y) + padding.Top - offset.Y,
                std::abs(b.X - a.X), std::abs(b.Y - a.Y));
    Size viewport = Bounds().GetSize();
    // The least move that shows the target; its start wins when it is larger than the viewport.
    auto shift = [](double start, double end, double size) {
        double by = 0;
        if (end > size) by = end - size;
        if (start - by < 0) by = start;
        return by;
    };
    owner->SetOffset({offset.X + shift(target.X, target.X + target.Width, viewport.Width),
                      offset.Y + shift(target.Y, target.Y + target.Height, viewport.Height)});
    e.Handled = true;
}

bool ScrollContentPresenter::CanHorizontallyScroll() const { return GetValue(CanHorizontallyScrollProperty); }
void ScrollContentPresenter::SetCanHorizontallyScroll(bool v) { SetValue(CanHorizontallyScrollProperty, v); }
bool ScrollContentPresenter::CanVerticallyScroll() const { return GetValue(CanVerticallyScrollProperty); }
void ScrollContentPresenter::SetCanVerticallyScroll(bool v) { SetValue(CanVerticallyScrollProperty, v); }

// ---- ScrollViewer

constinit const StyledProperty<Vector> ScrollViewer::OffsetProperty{
    "Offset", UI::Owner<ScrollViewer>, Vector(), {}, &CoerceOffset};
constinit const DirectProperty<ScrollViewer, Size> ScrollViewer::ExtentProperty{
    "Extent", UI::Owner<ScrollViewer>, [](const ScrollViewer& s) { return s.Extent(); }};
constinit const DirectProperty<ScrollViewer, Size> ScrollViewer::ViewportProperty{
    "Viewport", UI::Owner<ScrollViewer>, [](const ScrollViewer& s) { return s.Viewport(); }};
constinit const StyledProperty<ScrollBarVisibility> ScrollViewer::HorizontalScrollBarVisibilityProperty{
    "HorizontalScrollBarVisibility", UI::Owner<ScrollViewer>, ScrollBarVisibility::Disabled};
constinit const StyledProperty<ScrollBarVisibility> ScrollViewer::VerticalScrollBarVisibilityProperty{
    "VerticalScrollBarVisibility", UI::Owner<ScrollViewer>, ScrollBarVisibility::Auto};
constinit const StyledProperty<bool> ScrollViewer::BringIntoViewOnFocusChangeProperty{"BringIntoViewOnFocusChange",
                                                                                      UI::Owner<ScrollViewer>, true};
constinit const RoutedEvent<ScrollChangedEventArgs> ScrollViewer::ScrollChangedEvent{"ScrollChanged", RS::Bubble,
                                                                                     UI::Owner<ScrollViewer>};

OSTREL_UI_OBJECT_IMPL(ScrollViewer) {
    PropertyRegistry::Register(OffsetProperty, ExtentProperty, ViewportProperty, HorizontalScrollBarVisibilityProperty,
                               VerticalScrollBarVisibilityProperty, BringIntoViewOnFocusChangeProperty);
    TemplateProperty.OverrideDefaultValue(StaticType(), UI::Value(MakeDefaultScrollViewerTemplate()));
    FocusableProperty.OverrideDefaultValue(StaticType(), UI::Value(true));
}

ScrollViewer::ScrollViewer() {
    m_layoutUpdated = LayoutUpdated().Subscribe([this] { RaiseScrollChangedIfPending(); });
    AddHandler<GotFocusEventArgs>(InputElement::GotFocusEvent, [this](Interactive&, GotFocusEventArgs& e) {
        if (!BringIntoViewOnFocusChange() || e.Source == this) return;
        if (auto* control = dynamic_cast<Control*>(e.Source)) control->BringIntoView();
    });
}
ScrollViewer::~ScrollViewer() = default;

Vector ScrollViewer::ScrollBarMaximum() const {
    return {std::max(0.0, m_extent.Width - m_viewport.Width), std::max(0.0, m_extent.Height - m_viewport.Height)};
}

void ScrollViewer::SetOffset(Vector offset) {
    Vector max = ScrollBarMaximum();
    // Stored already within range, so that a later larger extent does not bring back an old far offset.
    SetValue(OffsetProperty, Vector(ClampAxis(offset.X, max.X), ClampAxis(offset.Y, max.Y)));
}

void ScrollViewer::SetExtentAndViewport(Size extent, Size viewport) {
    bool changed = SetAndRaise(ExtentProperty, m_extent, extent);
    changed |= SetAndRaise(ViewportProperty, m_viewport, viewport);
    if (!changed) return;
    CoerceValue(OffsetProperty);
    // The offset the extent cut back is kept, so that the content growing again does not scroll it.
    if (GetValuePriority(OffsetProperty) == BindingPriority::LocalValue &&
        GetValueAtPriority(OffsetProperty, BindingPriority::LocalValue).Get<Vector>() != Offset())
        SetValue(OffsetProperty, Offset());
    UpdateScrollBars();
}

void ScrollViewer::RaiseScrollChangedIfPending() {
    Vector offset = Offset();
    ScrollChangedEventArgs e(&ScrollChangedEvent, this);
    e.ExtentDelta = {m_extent.Width - m_reportedExtent.Width, m_extent.Height - m_reportedExtent.Height};
    e.ViewportDelta = {m_viewport.Width - m_reportedViewport.Width, m_viewport.Height - m_reportedViewport.Height};
    e.OffsetDelta = offset - m_reportedOffset;
    if (e.ExtentDelta == Vector() && e.ViewportDelta == Vector() && e.OffsetDelta == Vector()) return;
    m_reportedExtent = m_extent;
    m_reportedViewport = m_viewport;
    m_reportedOffset = offset;
    RaiseEvent(e);
}

void ScrollViewer::OnApplyTemplate(const TemplateAppliedEventArgs& e) {
    ContentControl::OnApplyTemplate(e);
    m_presenter = e.Find<ScrollContentPresenter>("PART_ScrollContentPresenter");
    m_horizontalBar = e.Find<ScrollBar>("PART_HorizontalScrollBar");
    m_verticalBar = e.Find<ScrollBar>("PART_VerticalScrollBar");
    auto follow = [this](ScrollBar* bar, bool horizontal) {
        if (!bar) return Subscription();
        return bar->PropertyChanged().Subscribe([this, bar, horizontal](const UIPropertyChangedEventArgs& change) {
            if (&change.Property != &RangeBase::ValueProperty || m_updatingBars) return;
            Vector offset = Offset();
            if (horizontal)
                offset.X = bar->Value();
            else
                offset.Y = bar->Value();
            SetOffset(offset);
        });
    };
    m_horizontalBarChanged = follow(m_horizontalBar, true);
    m_verticalBarChanged = follow(m_verticalBar, false);
    UpdatePresenterScrolling();
    UpdateScrollBars();
}

void ScrollViewer::UpdatePresenterScrolling() {
    if (!m_presenter) return;
    m_presenter->SetCanHorizontallyScroll(Scrolls(HorizontalScrollBarVisibility()));
    m_presenter->SetCanVerticallyScroll(Scrolls(VerticalScrollBarVisibility()));
}

void ScrollViewer::UpdateScrollBars() {
    m_updatingBars = true;
    Vector max = ScrollBarMaximum();
    Vector offset = Offset();
    auto update = [](ScrollBar* bar, ScrollBarVisibility visibility, double maximum, double viewport, double value) {
        if (!bar) return;
        bar->SetMaximum(maximum);
        bar->SetViewportSize(viewport);
        bar->SetLargeChange(viewport);
        bar->SetSmallChange(LineSize);
        bar->RangeBase::SetValue(value);
        bar->SetVisibility(visibility);
        bar->SetIsVisible(visibility == ScrollBarVisibility::Visible ||
                          (visibility == ScrollBarVisibility::Auto && maximum > 0));
    };
    update(m_horizontalBar, HorizontalScrollBarVisibility(), max.X, m_viewport.Width, offset.X);
    update(m_verticalBar, VerticalScrollBarVisibility(), max.Y, m_viewport.Height, offset.Y);
    m_updatingBars = false;
}

void ScrollViewer::OnPropertyChanged(const UIPropertyChangedEventArgs& change) {
    ContentControl::OnPropertyChanged(change);
    const Property& p = change.Property;
    if (&p == &OffsetProperty) {
        if (m_presenter) m_presenter->InvalidateArrange();
        UpdateScrollBars();
    } else if (&p == &HorizontalScrollBarVisibilityProperty || &p == &VerticalScrollBarVisibilityProperty) {
        UpdatePresenterScrolling();
        UpdateScrollBars();
    } else if (&p == &TemplateProperty) {
        m_presenter = nullptr;
        m_horizontalBar = m_verticalBar = nullptr;
        m_horizontalBarChanged.Reset();
        m_verticalBarChanged.Reset();
    }
}

void ScrollViewer::OnKeyDown(KeyEventArgs& e) {
    if (e.Handled) return;
    Vector before = Offset();
    switch (e.Key) {
        case Key::Up: LineUp(); break;
        case Key::Down: LineDown(); break;
        case Key::Left: LineLeft(); break;
        case Key::Right: LineRight(); break;
        case Key::PageUp: PageUp(); break;
        case Key::PageDown: PageDown(); break;
        case Key::Home: ScrollToHome(); break;
        case Key::End: ScrollToEnd(); break;
        default: return;
    }
    if (Offset() != before) e.Handled = true;
}

Vector ScrollViewer::Offset() const { return GetValue(OffsetProperty); }
ScrollBarVisibility ScrollViewer::HorizontalScrollBarVisibility() const {
    return GetValue(HorizontalScrollBarVisibilityProperty);
}
void ScrollViewer::SetHorizontalScrollBarVisibility(ScrollBarVisibility v) {
    SetValue(HorizontalScrollBarVisibilityProperty, v);
}
ScrollBarVisibility ScrollViewer::VerticalScrollBarVisibility() const {
    return GetValue(VerticalScrollBarVisibilityProperty);
}
void ScrollViewer::SetVerticalScrollBarVisibility(ScrollBarVisibility v) {
    SetValue(VerticalScrollBarVisibilityProperty, v);
}
bool ScrollViewer::BringIntoViewOnFocusChange() const { return GetValue(BringIntoViewOnFocusChangeProperty); }
void ScrollViewer::SetBringIntoViewOnFocusChange(bool v) { SetValue(BringIntoViewOnFocusChangeProperty, v); }

} // namespace Ostrel::UI
