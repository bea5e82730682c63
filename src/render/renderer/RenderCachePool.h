#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gfx/SKPoint.h"
#include "model/IRenderCache.h"
#include "platform/base/Guid.h"
#include "render/renderer/RenderTarget.h"

namespace Ostrel::Vaz {
class IDoc;
class Layer;
} // namespace Ostrel::Vaz

namespace Ostrel::Rendering {

// A raster cache that the pool owns: one layer's pixels (a node cache) or one layer's effect image, with the
// layer it belongs to, its document and its group (the page for node caches, the parent layer for effects).
class RenderPoolCacheRenderTarget final : public CacheRenderTarget {
public:
    RenderPoolCacheRenderTarget(int maxSize, float width, float height, bool isGpu);

    bool IsGpu() const override { return m_isGpu; }
    std::shared_ptr<Vaz::Layer> Layer() const { return m_layer.lock(); }
    const Vaz::IDoc* Document() const { return m_document; }
    const Guid& GroupKey() const { return m_groupKey; }
    // Bounds origin minus external-bounds origin of the cached layer.
    gfx::SKPoint OriginOffset() const { return m_originOffset; }
    void SetOriginOffset(gfx::SKPoint offset) { m_originOffset = offset; }
    // Surface width × 4 × height.
    std::int64_t SizeBytes() const;
    // Set once the pool has let go of it: the surface is gone and the layer slot no longer refers to it.
    bool IsDropped() const { return m_dropped; }

private:
    friend class RenderCachePool;

    std::weak_ptr<Vaz::Layer> m_layer;
    const Vaz::IDoc* m_document = nullptr; // only compared, never followed
    Guid m_groupKey;
    gfx::SKPoint m_originOffset{0, 0};
    bool m_isGpu;
    bool m_dropped = false;
};

// What a layer's node-cache slot holds: a pooled cache. Destroying it gives the cache back to the pool, on the
// render thread (posted there when destroyed elsewhere).
class NodeCacheSlot final : public Vaz::IRenderCache {
public:
    explicit NodeCacheSlot(std::shared_ptr<RenderPoolCacheRenderTarget> cache) : m_cache(std::move(cache)) {}
    ~NodeCacheSlot() override;
    NodeCacheSlot(const NodeCacheSlot&) = delete;
    NodeCacheSlot& operator=(const NodeCacheSlot&) = delete;

    RenderPoolCacheRenderTarget& Cache() const { return *m_cache; }

private:
    std::shared_ptr<RenderPoolCacheRenderTarget> m_cache;
};

// The one owner of every node and effect raster cache, within the byte budget of the render configuration:
// renting evicts other groups' caches first, then this group's half- and full-size node caches, then effect
// caches, never the one-tenth previews. Render thread only.
class RenderCachePool {
public:
    static RenderCachePool& Instance();

    RenderCachePool() = default;
    RenderCachePool(const RenderCachePool&) = delete;
    RenderCachePool& operator=(const RenderCachePool&) = delete;

    // A node cache of layer for a width × height area (document units) at one tenth of the render scale, or at
    // half (half) or full (full) scale, in the group groupKey (the page). A cache without surface is returned
    // as well; the caller hands it back with Return.
    std::shared_ptr<RenderPoolCacheRenderTarget> Rent(const Guid& groupKey, Vaz::Layer& layer, bool half, bool full,
                                                      float width, float height);
    // An effect cache of layer, grouped by its parent; a layer without parent gets one the pool does not track.
    std::shared_ptr<RenderPoolCacheRenderTarget> RentForEffect(Vaz::Layer& layer, int maxSide, bool isGpu,
                                                               VazEffectType effectType, float width, float height);
    // Below budget, or something left to evict.
    bool CanRent() const;
    // Takes the cache out of its group and drops it; a cache no group holds is only disposed.
    void Return(const std::shared_ptr<RenderPoolCacheRenderTarget>& cache);
    // Evicts one cache for a rent in groupKey; false when nothing can go.
    bool ReturnAny(const Guid& groupKey);
    // Empties the layer's slot that holds cache, takes it off the lists and disposes it.
    void Drop(const std::shared_ptr<RenderPoolCacheRenderTarget>& cache);
    // Every cache of a closing document.
    void Clear(const Vaz::IDoc* document);
    void ClearAll();

    // The longer side in pixels of a cache for width × height at factor, within the cache pixel limit.
    static int GetMaxSize(float width, float height, float factor);
    std::string GetStatusString() const;
    // Logs the status, at most once per 5 seconds.
    void Print();

    std::int64_t TotalBytes() const { return m_totalBytes; }
    std::int64_t EffectBytes() const { return m_effectBytes; }
    std::int64_t LowPriorityBytes() const { return m_lowPriorityBytes; }
    int Count() const { return m_count; }
    std::size_t GroupCount() const { return m_groups.size(); }
    // The budget in bytes; the render configuration's unless a test sets one (0 puts it back).
    std::int64_t BudgetBytes() const;
    void SetBudgetBytes(std::int64_t bytes) { m_budgetOverride = bytes; }

private:
    struct Group {
        Guid Key;
        std::vector<std::shared_ptr<RenderPoolCacheRenderTarget>> Caches;
    };

    void EvictForRent(const Guid& groupKey);
    void Track(const std::shared_ptr<RenderPoolCacheRenderTarget>& cache);
    Group* FindGroup(const Guid& key);
    bool RemoveFromGroup(const RenderPoolCacheRenderTarget& cache);

    std::vector<Group> m_groups; // in insertion order
    std::vector<std::shared_ptr<RenderPoolCacheRenderTarget>> m_lowPriority;
    std::vector<std::shared_ptr<RenderPoolCacheRenderTarget>> m_effects;
    std::int64_t m_totalBytes = 0;
    std::int64_t m_effectBytes = 0;
    std::int64_t m_lowPriorityBytes = 0;
    int m_count = 0;
    std::int64_t m_budgetOverride = 0;
    std::chrono::steady_clock::time_point m_lastPrint{};
};

} // namespace Ostrel::Rendering
