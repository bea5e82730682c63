#pragma once

#include "gfx/SKRect.h"

namespace gfx {

// Collects the areas of an animation that changed while seeking, between Begin() and End(). Seeking
// reports a changed frame as the animation's whole area. Not thread-safe.
class SkottieInvalidationController {
public:
    void Begin() { recording_ = true; }
    void End() { recording_ = false; }
    // Forgets the collected area.
    void Reset() {
        bounds_ = SKRect::Empty();
        changed_ = false;
    }
    // Adds an area (ignored unless between Begin and End).
    void Inval(const SKRect& rect) {
        if (!recording_) return;
        bounds_ = changed_ ? SKRect::Union(bounds_, rect) : rect;
        changed_ = true;
    }
    bool IsRecording() const { return recording_; }
    bool HasChanges() const { return changed_; }
    SKRect Bounds() const { return bounds_; }

private:
    SKRect bounds_;
    bool recording_ = false;
    bool changed_ = false;
};

} // namespace gfx
