#pragma once
#include <cstdint>

namespace Ostrel {

// The icon, and so the kind, of a toast.
enum class ToastIconType : uint8_t {
    None = 0,
    Copy = 1,
    CheckDone = 2,
    Document = 3,
    Warning = 4,
    Update = 5,
    Love = 6,
    Human = 7,
    Trash = 8,
    Smile = 9,
    CloudDisconnect = 10,
    Message = 11,
    Copyright = 12,
    Stars = 13,
};

} // namespace Ostrel
