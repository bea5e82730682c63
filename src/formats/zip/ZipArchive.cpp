#include "formats/zip/ZipArchive.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <ctime>

#include "formats/zip/InvalidDataException.h"
#include "formats/zip/ZipArchiveEntry.h"
#include "formats/zip/ZipDataStreams.h"
#include "platform/base/Exceptions.h"

namespace Ostrel::Formats {

namespace {

using LE = ZipLittleEndian;

constexpr std::uint32_t s_zipMax32 = 0xFFFFFFFFu;
constexpr std::uint16_t s_zipMax16 = 0xFFFFu;

// Code page 437, the names' encoding when the UTF-8 flag is clear and they are not UTF-8 anyway.
constexpr std::array<char16_t, 128> s_cp437High = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC,
    0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2,
    0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310,
    0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C,
    0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF,
    0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x25A0, 0x00A0};

bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        if (extra < 0 || (extra == 1 && c < 0xC2) || (extra == 3 && c > 0xF4)) return false;
        if (extra > 0 && i + extra >= text.size()) return false;
        std::uint32_t code = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            auto d = static_cast<unsigned char>(text[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            code = (code << 6) | (d & 0x3F);
        }
        if ((extra == 2 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) || (extra == 3 && code < 0x10000))
            return false;
        i += 1 + extra;
    }
    return true;
}

std::string Cp437ToUtf8(std::string_view bytes) {
    std::string text;
    for (char ch : bytes) {
        auto c = static_cast<unsigned char>(ch);
        char32_t code = c < 0x80 ? c : s_cp437High[c - 0x80];
        if (code < 0x80) {
            text += static_cast<char>(code);
        } else if (code < 0x800) {
            text += static_cast<char>(0xC0 | (code >> 6));
            text += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            text += static_cast<char>(0xE0 | (code >> 12));
            text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return text;
}

// Names that would reach outside a folder if anything ever used them as paths, or that are no text.
bool IsHostileName(std::string_view name) {
    if (name.empty() || name.find('\0') != std::string_view::npos) return true;
    if (name.front() == '/' || name.front() == '\\') return true;
    if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]))) return true;
    std::size_t start = 0;
    while (start <= name.size()) {
        auto end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return true;
        start = end + 1;
    }
    return false;
}

std::uint32_t DosNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    int year = std::clamp(local.tm_year + 1900, 1980, 2107);
    return (std::uint32_t(year - 1980) << 25) | (std::uint32_t(local.tm_mon + 1) << 21) |
           (std::uint32_t(local.tm_mday) << 16) | (std::uint32_t(local.tm_hour) << 11) |
           (std::uint32_t(local.tm_min) << 5) | std::uint32_t(local.tm_sec / 2);
}

} // namespace

std::vector<std::uint8_t> ZipReadAt(Storage::Stream& stream, std::int64_t position, std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    stream.SetPosition(position);
    if (stream.ReadAtMost(bytes) != count) throw InvalidDataException("The zip archive ends too early.");
    return bytes;
}

ZipArchive::ZipArchive(std::shared_ptr<Storage::Stream> stream, ZipArchiveMode mode, bool leaveOpen,
                       ZipReadLimits limits)
    : m_stream(std::move(stream)), m_mode(mode), m_leaveOpen(leaveOpen), m_limits(limits) {
    if (!m_stream) throw ArgumentNullException("stream");
    if (mode == ZipArchiveMode::Read) {
        if (!m_stream->CanRead() || !m_stream->CanSeek())
            throw ArgumentException("Reading a zip archive needs a readable, seekable stream.", "stream");
        ReadCentralDirectory();
    } else {
        if (!m_stream->CanWrite()) throw ArgumentException("Creating a zip archive needs a writable stream.", "stream");
        m_writePosition = m_stream->CanSeek() ? m_stream->Position() : 0;
    }
}

ZipArchive::~ZipArchive() {
    try {
        Dispose();
    } catch (...) {
        // A destructor cannot report it; callers that care call Dispose themselves.
    }
}

void ZipArchive::ThrowIfDisposed() const {
    if (m_disposed) throw ObjectDisposedException("ZipArchive");
}

std::shared_ptr<ZipArchiveEntry> ZipArchive::GetEntry(std::string_view fullName) const {
    for (const auto& entry : m_entries)
        if (entry->FullName() == fullName) return entry;
    return nullptr;
}

void ZipArchive::ReadCentralDirectory() {
    auto& stream = *m_stream;
    const std::int64_t length = stream.Length();
    if (length < ZipRecords::EndSize) throw InvalidDataException("The data is not a zip archive.");

    // The end record is within the last 22 + 65535 bytes (its comment is at most that long).
    const std::int64_t tailStart = std::max<std::int64_t>(0, length - (ZipRecords::EndSize + 65535));
    auto tail = ZipReadAt(stream, tailStart, static_cast<std::size_t>(length - tailStart));
    std::int64_t endAt = -1;
    for (auto i = static_cast<std::int64_t>(tail.size()) - ZipRecords::EndSize; i >= 0; --i) {
        if (LE::U32(&tail[i]) == ZipRecords::EndSignature &&
            i + ZipRecords::EndSize + LE::U16(&tail[i + 20]) <= static_cast<std::int64_t>(tail.size())) {
            endAt = i;
            break;
        }
    }
    if (endAt < 0) throw InvalidDataException("The data is not a zip archive: it has no end record.");
    const std::uint8_t* end = &tail[endAt];
    const std::int64_t endPosition = tailStart + endAt;
    std::uint64_t diskNumber = LE::U16(end + 4), directoryDisk = LE::U16(end + 6);
    std::uint64_t entryCount = LE::U16(end + 10);
    std::uint64_t directorySize = LE::U32(end + 12), directoryOffset = LE::U32(end + 16);
    std::int64_t directoryLimit = endPosition;

    if (entryCount == s_zipMax16 || directorySize == s_zipMax32 || directoryOffset == s_zipMax32) {
        if (endPosition >= ZipRecords::Zip64LocatorSize) {
            auto locator = ZipReadAt(stream, endPosition - ZipRecords::Zip64LocatorSize, ZipRecords::Zip64LocatorSize);
            if (LE::U32(locator.data()) == ZipRecords::Zip64LocatorSignature) {
                std::uint64_t zip64At = LE::U64(&locator[8]);
                if (zip64At > std::uint64_t(endPosition - ZipRecords::Zip64LocatorSize - ZipRecords::Zip64EndSize))
                    throw InvalidDataException("The zip64 end record lies outside the archive.");
                auto zip64 = ZipReadAt(stream, static_cast<std::int64_t>(zip64At), ZipRecords::Zip64EndSize);
                if (LE::U32(zip64.data()) != ZipRecords::Zip64EndSignature)
                    throw InvalidDataException("The zip64 end record is damaged.");
                diskNumber = LE::U32(&zip64[16]);
                directoryDisk = LE::U32(&zip64[20]);
                entryCount = LE::U64(&zip64[32]);
                directorySize = LE::U64(&zip64[40]);
                directoryOffset = LE::U64(&zip64[48]);
                directoryLimit = static_cast<std::int64_t>(zip64At);
            }
        }
    }
    if (diskNumber != 0 || directoryDisk != 0)
        throw InvalidDataException("Zip archives split over disks are not read.");
    if (entryCount > std::uint64_t(m_limits.MaxEntries))
        throw InvalidDataException("The zip archive declares " + std::to_string(entryCount) + " entries, more than " +
                                   std::to_string(m_limits.MaxEntries) + ".");
    if (directorySize > std::uint64_t(m_limits.MaxCentralDirectoryBytes))
        throw InvalidDataException("The zip archive's directory is too large.");
    if (directoryOffset > std::uint64_t(directoryLimit) ||
        directorySize > std::uint64_t(directoryLimit) - directoryOffset)
        throw InvalidDataException("The zip archive's directory lies outside the archive.");
    // Each entry needs at least a header in the directory.
    if (entryCount * ZipRecords::CentralHeaderSize > directorySize)
        throw InvalidDataException("The zip archive's directory is too small for its entries.");

    auto directory =
        ZipReadAt(stream, static_cast<std::int64_t>(directoryOffset), static_cast<std::size_t>(directorySize));
    std::size_t at = 0;
    m_entries.reserve(static_cast<std::size_t>(entryCount));
    for (std::uint64_t index = 0; index < entryCount; ++index) {
        if (directory.size() - at < ZipRecords::CentralHeaderSize ||
            LE::U32(&directory[at]) != ZipRecords::CentralHeaderSignature)
            throw InvalidDataException("The zip archive's directory is damaged.");
        const std::uint8_t* header = &directory[at];
        std::uint16_t flags = LE::U16(header + 8);
        std::uint16_t method = LE::U16(header + 10);
        std::uint32_t dosTime = LE::U32(header + 12);
        std::uint32_t crc = LE::U32(header + 16);
        std::uint64_t compressed = LE::U32(header + 20);
        std::uint64_t uncompressed = LE::U32(header + 24);
        std::size_t nameLength = LE::U16(header + 28), extraLength = LE::U16(header + 30),
                    commentLength = LE::U16(header + 32);
        std::uint64_t localHeader = LE::U32(header + 42);
        std::size_t recordSize = ZipRecords::CentralHeaderSize + nameLength + extraLength + commentLength;
        if (directory.size() - at < recordSize) throw InvalidDataException("The zip archive's directory is damaged.");

        std::string_view rawName(reinterpret_cast<const char*>(header + ZipRecords::CentralHeaderSize), nameLength);
        std::string name = (flags & 0x800) || IsUtf8(rawName) ? std::string(rawName) : Cp437ToUtf8(rawName);
        if (!IsUtf8(name)) throw InvalidDataException("A zip entry's name is not UTF-8 text.");
        if (IsHostileName(name)) throw InvalidDataException("The zip archive holds an entry named outside itself.");

        // Zip64 sizes and offsets replace the fields that are all ones, in this order.
        const std::uint8_t* extra = header + ZipRecords::CentralHeaderSize + nameLength;
        for (std::size_t e = 0; e + 4 <= extraLength;) {
            std::uint16_t id = LE::U16(extra + e), size = LE::U16(extra + e + 2);
            if (e + 4 + size > extraLength) break;
            if (id == 0x0001) {
                const std::uint8_t* field = extra + e + 4;
                std::size_t left = size;
                auto take = [&](std::uint64_t& value) {
                    if (value != s_zipMax32) return;
                    if (left < 8) throw InvalidDataException("A zip64 field is missing.");
                    value = LE::U64(field);
                    field += 8;
                    left -= 8;
                };
                take(uncompressed);
                take(compressed);
                take(localHeader);
            }
            e += 4 + size;
        }

        if (uncompressed > std::uint64_t(m_limits.MaxEntryLength))
            throw InvalidDataException("A zip entry declares " + std::to_string(uncompressed) + " bytes, more than " +
                                       std::to_string(m_limits.MaxEntryLength) + ".");
        if (localHeader > directoryOffset || compressed + ZipRecords::LocalHeaderSize > directoryOffset - localHeader)
            throw InvalidDataException("A zip entry's data lies outside the archive.");
        bool encrypted = (flags & 1) != 0;
        if (method == ZipArchiveEntry::Stored && !encrypted && compressed != uncompressed)
            throw InvalidDataException("A stored zip entry declares two different sizes.");
        if (method == ZipArchiveEntry::Deflated &&
            uncompressed > compressed * std::uint64_t(m_limits.MaxCompressionRatio) + 1024)
            throw InvalidDataException("A zip entry declares more data than its compressed size can hold.");
        // Deflate64's long lengths let one 18-bit code stand for 65538 bytes.
        if (method == ZipArchiveEntry::Deflate64 && uncompressed > compressed * 29128 + 65536)
            throw InvalidDataException("A zip entry declares more data than its compressed size can hold.");

        auto entry = std::make_shared<ZipArchiveEntry>(*this, std::move(name));
        entry->m_flags = flags;
        entry->m_method = method;
        entry->m_dosDateTime = dosTime;
        entry->m_crc32 = crc;
        entry->m_compressedLength = static_cast<std::int64_t>(compressed);
        entry->m_length = static_cast<std::int64_t>(uncompressed);
        entry->m_localHeaderOffset = static_cast<std::int64_t>(localHeader);
        entry->m_written = true;
        m_entries.push_back(std::move(entry));
        at += recordSize;
    }
}

std::shared_ptr<ZipArchiveEntry> ZipArchive::CreateEntry(std::string fullName, CompressionLevel level) {
    ThrowIfDisposed();
    if (m_mode != ZipArchiveMode::Create) throw NotSupportedException("Entries are created only in create mode.");
    if (fullName.empty() || fullName.size() > 0xFFFF)
        throw ArgumentException("An entry name must hold 1 to 65535 bytes.", "fullName");
    auto entry = std::make_shared<ZipArchiveEntry>(*this, std::move(fullName));
    entry->m_level = level;
    entry->m_method = level == CompressionLevel::NoCompression ? ZipArchiveEntry::Stored : ZipArchiveEntry::Deflated;
    entry->m_dosDateTime = DosNow();
    m_entries.push_back(entry);
    return entry;
}

void ZipArchive::Dispose() {
    if (m_disposed) return;
    if (m_mode == ZipArchiveMode::Create) {
        if (m_writing) throw IOException("A zip entry's stream is still open.");
        // Entries never opened are written empty, as created.
        for (auto& entry : m_entries)
            if (!entry->m_written) entry->Open()->Dispose();
        WriteCentralDirectory();
    }
    m_disposed = true;
    if (!m_leaveOpen) m_stream->Dispose();
}

void ZipArchive::WriteCentralDirectory() {
    std::vector<std::uint8_t> out;
    const std::int64_t directoryOffset = m_writePosition;
    for (const auto& entry : m_entries) {
        const bool zip64Offset = entry->m_localHeaderOffset >= std::int64_t(s_zipMax32);
        std::vector<std::uint8_t> extra;
        if (zip64Offset) {
            LE::Put(extra, 0x0001, 2);
            LE::Put(extra, 8, 2);
            LE::Put(extra, static_cast<std::uint64_t>(entry->m_localHeaderOffset), 8);
        }
        const bool utf8 = std::any_of(entry->m_fullName.begin(), entry->m_fullName.end(),
                                      [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
        LE::Put(out, ZipRecords::CentralHeaderSignature, 4);
        LE::Put(out, 45, 2); // made by: MS-DOS host, format 4.5
        LE::Put(out, zip64Offset ? 45 : entry->m_method == ZipArchiveEntry::Stored ? 10 : 20, 2);
        LE::Put(out, entry->m_flags | (utf8 ? 0x800 : 0), 2);
        LE::Put(out, entry->m_method, 2);
        LE::Put(out, entry->m_dosDateTime, 4);
        LE::Put(out, entry->m_crc32, 4);
        LE::Put(out, static_cast<std::uint64_t>(entry->m_compressedLength), 4);
        LE::Put(out, static_cast<std::uint64_t>(entry->m_length), 4);
        LE::Put(out, entry->m_fullName.size(), 2);
        LE::Put(out, extra.size(), 2);
        LE::Put(out, 0, 2); // comment
        LE::Put(out, 0, 2); // disk
        LE::Put(out, 0, 2); // internal attributes
        LE::Put(out, 0, 4); // external attributes
        LE::Put(out, zip64Offset ? s_zipMax32 : static_cast<std::uint64_t>(entry->m_localHeaderOffset), 4);
        out.insert(out.end(), entry->m_fullName.begin(), entry->m_fullName.end());
        out.insert(out.end(), extra.begin(), extra.end());
    }
    const std::uint64_t directorySize = out.size();
    const std::uint64_t count = m_entries.size();
    const bool zip64 =
        count >= s_zipMax16 || directorySize >= s_zipMax32 || std::uint64_t(directoryOffset) >= s_zipMax32;
    if (zip64) {
        const std::uint64_t zip64At = std::uint64_t(directoryOffset) + directorySize;
        LE::Put(out, ZipRecords::Zip64EndSignature, 4);
        LE::Put(out, ZipRecords::Zip64EndSize - 12, 8);
        LE::Put(out, 45, 2);
        LE::Put(out, 45, 2);
        LE::Put(out, 0, 4);
        LE::Put(out, 0, 4);
        LE::Put(out, count, 8);
        LE::Put(out, count, 8);
        LE::Put(out, directorySize, 8);
        LE::Put(out, static_cast<std::uint64_t>(directoryOffset), 8);
        LE::Put(out, ZipRecords::Zip64LocatorSignature, 4);
        LE::Put(out, 0, 4);
        LE::Put(out, zip64At, 8);
        LE::Put(out, 1, 4);
    }
    LE::Put(out, ZipRecords::EndSignature, 4);
    LE::Put(out, 0, 2);
    LE::Put(out, 0, 2);
    LE::Put(out, zip64 ? s_zipMax16 : count, 2);
    LE::Put(out, zip64 ? s_zipMax16 : count, 2);
    LE::Put(out, zip64 ? s_zipMax32 : directorySize, 4);
    LE::Put(out, zip64 ? s_zipMax32 : static_cast<std::uint64_t>(directoryOffset), 4);
    LE::Put(out, 0, 2);
    m_stream->Write(out);
    m_stream->Flush();
    m_writePosition += static_cast<std::int64_t>(out.size());
}

} // namespace Ostrel::Formats
