#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include "app/audio/ICaptureDevice.h"
#include "app/audio/PlaybackArgs.h"
#include "app/audio/WavData.h"
#include "platform/base/Task.h"

namespace Ostrel {

// Records voice comments into WAV files, plays them back and reports their length.
// The flags may be read and written from any thread; clearing one ends the running
// recording or playback within one polling step.
class IAudioService {
public:
    virtual ~IAudioService() = default;

    // The open capture device, or null; opened and replaced by the audio view model.
    virtual std::shared_ptr<ICaptureDevice> CaptureDevice() const = 0;
    virtual void SetCaptureDevice(std::shared_ptr<ICaptureDevice> device) = 0;

    // True while a recording runs; clear it to finish and save the recording.
    virtual bool IsRecording() const = 0;
    virtual void SetIsRecording(bool value) = 0;
    // Set it to abandon the running recording: no file stays, no callback is called.
    virtual bool IsRecordingDiscarded() const = 0;
    virtual void SetIsRecordingDiscarded(bool value) = 0;
    // True while a playback runs; clear it to stop the playback.
    virtual bool IsPlaying() const = 0;
    virtual void SetIsPlaying(bool value) = 0;

    // True when a capture device is open; otherwise shows a warning toast and gives false.
    virtual bool CanRecording() = 0;

    // Starts recording into the audio folder as name + ".wav" on a background thread.
    // Returns 0 when started, 1 when a recording already runs, 2 when no device is open.
    // progress gets the recorded seconds after every read; completed gets the file's path
    // once the file is written. Both are called on the recording thread.
    virtual std::int32_t StartRecording(const std::string& name, std::function<void(const std::string&)> completed,
                                        std::function<void(float)> progress) = 0;

    // The path of the recording called name; creates the audio folder when missing.
    virtual std::string GetAudioDirectoryPath(const std::string& name) = 0;

    // Plays a WAV file from startPosition seconds on a background thread. Completes with true
    // when the playback ran to its end (last report: position 0, Stopped) or was stopped by
    // clearing IsPlaying (no final report), false when it could not start (logged; status is
    // never called then). status is called on the playback thread.
    virtual Task<bool> Playback(const std::string& filePath, std::function<void(const PlaybackArgs&)> status,
                                float startPosition) = 0;

    // Reads a WAV file's samples and declared format; a missing or unreadable file gives an
    // invalid WavData with the reason.
    virtual Task<WavData> GetAudioBuffer(const std::string& filePath) = 0;

    // Playing time of a WAV file from its data bytes and format; zero when it cannot be read.
    virtual std::chrono::duration<double> GetWavDuration(const std::string& filePath) = 0;

    // Discards a running recording, stops playbacks, waits for them to end and closes the device.
    virtual void Dispose() = 0;
};

} // namespace Ostrel
