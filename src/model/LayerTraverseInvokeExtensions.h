#pragma once

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "app/base/Pool.h"
#include "model/ILayersCollection.h"
#include "model/Layer.h"

namespace Ostrel::Vaz {

// Eager depth-first walks that call an action on every layer of a subtree, in the order of the lazy walks
// (top-most sibling first). A layer's children are read after its action ran, and their count is read
// again on every push, so an action that changes the children of its own layer changes what is walked.
// Render thread.
class LayerTraverseInvokeExtensions {
public:
    LayerTraverseInvokeExtensions() = delete;

    static void TraverseInvoke(const std::shared_ptr<Layer>& root, const std::function<void(Layer&)>& action) {
        Walk(std::span<const std::shared_ptr<Layer>>(&root, 1), action);
    }
    static void TraverseInvoke(const std::vector<std::shared_ptr<Layer>>& roots,
                               const std::function<void(Layer&)>& action) {
        Walk(roots, action);
    }
    // The action runs for the layers that are a T; every layer is still entered.
    template <class T>
    static void TraverseInvoke(const std::shared_ptr<Layer>& root, const std::function<void(T&)>& action) {
        Walk(std::span<const std::shared_ptr<Layer>>(&root, 1), Typed<T>(action));
    }
    template <class T>
    static void TraverseInvoke(const std::vector<std::shared_ptr<Layer>>& roots,
                               const std::function<void(T&)>& action) {
        Walk(roots, Typed<T>(action));
    }

private:
    using Stack = std::vector<std::shared_ptr<Layer>>;

    template <class T>
    static auto Typed(const std::function<void(T&)>& action) {
        return [&action](Layer& layer) {
            if (T* typed = dynamic_cast<T*>(&layer)) action(*typed);
        };
    }

    template <class Action>
    static void Walk(std::span<const std::shared_ptr<Layer>> roots, const Action& action) {
        std::unique_ptr<Stack> stack = Pool<Stack>::Get();
        stack->clear();
        for (const auto& root : roots)
            if (root) stack->push_back(root);
        while (!stack->empty()) {
            std::shared_ptr<Layer> layer = std::move(stack->back());
            stack->pop_back();
            action(*layer);
            const ILayersCollection& children = layer->Layers();
            for (int i = 0; i < children.Count(); ++i)
                if (const auto& child = children.At(i)) stack->push_back(child);
        }
        Pool<Stack>::Return(std::move(stack));
    }
};

} // namespace Ostrel::Vaz
