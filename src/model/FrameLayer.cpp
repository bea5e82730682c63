#include "model/FrameLayer.h"

#include <algorithm>
#include <cmath>

#include "gfx/SKCanvas.h"
#include "gfx/SKRoundRect.h"
#include "model/DefaultNodeNames.h"
#include "model/IDrawingSession.h"
#include "model/IGroupLayout.h"
#include "model/ILayersCollection.h"
#include "model/LayerResizeExtensions.h"
#include "model/Paint.h"
#include "model/PrototypeViewport.h"
#include "model/components/ComponentLayer.h"
#include "style/ColorVariable.h"
#include "style/StyleEnums.h"
#include "style/VazStyle.h"
#include "style/VazStyleExtensions.h"

namespace Ostrel::Vaz {

FrameLayer::FrameLayer(std::weak_ptr<IDoc> document)
    : BoxLayer(std::move(document)), m_layouts(LayoutGrid::EmptyList()) {
    SetName(DefaultNodeNames::Frame());
    SetLayerFlag(LayerFlags::ClipContent, true);
    SetIgnoreMask(true);
}

FrameLayer::~FrameLayer() = default;

void FrameLayer::SetLayouts(std::shared_ptr<const LayoutGrid::List> value) {
    m_layouts = value ? std::move(value) : LayoutGrid::EmptyList();
}

void FrameLayer::SetColorVariable(std::shared_ptr<Ostrel::ColorVariable> variable) {
    Ostrel::ColorVariable::Relink(m_colorVariable, m_variableSubscription, std::move(variable), m_backgroundColor,
                                  [this](Ostrel::ColorVariable&) { OnColorVariableValueChanged(); });
}

void FrameLayer::OnColorVariableValueChanged() {
    if (m_colorVariable) m_backgroundColor = m_colorVariable->Value();
    OnImageOrVariableUpdated();
}

bool FrameLayer::HasFrameFlag(Vaz::FrameFlags bit) const {
    return (static_cast<std::uint16_t>(m_frameFlags) & static_cast<std::uint16_t>(bit)) != 0;
}

void FrameLayer::SetFrameFlag(Vaz::FrameFlags bit, bool value) {
    auto word = static_cast<std::uint16_t>(m_frameFlags);
    auto mask = static_cast<std::uint16_t>(bit);
    m_frameFlags = static_cast<Vaz::FrameFlags>(value ? (word | mask) : (word & ~mask));
}

bool FrameLayer::IsStyledFrame() const {
    const VazStyle& style = Style();
    return HasCornerRadius() || style.HasBlur() || style.Opacity() < 1 || style.BlendMode() != BlendingMode::Normal ||
           VazStyleExtensions::HasVisible(style.Fills().Span()) ||
           VazStyleExtensions::HasVisible(style.Borders().Span()) || !style.Shadows().empty() ||
           !style.InnerShadows().empty();
}

bool FrameLayer::IsHitTestable() const { return Layers().Count() == 0; }

void FrameLayer::Draw(gfx::SKCanvas& canvas, Paint& paint, IDrawingSession& session, const RenderContext& context) {
    if (HasBackground() && m_backgroundColor.value != 0 && (!session.IsExport() || IncludeBackgroundColorInExport()))
        DrawBackground(canvas, paint);
    BoxLayer::Draw(canvas, paint, session, context);
}

void FrameLayer::DrawBackground(gfx::SKCanvas& canvas, Paint& paint) {
    float opacity = OwnPaintOpacity();
    float alpha = std::nearbyint(static_cast<float>(m_backgroundColor.Alpha()) / 255.0f * opacity * 255.0f);
    // An opacity outside 0..1 (or none at all) must not wrap the alpha around.
    alpha = alpha >= 0 ? std::min(alpha, 255.0f) : 0.0f;
    paint.SetFillColor(m_backgroundColor.WithAlpha(static_cast<std::uint8_t>(alpha)));
    gfx::SKRect rect(0, 0, Width(), Height());
    if (!HasCornerRadius()) {
        canvas.DrawRect(rect, paint.Fill());
    } else if (SmoothCorners()) {
        canvas.DrawPath(BoxPath(), paint.Fill());
    } else {
        const auto roundRect = RoundedBox();
        canvas.DrawRoundRect(*roundRect, paint.Fill());
    }
}

std::shared_ptr<Layer> FrameLayer::CloneConstruct(const std::shared_ptr<IDoc>& document) {
    return std::make_shared<FrameLayer>(document);
}

void FrameLayer::OnSizeChanged(const SizeChange& change) {
    BoxLayer::OnSizeChanged(change);
    constexpr ResizeReasons keep = ResizeReasons::StateRestore | ResizeReasons::Initialization | ResizeReasons::Silent |
                                   ResizeReasons::CloneFill | ResizeReasons::FitFrame;
    if (HasAny(change.Reason, keep)) return;
    LayerResizeExtensions::UpdateChildrenSize(Layers(), *this, false, HasAny(change.Reason, ResizeReasons::Scale),
                                              change.Reason, change.OldSize.width, change.OldSize.height,
                                              change.NewSize.width, change.NewSize.height);
}

void FrameLayer::CloneFill(Layer& target, bool keepIds, bool forInstance) {
    BoxLayer::CloneFill(target, keepIds, forInstance);
    auto* frame = dynamic_cast<FrameLayer*>(&target);
    if (!frame) return;
    frame->SetBackgroundColor(m_backgroundColor);
    frame->SetColorVariable(m_colorVariable);
    frame->SetHasBackground(HasBackground());
    frame->SetFlowHome(FlowHome());
    frame->SetPrototypeViewport(PrototypeViewport() ? PrototypeViewport()->Clone() : nullptr);
    frame->m_rulers.ApplyPropertiesFrom(m_rulers);
    frame->SetIncludeBackgroundColorInExport(IncludeBackgroundColorInExport());
    frame->m_groupLayout = m_groupLayout ? m_groupLayout->Clone() : nullptr;
    frame->m_layouts = LayoutGrid::CloneList(*m_layouts);
}

std::shared_ptr<ComponentLayer> FrameLayer::ConvertToComponent() {
    auto component = std::make_shared<ComponentLayer>(Document());
    // Copying with ids kept clones the children under their own ids; the component then takes a fresh id.
    FrameLayer::CloneFill(*component, true, false);
    component->SetId(Guid::NewGuid());
    component->SetClonedFrom(nullptr);
    component->SetInfo(nullptr);
    component->SetGroupLayout(nullptr);
    component->SetIncludeBackgroundColorInInstance(false);
    component->SetComponentId(Guid::NewGuid());
    return component;
}

void FrameLayer::OnNameChanged(const std::string& newName, const std::string& oldName) {
    BoxLayer::OnNameChanged(newName, oldName);
    ResetTitle();
    OnLayerChanged(6);
}

} // namespace Ostrel::Vaz
