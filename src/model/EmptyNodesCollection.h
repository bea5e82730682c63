#pragma once

#include "model/INodesCollection.h"

namespace Ostrel::Vaz {

// The children list of every overlay node that cannot have children (and the node view of the empty
// layer list): always empty, read-only, shared. Reading or changing an item fails with
// NotSupportedException; Clear and Dispose do nothing.
class EmptyNodesCollection final : public INodesCollection {
public:
    static EmptyNodesCollection& Instance();

    int Count() const override { return 0; }
    bool IsReadOnly() const override { return true; }
    std::shared_ptr<Node> At(int index) const override;
    void SetAt(int index, std::shared_ptr<Node> node) override;
    int IndexOf(const Node&) const override { return -1; }
    bool Contains(const Node&) const override { return false; }
    void Add(std::shared_ptr<Node> node) override;
    void Insert(int index, std::shared_ptr<Node> node) override;
    bool Remove(const Node&) override { return false; }
    void RemoveAt(int index) override;
    void Clear() override {}
    void CopyTo(std::vector<std::shared_ptr<Node>>& array, int index) const override;
    void AddRange(const std::vector<std::shared_ptr<Node>>& nodes) override;
    void RemoveRange(const std::vector<std::shared_ptr<Node>>& nodes) override;
    void AddSilent(std::shared_ptr<Node> node) override;
    void Dispose() override {}

private:
    EmptyNodesCollection() = default;
};

} // namespace Ostrel::Vaz
