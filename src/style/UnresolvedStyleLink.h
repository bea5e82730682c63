#pragma once

#include "style/IStyleLink.h"

namespace Ostrel {

// A shared style named by id (read from a file or an undo state) that the document does not hold yet.
class UnresolvedStyleLink final : public IStyleLink {
public:
    explicit UnresolvedStyleLink(std::optional<Guid> id) : m_id(id) {}

    LinkKind Kind() const override { return LinkKind::Unresolved; }
    std::optional<Guid> SharedStyleId() const override { return m_id; }
    std::shared_ptr<SharedStyle> GetSharedStyle() const override { return nullptr; }

private:
    std::optional<Guid> m_id;
};

} // namespace Ostrel
