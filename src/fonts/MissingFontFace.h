#pragma once

#include "fonts/FontFace.h"

namespace Ostrel::Fonts {

// The placeholder of a font that no provider has: family, key and the name asked for are all the missing
// name; regular style. It draws with the default font, so text that uses it keeps every character.
class MissingFontFace final : public FontFace {
public:
    explicit MissingFontFace(std::string name);

    FontFaceKind Kind() const override { return FontFaceKind::Missing; }

protected:
    // The default font's typeface.
    gfx::SKTypeface::Ptr LoadTypeface() override;
};

} // namespace Ostrel::Fonts
