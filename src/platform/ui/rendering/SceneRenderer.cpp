#include "platform/ui/rendering/SceneRenderer.h"

#include "platform/ui/rendering/CompositionVisual.h"
#include "platform/ui/rendering/Compositor.h"
#include "platform/ui/rendering/DisplayList.h"
#include "platform/ui/rendering/SceneGraph.h"
#include "platform/ui/tree/Visual.h"

namespace Ostrel::UI {

Detail::VisualComposition::VisualComposition() : node(std::make_shared<ServerNode>()) {}

SceneRenderer::SceneRenderer(Visual& root, Compositor& compositor) : m_root(root), m_compositor(compositor) {}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::Invalidate(Visual& visual, RenderInvalidation what) {
    auto& c = visual.Composition();
    c.pending = c.pending | what;
    if (!c.queued) {
        c.queued = true;
        m_dirty.push_back(visual.SharedFrom<Visual>());
    }
}

void SceneRenderer::SetTarget(int pixelWidth, int pixelHeight, double scale) {
    PixelRect target{0, 0, pixelWidth, pixelHeight};
    if (target == m_target && scale == m_scale) return;
    m_target = target;
    m_scale = scale;
    m_targetChanged = true;
}

void SceneRenderer::Update() {
    auto batch = std::make_unique<Detail::SceneBatch>();
    if (!m_started) {
        m_started = true;
        batch->root = m_root.Composition().node;
        Invalidate(m_root, RenderInvalidation::All);
    }
    if (m_targetChanged) {
        m_targetChanged = false;
        batch->targetSize = m_target;
        batch->scale = m_scale;
    }
    auto dirty = std::move(m_dirty);
    m_dirty.clear();
    m_lastCount = 0;
    IRenderRoot* root = m_root.VisualRoot();
    for (auto& weak : dirty) {
        auto visual = weak.lock();
        if (!visual) continue;
        auto& c = visual->Composition();
        c.queued = false;
        // A visual that left the tree is dropped with its parent's children.
        if (visual->VisualRoot() != root) continue;
        RenderInvalidation what = c.pending;
        c.pending = RenderInvalidation(0);
        Detail::NodeUpdate u;
        u.node = c.node;
        if (HasFlag(what, RenderInvalidation::Content)) {
            u.hasContent = true;
            u.content = visual->EnsureRenderData();
            ++m_lastCount;
        }
        if (HasFlag(what, RenderInvalidation::Properties)) {
            u.hasProperties = true;
            u.transform = visual->TransformToParent();
            if (visual->ClipToBounds()) u.clip = Rect(visual->Bounds().GetSize());
            u.opacity = visual->Opacity();
            u.visible = visual->IsVisible();
        }
        if (HasFlag(what, RenderInvalidation::Children)) {
            u.hasChildren = true;
            for (Visual* child : visual->VisualChildrenInZOrder()) u.children.push_back(child->Composition().node);
        }
        if (HasFlag(what, RenderInvalidation::CompositionVisual)) {
            u.hasCustom = true;
            if (auto& custom = visual->ChildCompositionVisual()) u.custom = custom->Server();
        }
        batch->updates.push_back(std::move(u));
    }
    m_compositor.Commit(std::move(batch));
}

} // namespace Ostrel::UI
