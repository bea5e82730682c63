#include "style/VazStyleExtensions.h"

#include <algorithm>

#include "style/VazBorder.h"
#include "style/VazShadowEffect.h"

namespace Ostrel {

namespace {
template <class T, class Pred>
bool Any(std::span<const std::shared_ptr<T>> items, Pred pred) {
    return std::any_of(items.begin(), items.end(), [&](const std::shared_ptr<T>& item) { return item && pred(*item); });
}
} // namespace

bool VazStyleExtensions::HasEnabled(std::span<const std::shared_ptr<VazFill>> fills) {
    return Any(fills, [](const VazFill& f) { return f.IsEnabled(); });
}

bool VazStyleExtensions::HasVisible(std::span<const std::shared_ptr<VazFill>> fills) {
    return Any(fills, [](const VazFill& f) { return f.IsVisible(); });
}

bool VazStyleExtensions::HasVisible(std::span<const std::shared_ptr<VazBorder>> borders) {
    return Any(borders, [](const VazBorder& b) { return b.IsVisible(); });
}

bool VazStyleExtensions::HasVisible(std::span<const std::shared_ptr<VazShadowEffect>> shadows) {
    return Any(shadows, [](const VazShadowEffect& s) { return s.IsVisible(); });
}

} // namespace Ostrel
