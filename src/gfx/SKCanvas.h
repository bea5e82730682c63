#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "gfx/SKBlendMode.h"
#include "gfx/SKColor.h"
#include "gfx/SKMatrix.h"
#include "gfx/SKPaint.h"
#include "gfx/SKPath.h"
#include "gfx/SKPoint.h"
#include "gfx/SKRect.h"
#include "gfx/SKRectI.h"
#include "gfx/SKRoundRect.h"

namespace gfx {

class SKImage;
class SKPicture;
class SKSurface;
class SKTextBlob;
namespace canvas {
class Device;
}

// Whether a clip keeps the inside of a shape (Intersect) or the outside (Difference).
enum class SKClipOperation : int32_t { Difference = 0, Intersect = 1 };
// DrawPoints: each point as a dot, each pair as a line, or all points as one polyline.
enum class SKPointMode : int32_t { Points = 0, Lines = 1, Polygon = 2 };
// How DrawImage filters near the edges of its source rectangle: Strict reads only the pixels the
// rectangle touches; Fast may read the pixels just beyond it (faster on some back ends, and the default).
enum class SKSrcRectConstraint : int32_t { Strict = 0, Fast = 1 };

// Draws onto a surface, a PDF page or a picture recording. Keeps a stack of states (matrix, clip) that
// Save and SaveLayer push and Restore pops; the count starts at 1 and never drops below it.
// Not synchronised: one canvas is used on one thread at a time. Owned by what made it (surface,
// document, recorder) and valid while that lives.
class SKCanvas {
public:
    explicit SKCanvas(std::unique_ptr<canvas::Device> device);
    ~SKCanvas();
    SKCanvas(const SKCanvas&) = delete;
    SKCanvas& operator=(const SKCanvas&) = delete;

    // ---- State stack. Each returns the save count before the call.
    int Save();
    // An offscreen layer, composited on Restore through the paint's alpha, blend mode, colour filter and
    // image filter. bounds (local) limits the layer; null means the whole clip.
    int SaveLayer(const SKRect* bounds, const SKPaint* paint);
    int SaveLayer(const SKRect& bounds, const SKPaint* paint) { return SaveLayer(&bounds, paint); }
    int SaveLayer(const SKPaint& paint) { return SaveLayer(nullptr, &paint); }
    int SaveLayer() { return SaveLayer(nullptr, nullptr); }
    // Does nothing when nothing was saved.
    void Restore();
    // Restores until the save count is count (at least 1).
    void RestoreToCount(int count);
    int SaveCount() const { return int(m_states.size()); }

    // ---- Matrix: each call applies its transform before the current matrix (to what is drawn next).
    void Translate(float dx, float dy);
    void Translate(SKPoint d) { Translate(d.x, d.y); }
    void Scale(float s) { Scale(s, s); }
    void Scale(float sx, float sy);
    void Scale(float sx, float sy, float px, float py);
    void RotateDegrees(float degrees);
    void RotateDegrees(float degrees, float px, float py);
    void RotateRadians(float radians);
    void RotateRadians(float radians, float px, float py);
    void Skew(float sx, float sy);
    void Concat(const SKMatrix& matrix);
    void SetMatrix(const SKMatrix& matrix);
    void ResetMatrix() { SetMatrix(SKMatrix()); }
    const SKMatrix& TotalMatrix() const { return m_states.back().matrix; }

    // ---- Clips, in local coordinates. antialias gives soft edges.
    void ClipRect(const SKRect& rect, SKClipOperation op = SKClipOperation::Intersect, bool antialias = false);
    void ClipRoundRect(const SKRoundRect& rrect, SKClipOperation op = SKClipOperation::Intersect,
                       bool antialias = false);
    void ClipPath(const SKPath& path, SKClipOperation op = SKClipOperation::Intersect, bool antialias = false);
    // The clip's bounds in device pixels (empty when everything is clipped away).
    SKRectI DeviceClipBounds() const;
    // The clip's bounds mapped back to local coordinates (outset by a pixel for antialiasing).
    SKRect LocalClipBounds() const;
    bool IsClipEmpty() const {
        SKRectI r = DeviceClipBounds();
        return r.right <= r.left || r.bottom <= r.top;
    }

    // ---- Drawing
    // Fills the clip with color in mode (Src replaces).
    void DrawColor(SKColor color, SKBlendMode mode = SKBlendMode::SrcOver);
    // Replaces everything inside the clip with color (transparent by default).
    void Clear(SKColor color = SKColor(0));
    // Fills the clip with the paint.
    void DrawPaint(const SKPaint& paint);
    void DrawRect(const SKRect& rect, const SKPaint& paint);
    void DrawRect(float x, float y, float w, float h, const SKPaint& paint) {
        DrawRect(SKRect::Create(x, y, w, h), paint);
    }
    void DrawRoundRect(const SKRoundRect& rrect, const SKPaint& paint);
    void DrawRoundRect(const SKRect& rect, float rx, float ry, const SKPaint& paint);
    void DrawOval(const SKRect& oval, const SKPaint& paint);
    void DrawCircle(float cx, float cy, float radius, const SKPaint& paint);
    void DrawCircle(SKPoint c, float radius, const SKPaint& paint) { DrawCircle(c.x, c.y, radius, paint); }
    // A line is always stroked, whatever the paint's style.
    void DrawLine(float x0, float y0, float x1, float y1, const SKPaint& paint);
    void DrawLine(SKPoint p0, SKPoint p1, const SKPaint& paint) { DrawLine(p0.x, p0.y, p1.x, p1.y, paint); }
    // Stroked with the paint's width and cap (a dot of a butt cap is square).
    void DrawPoints(SKPointMode mode, std::span<const SKPoint> points, const SKPaint& paint);
    void DrawPoint(float x, float y, const SKPaint& paint);
    void DrawPath(const SKPath& path, const SKPaint& paint);
    // The blob's glyph outlines with their origin at (x, y), filled (or stroked) with the paint; each run is
    // antialiased unless its font's edging is Alias. Glyphs without outlines (colour bitmaps) draw nothing.
    void DrawTextBlob(const std::shared_ptr<SKTextBlob>& blob, float x, float y, const SKPaint& paint);
    // The image with its top-left corner at (x, y); paint may be null.
    void DrawImage(const std::shared_ptr<const SKImage>& image, float x, float y, const SKPaint* paint = nullptr);
    // The src part of the image (pixels, fractions allowed) scaled into dst, sampled with the paint's
    // filter quality. Filtering may read pixels just outside src unless constraint is Strict. An image
    // that stores straight (unpremultiplied) colours is filtered on them, then premultiplied.
    void DrawImage(const std::shared_ptr<const SKImage>& image, const SKRect& src, const SKRect& dst,
                   const SKPaint* paint = nullptr, SKSrcRectConstraint constraint = SKSrcRectConstraint::Fast);
    void DrawImage(const std::shared_ptr<const SKImage>& image, const SKRect& dst, const SKPaint* paint = nullptr);
    // The surface's current pixels at (x, y).
    void DrawSurface(SKSurface& surface, float x, float y, const SKPaint* paint = nullptr);
    // Plays the picture back; with a paint, through a layer of the picture's cull rectangle.
    void DrawPicture(const std::shared_ptr<SKPicture>& picture, const SKMatrix* matrix = nullptr,
                     const SKPaint* paint = nullptr);
    void DrawPicture(const std::shared_ptr<SKPicture>& picture, const SKPaint* paint) {
        DrawPicture(picture, nullptr, paint);
    }

    // Finishes pending work on the backing store (pixels readable afterwards).
    void Flush();

    canvas::Device& Device() { return *m_device; }

private:
    struct State {
        SKMatrix matrix;
    };
    void UpdateMatrix(const SKMatrix& matrix);

    std::unique_ptr<canvas::Device> m_device;
    std::vector<State> m_states;
};

} // namespace gfx
