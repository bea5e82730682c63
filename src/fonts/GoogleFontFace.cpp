#include "fonts/GoogleFontFace.h"

#include "fonts/FontLoadException.h"

namespace Ostrel::Fonts {

GoogleFontFace::GoogleFontFace(std::string familyName, std::string key, std::string name, std::uint16_t weight,
                               std::uint8_t width, FontStyleFlags style, std::string address,
                               std::filesystem::path file)
    : FontFace(std::move(familyName), std::move(key), std::move(name), weight, width, style),
      m_address(std::move(address)),
      m_file(std::move(file)) {}

bool GoogleFontFace::IsDataAvailable() const {
    std::error_code ec;
    return std::filesystem::is_regular_file(m_file, ec);
}

std::string GoogleFontFace::ToString() const { return "[Google] " + FontFace::ToString(); }

gfx::SKTypeface::Ptr GoogleFontFace::LoadTypeface() {
    if (!IsDataAvailable()) throw FontLoadException("The web font \"" + DisplayName() + "\" has not been downloaded.");
    std::string error;
    auto typeface = gfx::SKTypeface::FromFile(m_file, 0, &error);
    if (!typeface)
        throw FontLoadException("The downloaded web font \"" + DisplayName() + "\" cannot be read: " + error + ".");
    return typeface;
}

} // namespace Ostrel::Fonts
