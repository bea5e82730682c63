#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/base/Task.h"
#include "render/imaging/ImageSourceType.h"
#include "storage/io/Stream.h"

namespace Ostrel::Rendering {

// A place from which a document's image cache loads the encoded bytes of an image by file name (an image's
// OutputFileName). Every operation may run on any thread at once.
class IImageStorage {
public:
    virtual ~IImageStorage() = default;

    // The kind that images loaded from here take on.
    virtual ImageSourceType Type() const = 0;
    // The local path that images loaded from here take as their source path, or none.
    virtual std::optional<std::string> SourcePath() const = 0;
    virtual Task<bool> ContainsFile(std::string name) = 0;
    // A readable stream of the file's encoded bytes, owned by the caller, or null.
    virtual Task<std::unique_ptr<Storage::Stream>> GetStream(std::string name) = 0;
    // Storages that hold files or handles release them here; the image cache calls it when it goes.
    virtual bool IsDisposable() const { return false; }
    virtual void Dispose() {}
};

} // namespace Ostrel::Rendering
