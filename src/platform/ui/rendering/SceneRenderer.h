// The UI thread's side of drawing one window: records the drawings of invalidated visuals and sends what
// changed in the scene to the compositor, once per frame.
#pragma once

#include "platform/ui/media/Rect.h"
#include "platform/ui/tree/IRenderRoot.h"

#include <memory>
#include <optional>
#include <vector>

namespace Ostrel::UI {

class Compositor;
class Visual;

namespace Detail {

struct ServerNode;

// What the scene graph knows of one visual.
struct VisualComposition {
    std::shared_ptr<ServerNode> node;
    RenderInvalidation pending = RenderInvalidation::All;
    bool queued = false;
    VisualComposition();
};

} // namespace Detail

class SceneRenderer {
public:
    SceneRenderer(Visual& root, Compositor& compositor);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    Compositor& GetCompositor() const { return m_compositor; }
    void Invalidate(Visual& visual, RenderInvalidation what);
    // The frame's size in pixels and the scale from device-independent units.
    void SetTarget(int pixelWidth, int pixelHeight, double scale);
    bool HasPendingWork() const { return !m_dirty.empty() || m_targetChanged || !m_started; }
    // Records what was invalidated and commits it to the compositor.
    void Update();
    // Visuals recorded by the last Update (for tests and benchmarks).
    std::size_t LastUpdateCount() const { return m_lastCount; }

private:
    Visual& m_root;
    Compositor& m_compositor;
    std::vector<std::weak_ptr<Visual>> m_dirty;
    bool m_started = false;
    bool m_targetChanged = false;
    PixelRect m_target;
    double m_scale = 1;
    std::size_t m_lastCount = 0;
};

} // namespace Ostrel::UI
