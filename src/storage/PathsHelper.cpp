#include "storage/PathsHelper.h"

#include <sys/stat.h>
#include <map>
#include <mutex>

#include "app/base/ShortGuid.h"
#include "platform/base/Guid.h"
#include "platform/os/AppFolders.h"

namespace Ostrel::Storage {

namespace fs = std::filesystem;

namespace {

std::mutex s_foldersMutex;
std::map<std::string, fs::path>& Folders() {
    static std::map<std::string, fs::path> folders;
    return folders;
}

constexpr std::string_view s_invalidNameChars = "\"<>|:*?\\/";

} // namespace

fs::path PathsHelper::SystemAppDataPath() { return AppFolders::AppDataRoot(); }

fs::path PathsHelper::ExecutablePath() {
    fs::path exe = AppFolders::ExecutablePath();
    if (exe.empty()) return fs::current_path() / "ostrel";
    return exe;
}

fs::path PathsHelper::BaseDirectory() { return ExecutablePath().parent_path(); }

fs::path PathsHelper::SystemTempPath() {
    std::error_code ec;
    fs::path temp = fs::temp_directory_path(ec);
    return ec ? fs::path("/tmp") : temp;
}

void PathsHelper::RealizeAppPaths(const std::vector<std::string>& arguments) {
    bool random = false;
    for (const auto& argument : arguments) random |= argument == "-randomAppData";
    if (!random) return;
    fs::path root = SystemAppDataPath() / "RandomAppData" / ShortGuid::ToShortGuid(Guid::NewGuid());
    AppFolders::RedirectAppData(root);
    TryCreateDirectory(root);
    std::lock_guard lock(s_foldersMutex);
    Folders().clear();
}

fs::path PathsHelper::GetOrCreateDirectory(const std::function<fs::path()>& build, const std::string& name) {
    {
        std::lock_guard lock(s_foldersMutex);
        auto found = Folders().find(name);
        if (found != Folders().end()) return found->second;
    }
    fs::path path = build();
    {
        std::lock_guard lock(s_foldersMutex);
        Folders()[name] = path;
    }
    TryCreateDirectory(path);
    return path;
}

fs::path PathsHelper::OstrelAppDataFolderPath() {
    return GetOrCreateDirectory([] { return SystemAppDataPath() / "Tarnex" / AppFolderName; },
                                "OstrelAppDataFolderPath");
}
fs::path PathsHelper::LogsDirectoryPath() {
    return GetOrCreateDirectory([] { return OstrelAppDataFolderPath() / "Logs"; }, "LogsDirectoryPath");
}
fs::path PathsHelper::FontsDirectoryPath() {
    return GetOrCreateDirectory([] { return OstrelAppDataFolderPath() / "Fonts"; }, "FontsDirectoryPath");
}
fs::path PathsHelper::FontsPreviewsDirectoryPath() {
    return GetOrCreateDirectory([] { return FontsDirectoryPath() / "Previews"; }, "FontsPreviewsDirectoryPath");
}
fs::path PathsHelper::CacheDirectoryPath() {
    return GetOrCreateDirectory([] { return OstrelAppDataFolderPath() / "Cache"; }, "CacheDirectoryPath");
}
fs::path PathsHelper::DocumentsDirectoryPath() {
    return GetOrCreateDirectory([] { return OstrelAppDataFolderPath() / "Documents"; }, "DocumentsDirectoryPath");
}
fs::path PathsHelper::ImagesDirectoryPath() {
    return GetOrCreateDirectory([] { return OstrelAppDataFolderPath() / "Images"; }, "ImagesDirectoryPath");
}
fs::path PathsHelper::GlobalPatternFillsPath() {
    return GetOrCreateDirectory([] { return ImagesDirectoryPath() / "GlobalPatternFills"; }, "GlobalPatternFillsPath");
}
fs::path PathsHelper::UserAvatarsDirectoryPath() {
    return GetOrCreateDirectory([] { return ImagesDirectoryPath() / "UserAvatars"; }, "UserAvatarsDirectoryPath");
}
fs::path PathsHelper::TeamLogosDirectoryPath() {
    return GetOrCreateDirectory([] { return ImagesDirectoryPath() / "TeamLogos"; }, "TeamLogosDirectoryPath");
}
fs::path PathsHelper::DocumentPreviewsDirectoryPath() {
    return GetOrCreateDirectory([] { return ImagesDirectoryPath() / "DocumentPreviews"; },
                                "DocumentPreviewsDirectoryPath");
}
fs::path PathsHelper::SettingsDirectoryPath() {
    return GetOrCreateDirectory(
        [] {
            fs::path path = OstrelAppDataFolderPath() / "Settings";
            TryCreateDirectory(path);
            ::chmod(path.c_str(), 0700);
            return path;
        },
        "SettingsDirectoryPath");
}
fs::path PathsHelper::OstrelTempDataFolderPath() {
    return GetOrCreateDirectory([] { return SystemTempPath() / "Tarnex" / AppFolderName; }, "OstrelTempDataFolderPath");
}
fs::path PathsHelper::AssetsPath() {
    return GetOrCreateDirectory([] { return BaseDirectory() / "Assets"; }, "AssetsPath");
}
fs::path PathsHelper::SystemGlobalPatternFillsPath() {
    return GetOrCreateDirectory([] { return AssetsPath() / "Images" / "PatternFills"; },
                                "SystemGlobalPatternFillsPath");
}
fs::path PathsHelper::PreCachePath() {
    return GetOrCreateDirectory([] { return AssetsPath() / "PreCache"; }, "PreCachePath");
}

void PathsHelper::TryCreateDirectory(const fs::path& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
}

void PathsHelper::TryDeleteDirectory(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_directory(path, ec)) return;
    fs::remove_all(fs::absolute(path, ec), ec);
}

void PathsHelper::TryDeleteFile(const fs::path& path) {
    std::error_code ec;
    if (fs::is_regular_file(path, ec)) fs::remove(path, ec);
}

void PathsHelper::TryDeleteEmptyDirectory(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_directory(path, ec)) return;
    for (const auto& entry : fs::recursive_directory_iterator(path)) {
        if (entry.is_directory()) continue;
        std::string name = entry.path().filename().string();
        if (name.starts_with('.') || name == "Thumbs.db") continue;
        return;
    }
    TryDeleteDirectory(path);
}

bool PathsHelper::FileExistsAndNotEmpty(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return false;
    auto size = fs::file_size(path, ec);
    return !ec && size > 100;
}

std::string PathsHelper::FixFileName(std::string_view text) {
    std::string fixed;
    fixed.reserve(text.size());
    for (char c : text) {
        if (static_cast<unsigned char>(c) < 32 || s_invalidNameChars.find(c) != std::string_view::npos) continue;
        fixed += c;
    }
    return fixed;
}

} // namespace Ostrel::Storage
