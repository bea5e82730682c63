#include "fonts/MissingFontsService.h"

#include <algorithm>

namespace Ostrel::Fonts {

std::shared_ptr<MissingFontFace> MissingFontsService::GetOrCreateMissingFace(std::string_view name) {
    std::shared_ptr<MissingFontFace> face;
    {
        std::lock_guard lock(m_mutex);
        auto [it, added] = m_byName.try_emplace(std::string(name));
        if (!added) return it->second;
        it->second = std::make_shared<MissingFontFace>(std::string(name));
        m_faces.push_back(it->second);
        face = it->second;
    }
    m_changed.Raise();
    return face;
}

void MissingFontsService::RemoveMissingFonts(std::span<const std::string> names) {
    {
        std::lock_guard lock(m_mutex);
        for (const auto& name : names) {
            auto it = m_byName.find(name);
            if (it == m_byName.end()) continue;
            std::erase(m_faces, it->second);
            m_byName.erase(it);
        }
    }
    m_changed.Raise();
}

std::vector<std::shared_ptr<MissingFontFace>> MissingFontsService::MissingFonts() const {
    std::lock_guard lock(m_mutex);
    return m_faces;
}

bool MissingFontsService::HasMissingFonts() const {
    std::lock_guard lock(m_mutex);
    return !m_faces.empty();
}

} // namespace Ostrel::Fonts
