#pragma once

#include <cstdint>

#include "platform/base/EnumFlags.h"

namespace Ostrel::Vaz {

// The node's flag word: bits 0 to 6 are switches, bits 7 to 15 say that a cached value is valid.
enum class NodeFlags : std::uint16_t {
    None = 0,
    Disposed = 0x0001,
    HitTestable = 0x0002,
    AlwaysOnScreen = 0x0004,
    // The next attachment is silent: no tree-change notification, bounds cleared without redraw.
    AddSilently = 0x0008,
    // The node keeps its render transform when it is attached.
    KeepTransformOnAdd = 0x0010,
    IgnoreParentTransform = 0x0020,
    BoundsValid = 0x0080,
    BoundsOutlinedValid = 0x0100,
    BoundsExternalValid = 0x0200,
    BoundsLocalValid = 0x0400,
    BoundsLocalOutlinedValid = 0x0800,
    TreePositionValid = 0x1000,
    CombinedPathValid = 0x2000,
    CombinedWithBordersValid = 0x4000,
    RenderTransformValid = 0x8000,
};

OSTREL_ENUM_FLAGS(NodeFlags)

} // namespace Ostrel::Vaz
