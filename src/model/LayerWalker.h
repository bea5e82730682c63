#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace Ostrel::Vaz {

class Layer;

// The depth-first, pre-order engine behind the lazy walks: an explicit stack taken from the shared pool,
// children pushed in index order so the top-most sibling comes out first. A layer's children are read
// when the walk moves on from it, so a consumer may still change them after the layer was handed out.
// Render thread, like the tree it walks.
class LayerWalker {
public:
    using Stack = std::vector<std::shared_ptr<Layer>>;

    // What to do with a popped layer: hand it out, and/or push its (admitted) children.
    struct Visit {
        bool Yield = true;
        bool Enter = true;
    };
    using VisitFn = std::function<Visit(Layer&)>;
    // Whether a layer is pushed at all (a layer that fails is neither handed out nor entered).
    using AdmitFn = std::function<bool(Layer&)>;

    // An empty walker that yields nothing.
    LayerWalker() = default;
    // Roots are pushed in sequence order (so the last root comes out first); admit, when given, filters
    // roots and children alike; visit, when given, decides per layer (default: yield and enter).
    LayerWalker(const std::vector<std::shared_ptr<Layer>>& roots, AdmitFn admit, VisitFn visit);
    LayerWalker(LayerWalker&& other) noexcept;
    LayerWalker& operator=(LayerWalker&& other) noexcept;
    LayerWalker(const LayerWalker&) = delete;
    LayerWalker& operator=(const LayerWalker&) = delete;
    // An abandoned walk gives its (emptied) stack back as well.
    ~LayerWalker();

    // The next layer to hand out, or null when the walk is over (the stack then goes back to the pool).
    std::shared_ptr<Layer> Next();

private:
    void PushChildren(Layer& layer);
    void Release();

    std::unique_ptr<Stack> m_stack;
    std::shared_ptr<Layer> m_pending; // handed out, children not read yet
    AdmitFn m_admit;
    VisitFn m_visit;
};

} // namespace Ostrel::Vaz
