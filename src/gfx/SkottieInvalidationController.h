#pragma once

#include "gfx/SKRect.h"

namespace gfx {

// Collects the areas of an animation that changed while seeking, between Begin() and End(). Seeking
// reports a changed frame as the animation's whole area. Not thread-safe.
class SkottieInvalidationController {
public:
    void Begin() { m_recording = true; }
    void End() { m_recording = false; }
    // Forgets the collected area.
    void Reset() {
        m_bounds = SKRect::Empty();
        m_changed = false;
    }
    // Adds an area (ignored unless between Begin and End).
    void Inval(const SKRect& rect) {
        if (!m_recording) return;
        m_bounds = m_changed ? SKRect::Union(m_bounds, rect) : rect;
        m_changed = true;
    }
    bool IsRecording() const { return m_recording; }
    bool HasChanges() const { return m_changed; }
    SKRect Bounds() const { return m_bounds; }

private:
    SKRect m_bounds;
    bool m_recording = false;
    bool m_changed = false;
};

} // namespace gfx
