#pragma once

#include "gfx/SKRect.h"
#include "platform/base/Guid.h"

namespace Ostrel::Vaz {

// The view an undo operation was made in: the page shown (the empty id when none was selected) and the
// visible canvas area in document coordinates.
struct OperationViewState {
    Guid PageId;
    gfx::SKRect VisibleArea;

    bool operator==(const OperationViewState&) const = default;
};

} // namespace Ostrel::Vaz
