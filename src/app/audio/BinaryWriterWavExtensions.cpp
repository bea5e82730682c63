#include "app/audio/BinaryWriterWavExtensions.h"
#include <algorithm>
#include <array>
#include <cstring>
#include <istream>
#include <limits>
#include <ostream>
#include <stdexcept>
#include "app/audio/AudioFeature.h"
#include "app/logging/Logger.h"
#include "platform/base/Exceptions.h"

namespace Ostrel {

namespace {

constexpr std::uint16_t FormatPcm = 1;
constexpr std::uint16_t FormatExtensible = 0xFFFE;

// A structural fault inside a RIFF WAVE file (truncated chunk, impossible format values).
struct WavStructureError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class LittleEndianReader {
public:
    explicit LittleEndianReader(std::istream& in) : m_in(in) {}

    // False when the stream ended before n bytes.
    bool TryRead(void* buffer, std::size_t n) {
        m_in.read(static_cast<char*>(buffer), std::streamsize(n));
        return std::size_t(m_in.gcount()) == n;
    }
    void Read(void* buffer, std::size_t n, const char* what) {
        if (!TryRead(buffer, n)) throw WavStructureError(std::string("unexpected end of file in ") + what);
    }
    std::uint16_t U16(const char* what) {
        std::uint8_t b[2];
        Read(b, 2, what);
        return std::uint16_t(b[0] | (b[1] << 8));
    }
    std::uint32_t U32(const char* what) {
        std::uint8_t b[4];
        Read(b, 4, what);
        return std::uint32_t(b[0]) | (std::uint32_t(b[1]) << 8) | (std::uint32_t(b[2]) << 16) |
               (std::uint32_t(b[3]) << 24);
    }
    // Skips n bytes; seekable streams are not read through.
    void Skip(std::uint64_t n, const char* what) {
        char scratch[4096];
        while (n > 0) {
            std::size_t step = std::size_t(std::min<std::uint64_t>(n, sizeof scratch));
            Read(scratch, step, what);
            n -= step;
        }
    }

private:
    std::istream& m_in;
};

bool IdIs(const std::array<char, 4>& id, const char* text) { return std::memcmp(id.data(), text, 4) == 0; }

// Chunks are padded to an even size.
std::uint64_t Padded(std::uint32_t size) { return std::uint64_t(size) + (size & 1u); }

WavData Reject(std::string reason, LogStatus status = LogStatus::Fail, bool commentsTag = true) {
    WavData result;
    result.Error = reason;
    if (commentsTag)
        Logger::Log(reason, status, AudioFeature);
    else
        Logger::Log("Error: " + reason, status);
    return result;
}

WavData Parse(std::istream& in) {
    LittleEndianReader r(in);
    std::array<char, 4> riff{}, wave{};
    std::uint8_t sizeBytes[4];
    if (!r.TryRead(riff.data(), 4) || !IdIs(riff, "RIFF") || !r.TryRead(sizeBytes, 4) || !r.TryRead(wave.data(), 4) ||
        !IdIs(wave, "WAVE"))
        return Reject("Not a valid WAV file.");

    auto nextChunk = [&](std::array<char, 4>& id) -> std::uint32_t {
        r.Read(id.data(), 4, "a chunk header");
        return r.U32("a chunk header");
    };

    std::array<char, 4> id{};
    std::uint32_t size = nextChunk(id);
    while (!IdIs(id, "fmt ")) {
        if (IdIs(id, "data")) throw WavStructureError("data chunk before the format chunk");
        r.Skip(Padded(size), "a skipped chunk");
        size = nextChunk(id);
    }
    if (size < 16) throw WavStructureError("format chunk of " + std::to_string(size) + " bytes");

    std::uint16_t format = r.U16("the format chunk");
    std::uint16_t channels = r.U16("the format chunk");
    std::uint32_t sampleRate = r.U32("the format chunk");
    r.U32("the format chunk"); // byte rate
    std::uint16_t blockAlign = r.U16("the format chunk");
    std::uint16_t bits = r.U16("the format chunk");
    std::uint64_t rest = Padded(size) - 16;
    if (format == FormatExtensible && size >= 40) {
        // cbSize, valid bits, channel mask, then the sub-format GUID whose first two bytes are the format tag.
        r.Skip(8, "the format chunk");
        format = r.U16("the format chunk");
        rest -= 10;
    }
    r.Skip(rest, "the format chunk");

    if (format != FormatPcm) return Reject("Unsupported audio format. Only PCM (format 1) is supported.");
    if (channels == 0 || sampleRate == 0 || sampleRate > std::uint32_t(std::numeric_limits<std::int32_t>::max()) ||
        bits == 0 || bits % 8 != 0 || bits > 32 || blockAlign != channels * (bits / 8))
        throw WavStructureError("impossible format: " + std::to_string(channels) + " channels, " +
                                std::to_string(sampleRate) + " Hz, " + std::to_string(bits) + " bits, block align " +
                                std::to_string(blockAlign));

    size = nextChunk(id);
    while (!IdIs(id, "data")) {
        r.Skip(Padded(size), "a skipped chunk");
        size = nextChunk(id);
    }

    WavData result;
    // Read in steps so that a header claiming gigabytes cannot allocate them before the end of file shows.
    constexpr std::size_t Step = 1 << 20;
    while (result.Data.size() < size) {
        std::size_t step = std::min<std::size_t>(Step, size - result.Data.size());
        std::size_t at = result.Data.size();
        result.Data.resize(at + step);
        r.Read(result.Data.data() + at, step, "the data chunk");
    }
    result.SampleRate = std::int32_t(sampleRate);
    result.Channels = std::int16_t(channels);
    result.BitsPerSample = std::int16_t(bits);
    Logger::Log("WAV file processed successfully.", LogStatus::Done, AudioFeature);
    return result;
}

void PutU16(std::ostream& out, std::uint16_t v) {
    char b[2] = {char(v & 0xFF), char(v >> 8)};
    out.write(b, 2);
}

void PutU32(std::ostream& out, std::uint32_t v) {
    char b[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
    out.write(b, 4);
}

} // namespace

WavData BinaryWriterWavExtensions::ReadWavData(std::istream& reader) {
    try {
        return Parse(reader);
    } catch (const std::exception& e) {
        return Reject(e.what(), LogStatus::Norm, false);
    }
}

void BinaryWriterWavExtensions::WriteWavData(std::ostream& writer, std::int16_t channels, std::int32_t sampleRate,
                                             std::int16_t bitsPerSample, std::span<const std::int16_t> samples) {
    // The samples go out as 16-bit numbers: a header declaring anything else would misdescribe them.
    if (bitsPerSample != 16) throw ArgumentOutOfRangeException("bitsPerSample", "Only 16-bit samples are written.");
    if (channels < 1) throw ArgumentOutOfRangeException("channels");
    if (sampleRate < 1) throw ArgumentOutOfRangeException("sampleRate");
    constexpr std::uint64_t MaxDataBytes = std::numeric_limits<std::uint32_t>::max() - 36;
    const std::uint64_t dataBytes = std::uint64_t(samples.size()) * 2;
    if (dataBytes > MaxDataBytes) throw ArgumentOutOfRangeException("samples", "Too many samples for a WAV file.");

    writer.write("RIFF", 4);
    PutU32(writer, std::uint32_t(36 + dataBytes));
    writer.write("WAVE", 4);
    writer.write("fmt ", 4);
    PutU32(writer, 16);
    PutU16(writer, FormatPcm);
    PutU16(writer, std::uint16_t(channels));
    PutU32(writer, std::uint32_t(sampleRate));
    PutU32(writer, std::uint32_t(sampleRate) * std::uint32_t(channels) * std::uint32_t(bitsPerSample) / 8);
    PutU16(writer, std::uint16_t(channels * bitsPerSample / 8));
    PutU16(writer, std::uint16_t(bitsPerSample));
    writer.write("data", 4);
    PutU32(writer, std::uint32_t(dataBytes));

    // Samples go out in blocks to keep the write fast for a minute and a half of audio.
    char block[8192];
    std::size_t used = 0;
    for (std::int16_t s : samples) {
        auto u = std::uint16_t(s);
        block[used++] = char(u & 0xFF);
        block[used++] = char(u >> 8);
        if (used == sizeof block) {
            writer.write(block, std::streamsize(used));
            used = 0;
        }
    }
    writer.write(block, std::streamsize(used));
    if (!writer) throw IOException("writing the WAV file failed");
}

} // namespace Ostrel
