#include "fonts/FontExtensions.h"

namespace Ostrel::Fonts {

bool FontExtensions::IsAcceptEmbeding(const gfx::SKTypeface::Ptr& typeface) {
    if (!typeface) return false;
    auto os2 = typeface->GetTableData(gfx::SKTypeface::Tag("OS/2"));
    if (!os2 || os2->Size() < 10) return true;
    const std::uint16_t fsType = std::uint16_t(os2->Data()[8] << 8 | os2->Data()[9]);
    constexpr std::uint16_t Restricted = 0x0002, PreviewPrint = 0x0004, Editable = 0x0008, BitmapOnly = 0x0200;
    if (fsType & BitmapOnly) return false;
    if ((fsType & Restricted) && !(fsType & (PreviewPrint | Editable))) return false;
    return true;
}

} // namespace Ostrel::Fonts
