// Private to the zip reader and writer: the streams that decompress, check and write entry data.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "storage/io/Stream.h"

namespace Ostrel::Formats {

class Inflate64;

// The decompressed data of an entry, read from a stream of its stored data (owned). Its length is the
// declared length; a read fails with InvalidDataException as soon as the data turns out to be longer,
// shorter, damaged, or (when a CRC-32 is given) different from what was declared. Method 0 passes the bytes
// through, 8 inflates raw deflate data, 9 deflate64 data.
class ZipEntryReadStream final : public Storage::Stream {
public:
    ZipEntryReadStream(std::unique_ptr<Storage::Stream> source, std::uint16_t method, std::int64_t length,
                       std::optional<std::uint32_t> crc32);
    ~ZipEntryReadStream() override;

    bool CanRead() const override { return m_source != nullptr; }
    bool CanWrite() const override { return false; }
    bool CanSeek() const override { return false; }
    std::int64_t Length() const override { return m_length; }
    std::int64_t Position() const override { return m_produced; }
    std::size_t Read(std::span<std::uint8_t> buffer) override;
    void Dispose() override;

private:
    std::size_t ReadStored(std::span<std::uint8_t> buffer);
    std::size_t ReadDeflated(std::span<std::uint8_t> buffer);
    std::size_t InflateInto(std::span<std::uint8_t> out);
    void Finish();

    struct Zlib;
    std::unique_ptr<Storage::Stream> m_source;
    std::uint16_t m_method;
    std::int64_t m_length;
    std::optional<std::uint32_t> m_expectedCrc;
    std::uint32_t m_crc = 0;
    std::int64_t m_produced = 0;
    bool m_finished = false;
    std::unique_ptr<Zlib> m_zlib;
    std::unique_ptr<Inflate64> m_inflate64;
    std::vector<std::uint8_t> m_input;
};

// Deflate64 ("enhanced deflate", zip method 9): deflate with a 64 KiB window, a length code that carries 16
// extra bits and two more distance codes. zlib does not read it, so it is decoded here, pulling its input
// from the source stream as needed.
class Inflate64 {
public:
    explicit Inflate64(Storage::Stream& source);
    ~Inflate64();

    // Fills buffer with decoded bytes; 0 once the last block has ended. InvalidDataException for damaged or
    // cut-off data.
    std::size_t Read(std::span<std::uint8_t> buffer);
    bool Finished() const;

    struct State;

private:
    std::unique_ptr<State> m_state;
};

// The CRC-32 of the zip format (zlib's), continued from crc.
std::uint32_t ZipCrc32(std::uint32_t crc, std::span<const std::uint8_t> bytes);

} // namespace Ostrel::Formats

namespace Ostrel::Formats {

class ZipArchiveEntry;

// A read-only, seekable view of bytes that another stream holds (a memory stream's buffer), keeping that
// stream alive.
class ZipBufferViewStream final : public Storage::Stream {
public:
    ZipBufferViewStream(std::shared_ptr<Storage::Stream> owner, std::span<const std::uint8_t> bytes)
        : m_owner(std::move(owner)), m_bytes(bytes) {}

    bool CanRead() const override { return m_owner != nullptr; }
    bool CanWrite() const override { return false; }
    bool CanSeek() const override { return m_owner != nullptr; }
    std::int64_t Length() const override { return static_cast<std::int64_t>(m_bytes.size()); }
    std::int64_t Position() const override { return static_cast<std::int64_t>(m_position); }
    void SetPosition(std::int64_t position) override;
    std::int64_t Seek(std::int64_t offset, Storage::SeekOrigin origin) override;
    std::size_t Read(std::span<std::uint8_t> buffer) override;
    void Dispose() override { m_owner.reset(); }

private:
    std::shared_ptr<Storage::Stream> m_owner;
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_position = 0;
};

// The content of a creating entry: compressed as it is written, written out behind the entry's local
// header, and completed (sizes, CRC-32) when disposed.
class ZipEntryWriteStream final : public Storage::Stream {
public:
    explicit ZipEntryWriteStream(ZipArchiveEntry& entry);
    ~ZipEntryWriteStream() override;

    bool CanRead() const override { return false; }
    bool CanWrite() const override { return !m_done; }
    bool CanSeek() const override { return false; }
    std::int64_t Position() const override { return m_length; }
    std::int64_t Length() const override { return m_length; }
    using Stream::Write;
    void Write(std::span<const std::uint8_t> data) override;
    void Flush() override;
    // Completes the entry. Idempotent; the destructor calls it when it was not called.
    void Dispose() override;

private:
    void Output(std::span<const std::uint8_t> bytes);
    void Drain(bool finish);

    struct Deflater;
    ZipArchiveEntry& m_entry;
    std::unique_ptr<Deflater> m_deflater;
    std::vector<std::uint8_t> m_pending;
    std::int64_t m_length = 0;
    std::int64_t m_compressed = 0;
    std::uint32_t m_crc = 0;
    bool m_done = false;
};

} // namespace Ostrel::Formats

namespace Ostrel::Formats {

// Little-endian fields of zip records.
struct ZipLittleEndian {
    static std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
    static std::uint32_t U32(const std::uint8_t* p) {
        return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
               (std::uint32_t(p[3]) << 24);
    }
    static std::uint64_t U64(const std::uint8_t* p) {
        return std::uint64_t(U32(p)) | (std::uint64_t(U32(p + 4)) << 32);
    }
    static void Put(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
};

// Record signatures and sizes of the format.
struct ZipRecords {
    static constexpr std::uint32_t LocalHeaderSignature = 0x04034b50;
    static constexpr std::uint32_t CentralHeaderSignature = 0x02014b50;
    static constexpr std::uint32_t EndSignature = 0x06054b50;
    static constexpr std::uint32_t Zip64EndSignature = 0x06064b50;
    static constexpr std::uint32_t Zip64LocatorSignature = 0x07064b50;
    static constexpr std::uint32_t DataDescriptorSignature = 0x08074b50;
    static constexpr int LocalHeaderSize = 30;
    static constexpr int CentralHeaderSize = 46;
    static constexpr int EndSize = 22;
    static constexpr int Zip64EndSize = 56;
    static constexpr int Zip64LocatorSize = 20;
};

// Reads exactly count bytes at position (the stream is moved there); InvalidDataException when it ends
// before.
std::vector<std::uint8_t> ZipReadAt(Storage::Stream& stream, std::int64_t position, std::size_t count);

} // namespace Ostrel::Formats
