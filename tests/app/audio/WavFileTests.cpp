#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <cstring>
#include <fstream>
#include <sstream>
#include "AudioTestSupport.h"
#include "app/audio/AudioService.h"
#include "app/audio/BinaryWriterWavExtensions.h"
#include "platform/base/Exceptions.h"
#include "support/TempDir.h"

using namespace Ostrel;
using Ostrel::Testing::AudioData;
using Ostrel::Testing::AudioLogCapture;
using ::testing::Contains;
using ::testing::HasSubstr;

namespace {

std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s.push_back(char(v));
    return s;
}

WavData ReadBytes(const std::string& bytes) {
    std::istringstream in(bytes);
    return BinaryWriterWavExtensions::ReadWavData(in);
}

std::string WavBytes(std::vector<std::int16_t> samples, std::int16_t channels = 1, std::int32_t rate = 44100) {
    std::ostringstream out;
    BinaryWriterWavExtensions::WriteWavData(out, channels, rate, 16, samples);
    return out.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

} // namespace

TEST(WavFile, WritesTheCanonicalPcmHeaderAndLittleEndianSamples) {
    std::string expected = std::string("RIFF") + Bytes({42, 0, 0, 0}) + "WAVE" + "fmt " + Bytes({16, 0, 0, 0}) +
                           Bytes({1, 0}) + Bytes({1, 0})                                           // PCM, one channel
                           + Bytes({0x44, 0xAC, 0, 0})                                             // 44100
                           + Bytes({0x88, 0x58, 0x01, 0})                                          // 88200
                           + Bytes({2, 0}) + Bytes({16, 0})                                        // block align, bits
                           + "data" + Bytes({6, 0, 0, 0}) + Bytes({1, 0, 0xFE, 0xFF, 0xFF, 0x7F}); // 1, -2, 32767
    EXPECT_EQ(WavBytes({1, -2, 32767}), expected);
    EXPECT_EQ(WavBytes({}).size(), 44u);
}

TEST(WavFile, RefusesToWriteAHeaderThatMisdescribesTheSamples) {
    struct Case {
        std::int16_t channels;
        std::int32_t rate;
        std::int16_t bits;
        const char* parameter;
    };
    for (const Case& c : {Case{1, 44100, 8, "bitsPerSample"}, Case{1, 44100, 24, "bitsPerSample"},
                          Case{0, 44100, 16, "channels"}, Case{1, 0, 16, "sampleRate"}}) {
        std::ostringstream out;
        std::int16_t samples[] = {1, 2};
        try {
            BinaryWriterWavExtensions::WriteWavData(out, c.channels, c.rate, c.bits, samples);
            ADD_FAILURE() << c.parameter << ": no error";
        } catch (const ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), c.parameter);
        }
        EXPECT_TRUE(out.str().empty()) << "nothing written";
    }
}

TEST(WavFile, ReadsBackWhatItWrites) {
    std::vector<std::int16_t> samples{0, 1, -1, 32767, -32768, 1234};
    WavData wav = ReadBytes(WavBytes(samples, 2, 48000));
    ASSERT_TRUE(wav.IsValid()) << wav.Error;
    EXPECT_EQ(wav.SampleRate, 48000);
    EXPECT_EQ(wav.Channels, 2);
    EXPECT_EQ(wav.BitsPerSample, 16);
    ASSERT_EQ(wav.Data.size(), samples.size() * 2);
    EXPECT_EQ(0, std::memcmp(wav.Data.data() + 6, "\xFF\x7F\x00\x80", 4));
}

TEST(WavFile, ReadsExtendedFormatChunksAndSkipsOtherChunks) {
    struct Case {
        const char* file;
        std::int32_t rate;
        std::int16_t channels;
        std::size_t dataBytes;
        std::int16_t firstSample;
    };
    for (const Case& c :
         {Case{"fmt18-extra-chunks.wav", 8000, 1, 200, -15000}, Case{"extensible-stereo.wav", 22050, 2, 160, 0}}) {
        SCOPED_TRACE(c.file);
        std::ifstream in(AudioData(c.file), std::ios::binary);
        WavData wav = BinaryWriterWavExtensions::ReadWavData(in);
        ASSERT_TRUE(wav.IsValid()) << wav.Error;
        EXPECT_EQ(wav.SampleRate, c.rate);
        EXPECT_EQ(wav.Channels, c.channels);
        EXPECT_EQ(wav.BitsPerSample, 16);
        ASSERT_EQ(wav.Data.size(), c.dataBytes);
        EXPECT_EQ(std::int16_t(wav.Data[0] | (wav.Data[1] << 8)), c.firstSample);
    }
    // The stereo samples run (-1)^i * i * 100, so the first frame's right sample is -100.
    std::ifstream in(AudioData("extensible-stereo.wav"), std::ios::binary);
    WavData wav = BinaryWriterWavExtensions::ReadWavData(in);
    EXPECT_EQ(std::int16_t(wav.Data[2] | (wav.Data[3] << 8)), -100);
}

TEST(WavFile, RejectsFilesThatAreNotWholePcmWaves) {
    std::string good = WavBytes({1, 2, 3, 4});
    std::string dataFirst = good.substr(0, 12) + good.substr(36) + good.substr(12, 24);
    std::string shortFmt = good;
    shortFmt[16] = 14;
    std::string badAlign = good;
    badAlign[32] = 3;
    std::string zeroRate = good;
    zeroRate.replace(24, 4, std::string(4, '\0'));

    struct Case {
        const char* name;
        std::string bytes;
        const char* error;
    };
    std::vector<Case> cases{
        {"empty", "", "Not a valid WAV file."},
        {"text", "hello, this is not audio at all", "Not a valid WAV file."},
        {"RIFF of another kind", std::string("RIFF\4\0\0\0AVI ", 12), "Not a valid WAV file."},
        {"header only", good.substr(0, 12), "unexpected end of file"},
        {"no data chunk", good.substr(0, 36), "unexpected end of file"},
        {"data cut short", good.substr(0, good.size() - 3), "unexpected end of file in the data chunk"},
        {"data before format", dataFirst, "data chunk before the format chunk"},
        {"format chunk too short", shortFmt, "format chunk of 14 bytes"},
        {"block align contradicts the format", badAlign, "impossible format"},
        {"zero sample rate", zeroRate, "impossible format"},
    };
    std::ifstream in(AudioData("truncated-data.wav"), std::ios::binary);
    cases.push_back(
        {"fixture cut inside its data", std::string(std::istreambuf_iterator<char>(in), {}), "unexpected end of file"});
    std::ifstream f(AudioData("float32.wav"), std::ios::binary);
    cases.push_back({"float samples", std::string(std::istreambuf_iterator<char>(f), {}),
                     "Unsupported audio format. Only PCM (format 1) is supported."});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WavData wav = ReadBytes(c.bytes);
        EXPECT_FALSE(wav.IsValid());
        EXPECT_THAT(wav.Error, HasSubstr(c.error));
        EXPECT_TRUE(wav.Data.empty());
        EXPECT_EQ(wav.SampleRate, 0);
        EXPECT_EQ(wav.Channels, 0);
        EXPECT_EQ(wav.BitsPerSample, 0);
    }
}

TEST(WavFile, LogsTheOutcomeOfEveryRead) {
    AudioLogCapture::Instance().Take();
    ReadBytes(WavBytes({1}));
    ReadBytes("nope");
    ReadBytes(WavBytes({1, 2}).substr(0, 46));
    auto logged = AudioLogCapture::Instance().Take();
    EXPECT_THAT(logged, Contains("WAV file processed successfully."));
    EXPECT_THAT(logged, Contains("Not a valid WAV file."));
    EXPECT_THAT(logged, Contains("Error: unexpected end of file in the data chunk"));
}

TEST(WavFile, DurationCountsTheDataBytesOnly) {
    Testing::TempDir dir;
    AudioService audio(dir.Path(), nullptr, nullptr);

    WriteFile(dir / "second.wav", WavBytes(std::vector<std::int16_t>(44100)));
    EXPECT_DOUBLE_EQ(audio.GetWavDuration((dir / "second.wav").string()).count(), 1.0);
    EXPECT_NEAR(audio.GetWavDuration(AudioData("extensible-stereo.wav").string()).count(), 40.0 / 22050, 1e-7);
    EXPECT_NEAR(audio.GetWavDuration(AudioData("fmt18-extra-chunks.wav").string()).count(), 100.0 / 8000, 1e-7);

    for (const char* unreadable : {"truncated-data.wav", "float32.wav", "missing.wav"})
        EXPECT_EQ(audio.GetWavDuration(AudioData(unreadable).string()).count(), 0) << unreadable;
}

TEST(WavFile, AudioBufferGivesTheFileAsDeclared) {
    Testing::TempDir dir;
    AudioService audio(dir.Path(), nullptr, nullptr);

    WavData stereo = audio.GetAudioBuffer(AudioData("extensible-stereo.wav").string()).Get();
    EXPECT_TRUE(stereo.IsValid());
    EXPECT_EQ(stereo.Channels, 2);
    EXPECT_EQ(stereo.SampleRate, 22050);

    WavData missing = audio.GetAudioBuffer((dir / "none.wav").string()).Get();
    EXPECT_FALSE(missing.IsValid());
    EXPECT_TRUE(missing.Data.empty());
    EXPECT_EQ(missing.SampleRate, 0);
}
