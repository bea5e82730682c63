#include "model/EmptyNodesCollection.h"

#include "platform/base/Exceptions.h"

namespace Ostrel::Vaz {

namespace {
[[noreturn]] void Fail() { throw NotSupportedException("This node has no children."); }
} // namespace

EmptyNodesCollection& EmptyNodesCollection::Instance() {
    static EmptyNodesCollection* instance = new EmptyNodesCollection(); // lives for the whole process
    return *instance;
}

std::shared_ptr<Node> EmptyNodesCollection::At(int) const { Fail(); }
void EmptyNodesCollection::SetAt(int, std::shared_ptr<Node>) { Fail(); }
void EmptyNodesCollection::Add(std::shared_ptr<Node>) { Fail(); }
void EmptyNodesCollection::Insert(int, std::shared_ptr<Node>) { Fail(); }
void EmptyNodesCollection::RemoveAt(int) { Fail(); }
void EmptyNodesCollection::CopyTo(std::vector<std::shared_ptr<Node>>&, int) const { Fail(); }
void EmptyNodesCollection::AddRange(const std::vector<std::shared_ptr<Node>>&) { Fail(); }
void EmptyNodesCollection::RemoveRange(const std::vector<std::shared_ptr<Node>>&) { Fail(); }
void EmptyNodesCollection::AddSilent(std::shared_ptr<Node>) { Fail(); }

} // namespace Ostrel::Vaz
