#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "gfx/SKPoint.h"
#include "gfx/SKSize.h"
#include "platform/base/Guid.h"

namespace Ostrel::Vaz {

// The device a frame is previewed in: its name, size and the device template it comes from, with the
// prototype player's scroll position over the frame.
class PrototypeViewport {
public:
    // A copy of the four stored fields; the scroll offset starts at (0, 0).
    std::shared_ptr<PrototypeViewport> Clone() const;
    // Equal name (ordinal), size and ids; the scroll offset is not compared.
    bool Equals(const PrototypeViewport& other) const;
    bool operator==(const PrototypeViewport& other) const { return Equals(other); }
    std::size_t GetHashCode() const;

    std::string Name;
    gfx::SKSize Size;
    // Empty when none.
    Guid LibraryId;
    Guid TemplateId;
    // Transient: moved by the frame's scrolling; never cloned, compared, hashed or stored.
    gfx::SKPoint ScrollOffset;
};

} // namespace Ostrel::Vaz
