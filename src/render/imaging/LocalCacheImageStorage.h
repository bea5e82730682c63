#pragma once

#include <filesystem>
#include <memory>

#include "render/imaging/IImageStorage.h"
#include "storage/io/FileStream.h"

namespace Ostrel::Rendering {

class CachedImage;

// The local image cache folder: downloaded and newly written images kept between runs under their output
// file names. A file of 100 bytes or less counts as absent everywhere here.
//
// Names reach the file system only when they are plain file names (ImageNames::IsSafeFileName): a name
// with a folder separator, "..", NUL or a line break is never there and cannot be written. Files are
// written under a temporary name and renamed into place once whole, so a reader never finds a cut-off file
// under an image's name.
class LocalCacheImageStorage final : public IImageStorage {
public:
    // Files of this size or less count as absent.
    static constexpr std::int64_t AbsentSize = 100;

    // folder: the cache folder (PathsHelper::ImagesDirectoryPath() for the shared one).
    explicit LocalCacheImageStorage(std::filesystem::path folder);
    // The process's instance, made on first use; tests put their own in its place with SetShared (null makes
    // the next use build it again).
    static std::shared_ptr<LocalCacheImageStorage> Shared();
    static void SetShared(std::shared_ptr<LocalCacheImageStorage> storage);

    ImageSourceType Type() const override { return ImageSourceType::LocalCache; }
    std::optional<std::string> SourcePath() const override { return std::nullopt; }
    // Completed at once: the file exists and is longer than 100 bytes.
    Task<bool> ContainsFile(std::string name) override;
    // A read stream on the file, completed at once. IOErrorException when it is missing (ask ContainsFile
    // first); ArgumentException for a name that is no plain file name.
    Task<std::unique_ptr<Storage::Stream>> GetStream(std::string name) override;

    bool Contains(std::string_view name) const;
    // When the target is present (over 100 bytes) the source file is deleted and the target kept; otherwise
    // the source replaces the target.
    void Move(std::string_view from, std::string_view to);
    // Copies the stream (from its position) into the file name, replacing any, and returns the file open for
    // reading and writing at its start; the caller's stream stays open and the caller owns the result.
    Task<std::unique_ptr<Storage::FileStream>> PushWithoutDispose(Storage::Stream& stream, std::string name);
    // The same for an image's encoded bytes (CachedImageWriter), under its output file name.
    Task<std::unique_ptr<Storage::FileStream>> PushWithoutDispose(std::shared_ptr<CachedImage> image);

    const std::filesystem::path& Folder() const { return m_folder; }
    // The path of a name; ArgumentException for a name that is no plain file name.
    std::filesystem::path PathOf(std::string_view name) const;

private:
    std::filesystem::path m_folder;
};

} // namespace Ostrel::Rendering
