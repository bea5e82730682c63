#include "fonts/FontPreviews.h"

#include <atomic>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>

#include "app/logging/Logger.h"
#include "fonts/FontFamily.h"
#include "fonts/FontLoadException.h"
#include "fonts/GlyphTypeface.h"

namespace Ostrel::Fonts {

namespace {

std::mutex s_previewFolderMutex;
std::filesystem::path s_previewFolder;

std::string PreviewHash(const std::string& text) {
    // FNV-1a, 64 bits: stable across runs and builds (std::hash is not).
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(h));
    return buffer;
}

} // namespace

void FontPreviews::SetFolder(std::filesystem::path folder) {
    std::lock_guard lock(s_previewFolderMutex);
    s_previewFolder = std::move(folder);
}

std::filesystem::path FontPreviews::Folder() {
    std::lock_guard lock(s_previewFolderMutex);
    return s_previewFolder;
}

std::filesystem::path FontPreviews::FileFor(const std::filesystem::path& folder, const std::string& familyName) {
    std::string safe;
    for (unsigned char c : familyName) safe += std::isalnum(c) || c == '-' || c == '_' ? char(c) : '_';
    if (safe.size() > 64) safe.resize(64);
    return folder / (safe + "." + PreviewHash(familyName) + ".path");
}

std::string FontPreviews::Render(const FontFamily& family) {
    auto face = family.RegularFace();
    if (!face) throw FontLoadException("The family \"" + family.Name() + "\" has no face to draw a preview with.");
    auto glyphs = face->EnsureGlyphTypeface();
    gfx::SKFont font(glyphs->Typeface(), PreviewSize);
    const float ascent = -font.Metrics().ascent;
    return font.GetTextPath(family.Name(), {0, ascent}).ToSvgPathData();
}

std::string FontPreviews::LoadOrRender(const FontFamily& family) {
    const auto folder = Folder();
    const auto name = family.Name();
    if (!folder.empty()) {
        std::ifstream in(FileFor(folder, name), std::ios::binary);
        if (in) {
            std::ostringstream text;
            text << in.rdbuf();
            if (!text.str().empty()) return text.str();
        }
    }
    std::string data = Render(family);
    if (!folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        const auto file = FileFor(folder, name);
        static std::atomic<unsigned> s_previewWrites{0};
        const auto temporary = std::filesystem::path(file.string() + "." + std::to_string(++s_previewWrites) + ".tmp");
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out << data;
        }
        std::filesystem::rename(temporary, file, ec);
        if (ec) Logger::Log("Font preview not stored: " + ec.message(), LogStatus::Fail, "Fonts      ");
    }
    return data;
}

} // namespace Ostrel::Fonts
