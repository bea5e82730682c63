#include "model/StyledLayer.h"

#include <cmath>

#include "geometry/SkiaRectExtensions.h"
#include "gfx/SKRegion.h"
#include "model/IDoc.h"
#include "model/IEffectsCache.h"
#include "model/IStyleService.h"
#include "model/SkRectExtensions.h"
#include "model/StrokeToPath.h"
#include "model/layout/LayoutHelper.h"
#include "style/EmptyStyleLink.h"
#include "style/ICachedImage.h"
#include "style/OverriddenStyleLink.h"
#include "style/SharedStyle.h"
#include "style/VazBorder.h"
#include "style/VazFill.h"
#include "style/VazShadowEffect.h"
#include "style/VazStyle.h"
#include "style/VazStyleExtensions.h"

namespace Ostrel::Vaz {

namespace {
IStyleService* StyleServiceOf(const Layer& layer) {
    auto doc = layer.Document();
    return doc ? doc->StyleService() : nullptr;
}
} // namespace

StyledLayer::StyledLayer(std::weak_ptr<IDoc> document, bool container)
    : Layer(std::move(document), container), m_styleLink(EmptyStyleLink::Instance()) {
    m_style = std::make_shared<VazStyle>(this);
}

StyledLayer::~StyledLayer() {
    // Someone else may keep the style alive; it must not call back into a dead layer.
    if (m_style && m_style->Parent() == this) m_style->SetParent(nullptr);
}

void StyledLayer::SetStyleLink(std::shared_ptr<IStyleLink> link) {
    if (!link) link = EmptyStyleLink::Instance();
    if (link == m_styleLink) return;
    IStyleService* service = InsideDocument() ? StyleServiceOf(*this) : nullptr;
    if (service) service->UnregisterAttachedNode(*this);
    m_styleLink = std::move(link);
    if (service) service->RegisterAttachedNode(*this);
}

void StyledLayer::RefreshLink() {
    IStyleService* service = StyleServiceOf(*this);
    if (!service) return;
    switch (m_styleLink->Kind()) {
        case IStyleLink::LinkKind::Unresolved:
        case IStyleLink::LinkKind::SharedStyle: {
            std::optional<Guid> id = m_styleLink->SharedStyleId();
            if (!id) break;
            if (auto found = service->GetSharedStyleById(id)) SetStyleLink(std::move(found));
            break;
        }
        case IStyleLink::LinkKind::Overridden: {
            const auto& overridden = static_cast<const OverriddenStyleLink&>(*m_styleLink);
            std::optional<Guid> replacedId;
            if (overridden.ReplacedStyle()) replacedId = overridden.ReplacedStyle()->Id();
            auto replaced = service->GetSharedStyleById(replacedId);
            if (!replaced) break;
            auto shared = service->GetSharedStyleById(overridden.SharedStyleId());
            SetStyleLink(std::make_shared<OverriddenStyleLink>(std::move(replaced), std::move(shared)));
            break;
        }
        case IStyleLink::LinkKind::Empty: break;
    }
}

bool StyledLayer::HasOriginalImageSize() const {
    auto image = m_style->Image();
    if (!image) return false;
    return std::fabs(Width() - static_cast<float>(image->PixelWidth())) < 1 &&
           std::fabs(Height() - static_cast<float>(image->PixelHeight())) < 1;
}

void StyledLayer::SetEffectsCache(std::unique_ptr<IEffectsCache> cache) {
    if (m_effectsCache && m_effectsCache != cache) m_effectsCache->Dispose();
    m_effectsCache = std::move(cache);
    SetLayoutFlag(LayoutFlags::EffectsCacheReady, m_effectsCache != nullptr);
}

void StyledLayer::OnImageOrVariableUpdated() {
    SetDirty();
    OnLayerChanged(6);
}

void StyledLayer::OnAttachedToTree() {
    if (IStyleService* service = StyleServiceOf(*this)) service->RegisterAttachedNode(*this);
    Layer::OnAttachedToTree();
}

void StyledLayer::OnDetachedFromTree() {
    if (IStyleService* service = StyleServiceOf(*this)) service->UnregisterAttachedNode(*this);
    Layer::OnDetachedFromTree();
}

void StyledLayer::ReleaseUnmanagedResources() {
    if (HasLayoutFlag(LayoutFlags::EffectsCacheReady)) {
        if (m_effectsCache) m_effectsCache->Dispose();
        m_effectsCache.reset();
        SetLayoutFlag(LayoutFlags::EffectsCacheReady, false);
    }
    // Only gradients that exist hold a shader; reading Gradient() would create one for nothing.
    for (const auto& fill : m_style->Fills()) {
        if (fill->HasGradient()) fill->Gradient().SetShader(nullptr);
    }
    for (const auto& border : m_style->Borders()) {
        if (border->HasGradient()) border->Gradient().SetShader(nullptr);
    }
    Layer::ReleaseUnmanagedResources();
}

void StyledLayer::CloneFill(Layer& target, bool keepIds, bool forInstance) {
    Layer::CloneFill(target, keepIds, forInstance);
    auto* styled = dynamic_cast<StyledLayer*>(&target);
    if (!styled) return;
    styled->SetStyleLink(m_styleLink);
    styled->Style().ApplyPropertiesFrom(*m_style);
}

gfx::SKRect StyledLayer::SizeOutlined() const { return m_style->Outline(Width(), Height()); }

gfx::SKRect StyledLayer::SizeOutlinedMinMax() const {
    gfx::SKSize s = LayoutHelper::ApplyMinMax(*this, false, Width(), Height());
    return m_style->Outline(s.width, s.height);
}

gfx::SKRect StyledLayer::SizeOutlinedEffected() const { return m_style->OutlineEffect(Width(), Height()); }

float StyledLayer::MinWidthOutlined() { return m_style->OutlineWidth(false, LayoutProperties().MinWidth); }
float StyledLayer::MaxWidthOutlined() { return m_style->OutlineWidth(true, LayoutProperties().MaxWidth); }
float StyledLayer::MinHeightOutlined() { return m_style->OutlineHeight(false, LayoutProperties().MinHeight); }
float StyledLayer::MaxHeightOutlined() { return m_style->OutlineHeight(true, LayoutProperties().MaxHeight); }

Maths::Thickness StyledLayer::OuterBorderThickness() const { return m_style->GetOuterThickness(); }

gfx::SKRect StyledLayer::ExpandByShadows(const gfx::SKRect& r, bool mirrorFlips) const {
    return SkRectExtensions::ExpandBounds(*this, mirrorFlips, r);
}

bool StyledLayer::HasBorderOutline() const { return !m_style->Borders().empty(); }

Ostrel::Paths::VazPathBasic StyledLayer::ComputeCombinedWithBorders() {
    Ostrel::Paths::VazPathBasic combined = CombinedPath();
    bool hasVisibleFill = VazStyleExtensions::HasVisible(m_style->Fills().Span());
    Vaz::Paths::StrokeLayerInfo info = Vaz::Paths::StrokeToPath::LayerInfo(*this);
    std::vector<gfx::SKPath> outlines;
    for (const auto& border : m_style->Borders()) {
        if (!border->IsEnabled() || (hasVisibleFill && border->Position() == BorderPosition::Inside)) continue;
        if (auto outline = Vaz::Paths::StrokeToPath::DrawStroke(combined, *border, *m_style, info))
            outlines.push_back(std::move(*outline));
    }
    gfx::SKPath result = UniteOutlines(combined.SkPath(), outlines);
    if (result.IsEmpty()) return Ostrel::Paths::VazPathBasic::Empty();
    gfx::SKRect bounds = result.TightBounds();
    return Ostrel::Paths::VazPathBasic(std::move(result), bounds);
}

bool StyledLayer::OutlineWithBordersNear(gfx::SKPoint local, float tolerance) {
    Ostrel::Paths::VazPathBasic withBorders = CombinedWithBorders();
    if (withBorders.SkPath().Contains(local.x, local.y)) return true;
    gfx::SKRegion region(withBorders.SkPath());
    int left = static_cast<int>(local.x - tolerance);
    int top = static_cast<int>(local.y - tolerance);
    int side = static_cast<int>(2 * tolerance);
    return region.Intersects(gfx::SKRectI{left, top, left + side, top + side});
}

} // namespace Ostrel::Vaz
