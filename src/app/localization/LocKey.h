#pragma once
#include <cstdint>

namespace Ostrel {

// Ids of the texts that views and messages show; the text of key k is element k of the current
// culture's array in the localization file. Values are fixed and run from 0 to 1751.
//
// Adding a key: add "Name = number," below (one member per line; the generator reads this file),
// add its English text to resources/localization/en-US.json (and any translations to the
// culture files beside it), then run resources/localization/generate_localization.py, which
// rewrites Localization.json and LocalizationOffsets.inc together and checks that every key here
// has an English text.
enum class LocKey : uint16_t {
    Empty = 0,
    BoolOperations_Difference = 1,
    Operations_FlattenSelection = 2,
    BoolOperations_Intersect = 3,
    BoolOperations_Subtract = 4,
    BoolOperations_Union = 5,
    DateTime_Now = 461,
    // No number for these two is fixed elsewhere; they take free slots at the top of the range.
    // Free slots as well: the boolean path operations' notice about too many layers and its button.
    // Default layer, style and document names; Group and Style have fixed numbers, the rest take free
    // slots below the ones above.
    LayerName_Group = 1033,
    LayerName_Style = 1057,
    LayerName_CopySuffix = 1717,
    LayerName_FigmaDocument = 1718,
    LayerName_Untitled = 1719,
    LayerName_NewLayerStyle = 1720,
    LayerName_NewTextStyle = 1721,
    LayerName_Background = 1722,
    LayerName_Avatar = 1723,
    LayerName_Triangle = 1724,
    LayerName_Clip = 1725,
    LayerName_Star = 1726,
    LayerName_Arrow = 1727,
    LayerName_MaskGroup = 1728,
    LayerName_Polygon = 1729,
    LayerName_Rectangle = 1730,
    LayerName_Oval = 1731,
    LayerName_Circle = 1732,
    LayerName_Line = 1733,
    LayerName_Mask = 1734,
    LayerName_Vector = 1735,
    LayerName_Icon = 1736,
    LayerName_Text = 1737,
    LayerName_Slice = 1738,
    LayerName_Shape = 1739,
    LayerName_Path = 1740,
    LayerName_Page = 1741,
    LayerName_Image = 1742,
    LayerName_Hotspot = 1743,
    LayerName_Frame = 1744,
    LayerName_ComponentInstance = 1745,
    LayerName_Component = 1746,
    Action_Select = 1747,
    Error_HugeBoolOperation = 1748,
    Audio_DeviceNotAllowed = 1749,
    Audio_EmptyAudioData = 1750,
    GridDuplicate = 1751,
};

} // namespace Ostrel
