#include "model/layout/LayoutPendingBag.h"

#include <algorithm>

#include "model/Layer.h"

namespace Ostrel::Vaz {

Layer* LayoutPendingBag::GetRootContainer(Layer& layer) {
    Layer* current = &layer;
    while (current->ParentLayer() && current->CanLayout()) current = current->ParentLayer();
    return current->IsLayoutLayer() && current->LayoutStrategy() ? current : nullptr;
}

void LayoutPendingBag::Invalidate() {
    for (const auto& layer : m_pending) {
        if (!layer) continue;
        Layer* root = GetRootContainer(*layer);
        if (root && std::find(m_roots.begin(), m_roots.end(), root) == m_roots.end()) m_roots.push_back(root);
    }
    // The pending list keeps the roots' subtrees alive while the callback runs.
    for (Layer* root : m_roots) m_callback(*root);
    m_pending.clear();
    m_roots.clear();
}

} // namespace Ostrel::Vaz
