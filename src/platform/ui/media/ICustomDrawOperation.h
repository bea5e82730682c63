#pragma once

#include "platform/ui/media/Matrix.h"
#include "platform/ui/media/Rect.h"

#include <memory>

namespace gfx {
class SKCanvas;
class SKSurface;
} // namespace gfx

namespace Ostrel::UI {

// Gives drawing code on the render thread the drawing library's canvas of the frame being drawn: with the
// current transform and clip set, restored when the lease ends.
class ICanvasLease {
public:
    virtual ~ICanvasLease() = default;
    virtual gfx::SKCanvas& Canvas() = 0;
    // The surface being drawn on; null when the canvas draws elsewhere (a recording).
    virtual gfx::SKSurface* Surface() = 0;
    // The GPU context: always null here (the drawing library rasterizes on the CPU).
    virtual void* GpuContext() { return nullptr; }
};

class ICanvasLeaseFeature {
public:
    virtual ~ICanvasLeaseFeature() = default;
    virtual std::unique_ptr<ICanvasLease> Lease() = 0;
};

// The drawing context of custom drawing on the render thread.
class ImmediateDrawingContext {
public:
    virtual ~ImmediateDrawingContext() = default;
    // Null when the frame cannot hand out its canvas.
    virtual ICanvasLeaseFeature* TryGetCanvasLeaseFeature() = 0;
    // The transform from this drawing's coordinates to the surface's pixels.
    virtual Matrix Transform() const = 0;
};

// A drawing step recorded on the UI thread and run on the render thread with the frame's canvas (the
// document canvas, animations drawn by other libraries). Must be safe to run on the render thread while
// the UI thread goes on.
class ICustomDrawOperation {
public:
    virtual ~ICustomDrawOperation() = default;
    // What it may draw, in the recording visual's coordinates.
    virtual Rect Bounds() const = 0;
    virtual bool HitTest(Point p) const { return Bounds().Contains(p); }
    virtual void Render(ImmediateDrawingContext& context) = 0;
    // An equal operation lets the compositor keep what it drew last time; false redraws every time.
    virtual bool Equals(const ICustomDrawOperation* other) const = 0;
};

} // namespace Ostrel::UI
