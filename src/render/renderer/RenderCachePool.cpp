#include "render/renderer/RenderCachePool.h"

#include <algorithm>
#include <cmath>

#include "app/base/StringUtils.h"
#include "app/logging/Logger.h"
#include "app/threading/GlThread.h"
#include "model/IEffectsCache.h"
#include "model/Layer.h"
#include "model/RenderConfig.h"
#include "model/StyledLayer.h"
#include "render/renderer/BlurEffectCache.h"

namespace Ostrel::Rendering {

namespace {

constexpr int NodeCacheSlots = 3;
constexpr auto PrintPeriod = std::chrono::milliseconds(5000);

template <class List>
bool EraseFrom(List& list, const RenderPoolCacheRenderTarget& cache) {
    auto found = std::find_if(list.begin(), list.end(), [&](const auto& item) { return item.get() == &cache; });
    if (found == list.end()) return false;
    list.erase(found);
    return true;
}

} // namespace

RenderPoolCacheRenderTarget::RenderPoolCacheRenderTarget(int maxSize, float width, float height, bool isGpu)
    : CacheRenderTarget(maxSize, width, height, 1), m_isGpu(isGpu) {}

std::int64_t RenderPoolCacheRenderTarget::SizeBytes() const {
    return static_cast<std::int64_t>(PixelWidth()) * 4 * PixelHeight();
}

NodeCacheSlot::~NodeCacheSlot() {
    if (!m_cache || m_cache->IsDropped()) return;
    // Layers may go away on another thread; the pool lives on the render thread.
    GlThread::PushOrRun([cache = std::move(m_cache)] {
        if (!cache->IsDropped()) RenderCachePool::Instance().Return(cache);
    });
}

RenderCachePool& RenderCachePool::Instance() {
    // Never destroyed: layers released during exit still hand their caches back.
    static RenderCachePool* instance = new RenderCachePool();
    return *instance;
}

std::int64_t RenderCachePool::BudgetBytes() const {
    return m_budgetOverride > 0 ? m_budgetOverride : Vaz::RenderConfig::CacheBudgetBytes();
}

int RenderCachePool::GetMaxSize(float width, float height, float factor) {
    const double longest = std::max(width, height) * static_cast<double>(factor);
    const double pixels = static_cast<double>(width) * factor * height * factor;
    const double limit = Vaz::RenderConfig::MaxCachePixels();
    if (pixels < limit) return std::max(1, static_cast<int>(longest));
    return std::max(1, static_cast<int>(std::sqrt(limit) / std::sqrt(pixels) * longest));
}

bool RenderCachePool::CanRent() const {
    return m_totalBytes < BudgetBytes() || m_groups.size() > 1 || !m_lowPriority.empty() || !m_effects.empty();
}

RenderCachePool::Group* RenderCachePool::FindGroup(const Guid& key) {
    for (auto& group : m_groups)
        if (group.Key == key) return &group;
    return nullptr;
}

void RenderCachePool::EvictForRent(const Guid& groupKey) {
    while (m_totalBytes >= BudgetBytes() && ReturnAny(groupKey)) {
    }
}

void RenderCachePool::Track(const std::shared_ptr<RenderPoolCacheRenderTarget>& cache) {
    Group* group = FindGroup(cache->m_groupKey);
    if (!group) {
        m_groups.push_back(Group{cache->m_groupKey, {}});
        group = &m_groups.back();
    }
    group->Caches.push_back(cache);
    ++m_count;
    m_totalBytes += cache->SizeBytes();
}

std::shared_ptr<RenderPoolCacheRenderTarget> RenderCachePool::Rent(const Guid& groupKey, Vaz::Layer& layer, bool half,
                                                                   bool full, float width, float height) {
    EvictForRent(groupKey);
    const float scale = Vaz::RenderConfig::RenderScale();
    const float factor = half ? scale * 0.5f : full ? scale : scale / 10;
    auto cache = std::make_shared<RenderPoolCacheRenderTarget>(GetMaxSize(width, height, factor), width, height, true);
    cache->m_document = layer.Document().get();
    cache->m_groupKey = groupKey;
    cache->m_layer = std::static_pointer_cast<Vaz::Layer>(layer.shared_from_this());
    Track(cache);
    if (half || full) {
        m_lowPriority.push_back(cache);
        m_lowPriorityBytes += cache->SizeBytes();
    }
    Print();
    return cache;
}

std::shared_ptr<RenderPoolCacheRenderTarget> RenderCachePool::RentForEffect(Vaz::Layer& layer, int maxSide, bool isGpu,
                                                                            VazEffectType effectType, float width,
                                                                            float height) {
    auto cache = std::make_shared<RenderPoolCacheRenderTarget>(maxSide, width, height, isGpu);
    cache->SetEffectType(effectType);
    cache->m_layer = std::static_pointer_cast<Vaz::Layer>(layer.shared_from_this());
    Vaz::Layer* parent = layer.ParentLayer();
    if (!parent) return cache; // not tracked: nothing to group it with
    const Guid key = parent->Id();
    EvictForRent(key);
    cache->m_document = layer.Document().get();
    cache->m_groupKey = key;
    Track(cache);
    m_effects.push_back(cache);
    m_effectBytes += cache->SizeBytes();
    Print();
    return cache;
}

bool RenderCachePool::RemoveFromGroup(const RenderPoolCacheRenderTarget& cache) {
    for (auto it = m_groups.begin(); it != m_groups.end(); ++it) {
        if (!EraseFrom(it->Caches, cache)) continue;
        if (it->Caches.empty()) m_groups.erase(it);
        return true;
    }
    return false;
}

void RenderCachePool::Return(const std::shared_ptr<RenderPoolCacheRenderTarget>& cache) {
    if (!cache || cache->m_dropped) return;
    if (RemoveFromGroup(*cache)) {
        Drop(cache);
        return;
    }
    cache->m_dropped = true;
    cache->Dispose();
    cache->m_layer.reset();
}

bool RenderCachePool::ReturnAny(const Guid& groupKey) {
    if (m_groups.size() > 1) {
        for (auto it = m_groups.begin(); it != m_groups.end(); ++it) {
            if (it->Key == groupKey) continue;
            auto cache = it->Caches.front();
            it->Caches.erase(it->Caches.begin());
            if (it->Caches.empty()) m_groups.erase(it);
            Drop(cache);
            return true;
        }
    }
    if (!m_lowPriority.empty()) {
        Return(m_lowPriority.front());
        return true;
    }
    if (!m_effects.empty()) {
        Return(m_effects.front());
        return true;
    }
    return false;
}

void RenderCachePool::Drop(const std::shared_ptr<RenderPoolCacheRenderTarget>& cache) {
    if (!cache || cache->m_dropped) return;
    cache->m_dropped = true; // from here the layer's slot lets go without handing it back again
    if (auto layer = cache->Layer()) {
        if (cache->EffectType()) {
            // Only a blur cache that still holds this image lets go of it; one being disposed already did.
            auto* styled = dynamic_cast<Vaz::StyledLayer*>(layer.get());
            auto* blur = styled ? dynamic_cast<BlurEffectCache*>(styled->EffectsCache()) : nullptr;
            if (blur && cache->EffectType() == VazEffectType::Blur && blur->Holds(*cache))
                styled->SetEffectsCache(nullptr);
        } else {
            for (int i = 0; i < NodeCacheSlots; ++i) {
                auto* slot = dynamic_cast<NodeCacheSlot*>(layer->RenderCache(i));
                if (slot && &slot->Cache() == cache.get()) {
                    layer->SetRenderCache(i, nullptr);
                    break;
                }
            }
        }
    }
    const std::int64_t size = cache->SizeBytes();
    if (EraseFrom(m_lowPriority, *cache))
        m_lowPriorityBytes -= size;
    else if (EraseFrom(m_effects, *cache))
        m_effectBytes -= size;
    cache->Dispose();
    cache->m_layer.reset();
    --m_count;
    m_totalBytes -= size;
    Print();
}

void RenderCachePool::Clear(const Vaz::IDoc* document) {
    std::vector<std::shared_ptr<RenderPoolCacheRenderTarget>> dropped;
    for (auto it = m_groups.begin(); it != m_groups.end();) {
        auto& caches = it->Caches;
        for (auto c = caches.begin(); c != caches.end();) {
            if ((*c)->m_document == document) {
                dropped.push_back(*c);
                c = caches.erase(c);
            } else {
                ++c;
            }
        }
        it = caches.empty() ? m_groups.erase(it) : it + 1;
    }
    for (const auto& cache : dropped) Drop(cache);
}

void RenderCachePool::ClearAll() {
    std::vector<std::shared_ptr<RenderPoolCacheRenderTarget>> dropped;
    for (auto& group : m_groups)
        for (auto& cache : group.Caches) dropped.push_back(cache);
    m_groups.clear();
    for (const auto& cache : dropped) Drop(cache);
    m_lowPriority.clear();
    m_effects.clear();
    m_count = 0;
    m_totalBytes = m_effectBytes = m_lowPriorityBytes = 0;
}

std::string RenderCachePool::GetStatusString() const {
    return StringUtils::GetBytesReadable(m_totalBytes) + "/" + StringUtils::GetBytesReadable(BudgetBytes()) + " for " +
           std::to_string(m_count) + " items:" + " " + StringUtils::GetBytesReadable(m_lowPriorityBytes) + " for " +
           std::to_string(m_lowPriority.size()) + " low priority items," + " and " +
           StringUtils::GetBytesReadable(m_effectBytes) + " for " + std::to_string(m_effects.size()) + " effects)";
}

void RenderCachePool::Print() {
    const auto now = std::chrono::steady_clock::now();
    if (m_lastPrint != std::chrono::steady_clock::time_point{} && now - m_lastPrint < PrintPeriod) return;
    m_lastPrint = now;
    Logger::Log(GetStatusString(), LogStatus::Info, "CachePool  ", 2);
}

} // namespace Ostrel::Rendering
