#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/base/Guid.h"

namespace Ostrel {

class SharedStyle;

// Which shared style a styled layer follows: the one empty link, an unresolved id, the shared style
// itself, or an instance's override. Links compare by identity only: two unresolved links with the same
// id are different links. The followed style is read through GetSharedStyle(), since SharedStyle, being a
// link itself, cannot have a member named after its own class.
class IStyleLink {
public:
    enum class LinkKind : std::uint8_t { Empty, Unresolved, SharedStyle, Overridden };

    virtual ~IStyleLink() = default;

    virtual LinkKind Kind() const = 0;
    // The id of the followed shared style, or none.
    virtual std::optional<Guid> SharedStyleId() const = 0;
    // The followed shared style, or none (the empty link and unresolved links).
    virtual std::shared_ptr<SharedStyle> GetSharedStyle() const = 0;
};

} // namespace Ostrel
