#include "model/EmptyNodesCollection.h"

#include "platform/base/Exceptions.h"

namespace Ostrel::Vaz {

namespace {
[[noreturn]] void FailNoChildren() { throw NotSupportedException("This node has no children."); }
} // namespace

EmptyNodesCollection& EmptyNodesCollection::Instance() {
    static EmptyNodesCollection* instance = new EmptyNodesCollection(); // lives for the whole process
    return *instance;
}

std::shared_ptr<Node> EmptyNodesCollection::At(int) const { FailNoChildren(); }
void EmptyNodesCollection::SetAt(int, std::shared_ptr<Node>) { FailNoChildren(); }
void EmptyNodesCollection::Add(std::shared_ptr<Node>) { FailNoChildren(); }
void EmptyNodesCollection::Insert(int, std::shared_ptr<Node>) { FailNoChildren(); }
void EmptyNodesCollection::RemoveAt(int) { FailNoChildren(); }
void EmptyNodesCollection::CopyTo(std::vector<std::shared_ptr<Node>>&, int) const { FailNoChildren(); }
void EmptyNodesCollection::AddRange(const std::vector<std::shared_ptr<Node>>&) { FailNoChildren(); }
void EmptyNodesCollection::RemoveRange(const std::vector<std::shared_ptr<Node>>&) { FailNoChildren(); }
void EmptyNodesCollection::AddSilent(std::shared_ptr<Node>) { FailNoChildren(); }

} // namespace Ostrel::Vaz
