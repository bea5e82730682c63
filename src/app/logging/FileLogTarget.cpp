#include "app/logging/FileLogTarget.h"

#include "platform/base/Clock.h"
#include "platform/base/Guid.h"
#include "platform/base/WorkerPool.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <cerrno>
#include <ctime>
#include <thread>
#include <vector>

extern char** environ;

namespace Ostrel {

namespace fs = std::filesystem;
using SysTime = std::chrono::system_clock::time_point;

namespace {

SysTime FromFileTime(fs::file_time_type t) {
    return std::chrono::time_point_cast<std::chrono::system_clock::duration>(fs::file_time_type::clock::to_sys(t));
}

bool IsLogFileName(const fs::path& path) {
    auto ext = path.extension().string();
    return ext == ".log" || ext == ".txt";
}

} // namespace

FileLogTarget::FileLogTarget(fs::path folderPath, int32_t maxFiles, int32_t maxAgeDays, uint8_t maxLevel,
                             std::shared_ptr<IClock> clock)
    : m_folderPath(std::move(folderPath)),
      m_maxFiles(maxFiles),
      m_maxAgeDays(maxAgeDays),
      m_maxLevel(maxLevel),
      m_clock(clock ? std::move(clock) : std::shared_ptr<IClock>(std::shared_ptr<IClock>(), &SystemClock::Instance())) {
    m_filePath = GenerateNewFilePath();

    // The clean-up works on copies so that it may outlive this object.
    TaskCompletionSource<> done;
    m_cleanUp = done.Task();
    WorkerPool::Shared().Post([folder = m_folderPath, maxFiles, maxAgeDays, clock = m_clock, done]() mutable {
        CleanUp(folder, maxFiles, maxAgeDays, clock->UtcNow());
        done.SetResult();
    });
}

FileLogTarget::~FileLogTarget() {
    std::lock_guard lock(m_writeLock);
    if (m_file) std::fclose(m_file);
}

fs::path FileLogTarget::GenerateNewFilePath() const {
    auto now = m_clock->UtcNow();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char name[32];
    std::strftime(name, sizeof name, "%Y.%m.%d_%H.%M.%S", &utc);
    return m_folderPath / (std::string(name) + ".log");
}

void FileLogTarget::Log(const LogItem& item, uint8_t level) {
    if (level > m_maxLevel) return;
    std::string line = item.ToString();
    line += "\r\n";

    std::lock_guard lock(m_writeLock);
    if (!EnsureOpenLocked()) return;
    if (std::fwrite(line.data(), 1, line.size(), m_file) == line.size()) std::fflush(m_file);
}

bool FileLogTarget::EnsureOpenLocked() {
    if (m_state == OutputState::Open) return true;
    if (m_state == OutputState::Off) return false;

    // Appending, so a second run started within the same second adds to the first's file.
    auto open = [this](const fs::path& path) {
        m_file = std::fopen(path.c_str(), "ab");
        if (m_file) m_openedPath = path;
        return m_file != nullptr;
    };
    if (open(m_filePath)) {
        m_state = OutputState::Open;
        return true;
    }
    bool denied = errno == EACCES || errno == EPERM || errno == EROFS;
    if (!denied && open(m_folderPath / (Guid::NewGuid().ToString() + m_filePath.filename().string()))) {
        m_state = OutputState::Open;
        return true;
    }
    m_state = OutputState::Off;
    return false;
}

SysTime FileLogTarget::CreationTimeUtc(const fs::path& file) {
    SysTime written = FromFileTime(fs::last_write_time(file));
    struct statx info {};
    if (statx(AT_FDCWD, file.c_str(), 0, STATX_BTIME, &info) == 0 && (info.stx_mask & STATX_BTIME)) {
        SysTime born =
            SysTime(std::chrono::seconds(info.stx_btime.tv_sec) +
                    std::chrono::duration_cast<SysTime::duration>(std::chrono::nanoseconds(info.stx_btime.tv_nsec)));
        return std::min(born, written);
    }
    return written;
}

void FileLogTarget::CleanUpLogFolder() const { CleanUp(m_folderPath, m_maxFiles, m_maxAgeDays, m_clock->UtcNow()); }

void FileLogTarget::CleanUp(const fs::path& folder, int32_t maxFiles, int32_t maxAgeDays, SysTime now) {
    try {
        std::vector<std::pair<SysTime, fs::path>> files;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.is_regular_file() && IsLogFileName(entry.path()))
                files.emplace_back(CreationTimeUtc(entry.path()), entry.path());
        }
        std::stable_sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

        using Days = std::chrono::duration<double, std::ratio<86400>>;
        auto remaining = static_cast<int64_t>(files.size());
        for (const auto& [created, path] : files) {
            if (remaining < maxFiles) break;
            if (Days(now - created).count() > maxAgeDays) {
                fs::remove(path);
                --remaining;
            }
        }
    } catch (const std::exception&) {
        // A failed listing or deletion ends the clean-up; the remaining files stay.
    }
}

void FileLogTarget::OpenLogFile() const {
    std::string path = m_filePath.string();
    char program[] = "xdg-open";
    char* argv[] = {program, path.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) return;
    // Reap the opener without making the caller wait for it.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
}

void FileLogTarget::CopyCurrentLogToFile(const fs::path& destination) {
    std::lock_guard lock(m_writeLock);
    if (m_file) std::fflush(m_file);
    std::error_code ec;
    fs::copy_file(m_openedPath.empty() ? m_filePath : m_openedPath, destination, fs::copy_options::overwrite_existing,
                  ec);
}

} // namespace Ostrel
