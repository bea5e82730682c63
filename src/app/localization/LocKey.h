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
    Action_Select = 1747,
    Error_HugeBoolOperation = 1748,
    Audio_DeviceNotAllowed = 1749,
    Audio_EmptyAudioData = 1750,
    GridDuplicate = 1751,
};

} // namespace Ostrel
