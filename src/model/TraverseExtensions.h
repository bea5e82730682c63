#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "gfx/SKRect.h"
#include "model/Layer.h"
#include "model/LayerSequence.h"

namespace Ostrel::Vaz {

// Lazy depth-first walks of the layer tree. Every walk is pre-order with a pooled stack: a parent comes
// before its descendants, the last root and the top-most sibling first. No walk skips hidden or locked
// layers unless it says so. Render thread.
class TraverseExtensions {
public:
    TraverseExtensions() = delete;

    // Every layer of the subtree (root included) that is a T.
    template <class T = Layer>
    static LayerSequence<T> Traverse(const std::shared_ptr<Layer>& root) {
        return Traverse<T>(std::vector<std::shared_ptr<Layer>>{root});
    }
    // The same over several roots.
    template <class T = Layer>
    static LayerSequence<T> Traverse(std::vector<std::shared_ptr<Layer>> roots) {
        return LayerSequence<T>([roots = std::move(roots)] { return LayerWalker(roots, {}, {}); });
    }
    // The Ts of the subtree for which the predicate holds; every subtree is still entered.
    template <class T = Layer>
    static LayerSequence<T> Traverse(const std::shared_ptr<Layer>& root, std::function<bool(T&)> predicate) {
        std::vector<std::shared_ptr<Layer>> roots{root};
        return LayerSequence<T>([roots = std::move(roots)] { return LayerWalker(roots, {}, {}); },
                                std::move(predicate));
    }
    // The Ts of the subtree, entering only layers for which the predicate holds (evaluated once per
    // layer, before it is pushed); a root that fails it yields nothing.
    template <class T = Layer>
    static LayerSequence<T> TraverseStopOnNotCondition(const std::shared_ptr<Layer>& root,
                                                       std::function<bool(Layer&)> predicate) {
        return TraverseStopOnNotCondition<T>(std::vector<std::shared_ptr<Layer>>{root}, std::move(predicate));
    }
    template <class T = Layer>
    static LayerSequence<T> TraverseStopOnNotCondition(std::vector<std::shared_ptr<Layer>> roots,
                                                       std::function<bool(Layer&)> predicate) {
        return LayerSequence<T>(
            [roots = std::move(roots), predicate = std::move(predicate)] { return LayerWalker(roots, predicate, {}); });
    }

    // What a marquee selects: the visible, unlocked layers whose outlined bounds (document space) meet
    // the rectangle, edges included. Frames on a page are looked into unless framesWhole asks for them
    // whole; groups, boolean groups, instances and frames are looked into only with deep; click-through
    // groups always. A line is taken when its bounds overlap the rectangle, or, for a rectangle given
    // inside out, when its segment crosses one of the rectangle's edges.
    static LayerSequence<Layer> TraverseNodesByRect(std::vector<std::shared_ptr<Layer>> roots, bool framesWhole,
                                                    bool deep, const gfx::SKRect& rect);
};

} // namespace Ostrel::Vaz
