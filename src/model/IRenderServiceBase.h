#pragma once

#include "gfx/SKRect.h"
#include "platform/base/Event.h"

namespace Ostrel::Vaz {

// The document's renderer as layers see it.
class IRenderServiceBase {
public:
    virtual ~IRenderServiceBase() = default;

    // Raises the pending refresh level to at least `level` and asks for a frame.
    virtual void Refresh(int level) = 0;
    // The canvas area currently shown, in document coordinates.
    virtual gfx::SKRect VisibleArea() const = 0;
    // Raised when the graphics device is lost and rendering resources must be made again.
    virtual Event<>& DeviceLost() = 0;
};

} // namespace Ostrel::Vaz
