#include "model/EmptyLayersCollection.h"

#include "model/EmptyNodesCollection.h"
#include "platform/base/Exceptions.h"

namespace Ostrel::Vaz {

namespace {
[[noreturn]] void Fail() { throw NotSupportedException("This layer has no children."); }
} // namespace

EmptyLayersCollection& EmptyLayersCollection::Instance() {
    static EmptyLayersCollection* instance = new EmptyLayersCollection(); // lives for the whole process
    return *instance;
}

const std::shared_ptr<Layer>& EmptyLayersCollection::At(int) const { Fail(); }
void EmptyLayersCollection::SetAt(int, std::shared_ptr<Layer>) { Fail(); }
void EmptyLayersCollection::Add(std::shared_ptr<Layer>) { Fail(); }
void EmptyLayersCollection::Insert(int, std::shared_ptr<Layer>) { Fail(); }
void EmptyLayersCollection::RemoveAt(int) { Fail(); }
void EmptyLayersCollection::CopyTo(Items&, int) const { Fail(); }
void EmptyLayersCollection::Move(int, int) { Fail(); }
void EmptyLayersCollection::AddRange(const Items&) { Fail(); }
void EmptyLayersCollection::AddRangeSilent(const Items&) { Fail(); }
void EmptyLayersCollection::AddSilent(std::shared_ptr<Layer>) { Fail(); }
void EmptyLayersCollection::AddKeepTransform(std::shared_ptr<Layer>) { Fail(); }
void EmptyLayersCollection::AddSilentKeepTransform(std::shared_ptr<Layer>) { Fail(); }
void EmptyLayersCollection::InsertSilent(int, std::shared_ptr<Layer>) { Fail(); }
void EmptyLayersCollection::InsertKeepTransform(int, std::shared_ptr<Layer>) { Fail(); }

INodesCollection& EmptyLayersCollection::AsNodes() { return EmptyNodesCollection::Instance(); }

} // namespace Ostrel::Vaz
