#include "formats/zip/ZipDataStreams.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "formats/zip/InvalidDataException.h"
#include "formats/zip/ZipArchive.h"
#include "formats/zip/ZipArchiveEntry.h"
#include "platform/base/Exceptions.h"

namespace Ostrel::Formats {

std::uint32_t ZipCrc32(std::uint32_t crc, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        auto chunk = static_cast<uInt>(std::min<std::size_t>(bytes.size(), 1u << 30));
        crc = static_cast<std::uint32_t>(crc32(crc, bytes.data(), chunk));
        bytes = bytes.subspan(chunk);
    }
    return crc;
}

// ---- Deflate64 ----------------------------------------------------------------------------------------

namespace {

constexpr int s_inflateMaxBits = 15;
constexpr std::size_t s_inflateWindow = 65536;

constexpr std::array<std::uint16_t, 29> s_lengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                        31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 3};
constexpr std::array<std::uint8_t, 29> s_lengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                        2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 16};
constexpr std::array<std::uint16_t, 32> s_distanceBase = {
    1,   2,   3,   4,   5,    7,    9,    13,   17,   25,   33,   49,    65,    97,    129,   193,
    257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577, 32769, 49153};
constexpr std::array<std::uint8_t, 32> s_distanceExtra = {0, 0, 0, 0, 1, 1, 2,  2,  3,  3,  4,  4,  5,  5,  6,  6,
                                                          7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13, 14, 14};
} // namespace

// Canonical Huffman code: how many codes of each length, and the symbols in code order.
struct Inflate64Huffman {
    std::array<std::uint16_t, s_inflateMaxBits + 1> count{};
    std::vector<std::uint16_t> symbol;

    // False for an over-subscribed set of lengths; incomplete sets are accepted (as zlib does for a single
    // distance code).
    bool Build(const std::uint8_t* lengths, int n) {
        count.fill(0);
        for (int i = 0; i < n; ++i) ++count[lengths[i]];
        if (count[0] == n) {
            symbol.clear();
            return true;
        }
        int left = 1;
        for (int len = 1; len <= s_inflateMaxBits; ++len) {
            left <<= 1;
            left -= count[len];
            if (left < 0) return false;
        }
        std::array<std::uint16_t, s_inflateMaxBits + 1> offsets{};
        for (int len = 1; len < s_inflateMaxBits; ++len) offsets[len + 1] = offsets[len] + count[len];
        symbol.assign(n, 0);
        for (int i = 0; i < n; ++i)
            if (lengths[i] != 0) symbol[offsets[lengths[i]]++] = static_cast<std::uint16_t>(i);
        return true;
    }
};

struct Inflate64::State {
    Storage::Stream& source;
    std::array<std::uint8_t, 4096> input{};
    std::size_t inputPosition = 0;
    std::size_t inputLength = 0;
    std::uint32_t bitBuffer = 0;
    int bitCount = 0;

    std::vector<std::uint8_t> window = std::vector<std::uint8_t>(s_inflateWindow);
    std::size_t windowPosition = 0; // next write
    std::uint64_t total = 0;        // bytes produced, for distance checks

    enum class Block { None, Stored, Huffman, Done } block = Block::None;
    bool last = false;
    std::uint32_t storedLeft = 0;
    Inflate64Huffman lengths, distances;
    std::uint32_t copyLeft = 0;
    std::uint32_t copyDistance = 0;

    explicit State(Storage::Stream& s) : source(s) {}

    std::uint8_t NextByte() {
        if (inputPosition == inputLength) {
            inputLength = source.Read(input);
            inputPosition = 0;
            if (inputLength == 0) throw InvalidDataException("The deflate64 data ends too early.");
        }
        return input[inputPosition++];
    }

    std::uint32_t Bits(int need) {
        std::uint64_t value = bitBuffer;
        int have = bitCount;
        while (have < need) {
            value |= std::uint64_t(NextByte()) << have;
            have += 8;
        }
        bitBuffer = static_cast<std::uint32_t>(value >> need);
        bitCount = have - need;
        return static_cast<std::uint32_t>(value & ((std::uint64_t(1) << need) - 1));
    }

    int Decode(const Inflate64Huffman& h) {
        int code = 0, first = 0, index = 0;
        for (int len = 1; len <= s_inflateMaxBits; ++len) {
            code |= static_cast<int>(Bits(1));
            int count = h.count[len];
            if (code - count < first) return h.symbol[index + (code - first)];
            index += count;
            first += count;
            first <<= 1;
            code <<= 1;
        }
        throw InvalidDataException("The deflate64 data holds an unknown code.");
    }

    void Emit(std::uint8_t byte, std::uint8_t*& out) {
        window[windowPosition] = byte;
        windowPosition = (windowPosition + 1) & (s_inflateWindow - 1);
        ++total;
        *out++ = byte;
    }

    void StartBlock() {
        if (last) {
            block = Block::Done;
            return;
        }
        last = Bits(1) != 0;
        switch (Bits(2)) {
            case 0: {
                bitBuffer = 0; // to a byte boundary
                bitCount = 0;
                std::uint32_t length = Bits(16);
                std::uint32_t complement = Bits(16);
                if (length != (~complement & 0xFFFF))
                    throw InvalidDataException("A stored deflate64 block is damaged.");
                storedLeft = length;
                block = Block::Stored;
                return;
            }
            case 1: FixedTables(); break;
            case 2: DynamicTables(); break;
            default: throw InvalidDataException("The deflate64 data holds an unknown block type.");
        }
        block = Block::Huffman;
    }

    void FixedTables() {
        std::array<std::uint8_t, 288> lengthBits{};
        for (int i = 0; i < 144; ++i) lengthBits[i] = 8;
        for (int i = 144; i < 256; ++i) lengthBits[i] = 9;
        for (int i = 256; i < 280; ++i) lengthBits[i] = 7;
        for (int i = 280; i < 288; ++i) lengthBits[i] = 8;
        lengths.Build(lengthBits.data(), 288);
        std::array<std::uint8_t, 32> distanceBits;
        distanceBits.fill(5);
        distances.Build(distanceBits.data(), 32);
    }

    void DynamicTables() {
        static constexpr std::array<std::uint8_t, 19> order = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                               11, 4,  12, 3, 13, 2, 14, 1, 15};
        int literalCount = static_cast<int>(Bits(5)) + 257;
        int distanceCount = static_cast<int>(Bits(5)) + 1;
        int codeCount = static_cast<int>(Bits(4)) + 4;
        if (literalCount > 286) throw InvalidDataException("The deflate64 data declares too many codes.");
        std::array<std::uint8_t, 19> codeBits{};
        for (int i = 0; i < codeCount; ++i) codeBits[order[i]] = static_cast<std::uint8_t>(Bits(3));
        Inflate64Huffman codeLengths;
        if (!codeLengths.Build(codeBits.data(), 19))
            throw InvalidDataException("The deflate64 code lengths are damaged.");
        std::array<std::uint8_t, 286 + 32> bits{};
        int index = 0;
        while (index < literalCount + distanceCount) {
            int symbol = Decode(codeLengths);
            if (symbol < 16) {
                bits[index++] = static_cast<std::uint8_t>(symbol);
                continue;
            }
            std::uint8_t value = 0;
            int repeat;
            if (symbol == 16) {
                if (index == 0) throw InvalidDataException("The deflate64 code lengths repeat nothing.");
                value = bits[index - 1];
                repeat = 3 + static_cast<int>(Bits(2));
            } else if (symbol == 17) {
                repeat = 3 + static_cast<int>(Bits(3));
            } else {
                repeat = 11 + static_cast<int>(Bits(7));
            }
            if (index + repeat > literalCount + distanceCount)
                throw InvalidDataException("The deflate64 code lengths run over.");
            while (repeat--) bits[index++] = value;
        }
        if (bits[256] == 0) throw InvalidDataException("The deflate64 block has no end code.");
        if (!lengths.Build(bits.data(), literalCount) || !distances.Build(bits.data() + literalCount, distanceCount))
            throw InvalidDataException("The deflate64 codes are damaged.");
    }

    std::size_t Read(std::span<std::uint8_t> buffer) {
        std::uint8_t* out = buffer.data();
        std::uint8_t* end = buffer.data() + buffer.size();
        while (out < end) {
            if (copyLeft > 0) {
                std::size_t from = (windowPosition + s_inflateWindow - copyDistance) & (s_inflateWindow - 1);
                while (copyLeft > 0 && out < end) {
                    Emit(window[from], out);
                    from = (from + 1) & (s_inflateWindow - 1);
                    --copyLeft;
                }
                continue;
            }
            if (block == Block::Done) break;
            if (block == Block::None) {
                StartBlock();
                continue;
            }
            if (block == Block::Stored) {
                if (storedLeft == 0) {
                    block = Block::None;
                    continue;
                }
                Emit(NextByte(), out);
                --storedLeft;
                continue;
            }
            int symbol = Decode(lengths);
            if (symbol < 256) {
                Emit(static_cast<std::uint8_t>(symbol), out);
            } else if (symbol == 256) {
                block = Block::None;
            } else {
                symbol -= 257;
                if (symbol >= 29) throw InvalidDataException("The deflate64 data holds an unknown length code.");
                std::uint32_t length = s_lengthBase[symbol] + Bits(s_lengthExtra[symbol]);
                int distanceSymbol = Decode(distances);
                if (distanceSymbol >= 32)
                    throw InvalidDataException("The deflate64 data holds an unknown distance code.");
                std::uint32_t distance = s_distanceBase[distanceSymbol] + Bits(s_distanceExtra[distanceSymbol]);
                if (distance > total || distance > s_inflateWindow)
                    throw InvalidDataException("The deflate64 data reaches back before its start.");
                copyLeft = length;
                copyDistance = distance;
            }
        }
        return static_cast<std::size_t>(out - buffer.data());
    }
};

Inflate64::Inflate64(Storage::Stream& source) : m_state(std::make_unique<State>(source)) {}
Inflate64::~Inflate64() = default;
std::size_t Inflate64::Read(std::span<std::uint8_t> buffer) { return m_state->Read(buffer); }
bool Inflate64::Finished() const { return m_state->block == State::Block::Done && m_state->copyLeft == 0; }

// ---- Entry data ---------------------------------------------------------------------------------------

struct ZipEntryReadStream::Zlib {
    z_stream stream{};
    bool ended = false;
    Zlib() {
        if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) throw InvalidDataException("The inflater could not start.");
    }
    ~Zlib() { inflateEnd(&stream); }
};

ZipEntryReadStream::ZipEntryReadStream(std::unique_ptr<Storage::Stream> source, std::uint16_t method,
                                       std::int64_t length, std::optional<std::uint32_t> crc32)
    : m_source(std::move(source)), m_method(method), m_length(length), m_expectedCrc(crc32) {
    if (method == 8) {
        m_zlib = std::make_unique<Zlib>();
        m_input.resize(16384);
    } else if (method == 9) {
        m_inflate64 = std::make_unique<Inflate64>(*m_source);
    } else if (method != 0) {
        throw InvalidDataException("The zip entry uses compression method " + std::to_string(method) +
                                   ", which is not supported.");
    }
}

ZipEntryReadStream::~ZipEntryReadStream() { Dispose(); }

void ZipEntryReadStream::Dispose() {
    m_inflate64.reset();
    m_zlib.reset();
    if (m_source) {
        m_source->Dispose();
        m_source.reset();
    }
}

std::size_t ZipEntryReadStream::Read(std::span<std::uint8_t> buffer) {
    if (!m_source) throw ObjectDisposedException("ZipEntryReadStream");
    if (buffer.empty() || m_finished) return 0;
    std::size_t count;
    if (m_method == 0) {
        count = ReadStored(buffer);
    } else if (m_method == 9) {
        // Never asks the decoder for more than the declared length, then checks that it has ended there.
        auto room =
            static_cast<std::size_t>(std::min<std::int64_t>(std::int64_t(buffer.size()), m_length - m_produced));
        count = room ? m_inflate64->Read(buffer.first(room)) : 0;
        if (count == 0 && m_produced < m_length)
            throw InvalidDataException("The zip entry's data is shorter than declared.");
        if (m_produced + std::int64_t(count) == m_length) {
            std::uint8_t probe;
            if (m_inflate64->Read(std::span(&probe, 1)) != 0)
                throw InvalidDataException("The zip entry's data is longer than declared.");
        }
    } else {
        count = ReadDeflated(buffer);
    }
    m_crc = ZipCrc32(m_crc, buffer.first(count));
    m_produced += static_cast<std::int64_t>(count);
    if (m_produced == m_length) Finish();
    return count;
}

std::size_t ZipEntryReadStream::ReadStored(std::span<std::uint8_t> buffer) {
    auto room = static_cast<std::size_t>(std::min<std::int64_t>(std::int64_t(buffer.size()), m_length - m_produced));
    if (room == 0) return 0;
    std::size_t count = m_source->Read(buffer.first(room));
    if (count == 0) throw InvalidDataException("The zip entry's data is shorter than declared.");
    return count;
}

std::size_t ZipEntryReadStream::InflateInto(std::span<std::uint8_t> out) {
    auto& z = m_zlib->stream;
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    while (z.avail_out > 0 && !m_zlib->ended) {
        if (z.avail_in == 0) {
            std::size_t got = m_source->Read(m_input);
            if (got == 0) throw InvalidDataException("The zip entry's data ends too early.");
            z.next_in = m_input.data();
            z.avail_in = static_cast<uInt>(got);
        }
        int result = inflate(&z, Z_NO_FLUSH);
        if (result == Z_STREAM_END)
            m_zlib->ended = true;
        else if (result != Z_OK && result != Z_BUF_ERROR)
            throw InvalidDataException("The zip entry's deflated data is damaged.");
    }
    return out.size() - z.avail_out;
}

std::size_t ZipEntryReadStream::ReadDeflated(std::span<std::uint8_t> buffer) {
    auto room = static_cast<std::size_t>(
        std::min<std::int64_t>(std::int64_t(std::min<std::size_t>(buffer.size(), 1u << 30)), m_length - m_produced));
    if (room == 0) return 0;
    std::size_t count = InflateInto(buffer.first(room));
    if (count < room) throw InvalidDataException("The zip entry's data is shorter than declared.");
    if (m_produced + std::int64_t(count) == m_length && !m_zlib->ended) {
        // The declared end is reached: the deflate data must end here too.
        std::uint8_t probe;
        if (InflateInto(std::span(&probe, 1)) != 0)
            throw InvalidDataException("The zip entry's data is longer than declared.");
    }
    return count;
}

void ZipEntryReadStream::Finish() {
    if (m_finished) return;
    m_finished = true;
    if (m_expectedCrc && *m_expectedCrc != m_crc)
        throw InvalidDataException("The zip entry's data does not match its CRC-32.");
}

} // namespace Ostrel::Formats

namespace Ostrel::Formats {

// ---- Views and writers ----------------------------------------------------------------------------------

void ZipBufferViewStream::SetPosition(std::int64_t position) {
    if (!m_owner) throw ObjectDisposedException("ZipBufferViewStream");
    if (position < 0) throw ArgumentOutOfRangeException("value", "The position cannot be negative.");
    m_position = static_cast<std::size_t>(position);
}

std::int64_t ZipBufferViewStream::Seek(std::int64_t offset, Storage::SeekOrigin origin) {
    std::int64_t base = origin == Storage::SeekOrigin::Begin     ? 0
                        : origin == Storage::SeekOrigin::Current ? Position()
                                                                 : Length();
    SetPosition(base + offset);
    return base + offset;
}

std::size_t ZipBufferViewStream::Read(std::span<std::uint8_t> buffer) {
    if (!m_owner) throw ObjectDisposedException("ZipBufferViewStream");
    if (m_position >= m_bytes.size()) return 0;
    std::size_t count = std::min(buffer.size(), m_bytes.size() - m_position);
    std::memcpy(buffer.data(), m_bytes.data() + m_position, count);
    m_position += count;
    return count;
}

struct ZipEntryWriteStream::Deflater {
    z_stream stream{};
    explicit Deflater(int level) {
        if (deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            throw IOException("The deflater could not start.");
    }
    ~Deflater() { deflateEnd(&stream); }
};

namespace {

constexpr std::size_t s_zipWriteChunk = 65536;

int ZlibLevel(CompressionLevel level) {
    switch (level) {
        case CompressionLevel::Fastest: return 1;
        case CompressionLevel::SmallestSize: return 9;
        default: return Z_DEFAULT_COMPRESSION;
    }
}

bool NeedsUtf8Flag(const std::string& name) {
    return std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

} // namespace

ZipEntryWriteStream::ZipEntryWriteStream(ZipArchiveEntry& entry) : m_entry(entry) {
    auto& archive = entry.m_archive;
    auto& stream = *archive.m_stream;
    entry.m_localHeaderOffset = archive.m_writePosition;
    entry.m_flags = NeedsUtf8Flag(entry.m_fullName) ? 0x800 : 0;
    // Sizes and CRC follow the data where the header cannot be patched afterwards.
    if (!stream.CanSeek()) entry.m_flags |= 0x8;
    std::vector<std::uint8_t> header;
    ZipLittleEndian::Put(header, ZipRecords::LocalHeaderSignature, 4);
    ZipLittleEndian::Put(header, entry.m_method == ZipArchiveEntry::Stored ? 10 : 20, 2);
    ZipLittleEndian::Put(header, entry.m_flags, 2);
    ZipLittleEndian::Put(header, entry.m_method, 2);
    ZipLittleEndian::Put(header, entry.m_dosDateTime, 4);
    ZipLittleEndian::Put(header, 0, 4); // CRC-32, sizes: patched when the entry is complete
    ZipLittleEndian::Put(header, 0, 4);
    ZipLittleEndian::Put(header, 0, 4);
    ZipLittleEndian::Put(header, entry.m_fullName.size(), 2);
    ZipLittleEndian::Put(header, 0, 2);
    header.insert(header.end(), entry.m_fullName.begin(), entry.m_fullName.end());
    if (stream.CanSeek()) stream.SetPosition(archive.m_writePosition);
    stream.Write(header);
    archive.m_writePosition += static_cast<std::int64_t>(header.size());
    entry.m_dataOffset = archive.m_writePosition;
    if (entry.m_method == ZipArchiveEntry::Deflated) m_deflater = std::make_unique<Deflater>(ZlibLevel(entry.m_level));
    archive.m_writing = &entry;
}

ZipEntryWriteStream::~ZipEntryWriteStream() {
    try {
        Dispose();
    } catch (...) {
        // Callers that need to know dispose the stream themselves.
    }
}

void ZipEntryWriteStream::Output(std::span<const std::uint8_t> bytes) {
    m_pending.insert(m_pending.end(), bytes.begin(), bytes.end());
    m_compressed += static_cast<std::int64_t>(bytes.size());
    if (m_pending.size() >= s_zipWriteChunk) Flush();
}

void ZipEntryWriteStream::Flush() {
    if (m_pending.empty()) return;
    m_entry.m_archive.m_stream->Write(m_pending);
    m_entry.m_archive.m_writePosition += static_cast<std::int64_t>(m_pending.size());
    m_pending.clear();
}

void ZipEntryWriteStream::Drain(bool finish) {
    auto& z = m_deflater->stream;
    std::uint8_t out[16384];
    for (;;) {
        z.next_out = out;
        z.avail_out = sizeof out;
        int result = deflate(&z, finish ? Z_FINISH : Z_NO_FLUSH);
        if (result == Z_STREAM_ERROR) throw IOException("Deflating a zip entry failed.");
        Output(std::span<const std::uint8_t>(out, sizeof out - z.avail_out));
        if (finish ? result == Z_STREAM_END : (z.avail_in == 0 && z.avail_out != 0)) return;
    }
}

void ZipEntryWriteStream::Write(std::span<const std::uint8_t> data) {
    if (m_done) throw ObjectDisposedException("ZipEntryWriteStream");
    m_crc = ZipCrc32(m_crc, data);
    m_length += static_cast<std::int64_t>(data.size());
    if (!m_deflater) {
        Output(data);
        return;
    }
    auto& z = m_deflater->stream;
    while (!data.empty()) {
        auto chunk = std::min<std::size_t>(data.size(), 1u << 30);
        z.next_in = const_cast<Bytef*>(data.data());
        z.avail_in = static_cast<uInt>(chunk);
        Drain(false);
        data = data.subspan(chunk);
    }
}

void ZipEntryWriteStream::Dispose() {
    if (m_done) return;
    m_done = true;
    auto& entry = m_entry;
    auto& archive = entry.m_archive;
    archive.m_writing = nullptr;
    entry.m_written = true;
    if (m_deflater) {
        m_deflater->stream.next_in = nullptr;
        m_deflater->stream.avail_in = 0;
        Drain(true);
        m_deflater.reset();
    }
    Flush();
    if (m_length >= 0xFFFFFFFF || m_compressed >= 0xFFFFFFFF)
        throw IOException("The zip entry " + entry.m_fullName + " is too large (4 GiB or more).");
    entry.m_crc32 = m_crc;
    entry.m_length = m_length;
    entry.m_compressedLength = m_compressed;
    auto& stream = *archive.m_stream;
    std::vector<std::uint8_t> sizes;
    ZipLittleEndian::Put(sizes, m_crc, 4);
    ZipLittleEndian::Put(sizes, static_cast<std::uint64_t>(m_compressed), 4);
    ZipLittleEndian::Put(sizes, static_cast<std::uint64_t>(m_length), 4);
    if (stream.CanSeek()) {
        stream.SetPosition(entry.m_localHeaderOffset + 14);
        stream.Write(sizes);
        stream.SetPosition(archive.m_writePosition);
    } else {
        std::vector<std::uint8_t> descriptor;
        ZipLittleEndian::Put(descriptor, ZipRecords::DataDescriptorSignature, 4);
        descriptor.insert(descriptor.end(), sizes.begin(), sizes.end());
        stream.Write(descriptor);
        archive.m_writePosition += static_cast<std::int64_t>(descriptor.size());
    }
}

} // namespace Ostrel::Formats
