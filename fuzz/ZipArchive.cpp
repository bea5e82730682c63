// Fuzzes the zip reader that opens document packages: the end records and directory (hostile names, counts
// and sizes are refused), local headers, and the entry data through the stored, deflate and deflate64 paths
// with their length and CRC checks, read both through the archive and through a stream copy. Any input
// either reads or fails with an exception; nothing crashes, and nothing reads more than the limits allow.
// Seeds: fuzz/corpus/zip_archive.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "formats/zip/ZipArchive.h"
#include "formats/zip/ZipArchiveEntry.h"
#include "storage/io/MemoryStream.h"

using namespace Ostrel;
using namespace Ostrel::Formats;

namespace {

// Reads at most a few megabytes of an entry: the declared length is bounded, but not small.
void Drain(Storage::Stream& stream) {
    std::vector<std::uint8_t> buffer(65536);
    std::size_t total = 0;
    while (total < (std::size_t(4) << 20)) {
        auto count = stream.Read(buffer);
        if (count == 0) break;
        total += count;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto stream = std::shared_ptr<Storage::MemoryStream>(
        Storage::MemoryStream::Fixed(std::vector<std::uint8_t>(data, data + size), false, true));
    ZipReadLimits limits;
    limits.MaxEntries = 1000;
    limits.MaxCentralDirectoryBytes = 1 << 20;
    limits.MaxEntryLength = 64 << 20;
    try {
        ZipArchive archive(stream, ZipArchiveMode::Read, true, limits);
        int opened = 0;
        for (const auto& entry : archive.Entries()) {
            if (++opened > 16) break;
            try {
                auto content = entry->Open();
                Drain(*content);
            } catch (const std::exception&) {
            }
            try {
                auto copy = entry->OpenWithStreamCopy();
                Drain(*copy);
            } catch (const std::exception&) {
            }
        }
    } catch (const std::exception&) {
    }
    return 0;
}
