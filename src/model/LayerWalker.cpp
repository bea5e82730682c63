#include "model/LayerWalker.h"

#include "app/base/Pool.h"
#include "model/ILayersCollection.h"
#include "model/Layer.h"

namespace Ostrel::Vaz {

LayerWalker::LayerWalker(const std::vector<std::shared_ptr<Layer>>& roots, AdmitFn admit, VisitFn visit)
    : m_stack(Pool<Stack>::Get()), m_admit(std::move(admit)), m_visit(std::move(visit)) {
    m_stack->clear();
    for (const auto& root : roots)
        if (root && (!m_admit || m_admit(*root)))
            m_stack->push_back(root);
}

LayerWalker::LayerWalker(LayerWalker&& other) noexcept = default;

LayerWalker& LayerWalker::operator=(LayerWalker&& other) noexcept {
    if (this != &other) {
        Release();
        m_stack = std::move(other.m_stack);
        m_pending = std::move(other.m_pending);
        m_admit = std::move(other.m_admit);
        m_visit = std::move(other.m_visit);
    }
    return *this;
}

LayerWalker::~LayerWalker() { Release(); }

void LayerWalker::Release() {
    m_pending.reset();
    if (!m_stack)
        return;
    m_stack->clear();
    Pool<Stack>::Return(std::move(m_stack));
}

void LayerWalker::PushChildren(Layer& layer) {
    const ILayersCollection& children = layer.Layers();
    for (int i = 0; i < children.Count(); ++i) {
        const auto& child = children.At(i);
        if (child && (!m_admit || m_admit(*child)))
            m_stack->push_back(child);
    }
}

std::shared_ptr<Layer> LayerWalker::Next() {
    if (!m_stack)
        return nullptr;
    if (m_pending) {
        auto pending = std::move(m_pending);
        m_pending.reset();
        PushChildren(*pending);
    }
    while (!m_stack->empty()) {
        std::shared_ptr<Layer> layer = std::move(m_stack->back());
        m_stack->pop_back();
        Visit visit = m_visit ? m_visit(*layer) : Visit{};
        if (visit.Yield) {
            if (visit.Enter)
                m_pending = layer;
            return layer;
        }
        if (visit.Enter)
            PushChildren(*layer);
    }
    Release();
    return nullptr;
}

} // namespace Ostrel::Vaz
