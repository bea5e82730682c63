#include "formats/native/writing/VuruPackageFile.h"

#include <memory>
#include <random>
#include <system_error>

#include "app/logging/Logger.h"
#include "formats/native/writing/VuruZipExtensions.h"
#include "formats/zip/ZipArchive.h"
#include "platform/base/Exceptions.h"
#include "platform/base/WorkerPool.h"
#include "storage/io/FileStream.h"

namespace Ostrel::Formats {

namespace fs = std::filesystem;

namespace {

constexpr const char* s_packageTag = "Save       ";

void RemoveQuietly(const fs::path& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
}

// The new file takes the permissions of the one it replaces (a fresh file is private to the user).
void KeepPermissions(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    auto status = fs::status(from, ec);
    if (ec || !fs::exists(status)) return;
    fs::permissions(to, status.permissions(), fs::perm_options::replace, ec);
}

} // namespace

fs::path VuruPackageFile::TemporaryPathFor(const fs::path& path) {
    static constexpr char s_chars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<int> pick(0, sizeof(s_chars) - 2);
    for (;;) {
        std::string suffix;
        for (int i = 0; i < 6; ++i) suffix += s_chars[pick(random)];
        auto candidate = path.parent_path() / ("." + path.filename().string() + "." + suffix);
        std::error_code ec;
        if (!fs::exists(candidate, ec)) return candidate;
    }
}

void VuruPackageFile::WriteArchive(const fs::path& path, const WriteEntries& write,
                                   const CancellationToken& cancellation) {
    auto file = std::make_shared<Storage::FileStream>(path, Storage::FileMode::Create, Storage::FileAccess::Write);
    {
        ZipArchive archive(file, ZipArchiveMode::Create, true);
        write(archive, cancellation);
        archive.Dispose();
    }
    file->FlushToDisk();
    file->Dispose();
}

Task<> VuruPackageFile::SaveAsync(fs::path path, int attempts, WriteEntries write, CancellationToken cancellation) {
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (cancellation.IsCancellationRequested()) co_return;
        auto temporary = TemporaryPathFor(path);
        std::exception_ptr failure;
        try {
            // Named before it is awaited: the compiler mishandles temporaries in an awaited expression.
            auto writing = RunAsync(WorkerPool::Shared(), [&] { WriteArchive(temporary, write, cancellation); });
            co_await writing;
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            RemoveQuietly(temporary);
            std::rethrow_exception(failure);
        }
        if (cancellation.IsCancellationRequested()) {
            RemoveQuietly(temporary);
            co_return;
        }
        bool valid = false;
        try {
            valid = VuruZipExtensions::IsVuruZipValid(temporary);
        } catch (...) {
            RemoveQuietly(temporary);
            throw;
        }
        if (valid) {
            KeepPermissions(path, temporary);
            std::error_code ec;
            fs::rename(temporary, path, ec);
            if (ec) {
                RemoveQuietly(temporary);
                throw fs::filesystem_error("Cannot replace the document file", temporary, path, ec);
            }
            co_return;
        }
        RemoveQuietly(temporary);
        Logger::Log("Serialization FAILED. Attempt: " + std::to_string(attempt + 1), LogStatus::Fail, s_packageTag, 2);
    }
    throw IOException(FailedMessage);
}

} // namespace Ostrel::Formats
