#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Ostrel {

// The sample bytes of a PCM WAVE file and the format its header declares.
// A file that could not be read gives empty data, zeros and the reason in Error.
struct WavData {
    std::vector<std::uint8_t> Data;
    std::int32_t SampleRate = 0;
    std::int16_t Channels = 0;
    std::int16_t BitsPerSample = 0;
    std::string Error;

    bool IsValid() const { return Error.empty(); }
    // Bytes per second of audio; 0 when the format is unknown.
    std::int64_t ByteRate() const { return std::int64_t(SampleRate) * Channels * (BitsPerSample / 8); }
};

} // namespace Ostrel
