#include "platform/ui/rendering/Compositor.h"

#include "gfx/SKCanvas.h"
#include "gfx/SKImage.h"
#include "gfx/SKSurface.h"
#include "platform/base/Exceptions.h"
#include "platform/ui/media/GfxConvert.h"
#include "platform/ui/rendering/DisplayList.h"
#include "platform/ui/rendering/FrameContext.h"
#include "platform/ui/rendering/SceneGraph.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_set>

namespace Ostrel::UI {

namespace {

constexpr auto kFrameInterval = std::chrono::microseconds(16667);

struct CompositorGlobals {
    std::mutex mutex;
    std::vector<Compositor*> compositors;
    std::function<void(ImmediateDrawingContext*)> hook;
};

CompositorGlobals& Globals() {
    static CompositorGlobals* globals = new CompositorGlobals(); // lives for the process
    return *globals;
}

thread_local const Compositor* t_renderingCompositor = nullptr;

Rect LocalSubtreeBounds(Detail::ServerNode& node);

Rect ChildBoundsInParent(Detail::ServerNode& child) {
    if (!child.visible) return {};
    Rect b = LocalSubtreeBounds(child);
    if (child.clip) b = b.Intersect(*child.clip);
    if (b.IsEmpty()) return {};
    return b.TransformToAABB(child.transform);
}

Rect LocalSubtreeBounds(Detail::ServerNode& node) {
    if (node.boundsValid) return node.subtreeBounds;
    Rect bounds = node.content ? node.content->Bounds() : Rect();
    if (node.custom) bounds = bounds.Union(node.custom->LocalRect());
    for (auto& child : node.children) bounds = bounds.Union(ChildBoundsInParent(*child));
    node.subtreeBounds = bounds;
    node.boundsValid = true;
    return bounds;
}

void InvalidateBounds(Detail::ServerNode* node) {
    for (; node; node = node->parent) node->boundsValid = false;
}

} // namespace

struct Compositor::Impl {
    Compositor* self;
    Mode mode;

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::unique_ptr<Detail::SceneBatch>> pending;
    bool stop = false;
    bool tickRequested = false;
    bool frameRequested = false;
    bool animationRequested = false;
    std::function<void()> frameReady;
    std::thread thread;

    // Render thread state.
    std::shared_ptr<Detail::ServerNode> root;
    double scale = 1;
    PixelRect target;
    Rect dirty; // device pixels
    std::vector<std::weak_ptr<Detail::ServerCustomVisual>> customVisuals;
    // Made on the UI thread, taken over by the next tick (under mutex).
    std::vector<std::weak_ptr<Detail::ServerCustomVisual>> newCustomVisuals;
    std::chrono::steady_clock::time_point lastTick;

    // The frame, shared with the reader.
    std::mutex frameMutex;
    std::shared_ptr<gfx::SKSurface> surface;
    PixelRect unread;
    std::atomic<std::uint64_t> frames{0};

    // ---- Coordinates

    bool InScene(const Detail::ServerNode* node) const {
        for (; node; node = node->parent) {
            if (node == root.get()) return true;
            if (!node->visible) return false;
        }
        return false;
    }

    Matrix WorldTransform(const Detail::ServerNode* node) const {
        Matrix m;
        for (; node; node = node->parent) m = m * node->transform;
        return m * Matrix::CreateScale(scale, scale);
    }

    void AddDirtyLocal(const Detail::ServerNode* node, const Rect& local) {
        if (local.IsEmpty() || !InScene(node)) return;
        dirty = dirty.Union(local.TransformToAABB(WorldTransform(node)).Inflate(1));
    }

    void AddDirtySubtree(Detail::ServerNode* node) {
        if (!node->visible) return;
        Rect b = LocalSubtreeBounds(*node);
        if (node->clip) b = b.Intersect(*node->clip);
        AddDirtyLocal(node, b);
    }

    // ---- Applying changes

    void Apply(Detail::SceneBatch& batch) {
        if (batch.targetSize || (batch.scale && *batch.scale != scale)) {
            if (batch.targetSize) target = *batch.targetSize;
            if (batch.scale) scale = *batch.scale;
            std::lock_guard lock(frameMutex);
            if (target.Width > 0 && target.Height > 0 &&
                (!surface || surface->Width() != target.Width || surface->Height() != target.Height))
                surface = gfx::SKSurface::Create(target.Width, target.Height);
            dirty = Rect(0, 0, target.Width, target.Height);
        }
        if (batch.root && batch.root != root) {
            root = batch.root;
            dirty = Rect(0, 0, target.Width, target.Height);
        }
        // What the changed parts covered before...
        std::vector<std::vector<std::shared_ptr<Detail::ServerNode>>> removed(batch.updates.size());
        for (size_t i = 0; i < batch.updates.size(); ++i) {
            auto& u = batch.updates[i];
            auto* node = u.node.get();
            if (u.hasProperties || u.hasCustom)
                AddDirtySubtree(node);
            else if (u.hasContent && node->content)
                AddDirtyLocal(node, node->content->Bounds());
            if (u.hasChildren) {
                for (auto& old : node->children) {
                    if (std::find(u.children.begin(), u.children.end(), old) == u.children.end()) {
                        AddDirtySubtree(old.get());
                        removed[i].push_back(old);
                    }
                }
            }
        }
        // ...then the changes...
        for (auto& u : batch.updates) {
            auto* node = u.node.get();
            if (u.hasContent) node->content = std::move(u.content);
            if (u.hasProperties) {
                node->transform = u.transform;
                node->clip = u.clip;
                node->opacity = u.opacity;
                node->visible = u.visible;
            }
            if (u.hasCustom) {
                if (node->custom && node->custom->owner == node) node->custom->owner = nullptr;
                node->custom = std::move(u.custom);
                if (node->custom) node->custom->owner = node;
            }
            if (u.hasChildren) {
                for (auto& old : node->children) {
                    if (old->parent == node) old->parent = nullptr;
                }
                node->children = std::move(u.children);
                for (auto& child : node->children) child->parent = node;
            }
            InvalidateBounds(node);
        }
        // ...and what they cover now.
        for (size_t i = 0; i < batch.updates.size(); ++i) {
            auto& u = batch.updates[i];
            auto* node = u.node.get();
            if (u.hasProperties || u.hasCustom)
                AddDirtySubtree(node);
            else if (u.hasContent && node->content)
                AddDirtyLocal(node, node->content->Bounds());
            if (u.hasChildren) {
                for (auto& child : node->children) {
                    if (std::find(removed[i].begin(), removed[i].end(), child) == removed[i].end()) {
                        // A child that was there before stays where it was; new ones add their area.
                        AddDirtySubtree(child.get());
                    }
                }
            }
        }
        for (auto& c : batch.customUpdates) {
            auto& visual = *c.visual;
            if (c.offset || c.size) {
                if (visual.owner) AddDirtyLocal(visual.owner, visual.LocalRect());
                if (c.offset) visual.offset = *c.offset;
                if (c.size) visual.size = *c.size;
                if (visual.owner) {
                    InvalidateBounds(visual.owner);
                    AddDirtyLocal(visual.owner, visual.LocalRect());
                }
            }
            if (c.message && visual.handler) visual.handler->OnMessage(*c.message);
        }
    }

    // ---- Drawing

    void DrawNode(Detail::ServerNode& node, gfx::SKCanvas& canvas, const Rect& deviceDirty) {
        if (!node.visible || node.opacity <= 0) return;
        int saved = canvas.Save();
        canvas.Concat(Gfx::ToSK(node.transform));
        const gfx::SKMatrix& total = canvas.TotalMatrix();
        Matrix world(total.ScaleX(), total.SkewY(), total.SkewX(), total.ScaleY(), total.TransX(), total.TransY());
        Rect b = LocalSubtreeBounds(node);
        if (node.clip) b = b.Intersect(*node.clip);
        if (!b.IsEmpty() && b.TransformToAABB(world).Intersects(deviceDirty)) {
            if (node.clip) canvas.ClipRect(Gfx::ToSK(*node.clip), gfx::SKClipOperation::Intersect, true);
            if (node.opacity < 1) {
                gfx::SKPaint layer;
                layer.SetAlpha(std::uint8_t(std::lround(node.opacity * 255)));
                canvas.SaveLayer(layer);
            }
            if (node.content) node.content->Render(canvas, surface.get());
            if (node.custom && node.custom->handler) {
                int customSaved = canvas.Save();
                canvas.Translate(float(node.custom->offset.X), float(node.custom->offset.Y));
                canvas.ClipRect(
                    gfx::SKRect::Create(0, 0, float(node.custom->size.Width), float(node.custom->size.Height)));
                Detail::FrameDrawingContext context(canvas, surface.get());
                node.custom->handler->OnRender(context);
                canvas.RestoreToCount(customSaved);
            }
            for (auto& child : node.children) DrawNode(*child, canvas, deviceDirty);
        }
        canvas.RestoreToCount(saved);
    }

    bool DrawFrame() {
        if (!surface || !root || dirty.IsEmpty()) {
            dirty = {};
            return false;
        }
        PixelRect area = PixelRect::FromRectOutward(dirty, 1).Intersect(target);
        dirty = {};
        if (area.IsEmpty()) return false;
        std::lock_guard lock(frameMutex);
        gfx::SKCanvas& canvas = *surface->Canvas();
        int saved = canvas.Save();
        canvas.ResetMatrix();
        canvas.ClipRect(gfx::SKRect::Create(float(area.X), float(area.Y), float(area.Width), float(area.Height)));
        canvas.Clear(gfx::SKColor(0));
        canvas.Scale(float(scale));
        DrawNode(*root, canvas, Rect(area.X, area.Y, area.Width, area.Height));
        canvas.RestoreToCount(saved);
        canvas.Flush();
        unread = unread.Union(area);
        ++frames;
        return true;
    }

    // One tick: changes, animation frames, custom invalidations, drawing, the hook.
    bool Tick(std::deque<std::unique_ptr<Detail::SceneBatch>> batches) {
        const Compositor* previous = t_renderingCompositor;
        t_renderingCompositor = self;
        lastTick = std::chrono::steady_clock::now();
        {
            std::lock_guard lock(mutex);
            customVisuals.insert(customVisuals.end(), newCustomVisuals.begin(), newCustomVisuals.end());
            newCustomVisuals.clear();
        }
        for (auto& batch : batches) Apply(*batch);
        // Animation frames asked for before this tick.
        std::vector<std::shared_ptr<Detail::ServerCustomVisual>> live;
        customVisuals.erase(std::remove_if(customVisuals.begin(), customVisuals.end(),
                                           [&](const auto& weak) {
                                               auto v = weak.lock();
                                               if (v) live.push_back(v);
                                               return !v;
                                           }),
                            customVisuals.end());
        for (auto& v : live) {
            if (v->animationRequested && v->handler) {
                v->animationRequested = false;
                v->handler->OnAnimationFrameUpdate();
            }
        }
        for (auto& v : live) {
            if (!v->owner) {
                v->invalidatedAll = false;
                v->invalidated = {};
                continue;
            }
            if (v->invalidatedAll) AddDirtyLocal(v->owner, v->LocalRect());
            if (!v->invalidated.IsEmpty())
                AddDirtyLocal(v->owner, v->invalidated.Translate(v->offset).Intersect(v->LocalRect()));
            v->invalidatedAll = false;
            v->invalidated = {};
        }
        bool drew = DrawFrame();
        std::function<void(ImmediateDrawingContext*)> hook;
        {
            std::lock_guard lock(Globals().mutex);
            hook = Globals().hook;
        }
        if (hook) {
            if (drew) {
                std::lock_guard lock(frameMutex);
                gfx::SKCanvas& canvas = *surface->Canvas();
                int saved = canvas.Save();
                canvas.ResetMatrix();
                Detail::FrameDrawingContext context(canvas, surface.get());
                hook(&context);
                canvas.RestoreToCount(saved);
            } else {
                hook(nullptr);
            }
        }
        bool again = false;
        for (auto& v : live) again = again || v->animationRequested;
        {
            std::lock_guard lock(mutex);
            animationRequested = again;
        }
        t_renderingCompositor = previous;
        return drew;
    }

    void Loop() {
        // This thread draws this compositor's frames for its whole life.
        t_renderingCompositor = self;
        for (;;) {
            std::deque<std::unique_ptr<Detail::SceneBatch>> batches;
            {
                std::unique_lock lock(mutex);
                for (;;) {
                    if (stop) return;
                    bool now = !pending.empty() || tickRequested || frameRequested;
                    if (now) break;
                    if (animationRequested) {
                        auto due = lastTick + kFrameInterval;
                        if (std::chrono::steady_clock::now() >= due) break;
                        wake.wait_until(lock, due);
                    } else {
                        wake.wait(lock);
                    }
                }
                batches.swap(pending);
                tickRequested = frameRequested = false;
            }
            bool drew = Tick(std::move(batches));
            std::function<void()> ready;
            {
                std::lock_guard lock(mutex);
                ready = frameReady;
            }
            if (drew && ready) ready();
        }
    }
};

Compositor::Compositor(Mode mode) : m_impl(std::make_unique<Impl>()) {
    m_impl->self = this;
    m_impl->mode = mode;
    {
        std::lock_guard lock(Globals().mutex);
        Globals().compositors.push_back(this);
    }
    if (mode == Mode::Threaded) m_impl->thread = std::thread([impl = m_impl.get()] { impl->Loop(); });
}

Compositor::~Compositor() {
    {
        std::lock_guard lock(Globals().mutex);
        auto& all = Globals().compositors;
        all.erase(std::remove(all.begin(), all.end(), this), all.end());
    }
    {
        std::lock_guard lock(m_impl->mutex);
        m_impl->stop = true;
    }
    m_impl->wake.notify_all();
    if (m_impl->thread.joinable()) m_impl->thread.join();
}

Compositor::Mode Compositor::GetMode() const { return m_impl->mode; }

std::shared_ptr<CompositionCustomVisual> Compositor::CreateCustomVisual(
    std::unique_ptr<CompositionCustomVisualHandler> handler) {
    if (!handler) throw ArgumentNullException("handler");
    auto server = std::make_shared<Detail::ServerCustomVisual>();
    server->compositor = this;
    handler->m_server = server.get();
    server->handler = std::move(handler);
    {
        // Registered with the render thread's list through a batch of its own.
        std::lock_guard lock(m_impl->mutex);
        m_impl->newCustomVisuals.push_back(server);
    }
    return std::make_shared<CompositionCustomVisual>(*this, std::move(server));
}

void Compositor::Commit(std::unique_ptr<Detail::SceneBatch> batch) {
    if (!batch || batch->IsEmpty()) return;
    {
        std::lock_guard lock(m_impl->mutex);
        m_impl->pending.push_back(std::move(batch));
    }
    m_impl->wake.notify_all();
}

void Compositor::SetFrameReadyHandler(std::function<void()> handler) {
    std::lock_guard lock(m_impl->mutex);
    m_impl->frameReady = std::move(handler);
}

void Compositor::ReadFrame(const std::function<void(const gfx::SKPixmap&, const PixelRect&)>& reader) {
    std::lock_guard lock(m_impl->frameMutex);
    if (!m_impl->surface) return;
    PixelRect changed = m_impl->unread;
    m_impl->unread = {};
    reader(m_impl->surface->PeekPixels(), changed);
}

std::shared_ptr<const gfx::SKImage> Compositor::Snapshot() {
    std::lock_guard lock(m_impl->frameMutex);
    return m_impl->surface ? m_impl->surface->Snapshot() : nullptr;
}

bool Compositor::RenderNow() {
    if (m_impl->mode != Mode::Synchronous) throw InvalidOperationException("The compositor draws on its own thread.");
    std::deque<std::unique_ptr<Detail::SceneBatch>> batches;
    {
        std::lock_guard lock(m_impl->mutex);
        batches.swap(m_impl->pending);
        m_impl->tickRequested = m_impl->frameRequested = false;
    }
    return m_impl->Tick(std::move(batches));
}

std::uint64_t Compositor::FramesDrawn() const { return m_impl->frames.load(); }

bool Compositor::IsRenderThread() const { return t_renderingCompositor == this; }

void Compositor::SetRenderHook(std::function<void(ImmediateDrawingContext*)> hook) {
    std::lock_guard lock(Globals().mutex);
    Globals().hook = std::move(hook);
}

void Compositor::RequestTick() {
    std::lock_guard lock(Globals().mutex);
    for (Compositor* c : Globals().compositors) {
        {
            std::lock_guard inner(c->m_impl->mutex);
            c->m_impl->tickRequested = true;
        }
        c->m_impl->wake.notify_all();
    }
}

void Compositor::RequestAnimationFrame() {
    {
        std::lock_guard lock(m_impl->mutex);
        m_impl->animationRequested = true;
    }
    m_impl->wake.notify_all();
}

void Compositor::RequestFrame() {
    {
        std::lock_guard lock(m_impl->mutex);
        m_impl->frameRequested = true;
    }
    m_impl->wake.notify_all();
}

std::chrono::steady_clock::time_point Compositor::Now() const { return std::chrono::steady_clock::now(); }

} // namespace Ostrel::UI
