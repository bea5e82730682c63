#include "editing/adorners/AdornerQueries.h"

#include <algorithm>
#include <utility>

#include "app/base/EnumerableExt.h"
#include "editing/adorners/AdornerTraverseExtensions.h"
#include "render/ViewPort.h"

namespace Ostrel::Adorners {

std::vector<std::shared_ptr<Adorner>> AdornerQueries::AdornersOrderByTreeIndexDescending(
    std::vector<std::shared_ptr<Adorner>> adorners) {
    // Positions are read once per node; the cached vectors stay put while nothing changes the tree.
    std::vector<std::pair<const std::vector<int>*, std::shared_ptr<Adorner>>> keyed;
    keyed.reserve(adorners.size());
    for (auto& adorner : adorners) keyed.emplace_back(&adorner->TreePosition(), std::move(adorner));
    const auto& comparer = EnumerableComparer<int>::Instance();
    std::stable_sort(keyed.begin(), keyed.end(),
                     [&comparer](const auto& a, const auto& b) { return comparer.Compare(*a.first, *b.first) > 0; });
    adorners.clear();
    for (auto& [key, adorner] : keyed) adorners.push_back(std::move(adorner));
    return adorners;
}

std::vector<std::shared_ptr<Adorner>> AdornerQueries::HitsTopmostFirst(const std::shared_ptr<Adorner>& root,
                                                                       const Rendering::ViewPort& viewPort, float x,
                                                                       float y, float tolerance) {
    gfx::SKRect visible = viewPort.VisibleArea();
    auto enter = [visible](Adorner& node) {
        return node.IsVisible() && node.IsHitTestable() && node.IsOnScreen(visible);
    };
    std::vector<std::shared_ptr<Adorner>> hits;
    for (const auto& node : AdornerTraverseExtensions::TraverseStopOnNotCondition<Adorner>(root, enter))
        if (node->ContainsPoint(false, Vector2(x, y), tolerance)) hits.push_back(node);
    return AdornersOrderByTreeIndexDescending(std::move(hits));
}

} // namespace Ostrel::Adorners
