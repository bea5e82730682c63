#include "app/audio/AudioService.h"
#include <AL/al.h>
#include <AL/alc.h>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>
#include "app/audio/AudioFeature.h"
#include "app/audio/BinaryWriterWavExtensions.h"
#include "app/localization/ILocalizationService.h"
#include "app/localization/LocKey.h"
#include "app/logging/Logger.h"
#include "app/notifications/IToastService.h"
#include "app/notifications/Toast.h"
#include "platform/base/Exceptions.h"

namespace Ostrel {

namespace fs = std::filesystem;

struct AudioService::State {
    fs::path audioFolder;
    std::shared_ptr<IToastService> toasts;
    std::shared_ptr<ILocalizationService> localization;

    std::atomic<bool> isRecording{false};
    std::atomic<bool> isRecordingDiscarded{false};
    std::atomic<bool> isPlaying{false};
    std::atomic<bool> disposed{false};

    // Wakes the recording and playback loops when a flag changes, so a stop acts at once.
    std::mutex mutex;
    std::condition_variable flagsChanged;
    std::shared_ptr<ICaptureDevice> captureDevice; // under mutex
    bool recordingRuns = false;                    // under mutex: the recording thread exists
    int runningThreads = 0;                        // under mutex
    std::condition_variable threadsDone;

    void Notify() {
        // Taking the lock orders the flag change before a waiter's predicate check.
        std::lock_guard lock(mutex);
        flagsChanged.notify_all();
    }

    // Waits up to timeout or until pred holds.
    template <class Pred>
    void WaitFor(std::chrono::milliseconds timeout, Pred pred) {
        std::unique_lock lock(mutex);
        flagsChanged.wait_for(lock, timeout, pred);
    }

    void ShowWarning(LocKey key);
    void Record(std::shared_ptr<ICaptureDevice> device, fs::path path,
                std::function<void(const std::string&)> completed, std::function<void(float)> progress);
    bool Play(const std::string& filePath, const std::function<void(const PlaybackArgs&)>& status, float startPosition);

    // Runs body on a thread of its own, counted so that Dispose can wait for it.
    void Spawn(std::shared_ptr<State> self, std::function<void()> body) {
        {
            std::lock_guard lock(mutex);
            ++runningThreads;
        }
        std::thread([self = std::move(self), body = std::move(body)] {
            t_isWorker = true;
            body();
            std::lock_guard lock(self->mutex);
            --self->runningThreads;
            self->threadsDone.notify_all();
        }).detach();
    }

    static thread_local bool t_isWorker;
};

thread_local bool AudioService::State::t_isWorker = false;

namespace {

constexpr auto RecordingPollInterval = std::chrono::milliseconds(200);
// The source is polled this often; the position is reported when it moved by 0.05 s or more.
constexpr auto PlaybackPollInterval = std::chrono::milliseconds(10);
constexpr float PositionReportStep = 0.05f;

void SafeRemove(const fs::path& path) {
    std::error_code ec;
    fs::remove(path, ec);
}

const char* AlErrorName(ALenum error) {
    switch (error) {
        case AL_INVALID_NAME: return "AL_INVALID_NAME";
        case AL_INVALID_ENUM: return "AL_INVALID_ENUM";
        case AL_INVALID_VALUE: return "AL_INVALID_VALUE";
        case AL_INVALID_OPERATION: return "AL_INVALID_OPERATION";
        case AL_OUT_OF_MEMORY: return "AL_OUT_OF_MEMORY";
        default: return "AL_NO_ERROR";
    }
}

const char* AlcErrorName(ALCenum error) {
    switch (error) {
        case ALC_INVALID_DEVICE: return "ALC_INVALID_DEVICE";
        case ALC_INVALID_CONTEXT: return "ALC_INVALID_CONTEXT";
        case ALC_INVALID_ENUM: return "ALC_INVALID_ENUM";
        case ALC_INVALID_VALUE: return "ALC_INVALID_VALUE";
        case ALC_OUT_OF_MEMORY: return "ALC_OUT_OF_MEMORY";
        default: return "ALC_NO_ERROR";
    }
}

// kind is "context error", "al error" or "file error".
void LogStartFailure(const char* kind, const std::string& detail) {
    std::string message = "playback cant start: ";
    message.append(kind).append(" - ").append(detail);
    Logger::Log(std::move(message), LogStatus::Fail, AudioFeature);
}

// The OpenAL buffer format for a file's declared layout; 0 when OpenAL cannot play it as it is.
ALenum BufferFormat(const WavData& wav) {
    if (wav.Channels == 1 && wav.BitsPerSample == 8) return AL_FORMAT_MONO8;
    if (wav.Channels == 1 && wav.BitsPerSample == 16) return AL_FORMAT_MONO16;
    if (wav.Channels == 2 && wav.BitsPerSample == 8) return AL_FORMAT_STEREO8;
    if (wav.Channels == 2 && wav.BitsPerSample == 16) return AL_FORMAT_STEREO16;
    return 0;
}

using SetThreadContextFn = ALCboolean (*)(ALCcontext*);

// Each playback runs on its own thread with its own context. A context current for the thread only
// keeps two playbacks from switching each other's context; without the extension the process-wide one is used.
SetThreadContextFn ThreadContextSetter() {
    static SetThreadContextFn fn =
        alcIsExtensionPresent(nullptr, "ALC_EXT_thread_local_context")
            ? reinterpret_cast<SetThreadContextFn>(alcGetProcAddress(nullptr, "alcSetThreadContext"))
            : nullptr;
    return fn;
}

// Device, context, source and buffer of one playback, released in reverse order.
class PlaybackResources {
public:
    ~PlaybackResources() {
        if (source) {
            alSourceStop(source);
            alSourcei(source, AL_BUFFER, 0);
        }
        if (buffer) alDeleteBuffers(1, &buffer);
        if (source) alDeleteSources(1, &source);
        if (context) {
            if (auto setter = ThreadContextSetter())
                setter(nullptr);
            else
                alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    ALuint source = 0;
    ALuint buffer = 0;
};

} // namespace

void AudioService::State::ShowWarning(LocKey key) {
    if (!toasts || !localization) {
        Logger::Log("Audio warning " + std::to_string(int(key)) + " with no toast service", LogStatus::Fail,
                    AudioFeature);
        return;
    }
    toasts->Show(std::make_shared<Toast>(ToastIconType::Warning, localization->GetString(key), 5, 7));
}

void AudioService::State::Record(std::shared_ptr<ICaptureDevice> device, fs::path path,
                                 std::function<void(const std::string&)> completed,
                                 std::function<void(float)> progress) {
    std::ofstream file;
    bool captureStarted = false;
    bool finished = false;
    auto finish = [&] {
        if (std::exchange(finished, true)) return;
        if (captureStarted) device->Stop();
        if (file.is_open()) file.close();
        isRecording = false;
        isRecordingDiscarded = false;
        std::lock_guard lock(mutex);
        recordingRuns = false;
    };
    try {
        SafeRemove(path);
        file.open(path, std::ios::binary | std::ios::trunc);
        if (!file) throw IOException("Cannot create the recording file " + path.string());

        std::vector<std::int16_t> samples;
        std::vector<std::int16_t> readBuffer(CaptureBufferSamples);
        std::int64_t total = 0;
        device->Start();
        captureStarted = true;

        for (;;) {
            if (isRecordingDiscarded) {
                finish();
                SafeRemove(path);
                return;
            }
            std::int32_t waiting = std::clamp<std::int32_t>(device->AvailableSamples(), 0, CaptureBufferSamples);
            device->ReadSamples(readBuffer.data(), waiting);
            samples.insert(samples.end(), readBuffer.begin(), readBuffer.begin() + waiting);
            total += waiting;

            float duration = float(total) * 2.0f / float(ByteRate);
            if (progress) progress(duration);
            if (duration >= MaxRecordingSeconds) isRecording = false;

            WaitFor(RecordingPollInterval, [&] { return !isRecording || isRecordingDiscarded; });
            if (isRecordingDiscarded) continue; // abandoned while waiting: the branch above removes the file
            if (isRecording) continue;

            if (total > 0) {
                BinaryWriterWavExtensions::WriteWavData(file, 1, SampleRate, 16, samples);
                file.close();
                if (!file) throw IOException("Cannot write the recording file " + path.string());
                finish();
                if (completed) {
                    // The file is complete: a failing callback must not take it away.
                    try {
                        completed(path.string());
                    } catch (const std::exception& e) {
                        Logger::Log(e, AudioFeature);
                    }
                }
            } else {
                // Nothing was heard: keep no empty file around.
                finish();
                SafeRemove(path);
                ShowWarning(LocKey::Audio_EmptyAudioData);
            }
            return;
        }
    } catch (const std::exception& e) {
        // A failed recording leaves no half-written file.
        Logger::Log(e, AudioFeature);
        finish();
        SafeRemove(path);
    }
}

bool AudioService::State::Play(const std::string& filePath, const std::function<void(const PlaybackArgs&)>& status,
                               float startPosition) {
    PlaybackResources al;
    al.device = alcOpenDevice(nullptr);
    if (!al.device) {
        LogStartFailure("context error", AlcErrorName(ALC_INVALID_DEVICE));
        return false;
    }

    WavData wav = ReadAudioFile(filePath);
    if (!wav.IsValid()) {
        LogStartFailure("file error", wav.Error);
        return false;
    }
    ALenum format = BufferFormat(wav);
    if (format == 0) {
        LogStartFailure("file error", "unsupported format: " + std::to_string(wav.Channels) + " channels, " +
                                          std::to_string(wav.BitsPerSample) + " bits");
        return false;
    }

    const ALCint attributes[] = {ALC_FREQUENCY,
                                 wav.SampleRate,
                                 ALC_MONO_SOURCES,
                                 wav.Channels == 1 ? 1 : 0,
                                 ALC_STEREO_SOURCES,
                                 wav.Channels == 2 ? 1 : 0,
                                 ALC_REFRESH,
                                 0,
                                 ALC_SYNC,
                                 ALC_FALSE,
                                 0};
    al.context = alcCreateContext(al.device, attributes);
    bool current = false;
    if (al.context)
        current = ThreadContextSetter() ? ThreadContextSetter()(al.context) : alcMakeContextCurrent(al.context);
    ALCenum contextError = alcGetError(al.device);
    if (!al.context || !current || contextError != ALC_NO_ERROR) {
        LogStartFailure("context error",
                        AlcErrorName(contextError != ALC_NO_ERROR ? contextError : ALC_INVALID_CONTEXT));
        return false;
    }
    alGetError(); // start from a clean error state

    alGenSources(1, &al.source);
    alSource3f(al.source, AL_POSITION, 0, 0, 0);
    alSource3f(al.source, AL_VELOCITY, 0, 0, 0);
    alSourcei(al.source, AL_LOOPING, AL_FALSE);

    // OpenAL takes whole frames only; a trailing partial frame is dropped.
    const std::size_t frameBytes = std::size_t(wav.Channels) * (wav.BitsPerSample / 8);
    const std::size_t bytes = wav.Data.size() - wav.Data.size() % frameBytes;
    alGenBuffers(1, &al.buffer);
    alBufferData(al.buffer, format, wav.Data.data(), ALsizei(bytes), wav.SampleRate);
    if (ALenum error = alGetError(); error != AL_NO_ERROR) {
        LogStartFailure("al error", AlErrorName(error));
        return false;
    }

    alSourceQueueBuffers(al.source, 1, &al.buffer);
    alSourcePlay(al.source);
    alSourcef(al.source, AL_SEC_OFFSET, startPosition);
    if (ALenum error = alGetError(); error != AL_NO_ERROR) {
        LogStartFailure("al error", AlErrorName(error));
        return false;
    }

    isPlaying = true;
    Notify();
    float lastReported = 0;
    for (;;) {
        if (!isPlaying || disposed) return true;
        ALfloat offset = 0;
        ALint state = 0;
        alGetSourcef(al.source, AL_SEC_OFFSET, &offset);
        alGetSourcei(al.source, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING) {
            if (status) status(PlaybackArgs{0, MapPlaybackState(state)});
            isPlaying = false;
            Notify();
            return true;
        }
        if (std::fabs(offset - lastReported) >= PositionReportStep) {
            if (status) status(PlaybackArgs{offset, PlaybackState::Playing});
            lastReported = offset;
        }
        WaitFor(PlaybackPollInterval, [&] { return !isPlaying || disposed; });
    }
}

AudioService::AudioService(fs::path appDataFolder, std::shared_ptr<IToastService> toasts,
                           std::shared_ptr<ILocalizationService> localization)
    : m_state(std::make_shared<State>()) {
    m_state->audioFolder = std::move(appDataFolder) / "Audio";
    m_state->toasts = std::move(toasts);
    m_state->localization = std::move(localization);
}

AudioService::~AudioService() { Dispose(); }

std::shared_ptr<ICaptureDevice> AudioService::CaptureDevice() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->captureDevice;
}

void AudioService::SetCaptureDevice(std::shared_ptr<ICaptureDevice> device) {
    // A running recording keeps its own reference, so the old device closes when it ends.
    std::lock_guard lock(m_state->mutex);
    m_state->captureDevice = std::move(device);
}

bool AudioService::IsRecording() const { return m_state->isRecording; }
void AudioService::SetIsRecording(bool value) {
    m_state->isRecording = value;
    m_state->Notify();
}
bool AudioService::IsRecordingDiscarded() const { return m_state->isRecordingDiscarded; }
void AudioService::SetIsRecordingDiscarded(bool value) {
    m_state->isRecordingDiscarded = value;
    m_state->Notify();
}
bool AudioService::IsPlaying() const { return m_state->isPlaying; }
void AudioService::SetIsPlaying(bool value) {
    m_state->isPlaying = value;
    m_state->Notify();
}

bool AudioService::CanRecording() {
    if (CaptureDevice()) return true;
    m_state->ShowWarning(LocKey::Audio_DeviceNotAllowed);
    return false;
}

std::int32_t AudioService::StartRecording(const std::string& name, std::function<void(const std::string&)> completed,
                                          std::function<void(float)> progress) {
    if (m_state->disposed) throw ObjectDisposedException("AudioService");
    if (!CanRecording()) return 2;
    fs::path path = GetAudioDirectoryPath(name);
    std::shared_ptr<ICaptureDevice> device;
    {
        // Claimed under the lock so that two quick calls cannot both start on one device.
        std::lock_guard lock(m_state->mutex);
        if (m_state->recordingRuns) return 1;
        device = m_state->captureDevice;
        if (!device) return 2;
        m_state->recordingRuns = true;
        m_state->isRecording = true;
        m_state->isRecordingDiscarded = false;
    }
    m_state->Spawn(m_state, [state = m_state.get(), device = std::move(device), path = std::move(path),
                             completed = std::move(completed), progress = std::move(progress)]() mutable {
        state->Record(std::move(device), std::move(path), std::move(completed), std::move(progress));
    });
    return 0;
}

std::string AudioService::GetAudioDirectoryPath(const std::string& name) {
    std::error_code ec;
    fs::create_directories(m_state->audioFolder, ec);
    return (m_state->audioFolder / (name + ".wav")).string();
}

Task<bool> AudioService::Playback(const std::string& filePath, std::function<void(const PlaybackArgs&)> status,
                                  float startPosition) {
    if (m_state->disposed) throw ObjectDisposedException("AudioService");
    auto done = std::make_shared<TaskCompletionSource<bool>>();
    Task<bool> task = done->Task();
    m_state->Spawn(m_state, [state = m_state.get(), filePath, status = std::move(status), startPosition, done] {
        bool result = false;
        try {
            result = state->Play(filePath, status, startPosition);
        } catch (const std::exception& e) {
            Logger::Log(e, AudioFeature);
            state->isPlaying = false;
        }
        done->SetResult(result);
    });
    return task;
}

WavData AudioService::ReadAudioFile(const std::string& filePath) {
    std::ifstream in(filePath, std::ios::binary);
    if (!in) {
        WavData missing;
        missing.Error = "Cannot open " + filePath;
        return missing;
    }
    return BinaryWriterWavExtensions::ReadWavData(in);
}

Task<WavData> AudioService::GetAudioBuffer(const std::string& filePath) {
    return Task<WavData>::FromResult(ReadAudioFile(filePath));
}

std::chrono::duration<double> AudioService::GetWavDuration(const std::string& filePath) {
    WavData wav = ReadAudioFile(filePath);
    if (!wav.IsValid() || wav.ByteRate() == 0) return std::chrono::duration<double>(0);
    return std::chrono::duration<double>(float(wav.Data.size()) / float(wav.ByteRate()));
}

void AudioService::Dispose() {
    m_state->disposed = true;
    if (m_state->isRecording) SetIsRecordingDiscarded(true);
    SetIsPlaying(false);
    {
        std::unique_lock lock(m_state->mutex);
        // A callback that disposes the service cannot wait for its own thread.
        if (!State::t_isWorker) m_state->threadsDone.wait(lock, [&] { return m_state->runningThreads == 0; });
        m_state->captureDevice.reset();
    }
}

PlaybackState AudioService::MapPlaybackState(std::int32_t state) {
    switch (state) {
        case AL_INITIAL: return PlaybackState::Initial;
        case AL_PLAYING: return PlaybackState::Playing;
        case AL_PAUSED: return PlaybackState::Paused;
        case AL_STOPPED: return PlaybackState::Stopped;
        default: throw ArgumentOutOfRangeException("state");
    }
}

} // namespace Ostrel
