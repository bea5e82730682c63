#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "gfx/SKFontStyle.h"
#include "gfx/SKTypeface.h"

namespace gfx {

class SKFontManager;

// The faces of one installed font family, as SKFontManager::GetFontStyles lists them. A snapshot:
// immutable, safe from any thread.
class SKFontStyleSet {
public:
    struct Entry {
        SKFontStyle style;
        std::string styleName;
        std::filesystem::path file;
        int index = 0;
        // Filled by SKFontManager::ListFaces.
        std::string family;
        std::string postScriptName;
        bool color = false; // a colour font (emoji), possibly without outlines
    };

    SKFontStyleSet(std::shared_ptr<SKFontManager> manager, std::string familyName, std::vector<Entry> entries);

    const std::string& FamilyName() const { return m_family; }
    int Count() const { return int(m_entries.size()); }
    // Out-of-range indexes give Normal() and an empty name.
    SKFontStyle GetStyle(int index) const;
    std::string GetStyleName(int index) const;
    // The typeface of one face; null for an out-of-range index or a file that no longer loads.
    SKTypeface::Ptr CreateTypeface(int index) const;
    // The face closest to style; null for an empty set.
    SKTypeface::Ptr CreateTypeface(SKFontStyle style) const;

private:
    std::shared_ptr<SKFontManager> m_manager;
    std::string m_family;
    std::vector<Entry> m_entries;
};

} // namespace gfx
