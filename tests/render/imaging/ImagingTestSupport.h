// Shared pieces of the image tests: encoded pictures made on the spot, a log capture, the render pipe the
// uploads run on, and a folder pair standing in for the built-in images and the local image cache.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/logging/ILogTarget.h"
#include "gfx/SKColor.h"
#include "gfx/SKColors.h"
#include "gfx/SKImage.h"
#include "render/imaging/InternalImagesStorage.h"
#include "render/imaging/LocalCacheImageStorage.h"
#include "render/pipe/RenderPipe.h"
#include "storage/io/MemoryStream.h"
#include "support/TempDir.h"

namespace Ostrel::Testing {

using Bytes = std::vector<std::uint8_t>;

// A picture of one colour; its top-left pixel set to `mark` so that pictures of one size can differ.
gfx::SKImage::Ptr MakePicture(int width, int height, gfx::SKColor color = gfx::SKColors::Red,
                              gfx::SKColor mark = gfx::SKColors::Red);
Bytes MakePng(int width, int height, gfx::SKColor color = gfx::SKColors::Red, gfx::SKColor mark = gfx::SKColors::Red);
Bytes MakeJpeg(int width, int height);
Bytes MakeWebp(int width, int height);
// A PNG whose header declares width x height and whose data is a few bytes: nothing real to decode.
Bytes PngDeclaring(std::uint32_t width, std::uint32_t height);
std::unique_ptr<Storage::MemoryStream> StreamOf(const Bytes& bytes);
std::string Sha1Of(const Bytes& bytes);
Bytes ReadBytes(Storage::Stream& stream);
bool StartsWith(const Bytes& bytes, std::string_view prefix);

// The messages logged under one feature tag (or all when the tag is empty), since the capture was made.
class ImageLogCapture {
public:
    explicit ImageLogCapture(std::string feature = {});
    ~ImageLogCapture();
    std::vector<std::string> Messages() const;

    struct Sink;

private:
    std::string m_feature;
    std::size_t m_start;
};

// A render pipe with its own thread registered as the process's pipe for the test's length.
class RegisteredRenderPipe {
public:
    RegisteredRenderPipe();
    ~RegisteredRenderPipe();
    Rendering::RenderPipe& Pipe() { return *m_pipe; }

private:
    std::shared_ptr<Rendering::RenderPipe> m_pipe;
};

// Temporary folders for the built-in images and the local image cache, set as the shared storages.
class ImageFolders {
public:
    ImageFolders();
    ~ImageFolders();
    std::shared_ptr<Rendering::InternalImagesStorage> Internal;
    std::shared_ptr<Rendering::LocalCacheImageStorage> Local;
    std::filesystem::path InternalFolder() const { return m_temp / "builtin"; }
    std::filesystem::path LocalFolder() const { return m_temp / "cache"; }

private:
    TempDir m_temp;
};

} // namespace Ostrel::Testing
