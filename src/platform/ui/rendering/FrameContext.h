// The render thread's drawing context for custom drawing (private to the toolkit's rendering).
#pragma once

#include "gfx/SKCanvas.h"
#include "platform/ui/media/ICustomDrawOperation.h"

namespace Ostrel::UI::Detail {

// Lends the canvas with its current state and restores that state when the lease ends.
class FrameCanvasLease final : public ICanvasLease {
public:
    FrameCanvasLease(gfx::SKCanvas& canvas, gfx::SKSurface* surface)
        : m_canvas(canvas), m_surface(surface), m_saveCount(canvas.Save()) {}
    ~FrameCanvasLease() override { m_canvas.RestoreToCount(m_saveCount); }
    gfx::SKCanvas& Canvas() override { return m_canvas; }
    gfx::SKSurface* Surface() override { return m_surface; }

private:
    gfx::SKCanvas& m_canvas;
    gfx::SKSurface* m_surface;
    int m_saveCount;
};

class FrameDrawingContext final : public ImmediateDrawingContext, public ICanvasLeaseFeature {
public:
    FrameDrawingContext(gfx::SKCanvas& canvas, gfx::SKSurface* surface) : m_canvas(canvas), m_surface(surface) {}
    ICanvasLeaseFeature* TryGetCanvasLeaseFeature() override { return this; }
    std::unique_ptr<ICanvasLease> Lease() override { return std::make_unique<FrameCanvasLease>(m_canvas, m_surface); }
    Matrix Transform() const override {
        const gfx::SKMatrix& m = m_canvas.TotalMatrix();
        return {m.ScaleX(), m.SkewY(), m.SkewX(), m.ScaleY(), m.TransX(), m.TransY()};
    }

private:
    gfx::SKCanvas& m_canvas;
    gfx::SKSurface* m_surface;
};

} // namespace Ostrel::UI::Detail
