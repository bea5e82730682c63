#include "TestFonts.h"

#include <fstream>

namespace Ostrel::Fonts::Testing {

namespace {

std::filesystem::path WriteConfig(const std::filesystem::path& folder, bool withFonts) {
    static const char* const fontDirs[] = {
        "/usr/share/fonts/opentype/inter", "/usr/share/fonts/truetype/dejavu",    "/usr/share/fonts/truetype/noto",
        "/usr/share/fonts/truetype/wqy",   "/usr/share/fonts/truetype/kacst-one", "/usr/share/fonts/truetype/ezra",
    };
    const auto file = folder / (withFonts ? "fonts.conf" : "empty.conf");
    std::ofstream out(file);
    out << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n<fontconfig>\n";
    if (withFonts)
        for (const char* dir : fontDirs) out << "  <dir>" << dir << "</dir>\n";
    out << "  <cachedir>" << (folder / "cache").string() << "</cachedir>\n</fontconfig>\n";
    return file;
}

Ostrel::Testing::TempDir& ConfigFolder() {
    static Ostrel::Testing::TempDir folder;
    return folder;
}

} // namespace

gfx::SKFontManager::Ptr TestFontManager() {
    static const auto manager = std::make_shared<gfx::SKFontManager>(WriteConfig(ConfigFolder().Path(), true));
    return manager;
}

gfx::SKFontManager::Ptr EmptyFontManager() {
    static const auto manager = std::make_shared<gfx::SKFontManager>(WriteConfig(ConfigFolder().Path(), false));
    return manager;
}

TestCatalogue::TestCatalogue(std::shared_ptr<IWebFontCatalogue> webFonts, gfx::SKFontManager::Ptr manager) {
    FontsService::Options options;
    options.Settings = Settings;
    options.Folders = Folders();
    options.FontManager = std::move(manager);
    options.WebFonts = std::move(webFonts);
    options.ProgramVersion = "test-1";
    Service = std::make_shared<FontsService>(std::move(options));
    Service->LoadingTask().Wait();
}

FontFolders TestCatalogue::Folders() const {
    return {Folder / "Fonts", Folder / "Fonts" / "Previews", Folder / "Cache"};
}

gfx::SKData::Ptr ReadFont(const std::filesystem::path& path) {
    auto data = gfx::SKData::Create(path);
    if (!data) throw std::runtime_error("test font missing (run scripts/setup.sh): " + path.string());
    return data;
}

} // namespace Ostrel::Fonts::Testing
