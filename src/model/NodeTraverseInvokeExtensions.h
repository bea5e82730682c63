#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace Ostrel::Vaz {

class Node;

// The eager walk over nodes of any kind: the children of a layer are its layers, those of another node
// come from the children accessor when one is given (overlay nodes keep their own lists), else none.
// Order and re-reading as in LayerTraverseInvokeExtensions. Render thread.
class NodeTraverseInvokeExtensions {
public:
    NodeTraverseInvokeExtensions() = delete;

    using ChildrenFn = std::function<void(Node&, std::vector<std::shared_ptr<Node>>&)>;

    // otherChildren, when given, appends the children of a node that is not a layer in index order.
    static void TraverseInvokeNode(const std::vector<std::shared_ptr<Node>>& roots,
                                   const std::function<void(Node&)>& action, const ChildrenFn& otherChildren = {});
};

} // namespace Ostrel::Vaz
