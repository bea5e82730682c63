#pragma once

#include <filesystem>
#include <string>

#include "fonts/FontProviderBase.h"
#include "gfx/SKFontManager.h"

namespace Ostrel::Fonts {

// The fonts installed on the system, through the drawing library's font manager (fontconfig). The list
// of faces is kept in a cache file between runs and rebuilt when the program version changes, when the
// file is missing or damaged, and on ReloadFonts.
//
// Loading runs on the worker pool; LoadingTask completes when the list is in place. Thread-safe.
class SystemFontsProvider final : public FontProviderBase {
public:
    struct Options {
        // Null: the process-wide manager over the user's fontconfig configuration.
        gfx::SKFontManager::Ptr Manager;
        // The cache file; empty keeps no cache.
        std::filesystem::path CacheFile;
        // The cache is rebuilt when this differs from the version that wrote it. Empty: this build's.
        std::string ProgramVersion;
    };

    // Starts loading at once.
    explicit SystemFontsProvider(Options options);
    ~SystemFontsProvider() override;

    const gfx::SKFontManager::Ptr& Manager() const { return m_manager; }
    const std::filesystem::path& CacheFile() const { return m_cacheFile; }
    // This build's version text.
    static std::string BuildVersion();

    // Discards the cached list (file included), asks the system again and writes a new cache. The
    // returned task (also the new LoadingTask) completes when the new list is in place.
    Task<> ReloadFonts();

private:
    void Load(bool useCache);

    gfx::SKFontManager::Ptr m_manager;
    std::filesystem::path m_cacheFile;
    std::string m_version;
};

} // namespace Ostrel::Fonts
