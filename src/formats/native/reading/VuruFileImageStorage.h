#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "formats/zip/ZipEntryToken.h"
#include "render/imaging/IImageStorage.h"

namespace Ostrel::Formats {

class ZipArchive;

// The image storage of an opened native package: a token for every "images/" entry, so that an image's
// bytes are read from the package file only when the document's image cache asks for them. When the file
// has been rewritten since (saved again), the first request that finds its token stale reads the package's
// directory anew and tries once more.
//
// Thread-safe: every request opens its own file handles; the tokens and the recorded file length are
// replaced together under a lock.
class VuruFileImageStorage final : public Rendering::IImageStorage {
public:
    // Records the file's current length and takes the tokens of the open archive (read from that file).
    VuruFileImageStorage(ZipArchive& archive, std::string sourcePath);

    // The tokens of the entries whose names begin with "images/" (any case), in archive order.
    static std::vector<ZipEntryToken> LoadTokens(ZipArchive& archive);

    Rendering::ImageSourceType Type() const override { return Rendering::ImageSourceType::OstrelFile; }
    std::optional<std::string> SourcePath() const override { return m_sourcePath; }
    // Completed at once: some token's file name without folder and extension is the name's (so a ".webp"
    // request finds a ".png" entry of the same hash). Whole names only: a name that is part of another never
    // matches it, and an empty name matches nothing.
    Task<bool> ContainsFile(std::string name) override;
    // The image's bytes, decompressed as they are read, or null: no matching token, the file gone, or an
    // error (logged under "Document   ").
    Task<std::unique_ptr<Storage::Stream>> GetStream(std::string name) override;
    // Rebuilds the tokens and the recorded length from the file as it is now; after a failure (logged) the
    // storage holds no tokens.
    Task<> ReloadEntries();

    std::vector<ZipEntryToken> Tokens() const;
    // Whether the entry of fullName holds the image asked for as name (both compared without folder and
    // extension, exactly).
    static bool IsImageNamed(std::string_view fullName, std::string_view name);
    std::int64_t RecordedLength() const;

private:
    std::optional<ZipEntryToken> Find(std::string_view name) const;

    const std::string m_sourcePath;
    mutable std::mutex m_mutex;
    std::vector<ZipEntryToken> m_tokens;
    std::int64_t m_recordedLength = 0;
};

} // namespace Ostrel::Formats
