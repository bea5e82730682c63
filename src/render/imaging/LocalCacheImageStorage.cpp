#include "render/imaging/LocalCacheImageStorage.h"

#include <mutex>
#include <system_error>

#include "platform/base/Exceptions.h"
#include "platform/base/Guid.h"
#include "render/imaging/CachedImage.h"
#include "render/imaging/CachedImageWriter.h"
#include "render/imaging/ImageNames.h"
#include "storage/PathsHelper.h"

namespace Ostrel::Rendering {

namespace fs = std::filesystem;

namespace {

std::int64_t LocalFileSize(const fs::path& path) {
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    return ec ? -1 : static_cast<std::int64_t>(size);
}

// A file beside target for writing it whole before it takes target's name.
fs::path TemporaryBeside(const fs::path& target) {
    return target.parent_path() / ("." + target.filename().string() + "." + Guid::NewGuid().ToString('N') + ".tmp");
}

// Puts a written file under its name, or drops it when it holds nothing; the open stream stays usable.
void Publish(const fs::path& temporary, const fs::path& target, std::int64_t length) {
    std::error_code ec;
    if (length > 0)
        fs::rename(temporary, target, ec);
    else
        fs::remove(temporary, ec);
    if (ec) {
        fs::remove(temporary, ec);
        throw IOException("The image cache file " + target.filename().string() + " could not be written.");
    }
}

} // namespace

LocalCacheImageStorage::LocalCacheImageStorage(fs::path folder) : m_folder(std::move(folder)) {}

namespace {
std::mutex s_sharedLocalCacheImageStorageMutex;
std::shared_ptr<LocalCacheImageStorage> s_sharedLocalCacheImageStorage;
} // namespace

std::shared_ptr<LocalCacheImageStorage> LocalCacheImageStorage::Shared() {
    std::lock_guard lock(s_sharedLocalCacheImageStorageMutex);
    if (!s_sharedLocalCacheImageStorage)
        s_sharedLocalCacheImageStorage =
            std::make_shared<LocalCacheImageStorage>(Storage::PathsHelper::ImagesDirectoryPath());
    return s_sharedLocalCacheImageStorage;
}

void LocalCacheImageStorage::SetShared(std::shared_ptr<LocalCacheImageStorage> storage) {
    std::lock_guard lock(s_sharedLocalCacheImageStorageMutex);
    s_sharedLocalCacheImageStorage = std::move(storage);
}

fs::path LocalCacheImageStorage::PathOf(std::string_view name) const {
    if (!ImageNames::IsSafeFileName(name)) throw ArgumentException("Not a plain image file name.", "name");
    return m_folder / std::string(name);
}

bool LocalCacheImageStorage::Contains(std::string_view name) const {
    if (!ImageNames::IsSafeFileName(name)) return false;
    return LocalFileSize(m_folder / std::string(name)) > AbsentSize;
}

Task<bool> LocalCacheImageStorage::ContainsFile(std::string name) { return Task<bool>::FromResult(Contains(name)); }

Task<std::unique_ptr<Storage::Stream>> LocalCacheImageStorage::GetStream(std::string name) {
    try {
        std::unique_ptr<Storage::Stream> stream =
            std::make_unique<Storage::FileStream>(PathOf(name), Storage::FileMode::Open, Storage::FileAccess::Read);
        return Task<std::unique_ptr<Storage::Stream>>::FromResult(std::move(stream));
    } catch (...) {
        return Task<std::unique_ptr<Storage::Stream>>::FromException(std::current_exception());
    }
}

void LocalCacheImageStorage::Move(std::string_view from, std::string_view to) {
    auto source = PathOf(from);
    auto target = PathOf(to);
    std::error_code ec;
    if (LocalFileSize(target) > AbsentSize) {
        fs::remove(source, ec);
        return;
    }
    fs::rename(source, target, ec);
    if (ec) throw IOException("The image cache file " + std::string(from) + " could not be moved: " + ec.message());
}

Task<std::unique_ptr<Storage::FileStream>> LocalCacheImageStorage::PushWithoutDispose(Storage::Stream& stream,
                                                                                      std::string name) {
    try {
        auto target = PathOf(name);
        auto temporary = TemporaryBeside(target);
        auto file =
            std::make_unique<Storage::FileStream>(temporary, Storage::FileMode::Create, Storage::FileAccess::ReadWrite);
        try {
            stream.CopyTo(*file, 4096);
            file->Flush();
        } catch (...) {
            file->Dispose();
            std::error_code ec;
            fs::remove(temporary, ec);
            throw;
        }
        Publish(temporary, target, file->Length());
        file->SetPosition(0);
        return Task<std::unique_ptr<Storage::FileStream>>::FromResult(std::move(file));
    } catch (...) {
        return Task<std::unique_ptr<Storage::FileStream>>::FromException(std::current_exception());
    }
}

Task<std::unique_ptr<Storage::FileStream>> LocalCacheImageStorage::PushWithoutDispose(
    std::shared_ptr<CachedImage> image) {
    auto target = PathOf(image->OutputFileName());
    auto temporary = TemporaryBeside(target);
    auto file =
        std::make_unique<Storage::FileStream>(temporary, Storage::FileMode::Create, Storage::FileAccess::ReadWrite);
    std::exception_ptr failure;
    try {
        auto write = CachedImageWriter::WriteImageAsync(image, *file); // named: see the g++ 12 note
        co_await write;
        file->Flush();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        file->Dispose();
        std::error_code ec;
        fs::remove(temporary, ec);
        std::rethrow_exception(failure);
    }
    Publish(temporary, target, file->Length());
    file->SetPosition(0);
    co_return std::move(file);
}

} // namespace Ostrel::Rendering
