// The fonts the tests use: Debian's font packages (installed by scripts/setup.sh) seen through a private
// fontconfig configuration, so results never depend on what else the machine has installed.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "fonts/FontsService.h"
#include "gfx/SKData.h"
#include "gfx/SKFontManager.h"
#include "support/TempDir.h"

namespace Ostrel::Fonts::Testing {

// Font files used directly.
inline const std::filesystem::path InterRegular = "/usr/share/fonts/opentype/inter/Inter-Regular.otf";
inline const std::filesystem::path DejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline const std::filesystem::path DejaVuSansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
inline const std::filesystem::path NotoColorEmoji = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
inline const std::filesystem::path InterVariable = "/usr/share/fonts/truetype/inter-vf/Inter-roman.var.ttf";

// A font manager over the private configuration (the test font folders only). Made once.
gfx::SKFontManager::Ptr TestFontManager();
// A font manager over a configuration without font folders.
gfx::SKFontManager::Ptr EmptyFontManager();

// A catalogue over the test fonts with its own folders and program version, and settings the test can
// change.
struct TestCatalogue {
    Ostrel::Testing::TempDir Folder;
    std::shared_ptr<FontSettings> Settings = std::make_shared<FontSettings>();
    std::shared_ptr<FontsService> Service;

    explicit TestCatalogue(std::shared_ptr<IWebFontCatalogue> webFonts = nullptr,
                           gfx::SKFontManager::Ptr manager = TestFontManager());
    FontFolders Folders() const;
};

gfx::SKData::Ptr ReadFont(const std::filesystem::path& path);

} // namespace Ostrel::Fonts::Testing
