#pragma once
#include <vector>

namespace Ostrel {

// A layer's place in the layer tree: one child index per level from the top-level layer down.
using TreePosition = std::vector<int>;

// Orders tree positions depth first, a parent before its children and, among siblings,
// the one with the larger index first: [1], [1, 0], [0], [0, 5], [0, 1].
class TreePositionComparer {
public:
    static const TreePositionComparer& Instance();

    // Negative when a comes first, positive when b comes first, 0 when equal.
    // A missing position (null) comes before any other.
    int Compare(const TreePosition* a, const TreePosition* b) const;
    int Compare(const TreePosition& a, const TreePosition& b) const { return Compare(&a, &b); }

    // For std::sort and ordered containers.
    bool operator()(const TreePosition& a, const TreePosition& b) const { return Compare(a, b) < 0; }
};

} // namespace Ostrel
