#include "render/imaging/SkImageCachedLoader.h"

#include <filesystem>
#include <mutex>
#include <system_error>

#include "app/base/INetworkService.h"
#include "app/container/IoC.h"
#include "app/logging/Logger.h"
#include "platform/base/AsciiText.h"
#include "platform/base/Guid.h"
#include "platform/base/WorkerPool.h"
#include "render/imaging/HttpImageDownloader.h"
#include "render/imaging/ImageHeader.h"
#include "storage/io/FileStream.h"

namespace Ostrel::Rendering {

namespace fs = std::filesystem;

namespace {

std::mutex s_loaderNetworkMutex;
std::shared_ptr<INetworkService> s_loaderNetwork;

std::shared_ptr<INetworkService> LoaderNetworkService() {
    {
        std::lock_guard lock(s_loaderNetworkMutex);
        if (s_loaderNetwork) return s_loaderNetwork;
    }
    try {
        return IoC::TryGet<INetworkService>();
    } catch (...) {
        return nullptr; // no container yet: nothing to wait for
    }
}

Task<std::unique_ptr<Storage::Stream>> LoaderDownload(const std::string& url,
                                                      const SkImageCachedLoader::DownloadFunction& download) {
    if (auto network = LoaderNetworkService()) {
        auto online = network->WaitForInternetConnection();
        co_await online;
    }
    auto fetch = download(url);
    co_return co_await fetch;
}

std::int64_t LoaderFileSize(const fs::path& path) {
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    return ec ? -1 : static_cast<std::int64_t>(size);
}

Task<gfx::SKImage::Ptr> DecodeOnPool(std::shared_ptr<Storage::Stream> stream) {
    auto decode = RunAsync(WorkerPool::Shared(), [stream] {
        auto image = SkImageCachedLoader::DecodeChecked(*stream);
        stream->Dispose();
        return image;
    });
    co_return co_await decode;
}

} // namespace

void SkImageCachedLoader::SetNetworkService(std::shared_ptr<INetworkService> service) {
    std::lock_guard lock(s_loaderNetworkMutex);
    s_loaderNetwork = std::move(service);
}

gfx::SKImage::Ptr SkImageCachedLoader::DecodeChecked(Storage::Stream& stream) {
    if (stream.CanSeek() && stream.Length() - stream.Position() > MaxEncodedBytes) return nullptr;
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[65536];
    for (;;) {
        auto count = stream.Read(buffer);
        if (count == 0) break;
        if (static_cast<std::int64_t>(bytes.size() + count) > MaxEncodedBytes) return nullptr;
        bytes.insert(bytes.end(), buffer, buffer + count);
    }
    auto size = ImageHeader::TryReadSize(bytes);
    if (!size || size->width <= 0 || size->height <= 0 || size->width > MaxDecodedSide ||
        size->height > MaxDecodedSide || std::int64_t(size->width) * size->height > MaxDecodedPixels)
        return nullptr;
    return gfx::SKImage::FromEncodedData(gfx::SKData::Create(std::move(bytes)));
}

Task<gfx::SKImage::Ptr> SkImageCachedLoader::LoadImage(std::string url, std::optional<std::string> localPath,
                                                       DownloadFunction download) {
    try {
        if (!localPath || TrimAsciiSpace(*localPath).empty()) {
            auto fetch = LoaderDownload(url, download);
            std::shared_ptr<Storage::Stream> stream = co_await fetch;
            if (!stream) co_return nullptr;
            auto decode = DecodeOnPool(stream);
            co_return co_await decode;
        }
        fs::path path(*localPath);
        if (LoaderFileSize(path) < MinLocalFileBytes) {
            auto fetch = LoaderDownload(url, download);
            std::unique_ptr<Storage::Stream> stream = co_await fetch;
            if (!stream) co_return nullptr;
            // Written whole before it takes its name, so a cut-off download is never read as the picture.
            fs::path temporary =
                path.parent_path() / ("." + path.filename().string() + "." + Guid::NewGuid().ToString('N') + ".tmp");
            try {
                {
                    Storage::FileStream file(temporary, Storage::FileMode::Create, Storage::FileAccess::ReadWrite);
                    stream->CopyTo(file, 4096);
                }
                stream->Dispose();
                fs::rename(temporary, path);
            } catch (...) {
                std::error_code ec;
                fs::remove(temporary, ec);
                throw;
            }
        }
        auto file = std::make_shared<Storage::FileStream>(path, Storage::FileMode::Open, Storage::FileAccess::Read);
        auto decode = DecodeOnPool(file);
        co_return co_await decode;
    } catch (const HttpRequestException& e) {
        if (e.StatusCode() == 404)
            Logger::Log("Image not found: " + HttpImageDownloader::UrlForLog(url), LogStatus::Fail, "ImageCache ", 2);
        else
            Logger::Log(e, std::nullopt, 2);
    } catch (const std::exception& e) {
        Logger::Log(e, std::nullopt, 2);
    }
    co_return nullptr;
}

} // namespace Ostrel::Rendering
