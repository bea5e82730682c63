#pragma once

#include <filesystem>
#include <string>

#include "fonts/FontFace.h"

namespace Ostrel::Fonts {

// A face of the downloadable web-font catalogue. Its data is a file in the fonts folder once
// downloaded (see GoogleFontsProvider); before that loading fails with FontLoadException.
class GoogleFontFace final : public FontFace {
public:
    // address: where the catalogue downloads the face from; file: where the downloaded file is kept.
    GoogleFontFace(std::string familyName, std::string key, std::string name, std::uint16_t weight, std::uint8_t width,
                   FontStyleFlags style, std::string address, std::filesystem::path file);

    FontFaceKind Kind() const override { return FontFaceKind::Web; }
    const std::string& Address() const { return m_address; }
    const std::filesystem::path& File() const { return m_file; }
    // True once the file has been downloaded.
    bool IsDataAvailable() const override;
    // The catalogue tag, then the face text: "[Google] Roboto-Bold 700".
    std::string ToString() const override;

protected:
    gfx::SKTypeface::Ptr LoadTypeface() override;

private:
    std::string m_address;
    std::filesystem::path m_file;
};

} // namespace Ostrel::Fonts
