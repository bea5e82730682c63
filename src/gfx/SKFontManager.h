#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/SKData.h"
#include "gfx/SKFontStyle.h"
#include "gfx/SKFontStyleSet.h"
#include "gfx/SKTypeface.h"

namespace gfx {

// The installed fonts, through fontconfig. Calls are safe from any thread. Typefaces are cached by file
// and face index while anyone holds them, so matching the same face twice gives the same object.
class SKFontManager : public std::enable_shared_from_this<SKFontManager> {
public:
    using Ptr = std::shared_ptr<SKFontManager>;

    // The process-wide manager.
    static Ptr Default();

    // Every installed face: outline fonts and colour bitmap fonts (emoji), variable fonts as their named
    // instances (index with the instance in its upper 16 bits). Entries carry family, style name and
    // PostScript name; sorted by family, then as GetFontStyles sorts. One pass over the catalogue.
    std::vector<SKFontStyleSet::Entry> ListFaces() const;

    // The names of the installed families, sorted, without repeats.
    std::vector<std::string> GetFontFamilies() const;
    int FontFamilyCount() const { return int(GetFontFamilies().size()); }
    // The faces of an installed family (name compared without regard to case); an empty set when the
    // family is not installed.
    std::shared_ptr<SKFontStyleSet> GetFontStyles(std::string_view familyName);
    // The face of the family closest to style. Null when the family is not installed, unless
    // allowSubstitute is set: then the system's substitute for the name (generic names such as
    // "sans-serif" need it).
    SKTypeface::Ptr MatchFamily(std::string_view familyName, SKFontStyle style = SKFontStyle::Normal(),
                                bool allowSubstitute = false);
    // A typeface that has a glyph for the code point, preferring the family and style given and the
    // languages given as BCP 47 tags; null when no installed font has it.
    SKTypeface::Ptr MatchCharacter(std::string_view familyName, SKFontStyle style, std::span<const std::string> bcp47,
                                   char32_t codepoint);
    SKTypeface::Ptr MatchCharacter(char32_t codepoint) {
        return MatchCharacter({}, SKFontStyle::Normal(), {}, codepoint);
    }

    // Typefaces from files or memory (as SKTypeface::FromFile / FromData, but cached for files).
    SKTypeface::Ptr CreateTypeface(const std::filesystem::path& path, int index = 0);
    SKTypeface::Ptr CreateTypeface(SKData::Ptr data, int index = 0) {
        return SKTypeface::FromData(std::move(data), index);
    }

    // Rereads the font folders (and the configuration file, for a manager made from one), so fonts
    // installed since start are found.
    void Rescan();

    // A manager over the user's fontconfig configuration.
    SKFontManager();
    // A manager over a configuration file of its own (tests, sandboxes): only the folders it names are
    // searched. A file that fontconfig cannot load gives a manager without fonts.
    explicit SKFontManager(const std::filesystem::path& configFile);
    ~SKFontManager();
    SKFontManager(const SKFontManager&) = delete;
    SKFontManager& operator=(const SKFontManager&) = delete;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace gfx
