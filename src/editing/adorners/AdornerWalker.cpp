#include "editing/adorners/AdornerWalker.h"

#include "editing/adorners/Adorner.h"
#include "model/INodesCollection.h"

namespace Ostrel::Adorners {

void AdornerChildren::ForEach(Adorner& adorner, const std::function<void(const std::shared_ptr<Adorner>&)>& push) {
    const Vaz::INodesCollection& children = adorner.Children();
    for (int i = 0; i < children.Count(); ++i)
        if (auto child = std::dynamic_pointer_cast<Adorner>(children.At(i))) push(child);
}

} // namespace Ostrel::Adorners
