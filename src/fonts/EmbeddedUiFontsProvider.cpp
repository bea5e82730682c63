#include "fonts/EmbeddedUiFontsProvider.h"

#include <algorithm>
#include <mutex>

#include "app/logging/Logger.h"
#include "fonts/SystemFontFace.h"

namespace Ostrel::Fonts {

namespace {

std::mutex s_uiFontsMutex;
std::filesystem::path s_uiFontsFolder = EmbeddedUiFontsProvider::DefaultFolder;

bool IsUiFontFile(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    const std::string ext = file.extension().string();
    return name.rfind("Inter-", 0) == 0 && (ext == ".otf" || ext == ".ttf");
}

} // namespace

void EmbeddedUiFontsProvider::SetFontsFolder(std::filesystem::path folder) {
    std::lock_guard lock(s_uiFontsMutex);
    s_uiFontsFolder = std::move(folder);
}

std::filesystem::path EmbeddedUiFontsProvider::FontsFolder() {
    std::lock_guard lock(s_uiFontsMutex);
    return s_uiFontsFolder;
}

std::shared_ptr<EmbeddedUiFontsProvider> EmbeddedUiFontsProvider::Shared() {
    static const auto provider = std::make_shared<EmbeddedUiFontsProvider>(FontsFolder());
    return provider;
}

EmbeddedUiFontsProvider::EmbeddedUiFontsProvider(const std::filesystem::path& folder)
    : FontProviderBase(FontProviderType::System), m_folder(folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && IsUiFontFile(it->path())) files.push_back(it->path());
    std::sort(files.begin(), files.end());
    std::vector<FontFace::Ptr> faces;
    for (const auto& file : files) {
        std::string error;
        auto typeface = gfx::SKTypeface::FromFile(file, 0, &error);
        if (!typeface) {
            Logger::Log("Embedded font skipped: " + file.string() + ": " + error, LogStatus::Fail, "Fonts      ");
            continue;
        }
        faces.push_back(SystemFontFace::FromTypeface(typeface));
    }
    // Weights ascending, upright before italic, as the family's face list is shown.
    std::stable_sort(faces.begin(), faces.end(), [](const FontFace::Ptr& a, const FontFace::Ptr& b) {
        return std::tuple(a->Width(), a->IsItalic(), a->Weight()) < std::tuple(b->Width(), b->IsItalic(), b->Weight());
    });
    if (faces.empty()) Logger::Log("No embedded UI fonts in " + folder.string(), LogStatus::Fail, "Fonts      ");
    Publish(FontCatalogue::Group(faces, [](const std::string& name, std::vector<FontFace::Ptr> group) {
        return std::make_shared<FontFamily>(name, std::move(group), FontProviderType::System);
    }));
}

} // namespace Ostrel::Fonts
