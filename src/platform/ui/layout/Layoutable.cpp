#include "platform/ui/layout/Layoutable.h"

#include "platform/base/Exceptions.h"
#include "platform/ui/layout/LayoutManager.h"

#include <algorithm>
#include <cmath>

namespace Ostrel::UI {

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

bool HasNaN(Size s) { return std::isnan(s.Width) || std::isnan(s.Height); }
} // namespace

constinit const StyledProperty<double> Layoutable::WidthProperty{"Width", Owner<Layoutable>, kNaN};
constinit const StyledProperty<double> Layoutable::HeightProperty{"Height", Owner<Layoutable>, kNaN};
constinit const StyledProperty<double> Layoutable::MinWidthProperty{"MinWidth", Owner<Layoutable>, 0.0};
constinit const StyledProperty<double> Layoutable::MaxWidthProperty{"MaxWidth", Owner<Layoutable>, kInfinity};
constinit const StyledProperty<double> Layoutable::MinHeightProperty{"MinHeight", Owner<Layoutable>, 0.0};
constinit const StyledProperty<double> Layoutable::MaxHeightProperty{"MaxHeight", Owner<Layoutable>, kInfinity};
constinit const StyledProperty<Thickness> Layoutable::MarginProperty{"Margin", Owner<Layoutable>};
constinit const StyledProperty<HorizontalAlignment> Layoutable::HorizontalAlignmentProperty{
    "HorizontalAlignment", Owner<Layoutable>, HorizontalAlignment::Stretch};
constinit const StyledProperty<VerticalAlignment> Layoutable::VerticalAlignmentProperty{
    "VerticalAlignment", Owner<Layoutable>, VerticalAlignment::Stretch};
constinit const StyledProperty<bool> Layoutable::UseLayoutRoundingProperty{"UseLayoutRounding", Owner<Layoutable>,
                                                                           true};

OSTREL_UI_OBJECT_IMPL(Layoutable) {
    PropertyRegistry::Register(WidthProperty, HeightProperty, MinWidthProperty, MaxWidthProperty, MinHeightProperty,
                               MaxHeightProperty, MarginProperty, HorizontalAlignmentProperty,
                               VerticalAlignmentProperty, UseLayoutRoundingProperty);
    for (const Property* p :
         {static_cast<const Property*>(&WidthProperty), static_cast<const Property*>(&HeightProperty),
          static_cast<const Property*>(&MinWidthProperty), static_cast<const Property*>(&MaxWidthProperty),
          static_cast<const Property*>(&MinHeightProperty), static_cast<const Property*>(&MaxHeightProperty),
          static_cast<const Property*>(&MarginProperty), static_cast<const Property*>(&UseLayoutRoundingProperty)})
        p->AffectsMeasure(StaticType());
    HorizontalAlignmentProperty.AffectsArrange(StaticType());
    VerticalAlignmentProperty.AffectsArrange(StaticType());
}

Layoutable::Layoutable() = default;
Layoutable::~Layoutable() = default;

double Layoutable::LayoutScale() const { return VisualRoot() ? VisualRoot()->RenderScaling() : 1.0; }

Event<>& Layoutable::LayoutUpdated() {
    auto& event = m_layoutUpdated.Get();
    if (VisualRoot()) VisualRoot()->GetLayoutManager().AddLayoutUpdatedListener(*this);
    return event;
}

void Layoutable::Measure(Size availableSize) {
    if (HasNaN(availableSize)) throw InvalidOperationException("Cannot call Measure using a size with NaN values.");
    if (m_measureValid && m_previousMeasure == availableSize) return;
    Size previous = m_desiredSize;
    m_measuring = true;
    Size desired;
    try {
        desired = MeasureCore(availableSize);
    } catch (...) {
        m_measuring = false;
        throw;
    }
    m_measuring = false;
    if (!std::isfinite(desired.Width) || !std::isfinite(desired.Height))
        throw InvalidOperationException("Invalid size returned for Measure.");
    m_desiredSize = desired;
    m_previousMeasure = availableSize;
    m_measureValid = true;
    if (m_arrangeValid) InvalidateArrange();
    if (previous != desired) {
        if (auto* parent = dynamic_cast<Layoutable*>(VisualParent())) parent->ChildDesiredSizeChanged(*this);
    }
}

void Layoutable::Arrange(Rect rect) {
    if (std::isnan(rect.X) || std::isnan(rect.Y) || std::isnan(rect.Width) || std::isnan(rect.Height) ||
        !std::isfinite(rect.Width) || !std::isfinite(rect.Height) || !std::isfinite(rect.X) || !std::isfinite(rect.Y))
        throw InvalidOperationException("Invalid Arrange rectangle.");
    if (!m_measureValid) Measure(m_previousMeasure.value_or(rect.GetSize()));
    if (m_arrangeValid && m_previousArrange == rect) return;
    ArrangeCore(rect);
    m_previousArrange = rect;
    m_arrangeValid = true;
}

void Layoutable::InvalidateMeasure() {
    if (!m_measureValid && !m_arrangeValid) {
        // Already queued (or never laid out): make sure the manager knows when attached.
        if (VisualRoot() && m_previousMeasure) VisualRoot()->GetLayoutManager().InvalidateMeasure(*this);
        return;
    }
    m_measureValid = false;
    m_arrangeValid = false;
    if (VisualRoot()) VisualRoot()->GetLayoutManager().InvalidateMeasure(*this);
}

void Layoutable::InvalidateArrange() {
    if (!m_arrangeValid) return;
    m_arrangeValid = false;
    if (VisualRoot()) VisualRoot()->GetLayoutManager().InvalidateArrange(*this);
}

void Layoutable::ChildDesiredSizeChanged(Layoutable&) {
    if (!m_measuring) InvalidateMeasure();
}

Size Layoutable::MeasureCore(Size availableSize) {
    if (!IsVisible()) return {};
    bool rounding = UseLayoutRounding();
    double scale = rounding ? LayoutScale() : 1;
    Thickness margin = Margin();
    if (rounding) margin = LayoutHelper::RoundLayoutThickness(margin, scale);
    MinMax mm(*this);
    Size constrained = availableSize.Deflate(margin);
    constrained = Size(std::clamp(constrained.Width, mm.MinWidth, std::max(mm.MinWidth, mm.MaxWidth)),
                       std::clamp(constrained.Height, mm.MinHeight, std::max(mm.MinHeight, mm.MaxHeight)));
    Size measured = MeasureOverride(constrained);
    double width = std::max(std::min(measured.Width, mm.MaxWidth), mm.MinWidth);
    double height = std::max(std::min(measured.Height, mm.MaxHeight), mm.MinHeight);
    if (rounding) {
        width = LayoutHelper::RoundLayoutValueUp(width, scale);
        height = LayoutHelper::RoundLayoutValueUp(height, scale);
    }
    return Size(std::max(0.0, width + margin.Left + margin.Right), std::max(0.0, height + margin.Top + margin.Bottom));
}

void Layoutable::ArrangeCore(Rect finalRect) {
    if (!IsVisible()) return;
    bool rounding = UseLayoutRounding();
    double scale = rounding ? LayoutScale() : 1;
    Thickness margin = Margin();
    if (rounding) margin = LayoutHelper::RoundLayoutThickness(margin, scale);
    Point origin(finalRect.X + margin.Left, finalRect.Y + margin.Top);
    Size available = finalRect.GetSize().Deflate(margin);
    Size size = available;
    auto ha = HorizontalAlignment();
    auto va = VerticalAlignment();
    if (ha != HorizontalAlignment::Stretch)
        size.Width = std::min(size.Width, std::max(0.0, DesiredSize().Width - margin.Left - margin.Right));
    if (va != VerticalAlignment::Stretch)
        size.Height = std::min(size.Height, std::max(0.0, DesiredSize().Height - margin.Top - margin.Bottom));
    size = LayoutHelper::ApplyLayoutConstraints(*this, size);
    if (rounding) {
        size.Width = LayoutHelper::RoundLayoutValue(size.Width, scale);
        size.Height = LayoutHelper::RoundLayoutValue(size.Height, scale);
    }
    size = ArrangeOverride(size).Constrain(size);
    switch (ha) {
        case HorizontalAlignment::Center:
        case HorizontalAlignment::Stretch: origin.X += (available.Width - size.Width) / 2; break;
        case HorizontalAlignment::Right: origin.X += available.Width - size.Width; break;
        case HorizontalAlignment::Left: break;
    }
    switch (va) {
        case VerticalAlignment::Center:
        case VerticalAlignment::Stretch: origin.Y += (available.Height - size.Height) / 2; break;
        case VerticalAlignment::Bottom: origin.Y += available.Height - size.Height; break;
        case VerticalAlignment::Top: break;
    }
    if (rounding) {
        origin.X = LayoutHelper::RoundLayoutValue(origin.X, scale);
        origin.Y = LayoutHelper::RoundLayoutValue(origin.Y, scale);
    }
    SetBounds(Rect(origin, size));
}

Size Layoutable::MeasureOverride(Size availableSize) {
    // The largest child.
    double width = 0, height = 0;
    for (auto& child : VisualChildren()) {
        if (auto* l = dynamic_cast<Layoutable*>(child.get())) {
            l->Measure(availableSize);
            width = std::max(width, l->DesiredSize().Width);
            height = std::max(height, l->DesiredSize().Height);
        }
    }
    return {width, height};
}

Size Layoutable::ArrangeOverride(Size finalSize) {
    for (auto& child : VisualChildren()) {
        if (auto* l = dynamic_cast<Layoutable*>(child.get())) l->Arrange(Rect(finalSize));
    }
    return finalSize;
}

void Layoutable::OnPropertyChanged(const UIPropertyChangedEventArgs& change) {
    Visual::OnPropertyChanged(change);
    const Property& p = change.Property;
    if (&p == &IsVisibleProperty) {
        InvalidateMeasure();
        if (auto* parent = dynamic_cast<Layoutable*>(VisualParent())) parent->InvalidateMeasure();
    } else if (p.AffectsMeasureOf(GetType())) {
        InvalidateMeasure();
    } else if (p.AffectsArrangeOf(GetType())) {
        InvalidateArrange();
    }
}

void Layoutable::OnAttachedToVisualTree(const VisualTreeAttachmentEventArgs& e) {
    Visual::OnAttachedToVisualTree(e);
    auto& manager = e.Root->GetLayoutManager();
    if (m_layoutUpdated.HasHandlers()) manager.AddLayoutUpdatedListener(*this);
    // Layout rounding may differ in the new window: lay out again.
    m_measureValid = m_arrangeValid = true;
    InvalidateMeasure();
}

void Layoutable::OnDetachedFromVisualTree(const VisualTreeAttachmentEventArgs& e) {
    Visual::OnDetachedFromVisualTree(e);
    if (e.Root) e.Root->GetLayoutManager().RemoveLayoutUpdatedListener(*this);
}

// ---- Helpers

MinMax::MinMax(const Layoutable& e) {
    double minW = e.MinWidth(), maxW = e.MaxWidth(), minH = e.MinHeight(), maxH = e.MaxHeight();
    double w = e.Width(), h = e.Height();
    MaxHeight = std::max(std::min(std::isnan(h) ? kInfinity : h, maxH), minH);
    MinHeight = std::max(std::min(maxH, std::isnan(h) ? 0.0 : h), minH);
    MaxWidth = std::max(std::min(std::isnan(w) ? kInfinity : w, maxW), minW);
    MinWidth = std::max(std::min(maxW, std::isnan(w) ? 0.0 : w), minW);
}

double LayoutHelper::RoundLayoutValue(double value, double scale) {
    if (!std::isfinite(value)) return value;
    if (scale == 1) return std::nearbyint(value);
    double scaled = std::nearbyint(value * scale) / scale;
    return std::isfinite(scaled) ? scaled : value;
}

double LayoutHelper::RoundLayoutValueUp(double value, double scale) {
    if (!std::isfinite(value)) return value;
    double scaled = value * scale;
    double nearest = std::nearbyint(scaled);
    double result = std::abs(scaled - nearest) < 1e-6 ? nearest : std::ceil(scaled);
    return result / scale;
}

Size LayoutHelper::RoundLayoutSizeUp(Size size, double scale) {
    return {RoundLayoutValueUp(size.Width, scale), RoundLayoutValueUp(size.Height, scale)};
}

Thickness LayoutHelper::RoundLayoutThickness(const Thickness& t, double scale) {
    return {RoundLayoutValue(t.Left, scale), RoundLayoutValue(t.Top, scale), RoundLayoutValue(t.Right, scale),
            RoundLayoutValue(t.Bottom, scale)};
}

Size LayoutHelper::ApplyLayoutConstraints(const Layoutable& element, Size size) {
    MinMax mm(element);
    return {std::max(std::min(size.Width, mm.MaxWidth), mm.MinWidth),
            std::max(std::min(size.Height, mm.MaxHeight), mm.MinHeight)};
}

Size LayoutHelper::MeasureChild(Layoutable* child, Size availableSize, const Thickness& padding,
                                const Thickness& border) {
    Thickness both = padding + border;
    if (!child) return Size().Inflate(both);
    child->Measure(availableSize.Deflate(both));
    return child->DesiredSize().Inflate(both);
}

Size LayoutHelper::ArrangeChild(Layoutable* child, Size availableSize, const Thickness& padding,
                                const Thickness& border) {
    if (child) child->Arrange(Rect(availableSize).Deflate(padding + border));
    return availableSize;
}

// ---- Accessors

double Layoutable::Width() const { return GetValue(WidthProperty); }
void Layoutable::SetWidth(double v) { SetValue(WidthProperty, v); }
double Layoutable::Height() const { return GetValue(HeightProperty); }
void Layoutable::SetHeight(double v) { SetValue(HeightProperty, v); }
double Layoutable::MinWidth() const { return GetValue(MinWidthProperty); }
double Layoutable::MaxWidth() const { return GetValue(MaxWidthProperty); }
double Layoutable::MinHeight() const { return GetValue(MinHeightProperty); }
double Layoutable::MaxHeight() const { return GetValue(MaxHeightProperty); }
Thickness Layoutable::Margin() const { return GetValue(MarginProperty); }
void Layoutable::SetMargin(Thickness v) { SetValue(MarginProperty, v); }
UI::HorizontalAlignment Layoutable::HorizontalAlignment() const { return GetValue(HorizontalAlignmentProperty); }
UI::VerticalAlignment Layoutable::VerticalAlignment() const { return GetValue(VerticalAlignmentProperty); }
bool Layoutable::UseLayoutRounding() const { return GetValue(UseLayoutRoundingProperty); }

} // namespace Ostrel::UI
