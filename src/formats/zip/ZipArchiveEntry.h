#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "formats/zip/ZipArchive.h"
#include "storage/io/Stream.h"

namespace Ostrel::Formats {

struct ZipEntryToken;

// One entry of a zip archive. Reading entries describe what the directory says; creating entries are
// written once their stream is closed.
class ZipArchiveEntry {
public:
    // Compression methods of the format.
    static constexpr std::uint16_t Stored = 0;
    static constexpr std::uint16_t Deflated = 8;
    static constexpr std::uint16_t Deflate64 = 9;

    ZipArchiveEntry(ZipArchive& archive, std::string fullName);

    ZipArchive& Archive() const { return m_archive; }
    const std::string& FullName() const { return m_fullName; }
    // The part after the last '/' or '\'.
    std::string Name() const;
    // Decompressed and stored sizes (known once a creating entry is written).
    std::int64_t Length() const { return m_length; }
    std::int64_t CompressedLength() const { return m_compressedLength; }
    std::uint16_t CompressionMethod() const { return m_method; }
    std::uint32_t Crc32() const { return m_crc32; }
    std::int64_t LocalHeaderOffset() const { return m_localHeaderOffset; }
    // Where the entry's stored data starts: read from its local header through the archive's stream on
    // first use (read mode).
    std::int64_t CompressedDataOffset();
    // MS-DOS date (high 16 bits) and time (low 16 bits) as stored.
    std::uint32_t DosDateTime() const { return m_dosDateTime; }
    void SetDosDateTime(std::uint32_t value) { m_dosDateTime = value; }
    bool IsEncrypted() const { return (m_flags & 1) != 0; }

    // Read mode: the decompressed data, read through the archive's own stream (checked against the declared
    // length and CRC-32). Create mode: a write stream for the entry's content; the entry is written when it
    // is disposed. InvalidDataException for an unknown method or encrypted data.
    std::unique_ptr<Storage::Stream> Open();

    // The decompressed data through a second stream of its own over the archive's file or memory, so entries
    // can be read on several threads at once (the local header is read through the archive's stream, so
    // calls must not overlap other uses of the archive). Closing the result closes that second stream.
    // NotSupportedException "Only read mode is supported" for a creating archive, "Only FileStream and
    // MemoryStream is supported" for any other archive stream.
    std::unique_ptr<Storage::Stream> OpenWithStreamCopy();
    // What finds this entry's data again later without the archive. NotSupportedException "Only read mode
    // is supported" or "Only FileStream is supported".
    ZipEntryToken CreateToken();

    // The text form: FullName.
    const std::string& ToString() const { return m_fullName; }

private:
    friend class ZipArchive;
    friend class ZipEntryWriteStream;
    void ThrowIfCannotDecompress() const;

    ZipArchive& m_archive;
    std::string m_fullName;
    std::int64_t m_length = 0;
    std::int64_t m_compressedLength = 0;
    std::uint16_t m_method = Deflated;
    std::uint16_t m_flags = 0;
    std::uint32_t m_crc32 = 0;
    std::int64_t m_localHeaderOffset = 0;
    std::int64_t m_dataOffset = -1;
    std::uint32_t m_dosDateTime = 0;
    CompressionLevel m_level = CompressionLevel::Optimal;
    bool m_written = false;
};

} // namespace Ostrel::Formats
