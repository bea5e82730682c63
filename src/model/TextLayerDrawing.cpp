// Drawing a text layer: its recorded picture, or its glyph outline when it must behave like a shape, and text
// laid along the path layer below it.
#include <cfenv>
#include <cmath>

#include "app/logging/Logger.h"
#include "geometry/Matrix.h"
#include "gfx/SKCanvas.h"
#include "gfx/SKColorFilter.h"
#include "gfx/SKPaint.h"
#include "model/GroupLayer.h"
#include "model/IDrawingSession.h"
#include "model/ILayersCollection.h"
#include "model/MultiPath.h"
#include "model/Paint.h"
#include "model/PathLayer.h"
#include "model/RenderConfig.h"
#include "model/RenderContext.h"
#include "model/TextLayer.h"
#include "platform/base/WorkerPool.h"
#include "style/SkColorExtensions.h"
#include "style/TextStyle.h"
#include "style/VazStyle.h"
#include "style/VazStyleExtensions.h"
#include "text/TextDrawing.h"
#include "text/TextLayout.h"
#include "text/TextPathBuilder.h"

namespace Ostrel::Vaz {

namespace {

// Stands in the drawing's outline slot while an outline is being built for it; only compared.
const std::shared_ptr<const Paths::MultiPath>& TldPendingMarker() {
    static const auto marker = std::make_shared<const Paths::MultiPath>(gfx::SKPath());
    return marker;
}

// Rounds to the nearest whole number, halves to even.
float TldRoundEven(float value) { return value - std::remainder(value, 1.0f); }

} // namespace

// ---- Outline

bool TextLayer::IsPathDraw() const {
    const VazStyle& style = Style();
    return VazStyleExtensions::HasVisible(style.Fills().Span()) ||
           VazStyleExtensions::HasVisible(style.Borders().Span()) ||
           VazStyleExtensions::HasVisible(style.InnerShadows().Span());
}

bool TextLayer::IsMultiPath() const {
    if (IsMask() || InsideMask() || InsideShapeGroup() || IsPathDraw() || IsActuallyDrawnOnPath()) return true;
    for (const Layer* p = ParentLayer(); p; p = p->ParentLayer()) {
        const auto* group = dynamic_cast<const GroupLayer*>(p);
        if (group && VazStyleExtensions::HasVisible(group->Style().Shadows().Span())) return true;
    }
    return false;
}

std::shared_ptr<const Paths::MultiPath> TextLayer::Outline() const {
    if (!m_textDrawing) return nullptr;
    const auto& path = m_textDrawing->MultiPath();
    if (!path || path == TldPendingMarker() || !path->Combined()) return nullptr;
    return path;
}

bool TextLayer::IsOutlinePending() const { return m_textDrawing && m_textDrawing->MultiPath() == TldPendingMarker(); }

std::shared_ptr<const Paths::MultiPath> TextLayer::BuildOutline(const Ostrel::Text::TextLayout& layout,
                                                                float verticalOffset, std::optional<gfx::SKRect> clip) {
    gfx::SKPath path = Ostrel::Text::TextPathBuilder::BuildSinglePathFromText(layout, verticalOffset);
    if (clip && path.TightBounds().Height() > clip->Height()) {
        gfx::SKPath box;
        box.AddRect(*clip, gfx::SKPathDirection::Clockwise);
        gfx::SKPath clipped;
        if (!path.Op(box, gfx::SKPathOp::Intersect, clipped)) return nullptr;
        path = std::move(clipped);
    }
    return std::make_shared<const Paths::MultiPath>(std::move(path));
}

std::optional<gfx::SKRect> TextLayer::OutlineClip() const {
    if (m_textBehavior == Ostrel::TextBehavior::Fixed && ClipContent()) return gfx::SKRect{0, 0, Width(), Height()};
    return std::nullopt;
}

void TextLayer::EnsureMultiPath() {
    if (!m_textDrawing || m_textDrawing->MultiPath() || !IsMultiPath() || IsTextEditing()) return;
    BuildMultiPath(m_textDrawing);
}

void TextLayer::BuildMultiPath(std::shared_ptr<Ostrel::Text::TextDrawing> drawing) {
    drawing->SetMultiPath(TldPendingMarker());
    auto self = Self();
    auto build = [](std::shared_ptr<TextLayer> layer, std::shared_ptr<Ostrel::Text::TextDrawing> target) -> Task<> {
        try {
            Task<std::shared_ptr<Ostrel::Text::TextLayout>> laying = layer->BuildTextLayout();
            std::shared_ptr<Ostrel::Text::TextLayout> layout = co_await laying;
            std::shared_ptr<PathLayer> pathLayer;
            if (layer->DrawOnPath() && layer->IsActuallyDrawnOnPath(&pathLayer)) {
                auto path = layer->GetPathOnPath(*pathLayer, *layout);
                target->SetMultiPath(path ? std::make_shared<const Paths::MultiPath>(std::move(*path)) : nullptr);
                target->SetIsOnPath(true);
            } else {
                float offset = target->VerticalOffset();
                auto clip = layer->OutlineClip();
                Task<std::shared_ptr<const Paths::MultiPath>> outline = RunAsync(
                    WorkerPool::Shared(), [layout, offset, clip] { return BuildOutline(*layout, offset, clip); });
                target->SetMultiPath(co_await outline);
                target->SetIsOnPath(false);
            }
            layout->Dispose();
        } catch (const std::exception& e) {
            // clear the pending marker, so that the next draw builds it again
            target->SetMultiPath(nullptr);
            Logger::Log(std::string("Text outline failed: ") + e.what(), LogStatus::Fail);
            co_return;
        }
        layer->SetDirty();
        layer->OnLayerChanged(6);
    };
    Task<> running = build(std::move(self), std::move(drawing));
    (void)running;
}

bool TextLayer::IsActuallyDrawnOnPath(std::shared_ptr<PathLayer>* pathLayer) const {
    if (pathLayer) pathLayer->reset();
    if (!DrawOnPath()) return false;
    const Layer* parent = ParentLayer();
    if (!parent) return false;
    const auto& children = parent->Layers();
    int index = children.IndexOf(*this);
    std::shared_ptr<PathLayer> found;
    for (int i = index - 1; i >= 0; --i) {
        const auto& child = children.At(i);
        if (dynamic_cast<const TextLayer*>(child.get())) continue;
        found = std::dynamic_pointer_cast<PathLayer>(child);
        break;
    }
    if (!found) return false;
    gfx::SKRect p = found->Bounds();
    gfx::SKRect t = Bounds();
    bool overlaps = p.left < t.right && p.right > t.left && p.top < t.bottom && p.bottom > t.top;
    if (overlaps && pathLayer) *pathLayer = found;
    return overlaps;
}

std::optional<gfx::SKPath> TextLayer::GetPathOnPath(PathLayer& pathLayer, const Ostrel::Text::TextLayout& layout) {
    try {
        const auto combined = pathLayer.CombinedPath();
        const gfx::SKPath& guide = combined.SkPath();
        float start = Bounds().left - pathLayer.Bounds().left;
        return WarpGlyphs() ? Ostrel::Text::TextOnPathBuilder::CreateWarpedTextOnPath(guide, layout, 0, start, 0)
                            : Ostrel::Text::TextOnPathBuilder::CreateTextOnPath(guide, layout, 0, start, 0);
    } catch (const std::exception& e) {
        Logger::Log(std::string("Text on a path failed: ") + e.what(), LogStatus::Fail);
        return std::nullopt;
    }
}

void TextLayer::RefreshDrawOnPathState() {
    if (IsActuallyDrawnOnPath() || (m_textDrawing && m_textDrawing->IsOnPath())) (void)RefreshAsync(true);
}

gfx::SKPoint TextLayer::PathOffset(const PathLayer& pathLayer) const {
    gfx::SKRect path = pathLayer.Bounds();
    gfx::SKRect own = Bounds();
    gfx::SKRect local = pathLayer.BoundsLocal();
    return {path.left - own.left - local.left, path.top - own.top - local.top};
}

void TextLayer::OnTransformChanged(bool moveOnly) {
    StyledLayer::OnTransformChanged(moveOnly);
    RefreshDrawOnPathState();
}

void TextLayer::OnParentChanged(bool silent) {
    StyledLayer::OnParentChanged(silent);
    if (ParentLayer()) RefreshDrawOnPathState();
}

// ---- Drawing

void TextLayer::Draw(gfx::SKCanvas& canvas, Paint& paint, IDrawingSession& session, const RenderContext& context) {
    StyledLayer::Draw(canvas, paint, session, context);
    if (IsTextEditing()) {
        paint.SetStrokeColor(EditingBoxColor);
        paint.SetStrokeWidth(1 / context.Zoom);
        canvas.DrawRect(gfx::SKRect(0, 0, Width(), Height()), paint.Stroke());
        return;
    }
    if (!m_textDrawing) {
        (void)RefreshAsync(true);
        return;
    }
    std::shared_ptr<PathLayer> pathLayer;
    if (IsActuallyDrawnOnPath(&pathLayer)) {
        DrawOnUnderlyingPath(canvas, paint, session, context, *pathLayer);
        return;
    }
    if (m_textDrawing->IsOnPath()) {
        (void)RefreshAsync(true);
        return;
    }
    const VazStyle& style = Style();
    if (!VazStyleExtensions::HasEnabled(style.Fills().Span())) {
        // hold the drawing: a refresh landing in between replaces the layer's
        auto drawing = m_textDrawing;
        const auto& picture = drawing->Picture()->Picture();
        float opacity = style.Opacity();
        auto alpha = static_cast<std::uint8_t>(std::clamp(TldRoundEven(opacity * 255), 0.0f, 255.0f));
        paint.SetFillColor(gfx::SKColor(0, 0, 0, alpha));
        if (auto tint = session.TintColor()) {
            paint.Fill().SetColorFilter(gfx::SKColorFilter::CreateBlendMode(*tint, gfx::SKBlendMode::SrcIn));
            canvas.DrawPicture(picture, &paint.Fill());
            paint.Fill().SetColorFilter(nullptr);
        } else {
            bool clip = ClipContent() && m_textBehavior == Ostrel::TextBehavior::Fixed && drawing->IsClipped();
            if (clip) {
                canvas.Save();
                canvas.ClipRect(gfx::SKRect(0, 0, Width(), Height()), gfx::SKClipOperation::Intersect, false);
            }
            canvas.DrawPicture(picture, opacity < 1 ? &paint.Fill() : nullptr);
            if (clip) canvas.Restore();
        }
    }
    if (IsPathDraw()) DrawAsMultiPath(canvas, paint, session, context);
}

void TextLayer::DrawAsMultiPath(gfx::SKCanvas& canvas, Paint& paint, IDrawingSession& session,
                                const RenderContext& context) {
    EnsureMultiPath();
    auto outline = Outline();
    if (!outline) return;
    const VazStyle& style = Style();
    const gfx::SKPath& path = outline->Combined()->SkPath();
    session.DrawPathFills(path, style, Width(), Height(), style.Opacity());
    session.DrawInnerShadows(*this, canvas, paint, context);
    session.DrawPathBorders(path, style, style.Opacity(), Width(), Height());
}

void TextLayer::DrawOnUnderlyingPath(gfx::SKCanvas& canvas, Paint& paint, IDrawingSession& session,
                                     const RenderContext& context, PathLayer& pathLayer) {
    if (!m_textDrawing->IsOnPath()) {
        (void)RefreshAsync(true);
        return;
    }
    EnsureMultiPath();
    auto outline = Outline();
    if (!outline) return;
    canvas.Save();
    gfx::SKPoint d = PathOffset(pathLayer);
    if (d.x != 0 || d.y != 0) canvas.Translate(d.x, d.y);
    const VazStyle& style = Style();
    const gfx::SKPath& path = outline->Combined()->SkPath();
    if (!VazStyleExtensions::HasEnabled(style.Fills().Span())) {
        gfx::SKPaint fill;
        fill.SetIsAntialias(true);
        fill.SetColor(SkColorExtensions::MultiplyAlpha(m_baseTextStyle->Color(), style.Opacity()));
        canvas.DrawPath(path, fill);
    }
    if (IsPathDraw()) {
        session.DrawPathFills(path, style, Width(), Height(), style.Opacity());
        session.DrawInnerShadows(*this, canvas, paint, context);
        session.DrawPathBorders(path, style, style.Opacity(), Width(), Height());
    }
    canvas.Restore();
    paint.FullClear();
}

void TextLayer::DrawHover(gfx::SKCanvas& canvas, Paint& paint) {
    if (m_textDrawing) canvas.DrawPath(m_textDrawing->Baselines(), paint.Stroke());
}

void TextLayer::Clip(gfx::SKCanvas& canvas, gfx::SKClipOperation operation) {
    EnsureMultiPath();
    if (auto outline = Outline()) {
        canvas.ClipPath(outline->Combined()->SkPath(), operation, RenderConfig::IsClipAntialiasEnabled());
        return;
    }
    StyledLayer::Clip(canvas, operation);
}

bool TextLayer::ContainsPoint(bool boxOnly, Vector2 point, float tolerance) {
    bool clipped = m_textBehavior == Ostrel::TextBehavior::Fixed && ClipContent();
    if (!clipped && m_textDrawing) {
        gfx::SKPoint local = RenderTransform().Invert().ToSKMatrix().MapPoint(point.X, point.Y);
        const gfx::SKRect& r = m_textDrawing->Bounds();
        return r.left <= local.x && local.x < r.right && r.top <= local.y && local.y < r.bottom;
    }
    return StyledLayer::ContainsPoint(boxOnly, point, tolerance);
}

Ostrel::Paths::VazPathBasic TextLayer::ComputeCombinedPath() {
    EnsureMultiPath();
    if (auto outline = Outline()) {
        gfx::SKPath path = outline->Combined()->SkPath();
        path.Transform(OwnTransform().ToSKMatrix());
        std::shared_ptr<PathLayer> pathLayer;
        if (m_textDrawing->IsOnPath() && IsActuallyDrawnOnPath(&pathLayer)) {
            gfx::SKPoint d = PathOffset(*pathLayer);
            path.Offset(d.x, d.y);
        }
        return Ostrel::Paths::VazPathBasic(std::move(path), true, true);
    }
    // An outline already being built lands by itself; a refresh then would only build a second one.
    if (InsideShapeGroup() && !IsOutlinePending()) (void)RefreshAsync(true);
    return StyledLayer::ComputeCombinedPath();
}

} // namespace Ostrel::Vaz
