#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "storage/io/Stream.h"

namespace Ostrel::Formats {

class ZipArchiveEntry;

enum class ZipArchiveMode : std::uint8_t { Read = 0, Create = 1 };

// How an entry is written: Optimal is the deflate writer's default level, NoCompression stores the bytes.
enum class CompressionLevel : std::uint8_t { Optimal = 0, Fastest = 1, NoCompression = 2, SmallestSize = 3 };

// What a read archive may declare before it is refused as hostile.
struct ZipReadLimits {
    std::int64_t MaxEntries = 100000;
    // The central directory is read into memory at once.
    std::int64_t MaxCentralDirectoryBytes = std::int64_t(256) << 20;
    // Per entry, once decompressed.
    std::int64_t MaxEntryLength = (std::int64_t(1) << 31) - 1;
    // Deflated data cannot grow by more than this factor (deflate's own bound is 1032).
    std::int64_t MaxCompressionRatio = 1032;
};

// A zip archive over a stream, read or created, with UTF-8 entry names, stored and deflated entries (and
// deflate64 when reading), and zip64 sizes and offsets.
//
// Reading takes the whole central directory at construction and refuses (InvalidDataException) an archive
// that is damaged or hostile: an entry name that is absolute, climbs with "..", holds NUL or is not text;
// more entries, a larger directory or larger declared sizes than the limits; data that lies outside the
// archive; a stored entry whose sizes differ. Entry names are only ever names here: nothing in this code
// turns them into file system paths. Entry data is checked while it is read: more or fewer bytes than the
// directory declares, or another CRC-32, fail the read with InvalidDataException.
//
// Creating writes each entry when its stream is closed (one entry stream at a time, as the format is
// sequential) and the directory when the archive is disposed. Entries are written in the order created, with
// exactly the names, methods and levels given.
//
// Not thread-safe: entries opened with Open() read through the archive's own stream. Entry streams opened
// with ZipArchiveEntry::OpenWithStreamCopy have streams of their own and may be read on other threads.
class ZipArchive {
public:
    // Reads or starts an archive over stream (seekable for reading). leaveOpen: Dispose leaves the stream
    // open (it is the caller's); otherwise the archive disposes it.
    ZipArchive(std::shared_ptr<Storage::Stream> stream, ZipArchiveMode mode, bool leaveOpen = false,
               ZipReadLimits limits = {});
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    ZipArchiveMode Mode() const { return m_mode; }
    const std::shared_ptr<Storage::Stream>& ArchiveStream() const { return m_stream; }
    const ZipReadLimits& Limits() const { return m_limits; }

    // The entries in archive order (directory order when read, creation order when created).
    const std::vector<std::shared_ptr<ZipArchiveEntry>>& Entries() const { return m_entries; }
    // The first entry of that exact name, or null.
    std::shared_ptr<ZipArchiveEntry> GetEntry(std::string_view fullName) const;

    // A new entry (Create mode; NotSupportedException otherwise). ArgumentException for an empty name or
    // one longer than 65535 bytes.
    std::shared_ptr<ZipArchiveEntry> CreateEntry(std::string fullName,
                                                 CompressionLevel level = CompressionLevel::Optimal);

    // Create mode: writes the directory. Then the stream is disposed unless it was left open. Idempotent.
    void Dispose();

private:
    friend class ZipArchiveEntry;
    friend class ZipEntryWriteStream;
    void ReadCentralDirectory();
    void WriteCentralDirectory();
    void ThrowIfDisposed() const;

    std::shared_ptr<Storage::Stream> m_stream;
    ZipArchiveMode m_mode;
    bool m_leaveOpen;
    ZipReadLimits m_limits;
    std::vector<std::shared_ptr<ZipArchiveEntry>> m_entries;
    // Create mode: the entry whose stream is open, and where the next local header goes.
    ZipArchiveEntry* m_writing = nullptr;
    std::int64_t m_writePosition = 0;
    bool m_disposed = false;
};

} // namespace Ostrel::Formats
