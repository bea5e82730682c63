#include <AL/al.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <fstream>
#include <future>
#include "AudioTestSupport.h"
#include "app/audio/AudioService.h"
#include "app/audio/BinaryWriterWavExtensions.h"
#include "app/audio/CaptureDevices.h"
#include "app/localization/LocKey.h"
#include "platform/base/Exceptions.h"
#include "support/TempDir.h"

using namespace Ostrel;
using namespace Ostrel::Testing;
using namespace std::chrono_literals;
using ::testing::Contains;
using ::testing::HasSubstr;

namespace {

constexpr auto Patience = 30s; // far beyond any wait here; only a hang reaches it

// A mono 16-bit WAV file of the given length in seconds.
std::string WriteWav(const std::filesystem::path& path, double seconds, std::int32_t rate = 44100) {
    std::vector<std::int16_t> samples(std::size_t(seconds * rate));
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = std::int16_t((i * 97) % 2000 - 1000);
    std::ofstream out(path, std::ios::binary);
    BinaryWriterWavExtensions::WriteWavData(out, 1, rate, 16, samples);
    return path.string();
}

// A WAV file of any PCM layout, its data a quiet ramp.
void WriteRawWav(const std::string& path, std::int16_t channels, std::int32_t rate, std::int16_t bits, double seconds) {
    auto u16 = [](std::string& s, unsigned v) {
        s.push_back(char(v & 0xFF));
        s.push_back(char(v >> 8));
    };
    auto u32 = [&](std::string& s, std::uint32_t v) {
        u16(s, v & 0xFFFF);
        u16(s, v >> 16);
    };
    const std::uint32_t block = std::uint32_t(channels * bits / 8);
    const std::uint32_t dataBytes = std::uint32_t(seconds * rate) * block;
    std::string out = "RIFF";
    u32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    u32(out, 16);
    u16(out, 1);
    u16(out, std::uint16_t(channels));
    u32(out, std::uint32_t(rate));
    u32(out, std::uint32_t(rate) * block);
    u16(out, block);
    u16(out, std::uint16_t(bits));
    out += "data";
    u32(out, dataBytes);
    for (std::uint32_t i = 0; i < dataBytes; ++i) out.push_back(char(i % 16));
    std::ofstream(path, std::ios::binary) << out;
}

// The reports of one playback, collected from the playback thread.
struct Reports {
    std::mutex mutex;
    std::vector<PlaybackArgs> items;
    std::promise<void> first;
    bool firstSet = false;

    std::function<void(const PlaybackArgs&)> Callback() {
        return [this](const PlaybackArgs& args) {
            std::lock_guard lock(mutex);
            items.push_back(args);
            if (!firstSet) {
                firstSet = true;
                first.set_value();
            }
        };
    }
    std::vector<PlaybackArgs> Items() {
        std::lock_guard lock(mutex);
        return items;
    }
};

class AudioServiceTest : public ::testing::Test {
protected:
    TempDir dir;
    std::shared_ptr<ShownToasts> toasts = std::make_shared<ShownToasts>();
    AudioService audio{dir.Path(), toasts, std::make_shared<NumberedTexts>()};

    void ExpectOneWarning(LocKey key) {
        auto shown = toasts->Toasts();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0]->IconType(), ToastIconType::Warning);
        EXPECT_EQ(shown[0]->Message(), "text " + std::to_string(int(key)));
        EXPECT_EQ(shown[0]->Priority(), 5);
        EXPECT_EQ(shown[0]->Lifetime(), 7);
    }
};

} // namespace

TEST_F(AudioServiceTest, PlaybackRunsToTheEndAndReportsStopped) {
    std::string path = WriteWav(dir / "short.wav", 0.5);
    Reports reports;
    Task<bool> playing = audio.Playback(path, reports.Callback(), 0);
    ASSERT_TRUE(playing.Wait(Patience));
    EXPECT_TRUE(playing.Get());
    EXPECT_FALSE(audio.IsPlaying());

    auto items = reports.Items();
    ASSERT_GE(items.size(), 2u);
    EXPECT_EQ(items.back(), (PlaybackArgs{0, PlaybackState::Stopped}));
    float last = 0;
    for (std::size_t i = 0; i + 1 < items.size(); ++i) {
        EXPECT_EQ(items[i].State, PlaybackState::Playing);
        EXPECT_GE(items[i].Position - last, 0.05f) << "reports come at most every 0.05 s";
        EXPECT_LE(items[i].Position, 0.5f);
        last = items[i].Position;
    }
}

TEST_F(AudioServiceTest, PlaybackFromAPositionStopsOnRequestWithoutAFinalReport) {
    std::string path = WriteWav(dir / "long.wav", 20);
    Reports reports;
    auto first = reports.first.get_future();
    Task<bool> playing = audio.Playback(path, reports.Callback(), 5);
    ASSERT_EQ(first.wait_for(Patience), std::future_status::ready);
    EXPECT_TRUE(audio.IsPlaying());

    audio.SetIsPlaying(false);
    ASSERT_TRUE(playing.Wait(Patience));
    EXPECT_TRUE(playing.Get());

    auto items = reports.Items();
    ASSERT_FALSE(items.empty());
    for (const PlaybackArgs& report : items) {
        EXPECT_EQ(report.State, PlaybackState::Playing);
        EXPECT_GE(report.Position, 5.0f);
        EXPECT_LT(report.Position, 20.0f);
    }
}

TEST_F(AudioServiceTest, PlaybackHonoursTheDeclaredFormat) {
    // One second each: stereo taken as mono would last two seconds, 8-bit taken as 16-bit half a second.
    struct Case {
        std::int16_t channels;
        std::int32_t rate;
        std::int16_t bits;
    };
    for (const Case& c : {Case{2, 22050, 16}, Case{1, 11025, 8}}) {
        SCOPED_TRACE(std::to_string(c.channels) + " channels, " + std::to_string(c.bits) + " bits");
        std::string path = (dir / "format.wav").string();
        WriteRawWav(path, c.channels, c.rate, c.bits, 1.0);
        Reports reports;
        Task<bool> playing = audio.Playback(path, reports.Callback(), 0);
        ASSERT_TRUE(playing.Wait(Patience));
        EXPECT_TRUE(playing.Get());
        auto items = reports.Items();
        ASSERT_FALSE(items.empty());
        EXPECT_EQ(items.back(), (PlaybackArgs{0, PlaybackState::Stopped}));
        float furthest = 0;
        for (const PlaybackArgs& report : items) furthest = std::max(furthest, report.Position);
        EXPECT_GE(furthest, 0.6f);
        EXPECT_LE(furthest, 1.0f);
    }
}

TEST_F(AudioServiceTest, PlaybackThatCannotStartLogsWhyAndGivesFalse) {
    // 24-bit samples: a valid PCM file that the output cannot take as it is.
    std::string pcm24 = std::string("RIFF") + std::string("\x2A\0\0\0", 4) + "WAVEfmt " +
                        std::string("\x10\0\0\0\1\0\1\0", 8) + std::string("\x44\xAC\0\0\xCC\x03\x02\0\3\0\x18\0", 12) +
                        "data" + std::string("\x06\0\0\0", 4) + std::string(6, '\1');
    std::ofstream(dir / "pcm24.wav", std::ios::binary) << pcm24;

    struct Case {
        std::string path;
        const char* logged;
    };
    for (const Case& c :
         {Case{(dir / "missing.wav").string(), "playback cant start: file error - Cannot open"},
          Case{AudioData("truncated-data.wav").string(), "playback cant start: file error - unexpected end of file"},
          Case{AudioData("float32.wav").string(), "playback cant start: file error - Unsupported audio format"},
          Case{(dir / "pcm24.wav").string(),
               "playback cant start: file error - unsupported format: 1 channels, 24 bits"}}) {
        SCOPED_TRACE(c.path);
        AudioLogCapture::Instance().Take();
        Reports reports;
        Task<bool> playing = audio.Playback(c.path, reports.Callback(), 0);
        ASSERT_TRUE(playing.Wait(Patience));
        EXPECT_FALSE(playing.Get());
        EXPECT_TRUE(reports.Items().empty());
        EXPECT_FALSE(audio.IsPlaying());
        auto logged = AudioLogCapture::Instance().Take();
        EXPECT_THAT(logged, Contains(HasSubstr(c.logged)));
    }
}

TEST_F(AudioServiceTest, StartPositionBeyondTheEndFailsToStart) {
    std::string path = WriteWav(dir / "short.wav", 0.2);
    AudioLogCapture::Instance().Take();
    Task<bool> playing = audio.Playback(path, nullptr, 3);
    ASSERT_TRUE(playing.Wait(Patience));
    EXPECT_FALSE(playing.Get());
    EXPECT_THAT(AudioLogCapture::Instance().Take(), Contains("playback cant start: al error - AL_INVALID_VALUE"));
}

TEST_F(AudioServiceTest, WithoutACaptureDeviceNothingIsRecorded) {
    EXPECT_FALSE(audio.CanRecording());
    ExpectOneWarning(LocKey::Audio_DeviceNotAllowed);
    EXPECT_EQ(audio.StartRecording("none", nullptr, nullptr), 2);
    EXPECT_FALSE(audio.IsRecording());
    EXPECT_FALSE(std::filesystem::exists(dir / "Audio" / "none.wav"));
}

TEST_F(AudioServiceTest, RecordingFromARealDeviceEndsByItselfAfter92Seconds) {
    // The test configuration's capture device always has its whole ring (ten seconds) waiting.
    auto names = CaptureDevices().Names();
    ASSERT_FALSE(names.empty()) << "no capture device under the test configuration";
    EXPECT_EQ(CaptureDevices().Open("no such device", 44100, 441000), nullptr);
    auto device = CaptureDevices().Open(names[0], 44100, 441000);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->DeviceName(), names[0]);
    audio.SetCaptureDevice(device);
    device.reset();

    std::promise<std::string> completed;
    std::vector<float> progress;
    ASSERT_EQ(audio.StartRecording(
                  "long", [&](const std::string& path) { completed.set_value(path); },
                  [&](float seconds) { progress.push_back(seconds); }),
              0);
    auto done = completed.get_future();
    ASSERT_EQ(done.wait_for(Patience), std::future_status::ready);
    const std::string path = done.get();
    ASSERT_FALSE(progress.empty());
    EXPECT_GE(progress.back(), 92.0f);
    EXPECT_LT(progress.end()[-2], 92.0f);
    const auto samples = std::uintmax_t(std::lround(progress.back() * 44100));
    EXPECT_EQ(std::filesystem::file_size(path), 44 + 2 * samples);
    EXPECT_NEAR(audio.GetWavDuration(path).count(), progress.back(), 1e-3);
}

TEST_F(AudioServiceTest, RecordingIntoAnUnwritableFolderFailsClearly) {
    std::ofstream(dir / "Audio") << "a file where the folder should be";
    audio.SetCaptureDevice(std::make_shared<ScriptedCaptureDevice>(1000));
    AudioLogCapture::Instance().Take();
    bool completedCalled = false;
    ASSERT_EQ(audio.StartRecording(
                  "rec", [&](const std::string&) { completedCalled = true; }, nullptr),
              0);
    audio.Dispose(); // waits for the recording thread
    EXPECT_FALSE(completedCalled);
    EXPECT_FALSE(audio.IsRecording());
    EXPECT_THAT(AudioLogCapture::Instance().Take(), Contains(HasSubstr("Cannot create the recording file")));
}

TEST(AudioServiceStates, MapsSourceStates) {
    EXPECT_EQ(AudioService::MapPlaybackState(AL_INITIAL), PlaybackState::Initial);
    EXPECT_EQ(AudioService::MapPlaybackState(AL_PLAYING), PlaybackState::Playing);
    EXPECT_EQ(AudioService::MapPlaybackState(AL_PAUSED), PlaybackState::Paused);
    EXPECT_EQ(AudioService::MapPlaybackState(AL_STOPPED), PlaybackState::Stopped);
    try {
        AudioService::MapPlaybackState(0);
        FAIL() << "no error";
    } catch (const ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "state");
    }
}

TEST_F(AudioServiceTest, RecordingWritesEverySampleReadOnceStopped) {
    auto device = std::make_shared<ScriptedCaptureDevice>(1000);
    audio.SetCaptureDevice(device);
    std::promise<std::string> completed;
    std::vector<float> progress;
    int result = audio.StartRecording(
        "rec", [&](const std::string& path) { completed.set_value(path); },
        [&](float seconds) {
            progress.push_back(seconds);
            if (progress.size() == 3) audio.SetIsRecording(false);
        });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(audio.StartRecording("other", nullptr, nullptr), 1) << "one recording at a time";

    auto done = completed.get_future();
    ASSERT_EQ(done.wait_for(Patience), std::future_status::ready);
    std::string path = done.get();
    EXPECT_EQ(std::filesystem::path(path), dir / "Audio" / "rec.wav");
    EXPECT_THAT(progress, ::testing::ElementsAre(1000 * 2 / 88200.0f, 2000 * 2 / 88200.0f, 3000 * 2 / 88200.0f));

    std::string bytes = Ostrel::Testing::ReadAll(path);
    ASSERT_EQ(bytes.size(), 44u + 2 * 3000);
    std::istringstream in(bytes);
    WavData wav = BinaryWriterWavExtensions::ReadWavData(in);
    EXPECT_EQ(wav.SampleRate, 44100);
    EXPECT_EQ(wav.Channels, 1);
    EXPECT_EQ(wav.BitsPerSample, 16);
    for (int i : {0, 1, 999, 1000, 2999}) EXPECT_EQ(std::int16_t(wav.Data[2 * i] | (wav.Data[2 * i + 1] << 8)), i);

    audio.Dispose(); // waits for the recording thread
    EXPECT_EQ(device->Starts, 1);
    EXPECT_EQ(device->Stops, 1);
    EXPECT_FALSE(audio.IsRecording());
    EXPECT_TRUE(toasts->Toasts().empty());
}

TEST(AudioServiceRecording, DiscardedOrEmptyRecordingsLeaveNoFile) {
    struct Case {
        const char* name;
        std::int32_t samplesPerRead;
        bool discard;
    };
    for (const Case& c : {Case{"discarded", 1000, true}, Case{"empty", 0, false}}) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        auto toasts = std::make_shared<ShownToasts>();
        AudioService audio(dir.Path(), toasts, std::make_shared<NumberedTexts>());
        auto device = std::make_shared<ScriptedCaptureDevice>(c.samplesPerRead);
        auto stopped = device->Stopped.get_future();
        audio.SetCaptureDevice(device);
        std::atomic<bool> completedCalled = false;
        int progressCalls = 0;
        ASSERT_EQ(audio.StartRecording(
                      c.name, [&](const std::string&) { completedCalled = true; },
                      [&](float) {
                          if (++progressCalls == 2) {
                              if (c.discard)
                                  audio.SetIsRecordingDiscarded(true);
                              else
                                  audio.SetIsRecording(false);
                          }
                      }),
                  0);
        ASSERT_EQ(stopped.wait_for(Patience), std::future_status::ready);
        audio.Dispose(); // waits for the recording thread to end

        EXPECT_FALSE(completedCalled);
        EXPECT_FALSE(std::filesystem::exists(dir / "Audio" / (std::string(c.name) + ".wav")));
        if (c.discard) {
            EXPECT_TRUE(toasts->Toasts().empty());
        } else {
            auto shown = toasts->Toasts();
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0]->Message(), "text " + std::to_string(int(LocKey::Audio_EmptyAudioData)));
        }
    }
}
