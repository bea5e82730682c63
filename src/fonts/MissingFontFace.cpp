#include "fonts/MissingFontFace.h"

#include "fonts/DefaultFont.h"

namespace Ostrel::Fonts {

MissingFontFace::MissingFontFace(std::string name) : FontFace(name, name, "Regular", 400, 5, FontStyleFlags::None) {}

gfx::SKTypeface::Ptr MissingFontFace::LoadTypeface() { return DefaultFont::Typeface(); }

} // namespace Ostrel::Fonts
