#pragma once

#include "model/LayerWalker.h"
#include "model/TreeWalker.h"

namespace Ostrel::Vaz {

// A lazy sequence of the layers of a walk that are a T (and pass an optional filter).
template <class T>
using LayerSequence = TreeSequence<LayerWalker, T>;

} // namespace Ostrel::Vaz
