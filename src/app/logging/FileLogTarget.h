#pragma once
#include "app/logging/ILogTarget.h"
#include "platform/base/Task.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>

namespace Ostrel {

class IClock;

// Writes the log to one text file per run in a logs folder and removes old files by count and age.
// The file name is the run's UTC start time, "yyyy.MM.dd_HH.mm.ss.log"; two runs started within
// the same second append to the same file. Lines are UTF-8, end in CR LF and are flushed at once.
class FileLogTarget : public ILogTarget {
public:
    // Fixes the file path from the clock's UTC time and starts the folder clean-up on a worker.
    // The file itself is created by the first line written.
    FileLogTarget(std::filesystem::path folderPath, int32_t maxFiles, int32_t maxAgeDays, uint8_t maxLevel,
                  std::shared_ptr<IClock> clock = nullptr);
    ~FileLogTarget() override;
    FileLogTarget(const FileLogTarget&) = delete;
    FileLogTarget& operator=(const FileLogTarget&) = delete;

    const std::filesystem::path& FolderPath() const { return m_folderPath; }
    const std::filesystem::path& FilePath() const { return m_filePath; }
    int32_t MaxFiles() const { return m_maxFiles; }
    int32_t MaxAgeDays() const { return m_maxAgeDays; }
    uint8_t MaxLevel() const { return m_maxLevel; }

    // Writes item.ToString() as one line when level <= MaxLevel. Never throws; when the file cannot
    // be opened (also under a GUID-prefixed name) lines are dropped for the rest of the run.
    void Log(const LogItem& item, uint8_t level) override;

    // FolderPath joined with the clock's UTC time as "yyyy.MM.dd_HH.mm.ss" and ".log".
    std::filesystem::path GenerateNewFilePath() const;

    // Deletes, oldest first, "*.log" and "*.txt" files directly in the folder that are older than
    // MaxAgeDays, but only while at least MaxFiles such files remain. Other files are ignored.
    // A listing or deleting failure ends the clean-up quietly.
    void CleanUpLogFolder() const;

    // Completes when the clean-up started by the constructor has finished.
    Task<> CleanUpTask() const { return m_cleanUp; }

    // Opens this run's file in the user's default program; failures are ignored.
    void OpenLogFile() const;

    // Flushes and copies this run's file to destination, overwriting it; failures are ignored.
    void CopyCurrentLogToFile(const std::filesystem::path& destination);

    // The time used for a file's age: its creation time, or its last write time when that is
    // earlier or the file system keeps no creation time.
    static std::chrono::system_clock::time_point CreationTimeUtc(const std::filesystem::path& file);

private:
    static void CleanUp(const std::filesystem::path& folder, int32_t maxFiles, int32_t maxAgeDays,
                        std::chrono::system_clock::time_point now);
    bool EnsureOpenLocked();

    std::filesystem::path m_folderPath;
    std::filesystem::path m_filePath;
    int32_t m_maxFiles;
    int32_t m_maxAgeDays;
    uint8_t m_maxLevel;
    std::shared_ptr<IClock> m_clock;
    Task<> m_cleanUp;

    enum class OutputState { Closed, Open, Off };
    std::mutex m_writeLock;
    OutputState m_state = OutputState::Closed;
    std::FILE* m_file = nullptr;
    std::filesystem::path m_openedPath; // differs from m_filePath after the GUID fallback
};

} // namespace Ostrel
