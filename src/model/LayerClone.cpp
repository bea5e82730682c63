// Cloning, export options, clipping and debug drawing of layers.
#include "gfx/SKCanvas.h"
#include "model/ILayersCollection.h"
#include "model/Layer.h"
#include "model/Paint.h"
#include "model/RenderConfig.h"
#include "model/RenderContext.h"
#include "platform/base/Exceptions.h"

namespace Ostrel::Vaz {

std::shared_ptr<Layer> Layer::Clone(const std::shared_ptr<IDoc>& document, bool keepIds, bool forInstance) {
    std::shared_ptr<Layer> copy = CloneConstruct(document);
    CloneFill(*copy, keepIds, forInstance);
    return copy;
}

std::shared_ptr<Layer> Layer::CloneConstruct(const std::shared_ptr<IDoc>&) {
    throw NotSupportedException("This layer kind cannot be cloned.");
}

void Layer::CloneFill(Layer& target, bool keepIds, bool forInstance) {
    target.ApplyBoxPropertiesFrom(*this);
    target.SetResizingConstraint(m_resizingConstraint);
    target.SetLayerFlag(LayerFlags::LockAspect, HasLayerFlag(LayerFlags::LockAspect));
    target.SetIgnoreMask(IgnoreMask());
    target.SetIsHitTestable(IsHitTestable());
    target.SetIsVisible(IsVisible());
    target.SetName(m_name);
    target.SetLayerFlag(LayerFlags::IsNameFixed, HasLayerFlag(LayerFlags::IsNameFixed));
    if (!forInstance) {
        target.SetExpanded(Expanded());
        target.m_clonedFrom = m_clonedFrom;
    } else {
        target.m_clonedFrom = std::static_pointer_cast<Layer>(shared_from_this());
    }
    target.SetIsLocked(IsLocked());
    target.SetBooleanOperation(m_booleanOperation);
    target.SetLayerFlag(LayerFlags::FixPosition, HasLayerFlag(LayerFlags::FixPosition));
    target.SetIsMask(IsMask());
    target.SetLayerFlag(LayerFlags::ClipContent, HasLayerFlag(LayerFlags::ClipContent));
    target.SetInfo(m_info);
    for (LayerFlags bit :
         {LayerFlags::LayoutStretch, LayerFlags::LayoutGrowStretch, LayerFlags::LayoutFixPos, LayerFlags::KeepScroll})
        target.SetLayerFlag(bit, HasLayerFlag(bit));
    target.SetAnimationType(m_animationType);
    target.m_flows = m_flows;
    target.SetMaskType(MaskType());
    target.m_layoutProperties = m_layoutProperties ? m_layoutProperties->Clone() : nullptr;
    target.SetLayerFlag(LayerFlags::Trim, HasLayerFlag(LayerFlags::Trim));
    target.ApplyExportOptions(*m_exportOptions);
    if (m_rawUserInfo) target.m_rawUserInfo = *m_rawUserInfo;
    bool childrenBuilt = Kind() != LayerKind::Instance || HasLayoutFlag(LayoutFlags::InstanceChildrenBuilt);
    if (!forInstance && childrenBuilt) {
        auto document = target.Document();
        for (const auto& child : Layers()) target.Layers().AddSilent(child->Clone(document, keepIds, false));
    }
    if (keepIds) target.SetId(Id());
}

void Layer::ApplyExportOptions(const ExportOptionList& options) {
    if (options.empty()) {
        m_exportOptions = EmptyExportOptions();
        return;
    }
    const ExportOptionList& held = *m_exportOptions;
    if (held.size() == options.size()) {
        for (std::size_t i = 0; i < held.size(); ++i) held[i]->ApplyPropertiesFrom(*options[i]);
        return;
    }
    auto updated = std::make_shared<ExportOptionList>(options.size());
    for (std::size_t i = 0; i < options.size(); ++i) {
        (*updated)[i] = i < held.size() ? held[i] : std::make_shared<ExportOption>();
        (*updated)[i]->ApplyPropertiesFrom(*options[i]);
    }
    m_exportOptions = std::move(updated);
}

void Layer::ClipBounds(gfx::SKCanvas& canvas, gfx::SKClipOperation operation) {
    canvas.ClipRect({0, 0, Width(), Height()}, operation, RenderConfig::IsClipAntialiasEnabled());
}

void Layer::Clip(gfx::SKCanvas& canvas, gfx::SKClipOperation operation) {
    canvas.ClipRect({0, 0, Width(), Height()}, operation, RenderConfig::IsClipAntialiasEnabled());
}

void Layer::Draw(gfx::SKCanvas& canvas, Paint& paint, const RenderContext& context) {
    if (RenderConfig::DrawCaches()) {
        static constexpr std::uint32_t Tints[3] = {0xFFFFD700u, 0xFF8B0000u, 0xFF8B008Bu};
        for (std::size_t i = 0; i < m_renderCaches.size(); ++i) {
            if (!m_renderCaches[i]) continue;
            paint.SetFillColor(gfx::SKColor(Tints[i]).WithAlpha(64));
            canvas.DrawRect({0, 0, Width(), Height()}, paint.Fill());
        }
        return;
    }
    GeometryObject::Draw(canvas, paint, context);
    if (!RenderConfig::IsDrawObjectSizes() || !IsSelected()) return;
    canvas.Save();
    canvas.SetMatrix(gfx::SKMatrix::Concat(gfx::SKMatrix::CreateTranslation(context.ViewOffset.x, context.ViewOffset.y),
                                           context.ViewMatrix));
    paint.SetStrokeColor(gfx::SKColor(0xFF0000FFu).WithAlpha(128));
    canvas.DrawRect(BoundsOutlined(), paint.Stroke());
    paint.SetStrokeColor(gfx::SKColor(0xFF008000u).WithAlpha(128));
    canvas.DrawRect(BoundsExternal(), paint.Stroke());
    canvas.Restore();
}

void Layer::Draw(gfx::SKCanvas& canvas, Paint& paint, IDrawingSession&, const RenderContext& context) {
    Draw(canvas, paint, context);
}

void Layer::PostDraw(gfx::SKCanvas&, Paint&, IDrawingSession&, const RenderContext&) {}

} // namespace Ostrel::Vaz
