#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Ostrel::Storage {

// The one place that knows where the program keeps its files. Every folder is resolved on first use below
// the per-user data root (or the temporary folder, or the program's own folder), created when missing, and
// then returned unchanged for the rest of the run. The file helpers never fail. Thread-safe; RealizeAppPaths
// belongs to start-up, before other threads read folders.
class PathsHelper {
public:
    PathsHelper() = delete;

    static constexpr std::string_view AppFolderName = "Ostrel";

    // The per-user data root (XDG data home), or the run's own root after "-randomAppData".
    static std::filesystem::path SystemAppDataPath();
    static std::filesystem::path ExecutablePath();
    static std::filesystem::path BaseDirectory();
    static std::filesystem::path SystemTempPath();

    // With "-randomAppData" among the arguments (exact, case-sensitive), moves the data root to
    // SystemAppDataPath / "RandomAppData" / a new short id and creates it; folders resolved before are
    // forgotten. Otherwise does nothing.
    static void RealizeAppPaths(const std::vector<std::string>& arguments);

    static std::filesystem::path OstrelAppDataFolderPath();
    static std::filesystem::path LogsDirectoryPath();
    static std::filesystem::path FontsDirectoryPath();
    static std::filesystem::path FontsPreviewsDirectoryPath();
    static std::filesystem::path CacheDirectoryPath();
    static std::filesystem::path DocumentsDirectoryPath();
    static std::filesystem::path ImagesDirectoryPath();
    static std::filesystem::path GlobalPatternFillsPath();
    static std::filesystem::path UserAvatarsDirectoryPath();
    static std::filesystem::path TeamLogosDirectoryPath();
    static std::filesystem::path DocumentPreviewsDirectoryPath();
    // Private to the user (0700): it holds the settings, some of them secret.
    static std::filesystem::path SettingsDirectoryPath();
    static std::filesystem::path OstrelTempDataFolderPath();
    static std::filesystem::path AssetsPath();
    static std::filesystem::path SystemGlobalPatternFillsPath();
    static std::filesystem::path PreCachePath();

    // The path stored for name, or the one build() makes, stored and created (with TryCreateDirectory).
    static std::filesystem::path GetOrCreateDirectory(const std::function<std::filesystem::path()>& build,
                                                      const std::string& name);

    // Creates the folder and missing parents; errors are swallowed.
    static void TryCreateDirectory(const std::filesystem::path& path);
    // Deletes the folder with everything in it; errors are swallowed.
    static void TryDeleteDirectory(const std::filesystem::path& path);
    static void TryDeleteFile(const std::filesystem::path& path);
    // Deletes the folder when no file in it or below counts: names starting with "." and "Thumbs.db" do not.
    // A failure to list the folder reaches the caller.
    static void TryDeleteEmptyDirectory(const std::filesystem::path& path);
    // The file exists and is longer than 100 bytes.
    static bool FileExistsAndNotEmpty(const std::filesystem::path& path);
    // The text without the characters that file names cannot hold on any desktop system (control
    // characters and " < > | : * ? \ /).
    static std::string FixFileName(std::string_view text);
};

} // namespace Ostrel::Storage
