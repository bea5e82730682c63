#pragma once

#include <filesystem>

#include "fonts/FontFace.h"
#include "gfx/SKFontManager.h"

namespace Ostrel::Fonts {

// A face read from a font file: an installed font, the program's own UI family, or a typeface the
// system matched for a character.
class SystemFontFace final : public FontFace {
public:
    // A face of the font file at path (face index, instance in the upper 16 bits for a variable font's
    // named instance), loaded through manager when given (shares its typeface cache).
    SystemFontFace(std::string familyName, std::string key, std::string name, std::uint16_t weight, std::uint8_t width,
                   FontStyleFlags style, std::filesystem::path file, int index,
                   gfx::SKFontManager::Ptr manager = nullptr);
    // A face for a typeface that is already loaded; its properties come from the typeface.
    static std::shared_ptr<SystemFontFace> FromTypeface(const gfx::SKTypeface::Ptr& typeface);

    FontFaceKind Kind() const override { return FontFaceKind::System; }
    const std::filesystem::path& File() const { return m_file; }
    int Index() const { return m_index; }

    // The style bits of a slant.
    static FontStyleFlags StyleOf(gfx::SKFontStyleSlant slant);
    // The key of a typeface: its PostScript name, else family and style joined by "-" without blanks.
    static std::string KeyOf(const std::string& postScriptName, const std::string& family, const std::string& style);

protected:
    gfx::SKTypeface::Ptr LoadTypeface() override;

private:
    std::filesystem::path m_file;
    int m_index;
    gfx::SKFontManager::Ptr m_manager;
};

} // namespace Ostrel::Fonts
