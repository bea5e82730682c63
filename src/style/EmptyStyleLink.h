#pragma once

#include "style/IStyleLink.h"

namespace Ostrel {

// The link of a layer that follows no shared style; Instance() is the one object every such layer holds.
class EmptyStyleLink final : public IStyleLink {
public:
    static const std::shared_ptr<IStyleLink>& Instance() {
        static const std::shared_ptr<IStyleLink> instance(new EmptyStyleLink());
        return instance;
    }

    LinkKind Kind() const override { return LinkKind::Empty; }
    std::optional<Guid> SharedStyleId() const override { return std::nullopt; }
    std::shared_ptr<SharedStyle> GetSharedStyle() const override { return nullptr; }

private:
    EmptyStyleLink() = default;
};

} // namespace Ostrel
