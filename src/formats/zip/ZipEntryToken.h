#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "storage/io/Stream.h"

namespace Ostrel::Formats {

// Everything needed to find one entry's data again in its archive file, without the archive object: valid
// while the file keeps the length it had and the entry's local header stays where it was. A plain value.
struct ZipEntryToken {
    std::string ArchivePath;
    std::string FullName;
    std::int64_t CompressedLength = 0;
    std::int64_t LocalHeaderOffset = 0;
    std::int64_t Length = 0;
    std::uint16_t CompressionMethod = 0;
    // The CRC-32 the directory declares, checked as the data is read.
    std::uint32_t Crc32 = 0;

    // Reopens the entry straight from the file: a stream of its decompressed data (closing it closes the
    // file), or null when the file does not have expectedLength or no local header of this entry's name is
    // at the offset (the file changed since). The file system's error when the file cannot be opened;
    // InvalidDataException when the data would run past the end of the file.
    std::unique_ptr<Storage::Stream> TryOpen(std::int64_t expectedLength) const;
    // Wraps a stream of the entry's stored data (owned by the result) in the decompressor of its method,
    // which reports Length as its length: raw deflate (8) or deflate64 (9); any other method gives the
    // stream itself, taken as stored.
    std::unique_ptr<Storage::Stream> GetDataDecompressor(std::unique_ptr<Storage::Stream> stream) const;

    const std::string& ToString() const { return FullName; }
    bool operator==(const ZipEntryToken&) const = default;
};

} // namespace Ostrel::Formats
