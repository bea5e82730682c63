#include "formats/zip/ZipEntryToken.h"

#include "formats/zip/InvalidDataException.h"
#include "formats/zip/ZipArchiveEntry.h"
#include "formats/zip/ZipDataStreams.h"
#include "storage/io/FileStream.h"
#include "storage/io/SubReadStream.h"

namespace Ostrel::Formats {

std::unique_ptr<Storage::Stream> ZipEntryToken::TryOpen(std::int64_t expectedLength) const {
    auto file = std::make_shared<Storage::FileStream>(ArchivePath, Storage::FileMode::Open, Storage::FileAccess::Read);
    try {
        const std::int64_t length = file->Length();
        if (length != expectedLength || LocalHeaderOffset < 0 ||
            LocalHeaderOffset > length - ZipRecords::LocalHeaderSize) {
            file->Dispose();
            return nullptr;
        }
        auto header = ZipReadAt(*file, LocalHeaderOffset, ZipRecords::LocalHeaderSize);
        const std::int64_t dataOffset = LocalHeaderOffset + ZipRecords::LocalHeaderSize +
                                        ZipLittleEndian::U16(&header[26]) + ZipLittleEndian::U16(&header[28]);
        if (ZipLittleEndian::U32(header.data()) != ZipRecords::LocalHeaderSignature || dataOffset > length) {
            file->Dispose();
            return nullptr;
        }
        // Another entry at the same place (the file was rewritten to the same length) is no match either.
        const std::size_t nameLength = ZipLittleEndian::U16(&header[26]);
        auto name = ZipReadAt(*file, LocalHeaderOffset + ZipRecords::LocalHeaderSize, nameLength);
        if (std::string_view(reinterpret_cast<const char*>(name.data()), name.size()) != FullName) {
            file->Dispose();
            return nullptr;
        }
        if (CompressedLength < 0 || CompressedLength > length - dataOffset)
            throw InvalidDataException("The zip entry " + FullName + " runs past the end of its archive.");
        auto window = std::make_unique<Storage::SubReadStream>(file, dataOffset, CompressedLength, true);
        return GetDataDecompressor(std::move(window));
    } catch (...) {
        file->Dispose();
        throw;
    }
}

std::unique_ptr<Storage::Stream> ZipEntryToken::GetDataDecompressor(std::unique_ptr<Storage::Stream> stream) const {
    if (CompressionMethod == ZipArchiveEntry::Deflated || CompressionMethod == ZipArchiveEntry::Deflate64)
        return std::make_unique<ZipEntryReadStream>(std::move(stream), CompressionMethod, Length, Crc32);
    // Any other method is taken as stored: the data as it is, its length the stored length.
    return std::make_unique<ZipEntryReadStream>(std::move(stream), ZipArchiveEntry::Stored, CompressedLength, Crc32);
}

} // namespace Ostrel::Formats
