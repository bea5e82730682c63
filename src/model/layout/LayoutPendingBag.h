#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace Ostrel::Vaz {

class Layer;

// Layers created in bulk (by importers) whose layout waits until the scene is complete: Invalidate then
// asks for the layout of each distinct layout root they sit in, once. Render thread only.
class LayoutPendingBag {
public:
    // callback: the owning service's InvalidateMeasure.
    explicit LayoutPendingBag(std::function<void(Layer&)> callback) : m_callback(std::move(callback)) {}

    // The pending layers; importers add to it directly.
    std::vector<std::shared_ptr<Layer>>& Pending() { return m_pending; }
    void Add(std::shared_ptr<Layer> layer) { m_pending.push_back(std::move(layer)); }

    // The layout layer with a strategy reached by climbing from the layer while it takes part in its
    // parent's layout; none when the layer reached has no strategy of its own.
    static Layer* GetRootContainer(Layer& layer);
    // Invalidates the root container of every pending layer once, in the order first met, then empties
    // the bag.
    void Invalidate();

private:
    std::function<void(Layer&)> m_callback;
    std::vector<std::shared_ptr<Layer>> m_pending;
    std::vector<Layer*> m_roots;
};

} // namespace Ostrel::Vaz
