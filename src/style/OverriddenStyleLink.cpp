#include "style/OverriddenStyleLink.h"

#include "style/SharedStyle.h"

namespace Ostrel {

OverriddenStyleLink::OverriddenStyleLink(std::shared_ptr<SharedStyle> replacedStyle,
                                         std::shared_ptr<SharedStyle> sharedStyle)
    : m_replaced(std::move(replacedStyle)), m_shared(std::move(sharedStyle)) {}

std::shared_ptr<OverriddenStyleLink> OverriddenStyleLink::Override(const IStyleLink& current,
                                                                   std::shared_ptr<SharedStyle> style) {
    return std::make_shared<OverriddenStyleLink>(current.GetSharedStyle(), std::move(style));
}

std::optional<Guid> OverriddenStyleLink::SharedStyleId() const {
    if (!m_shared) return std::nullopt;
    return m_shared->Id();
}

} // namespace Ostrel
