#include "model/LayerResizeExtensions.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <typeinfo>

#include "geometry/Matrix.h"
#include "geometry/VazPath.h"
#include "geometry/VazPathBuilder.h"
#include "model/BoxLayer.h"
#include "model/FrameLayer.h"
#include "model/GroupLayer.h"
#include "model/ILayersCollection.h"
#include "model/LayerExtensions.h"
#include "model/LayerTraverseInvokeExtensions.h"
#include "model/PathLayer.h"
#include "model/PathNodeExtensions.h"
#include "model/ShapeLayer.h"
#include "model/TextLayer.h"
#include "model/components/ComponentsHelper.h"
#include "model/components/InstanceLayer.h"
#include "model/components/NodeOverride.h"
#include "model/layout/AutoLayoutStrategy.h"
#include "model/layout/LayoutHelper.h"
#include "style/InlineStyle.h"
#include "style/TextStyle.h"
#include "style/VazBlurEffect.h"
#include "style/VazBorder.h"
#include "style/VazShadowEffect.h"
#include "style/VazStyle.h"

namespace Ostrel::Vaz {

namespace {

using RCT = ResizingConstraintType;

bool HasConstraint(RCT value, RCT flag) { return (value & flag) != RCT::None; }

bool IsExactlyGroup(const Layer& layer) { return typeid(layer) == typeid(GroupLayer); }
bool IsExactlyShapeGroup(const Layer& layer) { return typeid(layer) == typeid(ShapeLayer); }
bool IsExactlyGroupOrShape(const Layer& layer) { return IsExactlyGroup(layer) || IsExactlyShapeGroup(layer); }

AutoLayoutStrategy* OwnAutoLayoutOf(const Layer& layer) {
    return dynamic_cast<AutoLayoutStrategy*>(layer.LayoutStrategy());
}

AutoLayoutStrategy* ParentAutoLayoutOf(const Layer& layer) {
    Layer* parent = layer.ParentLayer();
    return parent ? OwnAutoLayoutOf(*parent) : nullptr;
}

bool HasOwnLayoutStrategy(const Layer* layer) { return layer && layer->IsLayoutLayer() && layer->LayoutStrategy(); }

float LimitMax(float a, float b) {
    if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<float>::quiet_NaN();
    return a > b ? a : b;
}
float LimitMin(float a, float b) {
    if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<float>::quiet_NaN();
    return a < b ? a : b;
}

// A ratio whose denominator is about zero is 1.
float ConstraintRatio(float numerator, float denominator) {
    if (std::fabs(denominator) < 1e-10f) denominator = numerator;
    if (denominator == 0) return 1;
    return numerator / denominator;
}

float ConstraintAtLeastTiny(float v) { return (std::isnan(v) || std::isinf(v) || v < 1e-4f) ? 1e-4f : v; }

void ClearStretchFlag(Layer& layer, LayerFlags bit, bool& cleared) {
    if (!layer.HasLayerFlag(bit)) return;
    layer.SetLayerFlag(bit, false);
    cleared = true;
}

float ScaleRoundEven(float v) { return std::nearbyint(v); }

} // namespace

// ---- Width, height, stretch, rotation

void LayerResizeExtensions::SetWidth(Layer& layer, bool ignoreAspect, float width) {
    if (std::fabs(width - layer.Width()) < 1e-10f) return;
    if (width < layer.Width()) width = LimitMax(width, GetMinSize(layer, false).width);
    if ((HasOwnLayoutStrategy(&layer) || HasOwnLayoutStrategy(layer.ParentLayer())) && layer.HasMinMaxWidth()) {
        const auto& limits = layer.LayoutProperties();
        if (limits.MinWidth > 0) width = LimitMax(width, limits.MinWidth);
        if (!std::isinf(limits.MaxWidth)) width = LimitMin(width, limits.MaxWidth);
    }
    float height = layer.Height();
    if (layer.HasLayerFlag(LayerFlags::LockAspect) && !ignoreAspect)
        height = width / ConstraintRatio(layer.Width(), layer.Height());
    if (width == layer.Width() && height == layer.Height()) return;
    layer.Resize(ResizeReasons::Default, width, height);
    if (AutoLayoutStrategy* own = OwnAutoLayoutOf(layer))
        TryChangeAutoLayoutStrategy(layer, *own, true, false);
    else
        TryChangeStretch(layer, true, false);
}

void LayerResizeExtensions::SetHeight(Layer& layer, bool ignoreAspect, float height) {
    if (std::fabs(height - layer.Height()) < 1e-10f) return;
    if (height < layer.Height()) height = LimitMax(height, GetMinSize(layer, false).height);
    if ((HasOwnLayoutStrategy(&layer) || HasOwnLayoutStrategy(layer.ParentLayer())) && layer.HasMinMaxHeight()) {
        const auto& limits = layer.LayoutProperties();
        if (limits.MinHeight > 0) height = LimitMax(height, limits.MinHeight);
        if (!std::isinf(limits.MaxHeight)) height = LimitMin(height, limits.MaxHeight);
    }
    float width = layer.Width();
    if (layer.HasLayerFlag(LayerFlags::LockAspect) && !ignoreAspect)
        width = ConstraintRatio(layer.Width(), layer.Height()) * height;
    if (width == layer.Width() && height == layer.Height()) return;
    layer.Resize(ResizeReasons::Default, width, height);
    if (AutoLayoutStrategy* own = OwnAutoLayoutOf(layer))
        TryChangeAutoLayoutStrategy(layer, *own, false, true);
    else
        TryChangeStretch(layer, false, true);
}

void LayerResizeExtensions::TryChangeStretch(Layer& layer, bool widthChanged, bool heightChanged) {
    if (!layer.CanLayout()) return;
    if (AutoLayoutStrategy* parent = ParentAutoLayoutOf(layer)) {
        bool horizontal = parent->Orientation() == LayoutOrientation::Horizontal;
        bool cleared = false;
        if (widthChanged)
            ClearStretchFlag(layer, horizontal ? LayerFlags::LayoutGrowStretch : LayerFlags::LayoutStretch, cleared);
        if (heightChanged)
            ClearStretchFlag(layer, horizontal ? LayerFlags::LayoutStretch : LayerFlags::LayoutGrowStretch, cleared);
    }
    layer.InvalidateMeasure();
}

void LayerResizeExtensions::TryChangeAutoLayoutStrategy(Layer& layer, AutoLayoutStrategy& strategy, bool widthChanged,
                                                        bool heightChanged) {
    bool horizontal = strategy.Orientation() == LayoutOrientation::Horizontal;
    bool switched = false;
    bool cleared = false;
    if (widthChanged) {
        if (strategy.HorizontalSizing() == SizingMode::Fixed)
            ClearStretchFlag(layer, horizontal ? LayerFlags::LayoutStretch : LayerFlags::LayoutGrowStretch, cleared);
        else {
            strategy.SetHorizontalSizing(SizingMode::Fixed);
            switched = true;
        }
    }
    if (heightChanged) {
        if (strategy.VerticalSizing() == SizingMode::Fixed)
            ClearStretchFlag(layer, horizontal ? LayerFlags::LayoutGrowStretch : LayerFlags::LayoutStretch, cleared);
        else {
            strategy.SetVerticalSizing(SizingMode::Fixed);
            switched = true;
        }
    }
    if (switched) LayoutHelper::TryAddOverrides(layer);
    if (cleared && (layer.Kind() == LayerKind::Instance || layer.InsideInstance())) {
        bool stretch = layer.HasLayerFlag(LayerFlags::LayoutStretch);
        bool grow = layer.HasLayerFlag(LayerFlags::LayoutGrowStretch);
        ComponentsHelper::AddOverrideToTopInstance<LayoutStretchOverride>(layer, [&](LayoutStretchOverride& o) {
            o.IsStretch = stretch;
            o.IsGrowStretch = grow;
        });
    }
    layer.InvalidateMeasure();
}

void LayerResizeExtensions::SetRotationInDegree(Layer& layer, float angle) {
    const Maths::Matrix& t = layer.Transform();
    float current = std::atan2(t.SkewY(), t.ScaleX()) * 180 / 3.1415927f;
    if (std::fabs(current - angle) < 1e-4f) return;
    gfx::SKRect b = layer.BoundsLocal();
    float cx = (b.right - b.left) * 0.5f + b.left;
    float cy = (b.bottom - b.top) * 0.5f + b.top;
    Maths::Matrix r = Maths::Matrix::CreateRotation((angle - current) * 3.1415927f / 180, cx, cy);
    layer.SetTransform(Maths::Matrix(gfx::SKMatrix::Concat(r.ToSKMatrix(), t.ToSKMatrix())));
    if (layer.CanLayoutAndNotInGroup()) layer.InvalidateMeasure();
}

// ---- Children following a container

void LayerResizeExtensions::UpdateChildrenSize(const ILayersCollection& children, Layer& container,
                                               bool ignoreConstraints, bool isScale, ResizeReasons reasons,
                                               float oldWidth, float oldHeight, float newWidth, float newHeight) {
    bool constraintContainer = dynamic_cast<FrameLayer*>(&container) || container.Kind() == LayerKind::Instance ||
                               IsExactlyGroupOrShape(container);
    if (constraintContainer && !isScale) {
        for (const auto& child : EnumerateChildrenToResize(children, reasons)) {
            UpdateChildSize(*child, container, ignoreConstraints, reasons, oldWidth, oldHeight, newWidth, newHeight);
            child->ClearRenderCache();
        }
        return;
    }
    // Copy first: the list is not changed, but a child's hooks may reach back into it.
    std::vector<std::shared_ptr<Layer>> list;
    for (int i = 0; i < children.Count(); ++i)
        if (children.At(i)) list.push_back(children.At(i));
    for (const auto& child : list) {
        UpdateChildSize(*child, container, ignoreConstraints, reasons, oldWidth, oldHeight, newWidth, newHeight);
        if (HasOwnLayoutStrategy(child.get())) child->InvalidateMeasure();
        child->ClearRenderCache();
    }
}

namespace {
void CollectChildrenToResize(const ILayersCollection& children, ResizeReasons reasons,
                             std::vector<std::shared_ptr<Layer>>& out) {
    for (int i = 0; i < children.Count(); ++i) {
        const std::shared_ptr<Layer>& child = children.At(i);
        if (!child) continue;
        bool fixPos = child->HasLayerFlag(LayerFlags::LayoutFixPos);
        if (child->CanLayoutAndNotInGroup() && !fixPos &&
            !HasAny(reasons, ResizeReasons::StateRestore | ResizeReasons::Scale))
            continue;
        Layer* parent = child->ParentLayer();
        if (!fixPos && parent && dynamic_cast<FrameLayer*>(parent) && OwnAutoLayoutOf(*parent)) continue;
        if (HasAny(reasons, ResizeReasons::AutoLayout) && child->InsideAutoLayout() &&
            (!child->IsVisible() || child->InsideHide()))
            continue;
        if (IsExactlyGroupOrShape(*child) && child->HasLayerFlag(LayerFlags::SkipConstraints)) {
            CollectChildrenToResize(child->Layers(), reasons, out);
            continue;
        }
        out.push_back(child);
    }
}
} // namespace

std::vector<std::shared_ptr<Layer>> LayerResizeExtensions::EnumerateChildrenToResize(const ILayersCollection& children,
                                                                                     ResizeReasons reasons) {
    std::vector<std::shared_ptr<Layer>> out;
    CollectChildrenToResize(children, reasons, out);
    return out;
}

void LayerResizeExtensions::UpdateChildSize(Layer& child, Layer& container, bool ignoreConstraints,
                                            ResizeReasons reasons, float oldWidth, float oldHeight, float newWidth,
                                            float newHeight) {
    if (oldWidth == 0 && oldHeight == 0) return;
    bool fixPos = child.HasLayerFlag(LayerFlags::LayoutFixPos);
    Layer* parent = child.ParentLayer();
    bool inAutoLayout = !fixPos && parent && parent->IsLayoutLayer() && parent->LayoutStrategy() &&
                        typeid(*parent->LayoutStrategy()) == typeid(AutoLayoutStrategy);
    if (inAutoLayout && !HasAny(reasons, ResizeReasons::Scale)) return;
    if (child.CanLayoutAndNotInGroup() && !fixPos &&
        !HasAny(reasons, ResizeReasons::AutoLayout | ResizeReasons::StateRestore | ResizeReasons::Scale))
        return;
    auto [transformed, r] = CalculateRectByConstraints(child, container, ignoreConstraints, reasons, oldWidth,
                                                       oldHeight, newWidth, newHeight);
    ResizeReasons childReasons = reasons | ResizeReasons::Child | ResizeReasons::Constraint;
    if (transformed) {
        auto* path = dynamic_cast<PathLayer*>(&child);
        if (path && parent && parent->Layers().Count() > 1)
            PathNodeExtensions::FillToRectBy(*path, &container, childReasons, r);
        else
            PathNodeExtensions::FillToRectBy(child, &container, childReasons, r);
        return;
    }
    float w = std::max(r.right - r.left, 1e-4f);
    float h = std::max(r.bottom - r.top, 1e-4f);
    if (w != child.Width() || h != child.Height()) {
        float dw = w - child.Width();
        float dh = h - child.Height();
        child.Resize(childReasons, w, h);
        if (AutoLayoutStrategy* own = OwnAutoLayoutOf(child))
            TryChangeAutoLayoutStrategy(child, *own, std::fabs(dw) > 1e-10f, std::fabs(dh) > 1e-10f);
    }
    child.SetPos(r.left, r.top);
}

namespace {

// One axis of the constraint table: (start, size).
std::pair<float, float> ConstrainAxisBy(bool fix, bool start, bool end, float pos, float size, float oldMargin,
                                        float ratio, float newContainer) {
    if (fix && end) return {newContainer - oldMargin - size, size};
    if (fix && start) return {pos, size};
    if (fix) return {LayerResizeExtensions::CalculateSideCenter(size, pos, ratio), size};
    if (start && end) return {pos, newContainer - oldMargin - pos};
    if (end) {
        float x = std::max(newContainer - oldMargin - size * ratio, 0.0f);
        float w = size * ratio;
        if (x + w + oldMargin > newContainer) w = newContainer - oldMargin;
        return {x, w};
    }
    if (start) return {pos, size * ratio};
    return {pos * ratio, size * ratio};
}

gfx::SKRect ComponentTextRectBy(RCT f, TextHorizontalAlignment alignment, float x, float y, float w, float h, float opw,
                                float oph, float npw, float nph) {
    if (opw == 0 && oph == 0) return {x, y, x + w, y + h};
    float sx = npw / opw;
    float sy = nph / oph;
    float orm = opw - (x + w);
    float obm = oph - (y + h);
    float x0 = HasConstraint(f, RCT::Left)       ? x
               : HasConstraint(f, RCT::Right)    ? npw - orm - w
               : HasConstraint(f, RCT::FixWidth) ? LayerResizeExtensions::CalculateSideCenter(w, x, sx)
                                                 : x;
    float nx = x0;
    if (!HasConstraint(f, RCT::FixWidth)) {
        if (alignment == TextHorizontalAlignment::Center)
            nx = (x + w / 2) * sx - w / 2;
        else if (alignment == TextHorizontalAlignment::Right)
            nx = npw - w - orm * sx;
    }
    float ny = HasConstraint(f, RCT::Top)         ? y
               : HasConstraint(f, RCT::Bottom)    ? nph - obm * sy - h
               : HasConstraint(f, RCT::FixHeight) ? LayerResizeExtensions::CalculateSideCenter(h, y, sy)
                                                  : y;
    float nw = ConstraintAtLeastTiny(w);
    float nh = ConstraintAtLeastTiny(h);
    return {nx, ny, nx + nw, ny + nh};
}

} // namespace

std::pair<bool, gfx::SKRect> LayerResizeExtensions::CalculateRectByConstraints(Layer& child, Layer& container,
                                                                               bool ignoreConstraints,
                                                                               ResizeReasons reasons, float opw,
                                                                               float oph, float npw, float nph) {
    bool restoreOrScale = HasAny(reasons, ResizeReasons::StateRestore | ResizeReasons::Scale);
    RCT f = (ignoreConstraints || restoreOrScale) ? RCT::None : static_cast<RCT>(child.ResizingConstraint());
    auto* text = typeid(child) == typeid(TextLayer) ? static_cast<TextLayer*>(&child) : nullptr;
    if (text && !restoreOrScale) {
        if (text->TextBehavior() == TextBehavior::Flexible) {
            f = f | RCT::FixHeight;
            if (text->InsideInstance()) {
                const Maths::Matrix& t = child.Transform();
                return {false, ComponentTextRectBy(f, text->BaseTextStyle()->HorizontalAlignment(), t.TransX(),
                                                   t.TransY(), child.Width(), child.Height(), opw, oph, npw, nph)};
            }
        } else if (text->InsideInstance()) {
            f = f & ~RCT::FixHeight;
        }
    }
    if (!restoreOrScale && HasOwnLayoutStrategy(&child) && !IsExactlyGroupOrShape(child) &&
        !(child.ParentLayer() && IsExactlyGroup(*child.ParentLayer())))
        f = f | RCT::FixWidth | RCT::FixHeight;

    bool transformed = true;
    float x, y, w, h;
    if (child.ParentLayer() != &container) {
        gfx::SKRect box = GetNodeTransformByRelativeParent(child, &container).MapSize(child.Size());
        x = box.left, y = box.top, w = box.right - box.left, h = box.bottom - box.top;
    } else if (std::fabs(std::atan2(child.Transform().SkewY(), child.Transform().ScaleX())) > 1e-4f) {
        gfx::SKRect box = child.BoundsLocal();
        x = box.left, y = box.top, w = box.right - box.left, h = box.bottom - box.top;
    } else {
        x = child.Transform().TransX(), y = child.Transform().TransY(), w = child.Width(), h = child.Height();
        transformed = false;
    }
    if (opw == 0 && oph == 0) return {transformed, {x, y, x + w, y + h}};
    float orm = opw - (x + w);
    float obm = oph - (y + h);
    float sx = HasConstraint(f, RCT::Left) ? ConstraintRatio(npw - x, opw - x) : ConstraintRatio(npw, opw);
    float sy = HasConstraint(f, RCT::Top) ? ConstraintRatio(nph - y, oph - y) : ConstraintRatio(nph, oph);
    auto [nx, nw] = ConstrainAxisBy(HasConstraint(f, RCT::FixWidth), HasConstraint(f, RCT::Left),
                                    HasConstraint(f, RCT::Right), x, w, orm, sx, npw);
    auto [ny, nh] = ConstrainAxisBy(HasConstraint(f, RCT::FixHeight), HasConstraint(f, RCT::Top),
                                    HasConstraint(f, RCT::Bottom), y, h, obm, sy, nph);
    nw = ConstraintAtLeastTiny(nw);
    nh = ConstraintAtLeastTiny(nh);
    return {transformed, {nx, ny, nx + nw, ny + nh}};
}

Maths::Matrix LayerResizeExtensions::GetNodeTransformByRelativeParent(const Layer& layer, const Layer* ancestor) {
    gfx::SKMatrix m = layer.Transform().ToSKMatrix();
    for (Layer* q = layer.ParentLayer(); q && q != ancestor; q = q->ParentLayer())
        m = gfx::SKMatrix::Concat(q->Transform().ToSKMatrix(), m);
    return Maths::Matrix(m);
}

namespace {
gfx::SKSize MinSizeInternalOf(Layer& layer, bool skip, const gfx::SKSize* container) {
    RCT f = skip ? RCT::None : static_cast<RCT>(layer.ResizingConstraint());
    float w = 0, h = 0;
    if (IsExactlyGroupOrShape(layer)) {
        gfx::SKSize own = layer.Size();
        for (int i = 0; i < layer.Layers().Count(); ++i) {
            const auto& child = layer.Layers().At(i);
            if (!child) continue;
            gfx::SKSize c = MinSizeInternalOf(*child, skip, &own);
            w = LimitMax(w, c.width);
            h = LimitMax(h, c.height);
        }
    }
    if (f != RCT::None && container) {
        gfx::SKRect b = layer.BoundsLocal();
        if (HasConstraint(f, RCT::FixWidth)) w = LimitMax(w, b.right - b.left);
        if (HasConstraint(f, RCT::FixHeight)) h = LimitMax(h, b.bottom - b.top);
        if (HasConstraint(f, RCT::Left)) w += b.left;
        if (HasConstraint(f, RCT::Top)) h += b.top;
        if (HasConstraint(f, RCT::Right)) w += container->width - b.right;
        if (HasConstraint(f, RCT::Bottom)) h += container->height - b.bottom;
    }
    return {w, h};
}
} // namespace

gfx::SKSize LayerResizeExtensions::GetMinSize(Layer& layer, bool tiny) {
    bool group = IsExactlyGroupOrShape(layer);
    bool skip = group && layer.HasLayerFlag(LayerFlags::SkipConstraints);
    gfx::SKSize size = MinSizeInternalOf(layer, skip, nullptr);
    float floor = (group || dynamic_cast<FrameLayer*>(&layer)) ? 1.0f : (tiny ? 1e-4f : 0.5f);
    return {LimitMax(size.width, floor), LimitMax(size.height, floor)};
}

// ---- Scaling

std::pair<float, float> LayerResizeExtensions::ApplyScaleDirection(ScaleDirectionType type, float left, float top,
                                                                   float width, float height, float newWidth,
                                                                   float newHeight) {
    float cx = (width - newWidth) / 2 + left;
    float rx = width - newWidth + left;
    float cy = (height - newHeight) / 2 + top;
    float by = height - newHeight + top;
    switch (type) {
        case ScaleDirectionType::Center: return {cx, cy};
        case ScaleDirectionType::Left: return {left, cy};
        case ScaleDirectionType::Top: return {cx, top};
        case ScaleDirectionType::Right: return {rx, cy};
        case ScaleDirectionType::Bottom: return {cx, by};
        case ScaleDirectionType::LeftTop: return {left, top};
        case ScaleDirectionType::TopRight: return {rx, top};
        case ScaleDirectionType::RightBottom: return {rx, by};
        case ScaleDirectionType::BottomLeft: return {left, by};
    }
    throw std::out_of_range("type");
}

void LayerResizeExtensions::ApplyScale(const std::vector<std::shared_ptr<Layer>>& layers, ScaleDirectionType direction,
                                       bool keepInstanceScale, float s) {
    if (s == 1) return;
    gfx::SKRect b = LayerExtensions::GetBounds(layers, BoundsType::Bounds);
    float left = b.left, top = b.top, w = b.right - b.left, h = b.bottom - b.top;
    auto [ox, oy] = ApplyScaleDirection(direction, left, top, w, h, w * s, h * s);
    LayerTraverseInvokeExtensions::TraverseInvoke(layers, std::function<void(Layer&)>([&](Layer& layer) {
                                                      ApplyScaleToProperties(layer, keepInstanceScale, s);
                                                  }));
    for (const auto& layer : layers) {
        if (!layer) continue;
        Maths::Matrix r = layer->RenderTransform();
        float dx = r.TransX() - left;
        float dy = r.TransY() - top;
        bool flipH = layer->IsFlippedHorizontal();
        bool flipV = layer->IsFlippedVertical();
        if (flipH) dx -= layer->Width();
        if (flipV) dy -= layer->Height();
        float px = ox + dx * s;
        float py = oy + dy * s;
        if (Layer* parent = layer->ParentLayer()) {
            Maths::Matrix pr = parent->RenderTransform();
            px -= pr.TransX();
            py -= pr.TransY();
        }
        bool floorWidth = typeid(*layer) != typeid(TextLayer);
        layer->Resize(ResizeReasons::Scale, RoundSizeLikeInSketch(floorWidth, layer->Width() * s),
                      RoundSizeLikeInSketch(true, layer->Height() * s));
        float x = RoundLikeInSketch(true, px);
        float y = RoundLikeInSketch(true, py);
        if (flipH) x += layer->Width();
        if (flipV) y += layer->Height();
        layer->SetPos(x, y);
    }
}

void LayerResizeExtensions::ApplyScaleToProperties(Layer& layer, bool keepInstanceScale, float s) {
    if (auto* styled = dynamic_cast<StyledLayer*>(&layer)) ApplyScale(styled->Style(), s);
    if (typeid(layer) == typeid(TextLayer)) {
        auto& text = static_cast<TextLayer&>(layer);
        {
            auto hold = text.RefreshBlocker().Block();
            ApplyScale(*text.BaseTextStyle(), s);
            for (const auto& run : text.Inlines())
                if (run && run->Style()) ApplyScale(*run->Style(), s);
            text.RaisePropertyChanged(PropertyChangedEventArgs("BaseTextStyle"));
        }
    }
    if (typeid(layer) == typeid(InstanceLayer) && !keepInstanceScale) {
        auto& instance = static_cast<InstanceLayer&>(layer);
        instance.SetScale(instance.Scale() * s);
    }
    auto scaleRadii = [s](std::vector<float> radii) {
        for (float& r : radii) r = ScaleRoundEven(r * s);
        return radii;
    };
    auto* path = dynamic_cast<PathLayer*>(&layer);
    bool avatar = path && layer.Info() && layer.Info()->IsAvatarInfo();
    if (path && !avatar && Ostrel::Paths::VazPathBuilder::HasCornerRadius(path->Path().Vertexes())) {
        std::vector<float> radii = scaleRadii(path->CornerRadius());
        path->SetCornerRadius(radii);
    } else if (auto* box = dynamic_cast<BoxLayer*>(&layer)) {
        const auto& own = box->CornerRadius();
        std::vector<float> radii = scaleRadii(std::vector<float>(own.begin(), own.end()));
        box->SetCornerRadius(radii);
    }
    if (layer.IsLayoutLayer())
        if (AutoLayoutStrategy* own = OwnAutoLayoutOf(layer)) own->ApplyScale(s);
    if (layer.HasLayoutProperties()) {
        auto& limits = layer.LayoutProperties();
        limits.MinWidth *= s;
        limits.MinHeight *= s;
        if (!std::isinf(limits.MaxWidth)) limits.MaxWidth *= s;
        if (!std::isinf(limits.MaxHeight)) limits.MaxHeight *= s;
    }
}

void LayerResizeExtensions::ApplyScale(VazStyle& style, float s) {
    Vector2 dash = style.Dash();
    style.SetDash({dash.X * s, dash.Y * s});
    for (const auto& border : style.Borders()) {
        Maths::Thickness t = border->Thickness();
        Maths::Thickness scaled(t.Left() * s, t.Top() * s, t.Right() * s, t.Bottom() * s);
        border->SetThickness(scaled.Round());
    }
    for (const auto& shadow : style.Shadows()) ApplyScale(*shadow, s);
    for (const auto& shadow : style.InnerShadows()) ApplyScale(*shadow, s);
    if (style.HasBlur()) {
        VazBlurEffect& blur = style.Blur();
        blur.SetRadius(std::clamp(blur.Radius() * s, 1.0f, 50.0f));
    }
}

void LayerResizeExtensions::ApplyScale(VazShadowEffect& shadow, float s) {
    Vector2 offset = shadow.Offset();
    shadow.SetOffset({ScaleRoundEven(offset.X * s), ScaleRoundEven(offset.Y * s)});
    shadow.SetSpread(ScaleRoundEven(shadow.Spread() * s));
    if (shadow.Radius() >= 1) shadow.SetRadius(std::max(ScaleRoundEven(shadow.Radius() * s), 1.0f));
}

void LayerResizeExtensions::ApplyScale(TextStyle& style, float s) {
    style.SetFontSize(std::clamp(RoundTextValue(style.FontSize() * s), 1.0f, 9999.0f));
    if (!style.IsAutoLineHeight()) style.SetLineHeight(std::max(RoundTextValue(style.GetLineHeight() * s), 1.0f));
    style.SetKerning(RoundTextValue(style.Kerning() * s));
    style.SetParagraphSpacing(RoundTextValue(style.ParagraphSpacing() * s));
}

float LayerResizeExtensions::RoundLikeInSketch(bool floor, float value) {
    if (std::fmod(value, 1.0f) > 0.25f) return std::ceil(value);
    return floor ? std::floor(value) : std::ceil(value * 10) / 10;
}

float LayerResizeExtensions::RoundSizeLikeInSketch(bool floor, float value) {
    if (std::fabs(value) < 0.1f) return 0.1f;
    if (std::fabs(value) < 1) return value;
    return RoundLikeInSketch(floor, value);
}

float LayerResizeExtensions::RoundTextValue(float value) {
    // By magnitude, so that a negative letter spacing scales like a positive one.
    float r = std::floor(std::abs(value) * 10) / 10;
    if (std::fmod(r, 1.0f) <= 0.11f) r = ScaleRoundEven(r);
    return std::copysign(r, value);
}

} // namespace Ostrel::Vaz
