// What a canvas draws onto: pixels through Cairo, a PDF page, or a recording. The canvas keeps the
// matrix and hands every call over in local coordinates with the current matrix already set.
#pragma once

#include <memory>

#include "gfx/SKCanvas.h"

namespace gfx::canvas {

class Device {
public:
    virtual ~Device() = default;

    virtual void Save() = 0;
    virtual void SaveLayer(const SKRect* bounds, const SKPaint* paint) = 0;
    virtual void Restore() = 0;
    virtual void SetMatrix(const SKMatrix& total) = 0;
    virtual void ClipPath(const SKPath& path, SKClipOperation op, bool antialias) = 0;
    virtual SKRectI DeviceClipBounds() const = 0;

    virtual void DrawPaint(const SKPaint& paint) = 0;
    virtual void DrawPath(const SKPath& path, const SKPaint& paint) = 0;
    virtual void DrawImageRect(const std::shared_ptr<const SKImage>& image, const SKRect& src, const SKRect& dst,
                               const SKPaint* paint, SKSrcRectConstraint constraint) = 0;
    // Recorders keep pictures as they are; others play them back.
    virtual bool DrawPicture(const std::shared_ptr<SKPicture>&, const SKMatrix*, const SKPaint*) { return false; }
    virtual void Flush() {}
};

} // namespace gfx::canvas
