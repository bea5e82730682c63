#include "model/NodeTraverseInvokeExtensions.h"

#include "app/base/Pool.h"
#include "model/ILayersCollection.h"
#include "model/Layer.h"

namespace Ostrel::Vaz {

void NodeTraverseInvokeExtensions::TraverseInvokeNode(const std::vector<std::shared_ptr<Node>>& roots,
                                                      const std::function<void(Node&)>& action,
                                                      const ChildrenFn& otherChildren) {
    using Stack = std::vector<std::shared_ptr<Node>>;
    std::unique_ptr<Stack> stack = Pool<Stack>::Get();
    stack->clear();
    for (const auto& root : roots)
        if (root) stack->push_back(root);
    while (!stack->empty()) {
        std::shared_ptr<Node> node = std::move(stack->back());
        stack->pop_back();
        action(*node);
        if (auto* layer = dynamic_cast<Layer*>(node.get())) {
            const ILayersCollection& children = layer->Layers();
            for (int i = 0; i < children.Count(); ++i)
                if (const auto& child = children.At(i)) stack->push_back(child);
        } else if (otherChildren) {
            otherChildren(*node, *stack);
        }
    }
    Pool<Stack>::Return(std::move(stack));
}

} // namespace Ostrel::Vaz
