#include "formats/zip/ZipArchiveEntry.h"

#include "formats/zip/InvalidDataException.h"
#include "formats/zip/ZipDataStreams.h"
#include "formats/zip/ZipEntryToken.h"
#include "platform/base/Exceptions.h"
#include "storage/io/FileStream.h"
#include "storage/io/MemoryStream.h"
#include "storage/io/SubReadStream.h"

namespace Ostrel::Formats {

ZipArchiveEntry::ZipArchiveEntry(ZipArchive& archive, std::string fullName)
    : m_archive(archive), m_fullName(std::move(fullName)) {}

std::string ZipArchiveEntry::Name() const {
    auto slash = m_fullName.find_last_of("/\\");
    return slash == std::string::npos ? m_fullName : m_fullName.substr(slash + 1);
}

void ZipArchiveEntry::ThrowIfCannotDecompress() const {
    if (IsEncrypted()) throw InvalidDataException("The zip entry " + m_fullName + " is encrypted.");
    if (m_method != Stored && m_method != Deflated && m_method != Deflate64)
        throw InvalidDataException("The zip entry " + m_fullName + " uses compression method " +
                                   std::to_string(m_method) + ", which is not supported.");
}

std::int64_t ZipArchiveEntry::CompressedDataOffset() {
    if (m_dataOffset >= 0) return m_dataOffset;
    auto& stream = *m_archive.m_stream;
    auto header = ZipReadAt(stream, m_localHeaderOffset, ZipRecords::LocalHeaderSize);
    if (ZipLittleEndian::U32(header.data()) != ZipRecords::LocalHeaderSignature)
        throw InvalidDataException("The zip entry " + m_fullName + " has no local header.");
    std::int64_t offset = m_localHeaderOffset + ZipRecords::LocalHeaderSize + ZipLittleEndian::U16(&header[26]) +
                          ZipLittleEndian::U16(&header[28]);
    if (offset + m_compressedLength > stream.Length())
        throw InvalidDataException("The zip entry " + m_fullName + " runs past the end of the archive.");
    m_dataOffset = offset;
    return offset;
}

std::unique_ptr<Storage::Stream> ZipArchiveEntry::Open() {
    m_archive.ThrowIfDisposed();
    if (m_archive.Mode() == ZipArchiveMode::Create) {
        if (m_written || m_archive.m_writing)
            throw IOException("A zip entry is written once, and one entry at a time.");
        return std::make_unique<ZipEntryWriteStream>(*this);
    }
    ThrowIfCannotDecompress();
    auto window =
        std::make_unique<Storage::SubReadStream>(m_archive.m_stream, CompressedDataOffset(), m_compressedLength, false);
    return std::make_unique<ZipEntryReadStream>(std::move(window), m_method, m_length, m_crc32);
}

std::unique_ptr<Storage::Stream> ZipArchiveEntry::OpenWithStreamCopy() {
    m_archive.ThrowIfDisposed();
    if (m_archive.Mode() != ZipArchiveMode::Read) throw NotSupportedException("Only read mode is supported");
    const auto& archiveStream = m_archive.m_stream;
    std::shared_ptr<Storage::Stream> copy;
    if (auto* file = dynamic_cast<Storage::FileStream*>(archiveStream.get())) {
        copy = std::make_shared<Storage::FileStream>(file->Path(), Storage::FileMode::Open, Storage::FileAccess::Read);
    } else if (auto* memory = dynamic_cast<Storage::MemoryStream*>(archiveStream.get())) {
        auto buffer = memory->TryGetBuffer();
        if (!buffer)
            throw InvalidOperationException("The memory stream of the zip archive does not hand out its buffer.");
        copy = std::make_shared<ZipBufferViewStream>(archiveStream, *buffer);
    } else {
        throw NotSupportedException("Only FileStream and MemoryStream is supported");
    }
    ThrowIfCannotDecompress();
    auto window = std::make_unique<Storage::SubReadStream>(copy, CompressedDataOffset(), m_compressedLength, true);
    return std::make_unique<ZipEntryReadStream>(std::move(window), m_method, m_length, m_crc32);
}

ZipEntryToken ZipArchiveEntry::CreateToken() {
    m_archive.ThrowIfDisposed();
    if (m_archive.Mode() != ZipArchiveMode::Read) throw NotSupportedException("Only read mode is supported");
    auto* file = dynamic_cast<Storage::FileStream*>(m_archive.m_stream.get());
    if (!file) throw NotSupportedException("Only FileStream is supported");
    return ZipEntryToken{
        file->Path().string(), m_fullName, m_compressedLength, m_localHeaderOffset, m_length, m_method, m_crc32};
}

} // namespace Ostrel::Formats
