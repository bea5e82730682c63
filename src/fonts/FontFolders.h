#pragma once

#include <filesystem>

namespace Ostrel::Fonts {

// The folders of the font catalogue: downloaded web and emoji fonts, family previews, and the cache
// folder that holds the system-font cache file. Plain paths; the catalogue creates them when it writes.
struct FontFolders {
    std::filesystem::path Fonts;    // app data / "Fonts"
    std::filesystem::path Previews; // app data / "Fonts" / "Previews"
    std::filesystem::path Cache;    // app data / "Cache"

    // The folders below the application data folder of this run.
    static FontFolders Default();
};

} // namespace Ostrel::Fonts
