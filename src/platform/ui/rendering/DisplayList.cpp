#include "platform/ui/rendering/DisplayList.h"

#include "gfx/SKCanvas.h"
#include "gfx/SKImage.h"
#include "gfx/SKMaskFilter.h"
#include "gfx/SKPath.h"
#include "gfx/SKRoundRect.h"
#include "platform/ui/media/GfxConvert.h"
#include "platform/ui/rendering/BrushPaint.h"
#include "platform/ui/rendering/DisplayOps.h"
#include "platform/ui/rendering/FrameContext.h"

#include <cmath>

namespace Ostrel::UI {

namespace Detail {

gfx::SKRoundRect ToSKRoundRect(const RoundedRect& r) {
    gfx::SKRoundRect rr;
    auto p = [](Vector v) { return gfx::SKPoint{float(v.X), float(v.Y)}; };
    rr.SetRectRadii(Gfx::ToSK(r.Rect), std::array<gfx::SKPoint, 4>{p(r.RadiiTopLeft), p(r.RadiiTopRight),
                                                                   p(r.RadiiBottomRight), p(r.RadiiBottomLeft)});
    return rr;
}

float ShadowSigma(double blur) { return blur > 0 ? float(0.57735 * blur + 0.5) : 0.0f; }

void DrawOuterShadow(gfx::SKCanvas& canvas, const RoundedRect& shape, const BoxShadow& shadow) {
    RoundedRect spread = shape.Inflate(shadow.Spread, shadow.Spread);
    spread.Rect = spread.Rect.Translate({shadow.OffsetX, shadow.OffsetY});
    gfx::SKPaint paint(Gfx::ToSK(shadow.Color));
    paint.SetIsAntialias(true);
    if (float sigma = ShadowSigma(shadow.Blur); sigma > 0)
        paint.SetMaskFilter(gfx::SKMaskFilter::CreateBlur(gfx::SKBlurStyle::Normal, sigma));
    canvas.Save();
    // Only outside the box: a see-through background does not show the shadow under it.
    canvas.ClipRoundRect(ToSKRoundRect(shape), gfx::SKClipOperation::Difference, true);
    canvas.DrawRoundRect(ToSKRoundRect(spread), paint);
    canvas.Restore();
}

void DrawInsetShadow(gfx::SKCanvas& canvas, const RoundedRect& shape, const BoxShadow& shadow) {
    RoundedRect hole = shape.Deflate(shadow.Spread, shadow.Spread);
    hole.Rect = hole.Rect.Translate({shadow.OffsetX, shadow.OffsetY});
    double reach = 3 * ShadowSigma(shadow.Blur) + std::abs(shadow.OffsetX) + std::abs(shadow.OffsetY) +
                   std::abs(shadow.Spread) + 1;
    gfx::SKPath ring;
    ring.SetFillType(gfx::SKPathFillType::EvenOdd);
    ring.AddRect(Gfx::ToSK(shape.Rect.Inflate(reach)));
    ring.AddRoundRect(ToSKRoundRect(hole));
    gfx::SKPaint paint(Gfx::ToSK(shadow.Color));
    paint.SetIsAntialias(true);
    if (float sigma = ShadowSigma(shadow.Blur); sigma > 0)
        paint.SetMaskFilter(gfx::SKMaskFilter::CreateBlur(gfx::SKBlurStyle::Normal, sigma));
    canvas.Save();
    canvas.ClipRoundRect(ToSKRoundRect(shape), gfx::SKClipOperation::Intersect, true);
    canvas.DrawPath(ring, paint);
    canvas.Restore();
}

void RenderOp(const DisplayOp& item, gfx::SKCanvas& canvas, gfx::SKSurface* surface) {
    std::visit(
        [&](const auto& op) {
            using T = std::decay_t<decltype(op)>;
            if constexpr (std::is_same_v<T, PushTransformOp>) {
                canvas.Save();
                canvas.Concat(Gfx::ToSK(op.matrix));
            } else if constexpr (std::is_same_v<T, PushClipOp>) {
                canvas.Save();
                if (op.clip.IsRounded())
                    canvas.ClipRoundRect(ToSKRoundRect(op.clip), gfx::SKClipOperation::Intersect, true);
                else
                    canvas.ClipRect(Gfx::ToSK(op.clip.Rect));
            } else if constexpr (std::is_same_v<T, PushGeometryClipOp>) {
                canvas.Save();
                canvas.ClipPath(*op.path, gfx::SKClipOperation::Intersect, true);
            } else if constexpr (std::is_same_v<T, PushOpacityOp>) {
                gfx::SKPaint layer;
                layer.SetAlpha(std::uint8_t(std::lround(std::clamp(op.opacity, 0.0, 1.0) * 255)));
                canvas.SaveLayer(layer);
            } else if constexpr (std::is_same_v<T, PopOp>) {
                canvas.Restore();
            } else if constexpr (std::is_same_v<T, RectangleOp>) {
                auto rr = ToSKRoundRect(op.rect);
                for (const auto& s : op.shadows.Items) {
                    if (!s.IsInset) DrawOuterShadow(canvas, op.rect, s);
                }
                if (op.brush) canvas.DrawRoundRect(rr, MakeBrushPaint(*op.brush, op.rect.Rect));
                for (const auto& s : op.shadows.Items) {
                    if (s.IsInset) DrawInsetShadow(canvas, op.rect, s);
                }
                if (op.pen) canvas.DrawRoundRect(rr, MakePenPaint(*op.pen, op.rect.Rect));
            } else if constexpr (std::is_same_v<T, EllipseOp>) {
                if (op.brush) canvas.DrawOval(Gfx::ToSK(op.rect), MakeBrushPaint(*op.brush, op.rect));
                if (op.pen) canvas.DrawOval(Gfx::ToSK(op.rect), MakePenPaint(*op.pen, op.rect));
            } else if constexpr (std::is_same_v<T, LineOp>) {
                canvas.DrawLine(Gfx::ToSK(op.p1), Gfx::ToSK(op.p2),
                                MakePenPaint(op.pen, Rect::FromPoints(op.p1, op.p2)));
            } else if constexpr (std::is_same_v<T, GeometryOp>) {
                Rect bounds = Gfx::FromSK(op.path->Bounds());
                if (op.brush) canvas.DrawPath(*op.path, MakeBrushPaint(*op.brush, bounds));
                if (op.pen) canvas.DrawPath(*op.path, MakePenPaint(*op.pen, bounds));
            } else if constexpr (std::is_same_v<T, ImageOp>) {
                gfx::SKPaint paint;
                paint.SetFilterQuality(gfx::SKFilterQuality::Medium);
                paint.SetIsAntialias(true);
                canvas.DrawImage(op.image, Gfx::ToSK(op.source), Gfx::ToSK(op.dest), &paint);
            } else if constexpr (std::is_same_v<T, TextOp>) {
                Rect box(op.origin, op.layout->Size());
                op.layout->Draw(canvas, op.origin, MakeBrushPaint(op.brush, box));
            } else if constexpr (std::is_same_v<T, CustomOp>) {
                FrameDrawingContext context(canvas, surface);
                int saved = canvas.Save();
                op.operation->Render(context);
                canvas.RestoreToCount(saved);
            }
        },
        item.op);
}

bool OnStroke(const PenData& pen, const gfx::SKPath& path, Point p) {
    gfx::SKPaint paint = MakePenPaint(pen, {});
    gfx::SKPath outline;
    if (!paint.GetFillPath(path, outline)) return false;
    return outline.Contains(float(p.X), float(p.Y));
}

bool HitOp(const DisplayOp& item, Point p) {
    return std::visit(
        [&](const auto& op) -> bool {
            using T = std::decay_t<decltype(op)>;
            if constexpr (std::is_same_v<T, RectangleOp>) {
                if (op.brush && op.rect.Contains(p)) return true;
                if (op.pen) {
                    double half = op.pen->Thickness / 2;
                    return op.rect.Inflate(half, half).Contains(p) && !op.rect.Deflate(half, half).Contains(p);
                }
                return false;
            } else if constexpr (std::is_same_v<T, EllipseOp>) {
                gfx::SKPath path;
                path.AddOval(Gfx::ToSK(op.rect));
                return (op.brush && path.Contains(float(p.X), float(p.Y))) || (op.pen && OnStroke(*op.pen, path, p));
            } else if constexpr (std::is_same_v<T, LineOp>) {
                gfx::SKPath path;
                path.MoveTo(Gfx::ToSK(op.p1));
                path.LineTo(Gfx::ToSK(op.p2));
                return OnStroke(op.pen, path, p);
            } else if constexpr (std::is_same_v<T, GeometryOp>) {
                return (op.brush && op.path->Contains(float(p.X), float(p.Y))) ||
                       (op.pen && OnStroke(*op.pen, *op.path, p));
            } else if constexpr (std::is_same_v<T, ImageOp>) {
                return op.dest.Contains(p);
            } else if constexpr (std::is_same_v<T, TextOp>) {
                return Rect(op.origin, op.layout->Size()).Contains(p);
            } else if constexpr (std::is_same_v<T, CustomOp>) {
                return op.operation->HitTest(p);
            } else {
                return false;
            }
        },
        item.op);
}

} // namespace Detail

DisplayList::DisplayList(std::vector<Detail::DisplayOp> ops) : m_ops(std::move(ops)) {
    for (const auto& op : m_ops) {
        if (op.op.index() > 4) m_bounds = m_bounds.Union(op.bounds);
    }
}

DisplayList::~DisplayList() = default;

bool DisplayList::IsEmpty() const { return m_bounds.IsEmpty(); }

std::size_t DisplayList::OpCount() const { return m_ops.size(); }

void DisplayList::Render(gfx::SKCanvas& canvas, gfx::SKSurface* surface) const {
    int saved = canvas.SaveCount();
    for (const auto& op : m_ops) Detail::RenderOp(op, canvas, surface);
    canvas.RestoreToCount(saved);
}

bool DisplayList::HitTest(Point p) const {
    if (!m_bounds.Contains(p)) return false;
    // The point in each pushed state's coordinates; clips that miss it hide what they hold.
    struct State {
        Point point;
        bool clipped;
    };
    std::vector<State> stack{{p, false}};
    for (const auto& item : m_ops) {
        State& top = stack.back();
        switch (item.op.index()) {
            case 0: { // transform
                const auto& op = std::get<Detail::PushTransformOp>(item.op);
                auto inverse = op.matrix.TryInvert();
                stack.push_back({inverse ? inverse->Transform(top.point) : top.point, top.clipped || !inverse});
                break;
            }
            case 1: {
                const auto& op = std::get<Detail::PushClipOp>(item.op);
                stack.push_back({top.point, top.clipped || !op.clip.Contains(top.point)});
                break;
            }
            case 2: {
                const auto& op = std::get<Detail::PushGeometryClipOp>(item.op);
                stack.push_back({top.point, top.clipped || !op.path->Contains(float(top.point.X), float(top.point.Y))});
                break;
            }
            case 3: stack.push_back(top); break;
            case 4:
                if (stack.size() > 1) stack.pop_back();
                break;
            default:
                if (!top.clipped && Detail::HitOp(item, top.point)) return true;
        }
    }
    return false;
}

bool DisplayList::Equals(const DisplayList& other) const { return m_ops == other.m_ops; }

} // namespace Ostrel::UI
