#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "gfx/SKFontStyleSet.h"

namespace Ostrel::Fonts {

// The file that keeps the list of installed faces between runs, so start-up does not ask the system
// for every font. JSON: {"version": program version, "faces": [{"family", "name", "key", "weight",
// "width", "slant", "file", "index", "color"}, ...]}.
class SystemFontsCache {
public:
    // The file's name; it lives in the cache folder.
    static constexpr const char* FileName = "SystemFontsCache2.json";

    // The faces stored in file when it holds a list written by programVersion. Nothing when the file is
    // missing, of another version, or damaged in any way (never throws for bad content). Read through a
    // 4096-byte buffer, never as one whole text.
    static std::optional<std::vector<gfx::SKFontStyleSet::Entry>> Read(const std::filesystem::path& file,
                                                                       const std::string& programVersion);
    // Writes the list beside file and moves it into place. False (and logged) when that fails.
    static bool Write(const std::filesystem::path& file, const std::string& programVersion,
                      const std::vector<gfx::SKFontStyleSet::Entry>& faces);
};

} // namespace Ostrel::Fonts
