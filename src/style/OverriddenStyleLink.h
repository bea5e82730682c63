#pragma once

#include "style/IStyleLink.h"

namespace Ostrel {

// The link of a layer inside an instance whose style an override replaced: it follows the overriding
// shared style and remembers the one it followed before. Either may be none.
class OverriddenStyleLink final : public IStyleLink {
public:
    OverriddenStyleLink(std::shared_ptr<SharedStyle> replacedStyle, std::shared_ptr<SharedStyle> sharedStyle);

    // The link of a layer whose current link an instance's style override replaces by style: follows
    // style and remembers what the current link followed (none when it followed none).
    static std::shared_ptr<OverriddenStyleLink> Override(const IStyleLink& current, std::shared_ptr<SharedStyle> style);

    LinkKind Kind() const override { return LinkKind::Overridden; }
    // The overriding style's id; none when there is no overriding style.
    std::optional<Guid> SharedStyleId() const override;
    std::shared_ptr<SharedStyle> GetSharedStyle() const override { return m_shared; }
    const std::shared_ptr<SharedStyle>& ReplacedStyle() const { return m_replaced; }

private:
    std::shared_ptr<SharedStyle> m_replaced;
    std::shared_ptr<SharedStyle> m_shared;
};

} // namespace Ostrel
