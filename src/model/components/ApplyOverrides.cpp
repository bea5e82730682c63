// Applying the overrides of an instance and of the instances around it to a generated node.
#include <algorithm>
#include <cmath>

#include "model/BoxLayer.h"
#include "model/FrameLayer.h"
#include "model/IComponentsService.h"
#include "model/IDoc.h"
#include "model/IStyleService.h"
#include "model/LayerResizeExtensions.h"
#include "model/OvalLayer.h"
#include "model/PathLayer.h"
#include "model/PolygonLayer.h"
#include "model/StarLayer.h"
#include "model/StyledLayer.h"
#include "model/TextLayer.h"
#include "model/components/ComponentLayer.h"
#include "model/components/ComponentScaling.h"
#include "model/components/InstanceLayer.h"
#include "model/layout/AutoLayoutStrategy.h"
#include "style/ImageFilters.h"
#include "style/InlineStyle.h"
#include "style/OverriddenStyleLink.h"
#include "style/SharedStyle.h"
#include "style/TextStyle.h"
#include "style/VazBlurEffect.h"
#include "style/VazBorder.h"
#include "style/VazFill.h"
#include "style/VazPattern.h"
#include "style/VazShadowEffect.h"
#include "style/VazStyle.h"

namespace Ostrel::Vaz {

namespace {

InstanceLayer* NearestInstance(const Layer& layer) {
    for (Layer* p = layer.ParentLayer(); p; p = p->ParentLayer()) {
        if (auto* instance = dynamic_cast<InstanceLayer*>(p)) return instance;
    }
    return nullptr;
}

bool Unscaled(float x) { return std::abs(x - 1) <= 0.0001f; }

template <class T>
bool IsExactly(const Layer& layer) {
    return typeid(layer) == typeid(T);
}

AutoLayoutStrategy* AutoLayoutOf(Layer& node) { return dynamic_cast<AutoLayoutStrategy*>(node.LayoutStrategy()); }

// Copies the shared style the layer follows into its style; false when it follows none.
bool ApplySharedStyleOf(StyledLayer& styled) {
    auto shared = styled.StyleLink() ? styled.StyleLink()->GetSharedStyle() : nullptr;
    if (!shared) return false;
    styled.Style().ApplyPropertiesFrom(shared->Style());
    return true;
}

TextLayer* ExactText(Layer& node) {
    return typeid(node) == typeid(TextLayer) ? static_cast<TextLayer*>(&node) : nullptr;
}

// Starts the re-layout of a text layer; the build does not wait for it.
void RefreshText(TextLayer& text) { (void)text.RefreshAsync(true); }

void RefreshIfText(Layer& node) {
    if (auto* text = ExactText(node)) RefreshText(*text);
}

void ApplyText(TextLayer& text, const StringValueOverride& o) {
    const std::string value = o.Text.value_or(std::string());
    if (text.StyleLink() && text.StyleLink()->GetSharedStyle()) {
        text.SetText(value);
        ApplySharedStyleOf(text);
    } else {
        text.ClearInlineTextStyles();
        text.SetText(value);
        text.UpdateLists();
        text.TryFixInlines(false);
    }
    // Copying a shared style lays no text out here, so the new text is always laid out.
    RefreshText(text);
}

void ApplyTextColor(TextLayer& text, const TextColorOverride& o) {
    auto paint = [&](TextStyle& style) {
        style.SetColor(o.Color);
        style.SetColorVariable(o.ColorVariable());
    };
    paint(*text.BaseTextStyle());
    for (const auto& run : text.Inlines()) paint(*run->Style());
    RefreshText(text);
}

void ApplyInlines(TextLayer& text, const InlinesOverride& o, float x) {
    {
        auto hold = text.RefreshBlocker().Block();
        text.ApplyInlinesFrom(o.Inlines);
        if (!o.Inlines.empty() && o.Inlines.front())
            text.BaseTextStyle()->ApplyPropertiesFrom(*o.Inlines.front()->Style());
        text.UpdateLists();
        if (!Unscaled(x)) {
            for (const auto& run : text.Inlines()) ComponentScaling::ScaleTextStyle(*run->Style(), 1 / x);
            ComponentScaling::ScaleTextStyle(*text.BaseTextStyle(), 1 / x);
        }
    }
    RefreshText(text);
}

void ApplyTextSize(TextLayer& text, const SizeOverride& o, float y) {
    {
        auto hold = text.RefreshBlocker().Block();
        float w = o.Size.width, h = o.Size.height;
        if (!Unscaled(y)) {
            w /= y;
            h /= y;
        }
        text.Resize(ResizeReasons::Default, w, h);
    }
    RefreshText(text);
}

} // namespace

bool InstanceLayer::IsThisNode(std::span<const Guid> path, Layer& node, const InstanceLayer& owner) {
    Layer* current = &node;
    for (int i = static_cast<int>(path.size()) - 2; i >= 0; --i) {
        InstanceLayer* instance = NearestInstance(*current);
        if (!instance || !instance->IsComponentGenerated()) return false;
        auto master = instance->ClonedFrom();
        if (!master || master->Id() != path[static_cast<std::size_t>(i)]) return false;
        current = instance;
    }
    return NearestInstance(*current) == &owner;
}

std::set<OverrideType> InstanceLayer::ApplyOverridesToNode(InstanceLayer& built, Layer& node,
                                                           const std::shared_ptr<IDoc>& masterDocument) {
    std::set<OverrideType> applied;
    auto master = node.ClonedFrom();
    Guid id = master ? master->Id() : Guid::Empty();
    auto apply = [&](const NodeOverride& item, float x, float y) {
        if (auto kind = ApplyFoundOverride(built, node, masterDocument, item, x, y)) applied.insert(*kind);
    };
    auto overrides = built.m_overrides;
    for (const auto& item : *overrides) {
        const auto& path = item->TargetIds();
        bool hit = path.empty()       ? &node == &built
                   : path.size() == 1 ? path[0] == id
                                      : path.back() == id && IsThisNode(path, node, built);
        if (hit) apply(*item, 1, built.m_scale);
    }
    float x = 1;
    float y = built.m_scale;
    InstanceLayer* current = &built;
    while (current->IsComponentGenerated()) {
        InstanceLayer* outer = NearestInstance(*current);
        if (!outer) break;
        // x: the scales of the instances between `built` and `outer`; y: those of `built` up to `outer`.
        if (current != &built) x *= current->m_scale;
        y *= outer->m_scale;
        auto outerOverrides = outer->m_overrides;
        for (const auto& item : *outerOverrides) {
            const auto& path = item->TargetIds();
            if (path.empty() || path.back() != id || !IsThisNode(path, node, *outer)) continue;
            apply(*item, x, y);
        }
        current = outer;
    }
    return applied;
}

std::optional<OverrideType> InstanceLayer::ApplyFoundOverride(InstanceLayer&, Layer& node,
                                                              const std::shared_ptr<IDoc>& masterDocument,
                                                              const NodeOverride& item, float x, float y) {
    auto* styled = dynamic_cast<StyledLayer*>(&node);
    const OverrideType type = item.Type();
    switch (type) {
        case OverrideType::NestedComponent: {
            if (!IsExactly<InstanceLayer>(node)) return std::nullopt;
            auto& nested = static_cast<InstanceLayer&>(node);
            const auto& o = static_cast<const NestedComponentOverride&>(item);
            IComponentsService* components = masterDocument ? masterDocument->ComponentsService() : nullptr;
            auto found = components ? components->GetComponent(o.ComponentId) : nullptr;
            const auto& current = nested.ComponentLink();
            if (found && current->ComponentId() == found->GetComponentId() &&
                current->IsForeign() == found->IsForeignComponent())
                return std::nullopt;
            nested.SetComponentLink(std::make_shared<OverriddenComponentLink>(current->Component(), found));
            return std::nullopt;
        }
        case OverrideType::StringValue:
            if (auto* text = ExactText(node)) ApplyText(*text, static_cast<const StringValueOverride&>(item));
            return std::nullopt;
        case OverrideType::Style: {
            if (!styled) return std::nullopt;
            const auto& o = static_cast<const StyleOverride&>(item);
            IStyleService* styles = node.Document() ? node.Document()->StyleService() : nullptr;
            if (auto shared = styles ? styles->GetSharedStyleById(o.StyleId) : nullptr)
                styled->SetStyleLink(OverriddenStyleLink::Override(*styled->StyleLink(), shared));
            ApplySharedStyleOf(*styled);
            if (x != 1) LayerResizeExtensions::ApplyScale(styled->Style(), 1 / x);
            return std::nullopt;
        }
        case OverrideType::Arc: {
            if (IsExactly<OvalLayer>(node)) {
                const auto& o = static_cast<const ArcOverride&>(item);
                auto& oval = static_cast<OvalLayer&>(node);
                oval.SetArcAngle(o.Angle);
                oval.SetArcRatio(o.Ratio);
                oval.SetArcStartAngle(o.StartAngle);
            }
            return std::nullopt;
        }
        case OverrideType::Unknown: return std::nullopt;
        default: break;
    }

    TextLayer* text = ExactText(node);
    switch (type) {
        case OverrideType::Size:
            if (text) ApplyTextSize(*text, static_cast<const SizeOverride&>(item), y);
            break;
        case OverrideType::TextColor:
            if (text) ApplyTextColor(*text, static_cast<const TextColorOverride&>(item));
            break;
        case OverrideType::Inlines:
            if (text) ApplyInlines(*text, static_cast<const InlinesOverride&>(item), x);
            break;
        case OverrideType::TextBehavior:
            if (text) {
                {
                    auto hold = text->RefreshBlocker().Block();
                    text->SetTextBehavior(static_cast<const TextBehaviorOverride&>(item).TextBehavior, true, true);
                    text->UpdateLists();
                }
                RefreshText(*text);
            }
            break;
        case OverrideType::TextTruncate:
            if (text) {
                text->SetTruncate(static_cast<const TextTruncateOverride&>(item).Truncate);
                RefreshText(*text);
            }
            break;
        case OverrideType::TextMaxLines:
            if (text) {
                text->SetMaxLines(static_cast<const TextMaxLinesOverride&>(item).MaxLines);
                RefreshText(*text);
            }
            break;
        case OverrideType::Image:
            if (styled) {
                const auto& o = static_cast<const ImageOverride&>(item);
                auto fills = styled->Style().Fills();
                std::shared_ptr<VazFill> target;
                for (const auto& fill : fills) {
                    if (fill->HasImage()) {
                        target = fill;
                        break;
                    }
                }
                if (!target && !fills.empty()) target = *(fills.end() - 1);
                if (target) {
                    target->Pattern().SetImage(o.Image);
                    target->SetFillType(FillType::Pattern);
                }
            }
            break;
        case OverrideType::Tint:
            if (styled) {
                const auto& o = static_cast<const TintOverride&>(item);
                if (!styled->Style().Tint()) styled->Style().SetTint(std::make_shared<VazFill>());
                auto tint = styled->Style().Tint();
                tint->SetColor(o.Color);
                tint->SetColorVariable(o.ColorVariable());
            }
            break;
        case OverrideType::Color:
            if (styled) {
                const auto& o = static_cast<const ColorOverride&>(item);
                auto index = static_cast<std::size_t>(o.Index);
                VazStyle& style = styled->Style();
                auto setFill = [&](const auto& list) {
                    if (o.Index < 0 || index >= list.size()) return;
                    auto it = list.begin() + static_cast<std::ptrdiff_t>(index);
                    (*it)->SetColor(o.Color);
                    (*it)->SetColorVariable(o.ColorVariable());
                };
                switch (o.Property) {
                    case ColorOverrideType::Fill: setFill(style.Fills()); break;
                    case ColorOverrideType::Border: setFill(style.Borders()); break;
                    case ColorOverrideType::Shadow: setFill(style.Shadows()); break;
                    case ColorOverrideType::InnerShadow: setFill(style.InnerShadows()); break;
                    default: break;
                }
            }
            break;
        case OverrideType::CornerRadius: {
            const auto& o = static_cast<const CornerRadiusOverride&>(item);
            if (auto* box = dynamic_cast<BoxLayer*>(&node); box && o.CornerRadius) {
                std::vector<float> radii = *o.CornerRadius;
                if (x != 1)
                    for (float& r : radii) r /= x;
                box->SetCornerRadius(radii);
                node.SetDirty();
            }
            break;
        }
        case OverrideType::Fills:
            if (styled) styled->Style().ApplyFills(static_cast<const FillsOverride&>(item).Fills);
            RefreshIfText(node);
            break;
        case OverrideType::Borders:
            if (styled) {
                VazStyle& style = styled->Style();
                auto before = style.GetOuterThickness();
                style.ApplyBorders(static_cast<const BordersOverride&>(item).Borders);
                if (!Unscaled(x)) {
                    for (const auto& border : style.Borders()) border->SetThickness((border->Thickness() / x).Round());
                }
                RefreshIfText(node);
                if (!(style.GetOuterThickness() == before) && node.IsParentAutoLayoutIncludeBorders())
                    node.InvalidateMeasure();
            }
            break;
        case OverrideType::BorderOptions:
            if (styled) {
                const auto& o = static_cast<const BorderOptionsOverride&>(item);
                VazStyle& style = styled->Style();
                style.SetDash(Unscaled(x) ? o.Dash : Vector2{o.Dash.X / x, o.Dash.Y / x});
                style.SetLineCap(o.LineCap);
                style.SetLineJoin(o.LineJoin);
            }
            break;
        case OverrideType::Effects:
            if (styled) {
                const auto& o = static_cast<const EffectsOverride&>(item);
                VazStyle& style = styled->Style();
                style.ApplyShadows(o.Shadows);
                style.ApplyInnerShadows(o.InnerShadows);
                if (o.Blur) style.Blur().ApplyPropertiesFrom(*o.Blur);
                if (!Unscaled(x)) {
                    for (const auto& list : {style.Shadows(), style.InnerShadows()}) {
                        for (const auto& shadow : list) {
                            shadow->SetRadius(shadow->Radius() / x);
                            shadow->SetSpread(shadow->Spread() / x);
                            shadow->SetOffset({shadow->Offset().X / x, shadow->Offset().Y / x});
                        }
                    }
                    if (style.HasBlur()) style.Blur().SetRadius(std::clamp(style.Blur().Radius() / x, 1.0f, 50.0f));
                }
                RefreshIfText(node);
            }
            break;
        case OverrideType::Blending:
            if (styled) {
                const auto& o = static_cast<const BlendingOverride&>(item);
                styled->Style().SetOpacity(o.Opacity);
                styled->Style().SetBlendMode(o.Blending);
            }
            break;
        case OverrideType::ExportOptions:
            node.ApplyExportOptions(static_cast<const ExportOptionsOverride&>(item).ExportOptions);
            break;
        case OverrideType::Lock: node.SetIsLocked(static_cast<const LockOverride&>(item).IsLocked); break;
        case OverrideType::Visibility: node.SetIsVisible(static_cast<const VisibilityOverride&>(item).IsVisible); break;
        case OverrideType::ClipContent:
            node.SetLayerFlag(LayerFlags::ClipContent, static_cast<const ClipContentOverride&>(item).ClipContent);
            break;
        case OverrideType::RadiusBehavior: {
            bool smooth = static_cast<const SmoothCornersOverride&>(item).SmoothCorners;
            if (auto* path = dynamic_cast<PathLayer*>(&node)) {
                path->SetLayerFlag(LayerFlags::SmoothCorners, smooth);
                path->Invalidate();
                node.SetDirty();
            } else if (auto* box = dynamic_cast<BoxLayer*>(&node)) {
                box->SetSmoothCorners(smooth);
                node.SetDirty();
            }
            break;
        }
        case OverrideType::StartArrowhead:
            if (styled) styled->Style().SetStartArrowhead(static_cast<const StartArrowheadOverride&>(item).Start);
            break;
        case OverrideType::EndArrowhead:
            if (styled) styled->Style().SetEndArrowhead(static_cast<const EndArrowheadOverride&>(item).End);
            break;
        case OverrideType::LayoutStretch: {
            const auto& o = static_cast<const LayoutStretchOverride&>(item);
            node.SetLayerFlag(LayerFlags::LayoutStretch, o.IsStretch);
            node.SetLayerFlag(LayerFlags::LayoutGrowStretch, o.IsGrowStretch);
            node.NotifyParentChildrenPropertiesChanged();
            break;
        }
        case OverrideType::LockAspect:
            node.SetLayerFlag(LayerFlags::LockAspect, static_cast<const LockAspectOverride&>(item).LockAspect);
            break;
        case OverrideType::StarRatio:
            if (IsExactly<StarLayer>(node))
                static_cast<StarLayer&>(node).SetRatio(static_cast<const StarRatioOverride&>(item).StarRatio);
            break;
        case OverrideType::VertexCount: {
            int count = static_cast<const VertexCountOverride&>(item).VertexCount;
            if (IsExactly<StarLayer>(node))
                static_cast<StarLayer&>(node).SetVertexCount(count);
            else if (IsExactly<PolygonLayer>(node))
                static_cast<PolygonLayer&>(node).SetVertexCount(count);
            break;
        }
        case OverrideType::LayoutMinMax: {
            const auto& o = static_cast<const LayoutMinMaxOverride&>(item);
            auto& properties = node.LayoutProperties();
            properties.MinWidth = o.MinWidth / x;
            properties.MinHeight = o.MinHeight / x;
            properties.MaxWidth = o.MaxWidth / x;
            properties.MaxHeight = o.MaxHeight / x;
            break;
        }
        case OverrideType::ImageFilters:
            if (styled) {
                const auto& o = static_cast<const ImageFiltersOverride&>(item);
                if (o.ImageFilters) styled->Style().ImageFilters().ApplyPropertiesFrom(*o.ImageFilters);
            }
            break;
        case OverrideType::GridLayouts:
            if (auto* frame = dynamic_cast<FrameLayer*>(&node))
                frame->SetLayouts(static_cast<const GridLayoutsOverride&>(item).Layouts);
            break;
        default:
            if (AutoLayoutStrategy* layout = AutoLayoutOf(node)) {
                switch (type) {
                    case OverrideType::LayoutOrientation:
                        layout->SetOrientation(static_cast<const LayoutOrientationOverride&>(item).Orientation);
                        break;
                    case OverrideType::LayoutSpacing:
                        layout->SetSpacing(static_cast<const LayoutSpacingOverride&>(item).Spacing / x);
                        break;
                    case OverrideType::LayoutPadding: {
                        const auto& o = static_cast<const LayoutPaddingOverride&>(item);
                        layout->SetPadding(Maths::Thickness(o.Left / x, o.Top / x, o.Right / x, o.Bottom / x));
                        break;
                    }
                    case OverrideType::LayoutAlign: {
                        const auto& o = static_cast<const LayoutAlignOverride&>(item);
                        layout->SetHorizontalAlignment(o.Horizontal);
                        layout->SetVerticalAlignment(o.Vertical);
                        break;
                    }
                    case OverrideType::LayoutSizing: {
                        const auto& o = static_cast<const LayoutSizingOverride&>(item);
                        layout->SetHorizontalSizing(o.Horizontal);
                        layout->SetVerticalSizing(o.Vertical);
                        break;
                    }
                    case OverrideType::LayoutTextBaseline:
                        layout->SetIsTextBaselineAlignment(
                            static_cast<const LayoutTextBaselineOverride&>(item).IsTextBaseline);
                        break;
                    case OverrideType::LayoutIncludeBorders:
                        layout->SetIncludeBorders(
                            static_cast<const LayoutIncludeBordersOverride&>(item).IncludeBorders);
                        break;
                    case OverrideType::LayoutReverseZIndex:
                        layout->SetIsItemReverseZIndex(
                            static_cast<const LayoutReverseZIndexOverride&>(item).IsReverseZIndex);
                        break;
                    case OverrideType::LayoutWrap:
                        layout->SetIsWrap(static_cast<const LayoutWrapOverride&>(item).IsWrap);
                        break;
                    case OverrideType::LayoutWrapDistribute:
                        layout->SetIsWrapDistribute(
                            static_cast<const LayoutWrapDistributeOverride&>(item).IsWrapDistribute);
                        break;
                    case OverrideType::LayoutWrapSpacing:
                        layout->SetWrapSpacing(static_cast<const LayoutWrapSpacingOverride&>(item).WrapSpacing / x);
                        break;
                    default: break;
                }
            }
            // The size of other nodes and the text weight are reported without an effect.
            break;
    }
    return type;
}

} // namespace Ostrel::Vaz
