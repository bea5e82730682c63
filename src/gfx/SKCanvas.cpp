#include "gfx/SKCanvas.h"

#include <cmath>

#include "gfx/SKImage.h"
#include "gfx/SKPicture.h"
#include "gfx/SKSurface.h"
#include "gfx/SKTextBlob.h"
#include "gfx/canvas/Device.h"

namespace gfx {

SKCanvas::SKCanvas(std::unique_ptr<canvas::Device> device) : m_device(std::move(device)) { m_states.push_back({}); }

SKCanvas::~SKCanvas() = default;

int SKCanvas::Save() {
    int count = SaveCount();
    m_states.push_back(m_states.back());
    m_device->Save();
    return count;
}

int SKCanvas::SaveLayer(const SKRect* bounds, const SKPaint* paint) {
    int count = SaveCount();
    m_states.push_back(m_states.back());
    m_device->SaveLayer(bounds, paint);
    return count;
}

void SKCanvas::Restore() {
    if (m_states.size() <= 1) return;
    m_states.pop_back();
    m_device->Restore();
    m_device->SetMatrix(m_states.back().matrix);
}

void SKCanvas::RestoreToCount(int count) {
    if (count < 1) count = 1;
    while (SaveCount() > count) Restore();
}

void SKCanvas::UpdateMatrix(const SKMatrix& matrix) {
    m_states.back().matrix = matrix;
    m_device->SetMatrix(matrix);
}

void SKCanvas::Translate(float dx, float dy) {
    if (dx == 0 && dy == 0) return;
    Concat(SKMatrix::CreateTranslation(dx, dy));
}
void SKCanvas::Scale(float sx, float sy) { Concat(SKMatrix::CreateScale(sx, sy)); }
void SKCanvas::Scale(float sx, float sy, float px, float py) { Concat(SKMatrix::CreateScale(sx, sy, px, py)); }
void SKCanvas::RotateDegrees(float degrees) { Concat(SKMatrix::CreateRotationDegrees(degrees)); }
void SKCanvas::RotateDegrees(float degrees, float px, float py) {
    Concat(SKMatrix::CreateRotationDegrees(degrees, px, py));
}
void SKCanvas::RotateRadians(float radians) { Concat(SKMatrix::CreateRotation(radians)); }
void SKCanvas::RotateRadians(float radians, float px, float py) { Concat(SKMatrix::CreateRotation(radians, px, py)); }
void SKCanvas::Skew(float sx, float sy) { Concat(SKMatrix::CreateSkew(sx, sy)); }
void SKCanvas::Concat(const SKMatrix& matrix) { UpdateMatrix(SKMatrix::Concat(TotalMatrix(), matrix)); }
void SKCanvas::SetMatrix(const SKMatrix& matrix) { UpdateMatrix(matrix); }

void SKCanvas::ClipRect(const SKRect& rect, SKClipOperation op, bool antialias) {
    SKPath path;
    path.AddRect(rect);
    ClipPath(path, op, antialias);
}

void SKCanvas::ClipRoundRect(const SKRoundRect& rrect, SKClipOperation op, bool antialias) {
    SKPath path;
    path.AddRoundRect(rrect);
    ClipPath(path, op, antialias);
}

void SKCanvas::ClipPath(const SKPath& path, SKClipOperation op, bool antialias) {
    m_device->ClipPath(path, op, antialias);
}

SKRectI SKCanvas::DeviceClipBounds() const { return m_device->DeviceClipBounds(); }

SKRect SKCanvas::LocalClipBounds() const {
    SKRectI d = DeviceClipBounds();
    if (d.right <= d.left || d.bottom <= d.top) return SKRect();
    SKMatrix inverse;
    if (!TotalMatrix().TryInvert(inverse)) return SKRect();
    return inverse.MapRect(SKRect(float(d.left) - 1, float(d.top) - 1, float(d.right) + 1, float(d.bottom) + 1));
}

void SKCanvas::DrawColor(SKColor color, SKBlendMode mode) {
    SKPaint paint(color);
    paint.SetBlendMode(mode);
    DrawPaint(paint);
}

void SKCanvas::Clear(SKColor color) { DrawColor(color, SKBlendMode::Src); }

void SKCanvas::DrawPaint(const SKPaint& paint) { m_device->DrawPaint(paint); }

void SKCanvas::DrawRect(const SKRect& rect, const SKPaint& paint) {
    SKPath path;
    path.AddRect(rect);
    DrawPath(path, paint);
}

void SKCanvas::DrawRoundRect(const SKRoundRect& rrect, const SKPaint& paint) {
    SKPath path;
    path.AddRoundRect(rrect);
    DrawPath(path, paint);
}

void SKCanvas::DrawRoundRect(const SKRect& rect, float rx, float ry, const SKPaint& paint) {
    DrawRoundRect(SKRoundRect(rect, rx, ry), paint);
}

void SKCanvas::DrawOval(const SKRect& oval, const SKPaint& paint) {
    SKPath path;
    path.AddOval(oval);
    DrawPath(path, paint);
}

void SKCanvas::DrawCircle(float cx, float cy, float radius, const SKPaint& paint) {
    if (!(radius > 0)) return;
    DrawOval(SKRect(cx - radius, cy - radius, cx + radius, cy + radius), paint);
}

void SKCanvas::DrawLine(float x0, float y0, float x1, float y1, const SKPaint& paint) {
    SKPoint points[2] = {{x0, y0}, {x1, y1}};
    DrawPoints(SKPointMode::Lines, points, paint);
}

void SKCanvas::DrawPoint(float x, float y, const SKPaint& paint) {
    SKPoint point{x, y};
    DrawPoints(SKPointMode::Points, std::span<const SKPoint>(&point, 1), paint);
}

void SKCanvas::DrawPoints(SKPointMode mode, std::span<const SKPoint> points, const SKPaint& paint) {
    if (points.empty()) return;
    if (mode == SKPointMode::Points) {
        // Dots are filled: circles for round caps, squares otherwise (a butt cap would leave nothing).
        SKPaint fill = paint;
        fill.SetStyle(SKPaintStyle::Fill);
        fill.SetPathEffect(nullptr);
        float r = paint.StrokeWidth() / 2;
        SKPath dots;
        if (r == 0) {
            // Hairline dots cover one device pixel each.
            SKMatrix m = TotalMatrix();
            for (SKPoint p : points) {
                SKPoint d = m.MapPoint(p);
                dots.AddRect(SKRect(std::floor(d.x), std::floor(d.y), std::floor(d.x) + 1, std::floor(d.y) + 1));
            }
            Save();
            ResetMatrix();
            DrawPath(dots, fill);
            Restore();
            return;
        }
        for (SKPoint p : points) {
            SKRect box(p.x - r, p.y - r, p.x + r, p.y + r);
            if (paint.StrokeCap() == SKStrokeCap::Round)
                dots.AddOval(box);
            else
                dots.AddRect(box);
        }
        DrawPath(dots, fill);
        return;
    }
    // Lines and polygons draw each segment on its own: no joins, overlaps drawn twice.
    SKPaint stroke = paint;
    stroke.SetStyle(SKPaintStyle::Stroke);
    size_t step = mode == SKPointMode::Lines ? 2 : 1;
    for (size_t i = 0; i + 1 < points.size(); i += step) {
        SKPath segment;
        segment.MoveTo(points[i]);
        segment.LineTo(points[i + 1]);
        DrawPath(segment, stroke);
    }
}

void SKCanvas::DrawPath(const SKPath& path, const SKPaint& paint) { m_device->DrawPath(path, paint); }

void SKCanvas::DrawTextBlob(const std::shared_ptr<SKTextBlob>& blob, float x, float y, const SKPaint& paint) {
    if (!blob) return;
    const auto paths = blob->GetRunPaths(x, y);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        SKPaint runPaint = paint;
        runPaint.SetIsAntialias(blob->Runs()[i].font.Edging() != SKFontEdging::Alias);
        m_device->DrawPath(paths[i], runPaint);
    }
}

void SKCanvas::DrawImage(const std::shared_ptr<const SKImage>& image, float x, float y, const SKPaint* paint) {
    if (!image) return;
    SKSizeI size = image->Size();
    SKRect src = SKRect::Create(float(size.width), float(size.height));
    DrawImage(image, src, SKRect::Create(x, y, src.Width(), src.Height()), paint);
}

void SKCanvas::DrawImage(const std::shared_ptr<const SKImage>& image, const SKRect& dst, const SKPaint* paint) {
    if (!image) return;
    SKSizeI size = image->Size();
    DrawImage(image, SKRect::Create(float(size.width), float(size.height)), dst, paint);
}

void SKCanvas::DrawImage(const std::shared_ptr<const SKImage>& image, const SKRect& src, const SKRect& dst,
                         const SKPaint* paint, SKSrcRectConstraint constraint) {
    if (!image || !(src.Width() > 0) || !(src.Height() > 0) || dst.Width() == 0 || dst.Height() == 0) return;
    m_device->DrawImageRect(image, src, dst, paint, constraint);
}

void SKCanvas::DrawSurface(SKSurface& surface, float x, float y, const SKPaint* paint) {
    DrawImage(surface.Snapshot(), x, y, paint);
}

void SKCanvas::DrawPicture(const std::shared_ptr<SKPicture>& picture, const SKMatrix* matrix, const SKPaint* paint) {
    if (!picture) return;
    if (m_device->DrawPicture(picture, matrix, paint)) return;
    int count = SaveCount();
    if (paint) {
        SKRect cull = picture->CullRect();
        if (matrix) cull = matrix->MapRect(cull);
        SaveLayer(&cull, paint);
    } else {
        Save();
    }
    if (matrix) Concat(*matrix);
    picture->Playback(*this);
    RestoreToCount(count);
}

void SKCanvas::Flush() { m_device->Flush(); }

} // namespace gfx
