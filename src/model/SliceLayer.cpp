#include "model/SliceLayer.h"

#include <array>

#include "app/container/IoC.h"
#include "gfx/SKCanvas.h"
#include "gfx/SKPaint.h"
#include "gfx/SKPathEffect.h"
#include "model/DefaultNodeNames.h"
#include "model/IDrawingSession.h"
#include "model/LayerFlags.h"
#include "model/Paint.h"
#include "model/RenderContext.h"
#include "style/ColorVariable.h"

namespace Ostrel::Vaz {

namespace {

std::shared_ptr<ICanvasDisplaySettings> CanvasDisplaySettings() {
    try {
        return IoC::TryGet<ICanvasDisplaySettings>();
    } catch (const std::exception&) {
        return nullptr; // no global container: nothing is shown
    }
}

// Screen-space strokes: the canvas maps document units to pixels by the view.
void SetScreenPixelMatrix(gfx::SKCanvas& canvas, const RenderContext& context) {
    gfx::SKMatrix m = gfx::SKMatrix::Concat(
        gfx::SKMatrix::CreateTranslation(context.ViewOffset.x, context.ViewOffset.y), context.ViewMatrix);
    canvas.SetMatrix(m);
}

float OneScreenPixel(const RenderContext& context) { return context.Zoom > 0 ? 1 / context.Zoom : 1; }

} // namespace

// ---- Slice

SliceLayer::SliceLayer(std::weak_ptr<IDoc> document) : Layer(std::move(document), false) {
    SetName(DefaultNodeNames::Slice());
    SetUiFlag(UiFlags::NotDrawnWithContent, true);
}

SliceLayer::~SliceLayer() = default;

void SliceLayer::SetColorVariable(std::shared_ptr<Ostrel::ColorVariable> variable) {
    Ostrel::ColorVariable::Relink(m_colorVariable, m_variableSubscription, std::move(variable), m_backgroundColor,
                                  [this](Ostrel::ColorVariable&) { OnColorVariableValueChanged(); });
}

void SliceLayer::OnColorVariableValueChanged() {
    if (m_colorVariable) m_backgroundColor = m_colorVariable->Value();
    SetDirty();
    OnLayerChanged(6);
}

bool SliceLayer::IsDraw(bool parentIsOverlay, bool pdfOutput) const {
    if (parentIsOverlay) return true;
    if (pdfOutput) return false;
    auto settings = CanvasDisplaySettings();
    return (settings && settings->ShowSlices()) || IsSelected();
}

bool SliceLayer::IsHitTestable() const {
    auto settings = CanvasDisplaySettings();
    return settings && settings->ShowSlices();
}

void SliceLayer::Draw(gfx::SKCanvas& canvas, Paint& paint, IDrawingSession& session, const RenderContext& context) {
    bool overlay = Parent() && !dynamic_cast<Layer*>(Parent());
    if (IsDraw(overlay, session.IsExport())) {
        gfx::SKRect b = Bounds();
        int saved = canvas.Save();
        SetScreenPixelMatrix(canvas, context);
        float pixel = OneScreenPixel(context);
        paint.SetStrokeWidth(pixel);
        paint.SetStrokeColor(gfx::SKColor{0xFF000000u});
        canvas.DrawRect(b, paint.Stroke());
        std::array<float, 2> intervals{6 * pixel, 6 * pixel};
        paint.Stroke().SetPathEffect(gfx::SKPathEffect::CreateDash(intervals, 0));
        paint.SetStrokeColor(gfx::SKColor{0xFFFFFFFFu});
        canvas.DrawRect(b, paint.Stroke());
        paint.Stroke().SetPathEffect(nullptr);
        canvas.RestoreToCount(saved);
    }
    Layer::Draw(canvas, paint, session, context);
}

std::shared_ptr<Layer> SliceLayer::CloneConstruct(const std::shared_ptr<IDoc>& document) {
    return std::make_shared<SliceLayer>(document);
}

void SliceLayer::CloneFill(Layer& target, bool keepIds, bool forInstance) {
    Layer::CloneFill(target, keepIds, forInstance);
    auto* slice = dynamic_cast<SliceLayer*>(&target);
    if (!slice) return;
    slice->SetLayerFlag(LayerFlags::HasBackground, HasLayerFlag(LayerFlags::HasBackground));
    slice->m_backgroundColor = m_backgroundColor;
    slice->SetColorVariable(m_colorVariable);
}

// ---- Hotspot

HotspotLayer::HotspotLayer(std::weak_ptr<IDoc> document) : Layer(std::move(document), false) {
    SetName(DefaultNodeNames::Hotspot());
    SetUiFlag(UiFlags::NotDrawnWithContent, true);
}

bool HotspotLayer::IsHitTestable() const {
    auto settings = CanvasDisplaySettings();
    if (settings && settings->ShowPrototyping() && !InsideInstance()) return true;
    return IsSelected();
}

void HotspotLayer::Draw(gfx::SKCanvas& canvas, Paint& paint, IDrawingSession& session, const RenderContext& context) {
    Layer::Draw(canvas, paint, session, context);
    if (session.IsExport() || !IsHitTestable()) return;
    gfx::SKRect b = Bounds();
    int saved = canvas.Save();
    SetScreenPixelMatrix(canvas, context);
    paint.SetFillColor(FillColor);
    canvas.DrawRect(b, paint.Fill());
    paint.SetStrokeColor(StrokeColor);
    paint.SetStrokeWidth(OneScreenPixel(context));
    canvas.DrawRect(b, paint.Stroke());
    canvas.RestoreToCount(saved);
}

std::shared_ptr<Layer> HotspotLayer::CloneConstruct(const std::shared_ptr<IDoc>& document) {
    return std::make_shared<HotspotLayer>(document);
}

} // namespace Ostrel::Vaz
