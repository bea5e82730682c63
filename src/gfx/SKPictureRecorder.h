#pragma once

#include <memory>

#include "gfx/SKPicture.h"

namespace gfx {

class SKCanvas;

// Records canvas calls into a picture: BeginRecording hands out a canvas, EndRecording returns what it
// recorded. Not synchronised.
class SKPictureRecorder {
public:
    SKPictureRecorder();
    ~SKPictureRecorder();
    SKPictureRecorder(const SKPictureRecorder&) = delete;
    SKPictureRecorder& operator=(const SKPictureRecorder&) = delete;

    // Starts a new recording (dropping one in progress); the canvas lives until EndRecording.
    SKCanvas* BeginRecording(const SKRect& cullRect);
    // The canvas of the recording in progress, or null.
    SKCanvas* RecordingCanvas() { return m_canvas.get(); }
    // The picture recorded since BeginRecording; null when nothing was begun.
    SKPicture::Ptr EndRecording();

private:
    class Device;
    std::unique_ptr<SKCanvas> m_canvas;
    Device* m_device = nullptr;
    SKRect m_cull;
};

} // namespace gfx
