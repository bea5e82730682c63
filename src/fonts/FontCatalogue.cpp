#include "fonts/FontCatalogue.h"

namespace Ostrel::Fonts {

FontCatalogue::FontCatalogue(std::vector<FontFamily::Ptr> families) : m_families(std::move(families)) {
    for (const auto& family : m_families) {
        m_byName.try_emplace(Fold(family->Name()), family);
        for (const auto& face : family->Faces()) {
            m_byKey.try_emplace(face->Key(), face);
            m_byFoldedKey.try_emplace(Fold(face->Key()), face);
        }
    }
}

std::string FontCatalogue::Fold(std::string_view text) {
    std::string folded(text);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return folded;
}

FontFamily::Ptr FontCatalogue::FindFamily(std::string_view name) const {
    if (m_byName.empty()) return nullptr;
    auto it = m_byName.find(Fold(name));
    return it == m_byName.end() ? nullptr : it->second;
}

FontFace::Ptr FontCatalogue::FindFace(std::string_view key) const {
    if (m_byKey.empty()) return nullptr;
    if (auto it = m_byKey.find(std::string(key)); it != m_byKey.end()) return it->second;
    const std::string folded = Fold(key);
    if (auto it = m_byFoldedKey.find(folded); it != m_byFoldedKey.end()) return it->second;
    if (auto it = m_byName.find(folded); it != m_byName.end()) return it->second->RegularFace();
    return nullptr;
}

} // namespace Ostrel::Fonts
