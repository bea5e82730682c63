#include "gfx/SKFontStyleSet.h"

#include <cstdlib>

#include "gfx/SKFontManager.h"

namespace gfx {

SKFontStyleSet::SKFontStyleSet(std::shared_ptr<SKFontManager> manager, std::string familyName,
                               std::vector<Entry> entries)
    : m_manager(std::move(manager)), m_family(std::move(familyName)), m_entries(std::move(entries)) {}

SKFontStyle SKFontStyleSet::GetStyle(int index) const {
    return index >= 0 && index < Count() ? m_entries[size_t(index)].style : SKFontStyle::Normal();
}

std::string SKFontStyleSet::GetStyleName(int index) const {
    return index >= 0 && index < Count() ? m_entries[size_t(index)].styleName : std::string();
}

SKTypeface::Ptr SKFontStyleSet::CreateTypeface(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    const Entry& e = m_entries[size_t(index)];
    return m_manager ? m_manager->CreateTypeface(e.file, e.index) : SKTypeface::FromFile(e.file, e.index);
}

SKTypeface::Ptr SKFontStyleSet::CreateTypeface(SKFontStyle style) const {
    if (m_entries.empty()) return nullptr;
    // Slant matters most, then width, then weight.
    auto distance = [&style](const SKFontStyle& s) {
        return (s.slant == style.slant ? 0 : 100000) + std::abs(s.width - style.width) * 1000 +
               std::abs(s.weight - style.weight);
    };
    int best = 0;
    for (int i = 1; i < Count(); ++i)
        if (distance(m_entries[size_t(i)].style) < distance(m_entries[size_t(best)].style)) best = i;
    return CreateTypeface(best);
}

} // namespace gfx
