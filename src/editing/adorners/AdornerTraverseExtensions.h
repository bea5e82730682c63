#pragma once

#include <functional>
#include <memory>

#include "editing/adorners/Adorner.h"
#include "editing/adorners/AdornerWalker.h"

namespace Ostrel::Adorners {

class AdornerTraverseExtensions {
public:
    AdornerTraverseExtensions() = delete;

    // The Ts of the overlay tree under root (root included), depth first, the last child first, entering
    // only adorners for which condition holds: a root that fails it yields nothing. Layers held by
    // adorners are not visited.
    template <class T = Adorner>
    static AdornerSequence<T> TraverseStopOnNotCondition(std::shared_ptr<Adorner> root,
                                                         std::function<bool(Adorner&)> condition) {
        return AdornerSequence<T>([root = std::move(root), condition = std::move(condition)] {
            return AdornerWalker({root}, condition, {});
        });
    }
};

} // namespace Ostrel::Adorners
