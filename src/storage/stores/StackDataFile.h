#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <utility>

#include "storage/io/FileStream.h"
#include "storage/io/MemoryStream.h"

namespace Ostrel::Storage {

// The data half of a data-plus-index store: records appended one after another, with no header or framing;
// the owner's index says where each lies (start, length). Holds the one-writer lock for its lifetime: readers
// open handles of their own. Write and Clear from one thread at a time (the owner's queue).
class StackDataFile {
public:
    // Opens (creating) the file and moves to its end. IOErrorException when it cannot be opened or another
    // writer holds it.
    explicit StackDataFile(std::filesystem::path path);

    // Appends the source from its position to its end and hands it to the operating system; (start, end). A
    // failed write cuts the file back to start, so no half record stays behind.
    std::pair<std::int64_t, std::int64_t> Write(Stream& source);
    // A new read-only handle on the file (created if missing), owned by the caller.
    std::unique_ptr<FileStream> OpenRead() const;
    // The record at (start, length) read from reader into memory: fewer bytes when the file ends first, none
    // when it ends before start. Reads until done. The stream is writable in place, fixed in size.
    static std::unique_ptr<MemoryStream> ReadStream(Stream& reader, std::int64_t start, std::int32_t length);
    // Empties the file.
    void Clear();
    void Dispose();

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
    FileStream m_file;
};

} // namespace Ostrel::Storage
