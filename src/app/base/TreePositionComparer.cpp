#include "app/base/TreePositionComparer.h"

#include <cstddef>

namespace Ostrel {

const TreePositionComparer& TreePositionComparer::Instance() {
    static const TreePositionComparer instance;
    return instance;
}

int TreePositionComparer::Compare(const TreePosition* a, const TreePosition* b) const {
    if (!a && !b) return 0;
    if (!a) return -1;
    if (!b) return 1;
    for (size_t level = 0; level < a->size(); ++level) {
        if (level >= b->size()) return 1;
        int ai = (*a)[level];
        int bi = (*b)[level];
        if (ai > bi) return -1;
        if (ai < bi) return 1;
    }
    return a->size() == b->size() ? 0 : -1;
}

} // namespace Ostrel
