// Archives built in memory for the zip tests, byte patches for damaged and hostile ones, and an independent
// reader (Python's zipfile) to check what the writer produces.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "formats/zip/ZipArchive.h"
#include "storage/io/MemoryStream.h"

namespace Ostrel::Testing {

using ZipBytes = std::vector<std::uint8_t>;

struct ZipEntrySpec {
    std::string name;
    std::string content;
    Formats::CompressionLevel level = Formats::CompressionLevel::Optimal;
};

// An archive of the entries, in order, written by our writer.
ZipBytes MakeZip(const std::vector<ZipEntrySpec>& entries);
// Reads an archive from bytes held in memory (a memory stream that hands out its buffer).
std::unique_ptr<Formats::ZipArchive> ReadZip(const ZipBytes& bytes, Formats::ZipReadLimits limits = {});
std::string ReadEntry(Formats::ZipArchiveEntry& entry);
std::string ReadStream(Storage::Stream& stream);

// Offsets of the records of an archive our writer made (no comments, no extra fields).
struct ZipLayout {
    std::vector<std::size_t> centralHeaders; // one per entry, in order
    std::size_t end = 0;                     // the end record
};
ZipLayout LayoutOf(const ZipBytes& bytes);
void PutU16(ZipBytes& bytes, std::size_t at, std::uint16_t value);
void PutU32(ZipBytes& bytes, std::size_t at, std::uint32_t value);
std::uint32_t GetU32(const ZipBytes& bytes, std::size_t at);

// Runs Debian's Python (its zipfile) over the file: its "name method size" lines, then "ok" when every CRC checks.
std::string PythonZipListing(const std::string& path);

} // namespace Ostrel::Testing
