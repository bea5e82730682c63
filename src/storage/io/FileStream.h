#pragma once
#include <chrono>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "storage/io/Stream.h"

namespace Ostrel::Storage {

enum class FileMode : std::uint8_t {
    Open,         // the file must exist
    Create,       // created, or emptied when it exists
    OpenOrCreate, // created when missing, kept when it exists
};

enum class FileAccess : std::uint8_t { Read, Write, ReadWrite };

// A file opened through the operating system. Reads and writes loop until done (a short transfer is not
// the end). An exclusive writer holds the one-writer lock (flock) on the file for its lifetime: a second
// exclusive writer, in this process or another, fails with IOErrorException (EWOULDBLOCK); readers are not
// affected. ReplaceContent swaps in new content atomically and keeps the lock. New files get `permissions`.
class FileStream final : public Stream {
public:
    FileStream(const std::filesystem::path& path, FileMode mode, FileAccess access, bool exclusiveWriter = false,
               unsigned permissions = 0600);
    ~FileStream() override;

    const std::filesystem::path& Path() const { return m_path; }

    bool CanRead() const override;
    bool CanWrite() const override;
    bool CanSeek() const override { return m_fd >= 0; }
    std::int64_t Length() const override;
    std::int64_t Position() const override;
    void SetPosition(std::int64_t position) override;
    std::int64_t Seek(std::int64_t offset, SeekOrigin origin) override;
    void SetLength(std::int64_t length) override;
    std::size_t Read(std::span<std::uint8_t> buffer) override;
    using Stream::Write;
    void Write(std::span<const std::uint8_t> data) override;
    // Nothing is buffered here: writes reach the operating system at once.
    void Flush() override;
    // Waits until the content is on the disk (fsync).
    void FlushToDisk();
    void Dispose() override;

    // Replaces the whole file by content without ever leaving a truncated file: the content goes to a
    // temporary file beside it, reaches the disk, and is renamed over the file; the lock moves with it. The
    // position is at the end afterwards. Exclusive writers only.
    void ReplaceContent(std::span<const std::uint8_t> content);
    // Every byte of the file, whatever the position (which stays).
    std::vector<std::uint8_t> ReadAll();

private:
    void ThrowIfDisposed() const;

    std::filesystem::path m_path;
    int m_fd = -1;
    FileAccess m_access;
    bool m_exclusive;
    unsigned m_permissions;
};

// Whole-file helpers.
class FileSystem {
public:
    FileSystem() = delete;

    // Every byte of the file. IOErrorException when it cannot be read.
    static std::vector<std::uint8_t> ReadAllBytes(const std::filesystem::path& path);
    // Replaces (or creates) the file with content through a temporary file that reaches the disk before it
    // is renamed over the file, so that a crash leaves the old or the new content. The file gets
    // `permissions`.
    static void WriteAllBytesAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> content,
                                        unsigned permissions = 0600);
    static void WriteAllTextAtomically(const std::filesystem::path& path, std::string_view text,
                                       unsigned permissions = 0600);
    // Removes the temporary files that replacing target left behind when a process died mid-write (".<name>."
    // and six characters, beside it), those older than minimumAge. Errors are ignored.
    static void RemoveLeftTemporaries(const std::filesystem::path& target, std::chrono::seconds minimumAge);
    // The same for every file of a folder.
    static void RemoveLeftTemporariesIn(const std::filesystem::path& folder, std::chrono::seconds minimumAge);
};

} // namespace Ostrel::Storage
