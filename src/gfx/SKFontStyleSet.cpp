#include "gfx/SKFontStyleSet.h"

#include <cstdlib>

#include "gfx/SKFontManager.h"

namespace gfx {

SKFontStyleSet::SKFontStyleSet(std::shared_ptr<SKFontManager> manager, std::string familyName,
                               std::vector<Entry> entries)
    : manager_(std::move(manager)), family_(std::move(familyName)), entries_(std::move(entries)) {}

SKFontStyle SKFontStyleSet::GetStyle(int index) const {
    return index >= 0 && index < Count() ? entries_[size_t(index)].style : SKFontStyle::Normal();
}

std::string SKFontStyleSet::GetStyleName(int index) const {
    return index >= 0 && index < Count() ? entries_[size_t(index)].styleName : std::string();
}

SKTypeface::Ptr SKFontStyleSet::CreateTypeface(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    const Entry& e = entries_[size_t(index)];
    return manager_ ? manager_->CreateTypeface(e.file, e.index) : SKTypeface::FromFile(e.file, e.index);
}

SKTypeface::Ptr SKFontStyleSet::CreateTypeface(SKFontStyle style) const {
    if (entries_.empty()) return nullptr;
    // Slant matters most, then width, then weight.
    auto distance = [&style](const SKFontStyle& s) {
        return (s.slant == style.slant ? 0 : 100000) + std::abs(s.width - style.width) * 1000 +
               std::abs(s.weight - style.weight);
    };
    int best = 0;
    for (int i = 1; i < Count(); ++i)
        if (distance(entries_[size_t(i)].style) < distance(entries_[size_t(best)].style)) best = i;
    return CreateTypeface(best);
}

} // namespace gfx
