#pragma once

#include "gfx/SKTypeface.h"

namespace Ostrel::Fonts {

class FontExtensions {
public:
    // Whether the font's licence lets a document carry it: the OpenType embedding permissions (OS/2
    // fsType) allow installable, editable or preview-and-print embedding of the outlines. A restricted
    // font, or one that allows bitmap embedding only, refuses. A font without the table allows; a null
    // typeface refuses.
    static bool IsAcceptEmbeding(const gfx::SKTypeface::Ptr& typeface);
};

} // namespace Ostrel::Fonts
