#pragma once
#include <cstdint>
#include <iosfwd>
#include <span>
#include "app/audio/WavData.h"

namespace Ostrel {

// Reading and writing of PCM WAVE files (RIFF, little-endian).
class BinaryWriterWavExtensions {
public:
    // Parses a PCM WAVE file from the stream's current position. Unknown chunks and
    // format chunks longer than 16 bytes are skipped over; WAVE_FORMAT_EXTENSIBLE with a
    // PCM sub-format counts as PCM. A stream that is not RIFF/WAVE, holds another format,
    // declares a nonsensical format or ends inside a chunk gives empty data with Error set
    // (and the reason logged). Never throws.
    static WavData ReadWavData(std::istream& reader);

    // Writes the canonical 44-byte PCM header followed by the samples as signed 16-bit
    // little-endian numbers. Throws ArgumentOutOfRangeException for bits other than 16, no
    // channel, no sample rate, or data too large for a RIFF size field; IOException when the
    // stream fails.
    static void WriteWavData(std::ostream& writer, std::int16_t channels, std::int32_t sampleRate,
                             std::int16_t bitsPerSample, std::span<const std::int16_t> samples);

    static constexpr int HeaderSize = 44;
};

} // namespace Ostrel
