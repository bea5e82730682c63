#pragma once
#include <filesystem>
#include <memory>
#include "app/audio/IAudioService.h"

namespace Ostrel {

class ILocalizationService;
class IToastService;
enum class LocKey : std::uint16_t;

// Voice-comment recording and playback through OpenAL.
// Recording: 44100 Hz mono 16-bit, at most 92 seconds, kept in memory and written once.
// Each playback opens and releases its own output device on its own thread.
class AudioService final : public IAudioService {
public:
    static constexpr std::int32_t SampleRate = 44100;
    static constexpr std::int32_t ByteRate = 88200;
    static constexpr std::int32_t CaptureBufferSamples = 441000;
    static constexpr float MaxRecordingSeconds = 92;

    // appDataFolder: the application data folder; recordings go to its "Audio" folder.
    // Warnings are shown through toasts with texts from localization; when either is null
    // (tools, tests) the warning is only logged.
    AudioService(std::filesystem::path appDataFolder, std::shared_ptr<IToastService> toasts,
                 std::shared_ptr<ILocalizationService> localization);
    ~AudioService() override;
    AudioService(const AudioService&) = delete;
    AudioService& operator=(const AudioService&) = delete;

    std::shared_ptr<ICaptureDevice> CaptureDevice() const override;
    void SetCaptureDevice(std::shared_ptr<ICaptureDevice> device) override;
    bool IsRecording() const override;
    void SetIsRecording(bool value) override;
    bool IsRecordingDiscarded() const override;
    void SetIsRecordingDiscarded(bool value) override;
    bool IsPlaying() const override;
    void SetIsPlaying(bool value) override;

    bool CanRecording() override;
    std::int32_t StartRecording(const std::string& name, std::function<void(const std::string&)> completed,
                                std::function<void(float)> progress) override;
    std::string GetAudioDirectoryPath(const std::string& name) override;
    Task<bool> Playback(const std::string& filePath, std::function<void(const PlaybackArgs&)> status,
                        float startPosition) override;
    Task<WavData> GetAudioBuffer(const std::string& filePath) override;
    std::chrono::duration<double> GetWavDuration(const std::string& filePath) override;
    void Dispose() override;

    // Maps an OpenAL source state (AL_INITIAL, AL_PLAYING, AL_PAUSED, AL_STOPPED).
    // Throws ArgumentOutOfRangeException naming "state" for any other value.
    static PlaybackState MapPlaybackState(std::int32_t state);

    // Reads a WAV file at once (what GetAudioBuffer does, without the task).
    static WavData ReadAudioFile(const std::string& filePath);

    struct State;

private:
    // Shared with the recording and playback threads, which may outlive a call.
    std::shared_ptr<State> m_state;
};

} // namespace Ostrel
