#include "storage/io/FileStream.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cctype>
#include <cerrno>

#include "platform/base/Exceptions.h"
#include "storage/io/IOErrorException.h"

namespace Ostrel::Storage {

namespace {

int Retry(auto call) {
    for (;;) {
        auto result = call();
        if (result >= 0 || errno != EINTR) return static_cast<int>(result);
    }
}

void WriteFully(int fd, std::span<const std::uint8_t> data, const std::string& path) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            IOErrorException::ThrowLast("Writing", path);
        }
        data = data.subspan(static_cast<std::size_t>(n));
    }
}

void SyncFolder(const std::filesystem::path& folder) {
    int fd = Retry([&] { return ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    if (fd < 0) return; // the rename happened; only its durability is less certain
    ::fsync(fd);
    ::close(fd);
}

bool SameFile(int fd, const std::filesystem::path& path) {
    struct stat a {};
    struct stat b {};
    if (::fstat(fd, &a) != 0 || ::stat(path.c_str(), &b) != 0) return false;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A new, locked temporary file in folder, named after `name`; its descriptor, and its path in `tempPath`.
int MakeTemporary(const std::filesystem::path& target, unsigned permissions, std::string& tempPath) {
    std::filesystem::path folder = target.parent_path();
    std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) IOErrorException::ThrowLast("Creating a temporary file", target.string());
    tempPath = pattern;
    ::fchmod(fd, static_cast<mode_t>(permissions));
    return fd;
}

// Writes content to a new temporary file beside target, brings it to the disk and renames it over target.
// Returns the new file's descriptor when keep is true (else closes it).
int Replace(const std::filesystem::path& target, std::span<const std::uint8_t> content, unsigned permissions,
            bool keepLocked) {
    std::string tempPath;
    int fd = MakeTemporary(target, permissions, tempPath);
    try {
        if (keepLocked && ::flock(fd, LOCK_EX | LOCK_NB) != 0) IOErrorException::ThrowLast("Locking", tempPath);
        WriteFully(fd, content, tempPath);
        if (::fsync(fd) != 0) IOErrorException::ThrowLast("Flushing", tempPath);
        if (::rename(tempPath.c_str(), target.c_str()) != 0) IOErrorException::ThrowLast("Replacing", target.string());
    } catch (...) {
        ::close(fd);
        ::unlink(tempPath.c_str());
        throw;
    }
    SyncFolder(target.parent_path());
    if (keepLocked) return fd;
    ::close(fd);
    return -1;
}

// ".<name>.XXXXXX", as MakeTemporary names them; the name itself when name is empty (any file).
bool IsTemporaryOf(const std::string& candidate, const std::string& name) {
    if (candidate.size() < 9 || candidate[0] != '.' || candidate[candidate.size() - 7] != '.') return false;
    for (std::size_t i = candidate.size() - 6; i < candidate.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(candidate[i]))) return false;
    return name.empty() || candidate.compare(1, candidate.size() - 8, name) == 0;
}

void RemoveTemporaries(const std::filesystem::path& folder, const std::string& name, std::chrono::seconds minimumAge) {
    std::error_code ec;
    auto now = std::filesystem::file_time_type::clock::now();
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        std::string candidate = entry.path().filename().string();
        if (!IsTemporaryOf(candidate, name) || !entry.is_regular_file(ec)) continue;
        auto written = entry.last_write_time(ec);
        if (ec || now - written < minimumAge) continue;
        std::filesystem::remove(entry.path(), ec);
    }
}

} // namespace

FileStream::FileStream(const std::filesystem::path& path, FileMode mode, FileAccess access, bool exclusiveWriter,
                       unsigned permissions)
    : m_path(path), m_access(access), m_exclusive(exclusiveWriter), m_permissions(permissions) {
    int flags = O_CLOEXEC;
    flags |= access == FileAccess::Read ? O_RDONLY : access == FileAccess::Write ? O_WRONLY : O_RDWR;
    if (mode == FileMode::Create) flags |= O_CREAT | O_TRUNC;
    if (mode == FileMode::OpenOrCreate) flags |= O_CREAT;
    if (exclusiveWriter && mode == FileMode::Create) flags &= ~O_TRUNC; // truncate only once the lock is held
    for (int attempt = 0;; ++attempt) {
        m_fd = Retry([&] { return ::open(path.c_str(), flags, static_cast<mode_t>(permissions)); });
        if (m_fd < 0) IOErrorException::ThrowLast("Opening", path.string());
        if (!exclusiveWriter) break;
        if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            int code = errno;
            ::close(m_fd);
            m_fd = -1;
            throw IOErrorException("The file is in use by another writer: " + path.string(), code, path.string());
        }
        // The file may have been replaced between the open and the lock: then the lock guards nothing.
        if (SameFile(m_fd, path)) break;
        ::close(m_fd);
        m_fd = -1;
        if (attempt >= 8)
            throw IOErrorException("The file keeps being replaced: " + path.string(), EBUSY, path.string());
    }
    if (exclusiveWriter && mode == FileMode::Create && ::ftruncate(m_fd, 0) != 0) {
        int code = errno;
        ::close(m_fd);
        m_fd = -1;
        errno = code;
        IOErrorException::ThrowLast("Truncating", path.string());
    }
}

FileStream::~FileStream() { Dispose(); }

void FileStream::Dispose() {
    if (m_fd >= 0) ::close(m_fd); // closing also releases the lock
    m_fd = -1;
}

void FileStream::ThrowIfDisposed() const {
    if (m_fd < 0) throw ObjectDisposedException("FileStream");
}

bool FileStream::CanRead() const { return m_fd >= 0 && m_access != FileAccess::Write; }
bool FileStream::CanWrite() const { return m_fd >= 0 && m_access != FileAccess::Read; }

std::int64_t FileStream::Length() const {
    ThrowIfDisposed();
    struct stat st {};
    if (::fstat(m_fd, &st) != 0) IOErrorException::ThrowLast("Reading the size", m_path.string());
    return static_cast<std::int64_t>(st.st_size);
}

std::int64_t FileStream::Position() const {
    ThrowIfDisposed();
    off_t at = ::lseek(m_fd, 0, SEEK_CUR);
    if (at < 0) IOErrorException::ThrowLast("Reading the position", m_path.string());
    return static_cast<std::int64_t>(at);
}

void FileStream::SetPosition(std::int64_t position) { Seek(position, SeekOrigin::Begin); }

std::int64_t FileStream::Seek(std::int64_t offset, SeekOrigin origin) {
    ThrowIfDisposed();
    int whence = origin == SeekOrigin::Begin ? SEEK_SET : origin == SeekOrigin::Current ? SEEK_CUR : SEEK_END;
    off_t at = ::lseek(m_fd, static_cast<off_t>(offset), whence);
    if (at < 0) IOErrorException::ThrowLast("Seeking", m_path.string());
    return static_cast<std::int64_t>(at);
}

void FileStream::SetLength(std::int64_t length) {
    ThrowIfDisposed();
    if (!CanWrite()) throw NotSupportedException("The file is not open for writing.");
    if (Retry([&] { return ::ftruncate(m_fd, static_cast<off_t>(length)); }) != 0)
        IOErrorException::ThrowLast("Truncating", m_path.string());
    if (Position() > length) SetPosition(length);
}

std::size_t FileStream::Read(std::span<std::uint8_t> buffer) {
    ThrowIfDisposed();
    if (!CanRead()) throw NotSupportedException("The file is not open for reading.");
    if (buffer.empty()) return 0;
    ssize_t n = Retry([&] { return ::read(m_fd, buffer.data(), buffer.size()); });
    if (n < 0) IOErrorException::ThrowLast("Reading", m_path.string());
    return static_cast<std::size_t>(n);
}

void FileStream::Write(std::span<const std::uint8_t> data) {
    ThrowIfDisposed();
    if (!CanWrite()) throw NotSupportedException("The file is not open for writing.");
    WriteFully(m_fd, data, m_path.string());
}

void FileStream::Flush() { ThrowIfDisposed(); }

void FileStream::FlushToDisk() {
    ThrowIfDisposed();
    if (::fsync(m_fd) != 0) IOErrorException::ThrowLast("Flushing", m_path.string());
}

void FileStream::ReplaceContent(std::span<const std::uint8_t> content) {
    ThrowIfDisposed();
    if (!m_exclusive) throw InvalidOperationException("Only the file's exclusive writer can replace it.");
    int fd = Replace(m_path, content, m_permissions, true);
    ::close(m_fd); // the old file's lock goes; the new file is locked already
    m_fd = fd;
    if (m_access == FileAccess::Read) m_access = FileAccess::ReadWrite;
}

std::vector<std::uint8_t> FileStream::ReadAll() {
    ThrowIfDisposed();
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(Length()));
    std::size_t total = 0;
    for (;;) {
        if (total == bytes.size()) bytes.resize(bytes.size() + 4096); // the file may have grown
        ssize_t n =
            Retry([&] { return ::pread(m_fd, bytes.data() + total, bytes.size() - total, static_cast<off_t>(total)); });
        if (n < 0) IOErrorException::ThrowLast("Reading", m_path.string());
        if (n == 0) break;
        total += static_cast<std::size_t>(n);
    }
    bytes.resize(total);
    return bytes;
}

std::vector<std::uint8_t> FileSystem::ReadAllBytes(const std::filesystem::path& path) {
    FileStream file(path, FileMode::Open, FileAccess::Read);
    return file.ReadAll();
}

void FileSystem::WriteAllBytesAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> content,
                                         unsigned permissions) {
    Replace(path, content, permissions, false);
}

void FileSystem::RemoveLeftTemporaries(const std::filesystem::path& target, std::chrono::seconds minimumAge) {
    RemoveTemporaries(target.parent_path().empty() ? "." : target.parent_path(), target.filename().string(), minimumAge);
}

void FileSystem::RemoveLeftTemporariesIn(const std::filesystem::path& folder, std::chrono::seconds minimumAge) {
    RemoveTemporaries(folder, {}, minimumAge);
}

void FileSystem::WriteAllTextAtomically(const std::filesystem::path& path, std::string_view text,
                                        unsigned permissions) {
    WriteAllBytesAtomically(
        path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
        permissions);
}

} // namespace Ostrel::Storage
