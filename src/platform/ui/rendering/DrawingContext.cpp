#include "platform/ui/media/DrawingContext.h"

#include "gfx/SKPath.h"
#include "platform/base/Exceptions.h"
#include "platform/ui/media/GfxConvert.h"
#include "platform/ui/rendering/DisplayList.h"
#include "platform/ui/rendering/DisplayOps.h"

#include <cmath>

namespace Ostrel::UI {

namespace Detail {

// How far a blurred shadow reaches beyond its shape.
double ShadowReach(double blur) { return blur > 0 ? 3 * (0.57735 * blur + 0.5) : 0; }

} // namespace Detail

struct DrawingContext::Impl {
    struct State {
        Matrix transform;
        std::optional<Rect> clip; // in the list's coordinates
    };
    std::vector<Detail::DisplayOp> ops;
    std::vector<State> stack{State{}};

    void Add(Detail::DisplayOp op, const Rect& localBounds) {
        const State& s = stack.back();
        Rect bounds = s.transform.IsIdentity() ? localBounds : localBounds.TransformToAABB(s.transform);
        if (s.clip) bounds = bounds.Intersect(*s.clip);
        op.bounds = bounds;
        ops.push_back(std::move(op));
    }
    void Push(Detail::DisplayOp op, const Matrix* transform, const Rect* clip) {
        State next = stack.back();
        if (transform) next.transform = *transform * next.transform;
        if (clip) {
            Rect c = next.transform.IsIdentity() ? *clip : clip->TransformToAABB(next.transform);
            next.clip = next.clip ? next.clip->Intersect(c) : c;
        }
        stack.push_back(next);
        ops.push_back(std::move(op));
    }
};

DrawingContext::DrawingContext() : m_impl(std::make_unique<Impl>()) {}
DrawingContext::~DrawingContext() = default;

namespace {

std::optional<BrushData> BrushDataOf(const IBrush* brush) {
    if (!brush) return std::nullopt;
    return brush->ToData();
}

std::optional<PenData> PenDataOf(const Pen* pen) {
    if (!pen || !pen->Brush || !(pen->Thickness > 0)) return std::nullopt;
    return pen->ToData();
}

} // namespace

void DrawingContext::DrawRectangle(const IBrush* brush, const Pen* pen, const Rect& rect, double radiusX,
                                   double radiusY, const BoxShadows& shadows) {
    DrawRectangle(brush, pen, RoundedRect(rect, radiusX, radiusY), shadows);
}

void DrawingContext::DrawRectangle(const IBrush* brush, const Pen* pen, const RoundedRect& rect,
                                   const BoxShadows& shadows) {
    auto brushData = BrushDataOf(brush);
    auto penData = PenDataOf(pen);
    if (!brushData && !penData && shadows.IsEmpty()) return;
    Rect bounds = rect.Rect;
    if (penData) bounds = bounds.Inflate(penData->Thickness / 2);
    for (const auto& s : shadows.Items) {
        if (s.IsInset) continue;
        double reach = s.Spread + Detail::ShadowReach(s.Blur);
        bounds = bounds.Union(rect.Rect.Translate({s.OffsetX, s.OffsetY}).Inflate(std::max(0.0, reach)));
    }
    m_impl->Add({Detail::RectangleOp{brushData, penData, rect, shadows}, {}}, bounds);
}

void DrawingContext::DrawEllipse(const IBrush* brush, const Pen* pen, Point center, double radiusX, double radiusY) {
    auto brushData = BrushDataOf(brush);
    auto penData = PenDataOf(pen);
    if (!brushData && !penData) return;
    Rect rect(center.X - radiusX, center.Y - radiusY, 2 * radiusX, 2 * radiusY);
    Rect bounds = penData ? rect.Inflate(penData->Thickness / 2) : rect;
    m_impl->Add({Detail::EllipseOp{brushData, penData, rect}, {}}, bounds);
}

void DrawingContext::DrawLine(const Pen& pen, Point p1, Point p2) {
    auto penData = PenDataOf(&pen);
    if (!penData) return;
    Rect bounds = Rect::FromPoints(p1, p2).Inflate(penData->Thickness / 2 * std::sqrt(2.0));
    m_impl->Add({Detail::LineOp{*penData, p1, p2}, {}}, bounds);
}

void DrawingContext::DrawGeometry(const IBrush* brush, const Pen* pen, const Geometry& geometry) {
    auto brushData = BrushDataOf(brush);
    auto penData = PenDataOf(pen);
    if (!brushData && !penData) return;
    auto path = geometry.PlatformPath();
    Rect bounds = Gfx::FromSK(path->Bounds());
    if (penData) bounds = bounds.Inflate(penData->Thickness / 2 * std::max(1.0, penData->MiterLimit));
    m_impl->Add({Detail::GeometryOp{brushData, penData, std::move(path)}, {}}, bounds);
}

void DrawingContext::DrawImage(const IImage& image, const Rect& source, const Rect& dest) {
    const auto* bitmap = dynamic_cast<const Bitmap*>(&image);
    if (!bitmap || dest.IsEmpty()) return;
    m_impl->Add({Detail::ImageOp{bitmap->Image(), source, dest}, {}}, dest);
}

void DrawingContext::DrawImage(const IImage& image, const Rect& dest) { DrawImage(image, Rect(image.Size()), dest); }

void DrawingContext::DrawText(std::shared_ptr<const ITextLayout> layout, Point origin, const IBrush* foreground) {
    if (!layout || !foreground) return;
    Rect bounds = layout->DrawBounds().Translate({origin.X, origin.Y});
    m_impl->Add({Detail::TextOp{std::move(layout), origin, foreground->ToData()}, {}}, bounds);
}

void DrawingContext::Custom(std::shared_ptr<ICustomDrawOperation> operation) {
    if (!operation) throw ArgumentNullException("operation");
    Rect bounds = operation->Bounds();
    m_impl->Add({Detail::CustomOp{std::move(operation)}, {}}, bounds);
}

DrawingContext::PushedState DrawingContext::PushTransform(const Matrix& matrix) {
    m_impl->Push({Detail::PushTransformOp{matrix}, {}}, &matrix, nullptr);
    return PushedState(this);
}

DrawingContext::PushedState DrawingContext::PushClip(const Rect& clip) { return PushClip(RoundedRect(clip)); }

DrawingContext::PushedState DrawingContext::PushClip(const RoundedRect& clip) {
    m_impl->Push({Detail::PushClipOp{clip}, {}}, nullptr, &clip.Rect);
    return PushedState(this);
}

DrawingContext::PushedState DrawingContext::PushGeometryClip(const Geometry& clip) {
    auto path = clip.PlatformPath();
    Rect bounds = Gfx::FromSK(path->Bounds());
    m_impl->Push({Detail::PushGeometryClipOp{std::move(path)}, {}}, nullptr, &bounds);
    return PushedState(this);
}

DrawingContext::PushedState DrawingContext::PushOpacity(double opacity) {
    m_impl->Push({Detail::PushOpacityOp{opacity}, {}}, nullptr, nullptr);
    return PushedState(this);
}

void DrawingContext::Pop() {
    if (m_impl->stack.size() <= 1) throw InvalidOperationException("Nothing was pushed.");
    m_impl->stack.pop_back();
    m_impl->ops.push_back({Detail::PopOp{}, {}});
}

bool DrawingContext::IsEmpty() const {
    for (const auto& op : m_impl->ops) {
        if (op.op.index() > 4) return false;
    }
    return true;
}

std::shared_ptr<const DisplayList> DrawingContext::Finish() {
    if (m_impl->stack.size() != 1) throw InvalidOperationException("A pushed state was not popped.");
    auto list = std::make_shared<const DisplayList>(std::move(m_impl->ops));
    m_impl->ops.clear();
    return list;
}

} // namespace Ostrel::UI
