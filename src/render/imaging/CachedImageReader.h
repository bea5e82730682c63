#pragma once

#include <memory>

#include "platform/base/Task.h"
#include "storage/io/Stream.h"

namespace Ostrel::Rendering {

class CachedImage;

// Readable streams of cached images' encoded bytes through the local image cache (undo history, uploads).
class CachedImageReader {
public:
    CachedImageReader() = delete;

    // A stream at the first encoded byte of the image, owned by the caller: the local image cache file when
    // there is one; otherwise the image is first written there on a pool thread. Callers asking for the same
    // hash while that write runs wait for it and then open the finished file. Errors reach the caller.
    static Task<std::unique_ptr<Storage::Stream>> OpenStream(std::shared_ptr<CachedImage> image);
};

} // namespace Ostrel::Rendering
