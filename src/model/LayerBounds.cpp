// Bounds of every kind and the measure/arrange protocol of layers.
#include <cmath>
#include <limits>

#include "geometry/MathCore.h"
#include "geometry/SkiaRectExtensions.h"
#include "geometry/SkiaSizeExtensions.h"
#include "geometry/VazRect.h"
#include "model/IDoc.h"
#include "model/ILayersCollection.h"
#include "model/ILayoutService.h"
#include "model/ILayoutStrategy.h"
#include "model/Layer.h"
#include "model/layout/LayoutHelper.h"
#include "platform/base/Exceptions.h"

namespace Ostrel::Vaz {

namespace {
using Maths::MathCore;

bool HasStrategy(const Layer* layer) { return layer && layer->IsLayoutLayer() && layer->LayoutStrategy(); }

bool IsRotated(const Maths::Matrix& m) { return std::fabs(std::atan2(m.SkewY(), m.ScaleX())) > 0.0001f; }

using Placement = Maths::VazRect::Placement;

// A scale factor rounded to four decimals (ties to even), so that float noise reads as no scaling.
float RoundFactor(float f) {
    if (!(std::fabs(f) < 1e8f)) return f;
    return static_cast<float>(std::nearbyint(static_cast<double>(f) * 10000) / 10000);
}

// Where the origin corner of an unchanged box of the given size, turned by the angle, lies when its
// turned box exactly fills r; the size comes back less the inset.
Placement PlaceKeepingSize(const Maths::Thickness& t, float a, const gfx::SKRect& r, gfx::SKSize size) {
    constexpr float pi = 3.1415927f;
    constexpr float halfPi = 1.5707964f;
    constexpr float tolerance = 1e-4f;
    if (std::fabs(a) < tolerance) {
        gfx::SKSize inner = Maths::SkiaSizeExtensions::Deflate(r.Size(), t);
        return {r.left + t.Left(), r.top + t.Top(), inner.width, inner.height};
    }
    float w = size.width;
    Vector2 at;
    if (std::fabs(a - halfPi) < tolerance)
        at = {r.right, r.top};
    else if (a > 0 && a < halfPi)
        at = {r.right - std::cos(a) * w, r.top};
    else if (std::fabs(a - pi) < tolerance)
        at = {r.right, r.bottom};
    else if (a > halfPi && a < pi)
        at = {r.right, r.bottom - std::sin(a) * w};
    else if (std::fabs(a + halfPi) < tolerance)
        at = {r.left, r.bottom};
    else if (a > -halfPi && a < 0)
        at = {r.left, r.top - std::sin(a) * w};
    else if (std::fabs(a + pi) < tolerance)
        at = {r.right, r.bottom};
    else if (a > -pi && a < -halfPi)
        at = {r.left - std::cos(a) * w, r.bottom};
    if (!t.IsDefault()) {
        Vector2 corner = Maths::VazRect(0, 0, t.Right(), t.Bottom(), a).RightBottom;
        at = {at.X + corner.X, at.Y + corner.Y};
    }
    gfx::SKSize inner = Maths::SkiaSizeExtensions::Deflate(size, t);
    return {at.X, at.Y, inner.width, inner.height};
}

// The placement of a box that takes the rectangle's size along its own axes (a quarter turn or more
// swaps them), turned by the angle about the rectangle's centre.
Placement PlaceTakingSize(const Maths::Thickness& t, float a, const gfx::SKRect& r) {
    Vector2 at{r.left + t.Left(), r.top + t.Top()};
    gfx::SKSize size = r.Size();
    if (std::fabs(a) >= 1e-4f) {
        float cx = r.left + r.Width() / 2;
        float cy = r.top + r.Height() / 2;
        constexpr float quarter = 0.7853982f;
        constexpr float threeQuarters = 2.3561945f;
        if ((a >= quarter && a < threeQuarters) || (a > -threeQuarters && a <= -quarter)) {
            size = {r.Height(), r.Width()};
            at = {cx - r.Height() / 2 + t.Left(), cy - r.Width() / 2 + t.Top()};
        }
        at = Maths::Matrix::CreateRotation(a, cx, cy).MapPoint(at);
    }
    gfx::SKSize inner = Maths::SkiaSizeExtensions::Deflate(size, t);
    return {at.X, at.Y, inner.width, inner.height};
}

// Clears the measuring bit however the measure ends.
struct MeasuringScope {
    Layer& layer;
    explicit MeasuringScope(Layer& l) : layer(l) { layer.SetLayoutFlag(LayoutFlags::Measuring, true); }
    ~MeasuringScope() { layer.SetLayoutFlag(LayoutFlags::Measuring, false); }
};
} // namespace

// ---- Bounds

gfx::SKRect Layer::BoundsOutlined() const {
    if (!CacheBit(NodeFlags::BoundsOutlinedValid)) {
        m_boundsOutlined = GetBoundsOutlined();
        SetCacheBit(NodeFlags::BoundsOutlinedValid);
    }
    return m_boundsOutlined;
}

gfx::SKRect Layer::GetBoundsOutlined() const { return RenderTransform().MapRect(SizeOutlined()); }

gfx::SKRect Layer::BoundsLocalOutlined() const {
    if (!CacheBit(NodeFlags::BoundsLocalOutlinedValid)) {
        m_boundsLocalOutlined = GetBoundsLocalOutlined();
        SetCacheBit(NodeFlags::BoundsLocalOutlinedValid);
    }
    return m_boundsLocalOutlined;
}

gfx::SKRect Layer::GetBoundsLocalOutlined() const { return Transform().MapRect(SizeOutlined()); }

gfx::SKRect Layer::GetBoundsLocalOutlinedMinMax() const { return Transform().MapRect(SizeOutlinedMinMax()); }

gfx::SKRect Layer::BoundsExternal() const {
    if (!CacheBit(NodeFlags::BoundsExternalValid)) {
        m_boundsExternal = GetBoundsExternal();
        SetCacheBit(NodeFlags::BoundsExternalValid);
    }
    return m_boundsExternal;
}

gfx::SKRect Layer::GetBoundsExternal() const {
    if (!IsVisible()) return {};
    gfx::SKRect r = RenderTransform().MapRect(SizeOutlinedEffected());
    ExtendExternalBounds(r);
    if (!HasLayerFlag(LayerFlags::ClipContent) && Kind() != LayerKind::ShapeGroup) {
        for (const auto& child : Layers()) {
            if (child->Kind() == LayerKind::Page || child->Kind() == LayerKind::DocumentRoot) continue;
            gfx::SKRect c = child->BoundsExternal();
            if (c.IsEmpty()) continue;
            r = Maths::SkiaRectExtensions::IeeeUnion(r, c);
        }
    }
    auto* self = const_cast<Layer*>(this); // the mask queries only fill caches
    if (self->HasAppliedMasks()) {
        Layer* parent = ParentLayer();
        for (int i = self->Index() - 1; i >= 0; --i) {
            const Layer& sibling = *parent->Layers().At(i);
            if (sibling.IsMask()) {
                r = gfx::SKRect::Intersect(r, sibling.BoundsOutlined());
                break;
            }
            if (sibling.IgnoreMask()) break;
        }
    }
    return r;
}

gfx::SKRect Layer::ExpandByShadows(const gfx::SKRect& r, bool) const { return r; }

gfx::SKRect Layer::GetBoundingBox(BoundsType type) const {
    switch (type) {
        case BoundsType::Bounds: return Bounds();
        case BoundsType::Outlined: return BoundsOutlined();
        case BoundsType::External: return BoundsExternal();
        case BoundsType::ExternalShadowsOnly: return ExpandByShadows(BoundsOutlined(), true);
        case BoundsType::ExternalShadowsOnlyNoFlips: return ExpandByShadows(BoundsOutlined(), false);
        case BoundsType::Local: return BoundsLocal();
        case BoundsType::LocalOutlined: return BoundsLocalOutlined();
    }
    throw ArgumentOutOfRangeException("type");
}

gfx::SKRect Layer::SizeOutlined() const { return {0, 0, Width(), Height()}; }

gfx::SKRect Layer::SizeOutlinedMinMax() const {
    gfx::SKSize s = ApplyMinMax(false, Width(), Height());
    return {0, 0, s.width, s.height};
}

gfx::SKRect Layer::SizeOutlinedEffected() const { return {0, 0, Width(), Height()}; }

float Layer::MinWidthOutlined() { return LayoutProperties().MinWidth; }
float Layer::MaxWidthOutlined() { return LayoutProperties().MaxWidth; }
float Layer::MinHeightOutlined() { return LayoutProperties().MinHeight; }
float Layer::MaxHeightOutlined() { return LayoutProperties().MaxHeight; }

// ---- Layout queries

bool Layer::CanLayout() const { return HasStrategy(ParentLayer()); }

bool Layer::CanLayoutAndNotInGroup() const {
    Layer* parent = ParentLayer();
    return HasStrategy(parent) && parent->LayoutStrategy()->StrategyType() != LayoutStrategyType::Group;
}

bool Layer::IsVisibleOrCanLayoutHidden() const {
    if (IsVisible()) return true;
    Layer* parent = ParentLayer();
    return HasStrategy(parent) && parent->LayoutStrategy()->IsCanLayoutHidden();
}

bool Layer::IsLayoutContainerWithChild() const { return HasStrategy(this) && Layers().Count() > 0; }

bool Layer::IsParentAutoLayoutIncludeBorders() const {
    Layer* parent = ParentLayer();
    return HasStrategy(parent) && parent->LayoutStrategy()->StrategyType() == LayoutStrategyType::AutoLayout &&
           parent->LayoutStrategy()->IncludeBorders();
}

bool Layer::HasMinMaxWidth() {
    return m_layoutProperties &&
           (m_layoutProperties->MinWidth > 0 || m_layoutProperties->MaxWidth != std::numeric_limits<float>::infinity());
}

bool Layer::HasMinMaxHeight() {
    return m_layoutProperties && (m_layoutProperties->MinHeight > 0 ||
                                  m_layoutProperties->MaxHeight != std::numeric_limits<float>::infinity());
}

bool Layer::HasMinMaxSize() { return HasMinMaxWidth() || HasMinMaxHeight(); }

gfx::SKSize Layer::ApplyMinMax(bool force, float width, float height) const {
    auto* self = const_cast<Layer*>(this);
    if (!m_layoutProperties) return {width, height};
    if (!force && !((HasStrategy(this) || HasStrategy(ParentLayer())) && self->HasMinMaxSize())) return {width, height};
    const auto& p = *m_layoutProperties;
    if (p.MinWidth > 0) width = std::max(width, p.MinWidth);
    if (std::isfinite(p.MaxWidth)) width = std::min(width, p.MaxWidth);
    if (p.MinHeight > 0) height = std::max(height, p.MinHeight);
    if (std::isfinite(p.MaxHeight)) height = std::min(height, p.MaxHeight);
    return {width, height};
}

std::optional<gfx::SKSize> Layer::GetLayoutSize() {
    if (IsLayoutLayer()) return std::nullopt;
    LayoutProperties().PreviousArrange.reset();
    bool borders = IsParentAutoLayoutIncludeBorders();
    bool stretch = HasLayerFlag(LayerFlags::LayoutStretch);
    bool grow = HasLayerFlag(LayerFlags::LayoutGrowStretch);
    if (stretch != grow) {
        if (borders) return SizeOutlinedMinMax().Size();
        return ApplyMinMax(false, Width(), Height());
    }
    return borders ? GetBoundsLocalOutlinedMinMax().Size() : GetBoundsLocalMinMax().Size();
}

// ---- Measure and arrange

void Layer::Measure(float availableWidth, float availableHeight) {
    if (std::isnan(availableWidth) || std::isnan(availableHeight))
        throw InvalidOperationException("Cannot call Measure using a size with NaN values.");
    auto& props = LayoutProperties();
    gfx::SKSize available{availableWidth, availableHeight};
    if (HasLayoutFlag(LayoutFlags::MeasureValid) && props.PreviousMeasure &&
        props.PreviousMeasure->width == availableWidth && props.PreviousMeasure->height == availableHeight)
        return;
    gfx::SKSize old = props.DesiredSize;
    SetLayoutFlag(LayoutFlags::MeasureValid, true);
    gfx::SKSize result;
    {
        MeasuringScope measuring(*this);
        bool freelyPlaced = CanLayoutAndNotInGroup() && HasLayerFlag(LayerFlags::LayoutFixPos) && !HasStrategy(this);
        if (IsVisibleOrCanLayoutHidden() && !freelyPlaced) {
            gfx::SKSize m = MeasureOverride(availableWidth, availableHeight);
            std::optional<gfx::SKSize> s = GetLayoutSize();
            if (s)
                result = *s;
            else if (IsRotated(Transform()) && IsLayoutLayer() && !LayoutStrategy())
                result = Transform().MapSize(m).Size();
            else
                result = m;
        }
        result = NonNegative(MathCore::IeeeMin(result.width, availableWidth),
                             MathCore::IeeeMin(result.height, availableHeight));
    }
    if (IsInvalidSize(result.width, result.height))
        throw InvalidOperationException("Invalid size returned for Measure.");
    props.DesiredSize = result;
    props.PreviousMeasure = available;
    Layer* parent = ParentLayer();
    if ((old.width != result.width || old.height != result.height) && parent && parent->HasLayoutProperties() &&
        parent->Kind() != LayerKind::Page)
        parent->ChildDesiredSizeChanged(*this);
}

void Layer::ChildDesiredSizeChanged(Layer&) {
    if (HasLayoutFlag(LayoutFlags::Measuring)) return;
    InvalidateMeasure();
}

void Layer::InvalidateMeasure() {
    bool takesPart = (CanLayout() && !HasLayerFlag(LayerFlags::LayoutFixPos)) || HasStrategy(this);
    if (!takesPart || !HasLayoutFlag(LayoutFlags::MeasureValid) || !InsideDocument()) return;
    auto doc = Document();
    if (doc && doc->LayoutService()) doc->LayoutService()->InvalidateMeasure(*this);
    ClearBoundsCache();
}

gfx::SKSize Layer::MeasureOverride(float availableWidth, float availableHeight) {
    gfx::SKSize result;
    for (const auto& child : Layers()) {
        child->Measure(availableWidth, availableHeight);
        const gfx::SKSize& desired = child->LayoutProperties().DesiredSize;
        result.width = std::max(result.width, desired.width);
        result.height = std::max(result.height, desired.height);
    }
    auto& props = LayoutProperties();
    props.LayoutSize = ApplyMinMax(false, Width(), Height());
    props.OutlinedLayoutSize = Maths::SkiaSizeExtensions::Inflate(props.LayoutSize, OuterBorderThickness());
    return result;
}

void Layer::Arrange(ResizeReasons reasons, const gfx::SKRect& rect) {
    if (IsInvalidRect(rect)) throw InvalidOperationException("Invalid Arrange rectangle.");
    auto& props = LayoutProperties();
    if (!HasLayoutFlag(LayoutFlags::MeasureValid)) {
        gfx::SKSize size = props.PreviousMeasure ? *props.PreviousMeasure : rect.Size();
        Measure(size.width, size.height);
    }
    if (HasLayoutFlag(LayoutFlags::ArrangeValid) && props.PreviousArrange && *props.PreviousArrange == rect) return;
    SetLayoutFlag(LayoutFlags::ArrangeValid, true);
    bool freelyPlaced = CanLayoutAndNotInGroup() && HasLayerFlag(LayerFlags::LayoutFixPos) && !HasStrategy(this);
    if (!IsVisibleOrCanLayoutHidden() || freelyPlaced) {
        LayoutProperties().PreviousArrange = rect;
        return;
    }
    float w = std::max(rect.right - rect.left, 0.0f);
    float h = std::max(rect.bottom - rect.top, 0.0f);
    if (w == 0) w = 0; // −0 counts as 0
    if (h == 0) h = 0;
    gfx::SKSize a = ArrangeOverride(reasons, w, h);
    gfx::SKSize c = LayoutHelper::Constrain(a.width, a.height, w, h);
    float left = rect.left + (w - c.width) * 0.5f;
    float top = rect.top + (h - c.height) * 0.5f;
    SetLayoutBounds(reasons, {left, top, left + c.width, top + c.height});
    LayoutProperties().PreviousArrange = rect;
}

gfx::SKSize Layer::ArrangeOverride(ResizeReasons reasons, float width, float height) {
    if (HasStrategy(this)) {
        for (const auto& child : Layers()) child->Arrange(reasons, {0, 0, width, height});
    }
    return {width, height};
}

gfx::SKRect Layer::GetDesiredArrangeRect() {
    gfx::SKSize clamped = LayoutProperties().LayoutSize;
    return Transform().MapRect({0, 0, clamped.width, clamped.height});
}

void Layer::SetLayoutBounds(ResizeReasons reasons, const gfx::SKRect& rect) {
    bool borders = IsParentAutoLayoutIncludeBorders();
    gfx::SKRect current = borders ? BoundsLocalOutlined() : BoundsLocal();
    if (!current.IsEmpty() && (rect.IsEmpty() || rect.Size().IsEmpty()) && Kind() != LayerKind::ShapeGroup &&
        !IsVisibleEmptyGroup())
        return;
    if (rect == current && Kind() != LayerKind::Page) return;
    FillToRect(borders, reasons, rect);
}

void Layer::FillToRect(bool bordersCount, ResizeReasons reasons, const gfx::SKRect& rect) {
    gfx::SKRect current = bordersCount ? BoundsLocalOutlined() : BoundsLocal();
    float sx = RoundFactor(rect.Width() / current.Width());
    float sy = RoundFactor(rect.Height() / current.Height());
    if (std::fabs(sx - 1) < MathCore::Epsilon && std::fabs(sy - 1) < MathCore::Epsilon) {
        SetPos(PosX() + (rect.left - current.left), PosY() + (rect.top - current.top));
        return;
    }
    bool keepSize = HasStrategy(this);
    const auto& props = LayoutProperties();
    gfx::SKSize size = props.LayoutSize;
    Maths::Thickness inset;
    if (bordersCount) {
        if (keepSize) {
            inset = Maths::Thickness((props.OutlinedLayoutSize.width - props.LayoutSize.width) * 0.5f);
            size = props.OutlinedLayoutSize;
        } else {
            inset = OuterBorderThickness();
        }
    }
    bool flipH = IsFlippedHorizontal();
    bool flipV = IsFlippedVertical();
    Maths::Matrix m = Transform();
    if (flipH || flipV) m = m.ResetFlip(Width(), Height());
    float angle = std::atan2(m.SkewY(), m.ScaleX());
    if (flipH || flipV) angle = -angle;
    Placement p = keepSize ? PlaceKeepingSize(inset, angle, rect, size) : PlaceTakingSize(inset, angle, rect);
    if (flipH) p.X = 2 * (rect.left + rect.Width() / 2) - p.X;
    if (flipV) p.Y = 2 * (rect.top + rect.Height() / 2) - p.Y;
    if (p.Width < 1e-4f) p.Width = 1e-4f;
    if (p.Height < 1e-4f) p.Height = 1e-4f;
    ResizeForArrange(reasons, p.Width, p.Height);
    SetPos(p.X, p.Y);
}

void Layer::NotifyParentChildrenPropertiesChanged() {
    Layer* parent = ParentLayer();
    if (!HasStrategy(parent) || parent->LayoutStrategy()->StrategyType() != LayoutStrategyType::AutoLayout) return;
    ILayoutStrategy* strategy = parent->LayoutStrategy();
    // The layer's own limits may have changed: it is measured again with its parent even when its measure
    // was valid.
    SetLayoutFlag(LayoutFlags::MeasureValid, false);
    if (HasLayerFlag(LayerFlags::LayoutGrowStretch)) {
        if (strategy->Orientation() == LayoutOrientation::Vertical) {
            if (strategy->VerticalSizing() != SizingMode::Fixed) strategy->SetVerticalSizing(SizingMode::Fixed);
        } else if (strategy->HorizontalSizing() != SizingMode::Fixed) {
            strategy->SetHorizontalSizing(SizingMode::Fixed);
        }
    }
    parent->InvalidateMeasure();
}

void Layer::TrySwapLayoutStretch() {
    bool stretch = HasLayerFlag(LayerFlags::LayoutStretch);
    bool grow = HasLayerFlag(LayerFlags::LayoutGrowStretch);
    if (stretch == grow) return;
    SetLayerFlag(LayerFlags::LayoutStretch, !stretch);
    SetLayerFlag(LayerFlags::LayoutGrowStretch, !grow);
}

bool Layer::IsInvalidSize(float width, float height) {
    auto bad = [](float v) { return v < 0 || std::isinf(v) || std::isnan(v); };
    return bad(width) || bad(height);
}

bool Layer::IsInvalidRect(const gfx::SKRect& rect) {
    double w = static_cast<double>(rect.right) - rect.left;
    double h = static_cast<double>(rect.bottom) - rect.top;
    if (w < 0 || h < 0) return true;
    auto bad = [](double v) { return std::isinf(v) || std::isnan(v); };
    return bad(rect.left) || bad(rect.top) || bad(w) || bad(h);
}

gfx::SKSize Layer::NonNegative(float width, float height) {
    return {width <= 0 ? 0.0f : width, height <= 0 ? 0.0f : height};
}

} // namespace Ostrel::Vaz
