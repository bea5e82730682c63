#include "fonts/EmbeddedFontFace.h"

#include "fonts/FontLoadException.h"

namespace Ostrel::Fonts {

EmbeddedFontFace::EmbeddedFontFace(Info info, gfx::SKData::Ptr data, int index)
    : FontFace(info.FamilyName, info.PostScriptName, info.Name, info.Weight, info.Width, info.Style),
      m_displayName(std::move(info.DisplayName)),
      m_fileName(std::move(info.FileName)),
      m_dataPath(info.DataPath.empty() ? DataPathOf(m_fileName) : std::move(info.DataPath)),
      m_data(std::move(data)),
      m_index(index) {}

std::string EmbeddedFontFace::DisplayName() const {
    return m_displayName.empty() ? FontFace::DisplayName() : m_displayName;
}

gfx::SKTypeface::Ptr EmbeddedFontFace::LoadTypeface() {
    if (!m_data)
        throw FontLoadException("The embedded font \"" + DisplayName() + "\" has no font data (file \"" + m_fileName +
                                "\").");
    std::string error;
    auto typeface = gfx::SKTypeface::FromData(m_data, m_index, &error);
    if (!typeface)
        throw FontLoadException("The embedded font \"" + DisplayName() + "\" (file \"" + m_fileName +
                                "\") cannot be read: " + error + ".");
    return typeface;
}

} // namespace Ostrel::Fonts
