#pragma once

#include <filesystem>
#include <memory>

#include "fonts/FontProviderBase.h"

namespace Ostrel::Fonts {

// The program's own UI family, Inter, read from the font files that come with the program: every
// "Inter-*.otf" and "Inter-*.ttf" of the embedded-fonts folder. Loaded at construction (a few files).
class EmbeddedUiFontsProvider final : public FontProviderBase {
public:
    // The family the folder is expected to hold.
    static constexpr const char* FamilyName = "Inter";
    // Where the Debian package puts Inter.
    static constexpr const char* DefaultFolder = "/usr/share/fonts/opentype/inter";

    // The process-wide setting that says where the embedded fonts come from. Set it at start-up, before
    // the shared provider is first used. Thread-safe.
    static void SetFontsFolder(std::filesystem::path folder);
    static std::filesystem::path FontsFolder();
    // The provider over FontsFolder(), made on first use.
    static std::shared_ptr<EmbeddedUiFontsProvider> Shared();

    // Reads the folder now. A file that is not a font is logged and skipped.
    explicit EmbeddedUiFontsProvider(const std::filesystem::path& folder);

    const std::filesystem::path& Folder() const { return m_folder; }

private:
    std::filesystem::path m_folder;
};

} // namespace Ostrel::Fonts
