#pragma once

#include <functional>
#include <memory>

#include "editing/Forward.h"
#include "model/TreeWalker.h"

namespace Ostrel::Adorners {

// An overlay node's children that are adorners (layers held by adorners are not walked).
struct AdornerChildren {
    static void ForEach(Adorner& adorner, const std::function<void(const std::shared_ptr<Adorner>&)>& push);
};

// The walk of an overlay tree.
using AdornerWalker = Vaz::TreeWalker<Adorner, AdornerChildren>;

// A lazy sequence of the adorners of a walk that are a T.
template <class T>
using AdornerSequence = Vaz::TreeSequence<AdornerWalker, T>;

} // namespace Ostrel::Adorners
