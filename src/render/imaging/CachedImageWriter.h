#pragma once

#include <memory>

#include "platform/base/Cancellation.h"
#include "platform/base/Task.h"
#include "storage/io/Stream.h"

namespace Ostrel::Rendering {

class CachedImage;

// Writes a cached image's encoded bytes, used by the package writers, exports, the undo history and uploads.
class CachedImageWriter {
public:
    CachedImageWriter() = delete;

    // Waits for the image to load, then copies its bytes to output from the first source that has them: the
    // local image cache file, the local file the image came from (File images whose path ends in the
    // format's extension), the storage that supplied it; failing those it encodes the picture in the
    // image's format (quality 100) on a pool thread. The output stays open and must outlive the task.
    //
    // Gives false when nothing was written: an image without a picture, or a placeholder (a PDF image
    // showing the built-in picture) whose own bytes no source holds: its placeholder pixels are never
    // written under its name. Errors of reading, copying and encoding reach the caller; a cancellation
    // during the final copy ends the write quietly.
    static Task<bool> WriteImageAsync(std::shared_ptr<CachedImage> image, Storage::Stream& output,
                                      CancellationToken cancellation = {});
};

} // namespace Ostrel::Rendering
