#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "gfx/SKImage.h"
#include "platform/base/Task.h"
#include "storage/io/Stream.h"

namespace Ostrel {
class INetworkService;
}

namespace Ostrel::Rendering {

// Pictures shown by the interface but not part of a document (avatars, logos, document previews): fetched by
// URL, kept in a local file when a path is given, and decoded.
class SkImageCachedLoader {
public:
    SkImageCachedLoader() = delete;

    // Given a URL, the encoded bytes of the picture (HttpImageDownloader::Function over libcurl, or the
    // workspace and asset clients' own).
    using DownloadFunction = std::function<Task<std::unique_ptr<Storage::Stream>>(const std::string& url)>;

    // A local file of fewer bytes than this is fetched again (100 counts, 99 does not).
    static constexpr std::int64_t MinLocalFileBytes = 100;
    // Encoded pictures longer than this are not decoded (interface pictures are far smaller).
    static constexpr std::int64_t MaxEncodedBytes = std::int64_t(64) << 20;
    // Nor pictures that declare more pixels or a longer side than this (8192 x 8192: a few hundred bytes
    // could otherwise ask for a gigabyte of pixels).
    static constexpr std::int64_t MaxDecodedPixels = std::int64_t(8192) * 8192;
    static constexpr std::int32_t MaxDecodedSide = 16384;

    // The picture, or null; never fails. Without a local path the bytes are downloaded (once the internet is
    // reachable) and decoded on a pool thread; with one, the file is fetched first when it is missing or
    // shorter than MinLocalFileBytes (written whole under a temporary name, then renamed), and then read.
    // A 404 logs "Image not found: " and the address; other errors are logged; addresses in logs never
    // carry their query.
    static Task<gfx::SKImage::Ptr> LoadImage(std::string url, std::optional<std::string> localPath,
                                             DownloadFunction download);

    // Decodes a fetched picture only after its sizes have been checked: null when the stream holds more than
    // MaxEncodedBytes, when its header declares a size beyond MaxDecodedPixels or MaxDecodedSide, or no size
    // that can be read (ImageHeader), or when the bytes are no picture.
    static gfx::SKImage::Ptr DecodeChecked(Storage::Stream& stream);

    // Where loads wait for the internet; the container's INetworkService when none is set (and no waiting
    // when there is none either).
    static void SetNetworkService(std::shared_ptr<INetworkService> service);
};

} // namespace Ostrel::Rendering
