#pragma once

#include <cstdint>

#include "platform/base/EnumFlags.h"

namespace Ostrel::Vaz {

// The persistent switches of a layer (stored by the document formats under their own keys).
enum class LayerFlags : std::uint32_t {
    None = 0,
    Hidden = 0x1,
    Locked = 0x2,
    Trim = 0x4,
    LockAspect = 0x10,
    IsNameFixed = 0x20,
    FixPosition = 0x40,
    IsMask = 0x80,
    IgnoreMask = 0x100,
    Expanded = 0x200,
    IsEdited = 0x400,
    DrawOnPath = 0x800,
    KeepScroll = 0x1000,
    SkipSelect = 0x2000,
    HasBackground = 0x4000,
    IsTemplate = 0x8000,
    LayoutStretch = 0x10000,
    LayoutGrowStretch = 0x20000,
    LayoutFixPos = 0x40000,
    ClipContent = 0x80000,
    SkipConstraints = 0x100000,
    IsUserResizing = 0x200000,
    SmoothCorners = 0x400000,
    MaskTypeAlpha = 0x800000,
    MaskTypeLuminance = 0x1000000,
    Truncate = 0x2000000,
    WarpGlyphs = 0x4000000,
};

// Layout protocol and cached-query bits.
enum class LayoutFlags : std::uint8_t {
    None = 0,
    HasMasksInsideComputed = 0x02,
    MeasureValid = 0x04,
    ArrangeValid = 0x08,
    HasMasksInsideValue = 0x10,
    Measuring = 0x20,
    EffectsCacheReady = 0x40,
    InstanceChildrenBuilt = 0x80,
};

// Transient editor state; never stored.
enum class UiFlags : std::uint8_t {
    None = 0,
    IsSelected = 0x01,
    IsHovered = 0x02,
    // Set by hotspot and slice layers: not drawn with the content.
    NotDrawnWithContent = 0x04,
    IsInsertedIntoShape = 0x10,
    IsRenaming = 0x20,
    IsTextEditing = 0x40,
    NameAnimated = 0x80,
};

// Flags derived from the ancestors.
enum class TreeFlags : std::uint8_t {
    None = 0,
    InsideHide = 0x01,
    InsideLock = 0x02,
    InsideSelection = 0x04,
    InsideInstance = 0x08,
    InsideShapeGroup = 0x10,
    InsideMask = 0x20,
    InsideDocument = 0x40,
    InsideAutoLayout = 0x80,
};

enum class MaskType : std::uint8_t { Vector = 0, Alpha = 1, Luminance = 2 };

// The kinds of box GetBoundingBox gives.
enum class BoundsType : std::uint8_t {
    Bounds = 0,
    Outlined = 1,
    External = 2,
    ExternalShadowsOnly = 3,
    ExternalShadowsOnlyNoFlips = 4,
    Local = 5,
    LocalOutlined = 6,
};

OSTREL_ENUM_FLAGS(LayerFlags)
OSTREL_ENUM_FLAGS(LayoutFlags)
OSTREL_ENUM_FLAGS(UiFlags)
OSTREL_ENUM_FLAGS(TreeFlags)

} // namespace Ostrel::Vaz
