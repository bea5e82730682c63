#include "model/layout/LayoutQueue.h"

#include "model/Layer.h"

namespace Ostrel::Vaz {

LayoutQueue::LayoutQueue(bool measureKind) : m_measureKind(measureKind) { m_loopInfo.reserve(31); }

void LayoutQueue::Enqueue(Layer& layer) {
    auto shared = std::static_pointer_cast<Layer>(layer.weak_from_this().lock());
    if (!shared) return; // a layer not held by anyone is not laid out
    std::lock_guard lock(m_mutex);
    auto [it, added] = m_loopInfo.try_emplace(&layer);
    Entry& entry = it->second;
    if (!added && (entry.State.Active || entry.State.Count >= m_maxPerLoop)) return;
    entry.Target = shared;
    entry.State = {true, entry.State.Count + 1};
    m_queue.push_back(std::move(shared));
}

std::shared_ptr<Layer> LayoutQueue::Dequeue() {
    std::lock_guard lock(m_mutex);
    if (m_queue.empty()) return nullptr;
    std::shared_ptr<Layer> layer = std::move(m_queue.front());
    m_queue.pop_front();
    if (auto it = m_loopInfo.find(layer.get()); it != m_loopInfo.end()) it->second.State.Active = false;
    return layer;
}

int LayoutQueue::Count() const {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_queue.size());
}

std::vector<std::shared_ptr<Layer>> LayoutQueue::Snapshot() const {
    std::lock_guard lock(m_mutex);
    return {m_queue.begin(), m_queue.end()};
}

std::optional<LayoutQueue::Info> LayoutQueue::InfoOf(const Layer& layer) const {
    std::lock_guard lock(m_mutex);
    auto it = m_loopInfo.find(&layer);
    if (it == m_loopInfo.end()) return std::nullopt;
    return it->second.State;
}

bool LayoutQueue::IsStillInvalid(const Layer& layer) const {
    return !layer.HasLayoutFlag(m_measureKind ? LayoutFlags::MeasureValid : LayoutFlags::ArrangeValid);
}

void LayoutQueue::EndLoop() {
    std::lock_guard lock(m_mutex);
    for (auto& [key, entry] : m_loopInfo) {
        if (entry.State.Count < m_maxPerLoop) continue;
        if (auto layer = entry.Target.lock()) m_notFinalized.push_back(std::move(layer));
    }
    m_loopInfo.clear();
    for (auto& layer : m_notFinalized) {
        if (!IsStillInvalid(*layer)) continue;
        m_loopInfo[layer.get()] = {layer, {true, 0}};
        m_queue.push_back(std::move(layer));
    }
    m_notFinalized.clear();
}

void LayoutQueue::Dispose() {
    std::lock_guard lock(m_mutex);
    m_queue.clear();
    m_loopInfo.clear();
    m_notFinalized.clear();
}

} // namespace Ostrel::Vaz
