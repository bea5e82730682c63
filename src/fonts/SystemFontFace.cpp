#include "fonts/SystemFontFace.h"

#include "fonts/FontLoadException.h"

namespace Ostrel::Fonts {

SystemFontFace::SystemFontFace(std::string familyName, std::string key, std::string name, std::uint16_t weight,
                               std::uint8_t width, FontStyleFlags style, std::filesystem::path file, int index,
                               gfx::SKFontManager::Ptr manager)
    : FontFace(std::move(familyName), std::move(key), std::move(name), weight, width, style),
      m_file(std::move(file)),
      m_index(index),
      m_manager(std::move(manager)) {}

std::shared_ptr<SystemFontFace> SystemFontFace::FromTypeface(const gfx::SKTypeface::Ptr& typeface) {
    if (!typeface) return nullptr;
    const auto style = typeface->FontStyle();
    auto face = std::make_shared<SystemFontFace>(
        typeface->FamilyName(), KeyOf(typeface->PostScriptName(), typeface->FamilyName(), typeface->StyleName()),
        typeface->StyleName(), std::uint16_t(style.weight), std::uint8_t(style.width), StyleOf(style.slant),
        typeface->FilePath(), typeface->TtcIndex());
    face->SetTypeface(typeface);
    return face;
}

FontStyleFlags SystemFontFace::StyleOf(gfx::SKFontStyleSlant slant) {
    switch (slant) {
        case gfx::SKFontStyleSlant::Italic: return FontStyleFlags::Italic;
        case gfx::SKFontStyleSlant::Oblique: return FontStyleFlags::Oblique;
        default: return FontStyleFlags::None;
    }
}

std::string SystemFontFace::KeyOf(const std::string& postScriptName, const std::string& family,
                                  const std::string& style) {
    if (!postScriptName.empty()) return postScriptName;
    std::string key;
    for (char c : family)
        if (c != ' ') key += c;
    if (!style.empty()) {
        key += '-';
        for (char c : style)
            if (c != ' ') key += c;
    }
    return key;
}

gfx::SKTypeface::Ptr SystemFontFace::LoadTypeface() {
    gfx::SKTypeface::Ptr typeface;
    std::string error;
    if (m_manager)
        typeface = m_manager->CreateTypeface(m_file, m_index);
    else
        typeface = gfx::SKTypeface::FromFile(m_file, m_index, &error);
    if (!typeface && error.empty()) typeface = gfx::SKTypeface::FromFile(m_file, m_index, &error);
    if (!typeface)
        throw FontLoadException("Cannot load the font \"" + DisplayName() + "\" from \"" + m_file.string() +
                                "\": " + (error.empty() ? "unknown error" : error) + ".");
    return typeface;
}

} // namespace Ostrel::Fonts
