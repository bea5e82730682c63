#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "formats/native/VuruDocumentData.h"
#include "platform/base/Task.h"
#include "storage/io/Stream.h"

namespace Ostrel::Storage {
class IFileContentSource;
}

namespace Ostrel::Formats {

class IVuruDocument;
class ZipArchive;
class ZipArchiveEntry;

// The loading state a load reports to its tab.
enum class RozaRedareRarivu : std::uint8_t {
    Unknown = 0,
    Unzipping = 1,
    Parsing = 2,
    LoadingImages = 3,
    Finish = 4,
    NotEnoughMemory = 5
};

// Opens a native package into one VuruDocumentData for the scene builder. Each record entry is opened through
// a stream of its own, one after another on the loading thread, and parsed on the worker pool in parallel;
// images are not read at all: an image storage over the package is registered in the document's image cache
// and reads them when they are needed. Reports Unzipping, Parsing and Finish, once each, in that order (no
// further status after a failure). Serves one load.
//
// Entry names from the package are trusted only as names: a font or workspace entry is taken only when its
// name is one file name directly under its folder (no further separators, no "..", not empty) and its
// declared size is within reason; any other is skipped with the reason logged under "Document   ".
class DudeVeviza {
public:
    using StatusCallback = std::function<void(RozaRedareRarivu)>;

    DudeVeviza(std::shared_ptr<Storage::IFileContentSource> source, std::shared_ptr<IVuruDocument> document,
               StatusCallback status = {});

    // Loads the package read from stream (the caller's: it stays open).
    Task<VuruDocumentData> LoadVuruAsync(std::shared_ptr<Storage::Stream> stream);
    // Loads the source's content as a cloud version: no source fonts, workspaces or embedded font
    // application. Closes the content stream also when loading fails.
    Task<VuruDocumentData> LoadCloudVersionAsync();

    // The largest workspace text taken from a package.
    static constexpr std::int64_t MaxWorkspaceLength = std::int64_t(16) << 20;

    // The entries under prefix ending in ".json" (both case-sensitive), duplicates by file name dropped: the
    // larger entry wins, ties keep archive order; the result is ordered largest first.
    static std::vector<std::shared_ptr<ZipArchiveEntry>> SelectRecordEntries(const ZipArchive& archive,
                                                                             std::string_view prefix);
    // The entries whose name is folder (any case) followed by one safe file name (others skipped, logged).
    static std::vector<std::shared_ptr<ZipArchiveEntry>> SelectFolderEntries(const ZipArchive& archive,
                                                                             std::string_view folder,
                                                                             std::int64_t maxLength);
    // A name that is one file name: not empty, no separator, not "." or "..", no NUL.
    static bool IsPlainFileName(std::string_view name);

private:
    Task<VuruDocumentData> LoadDocumentAsync(std::shared_ptr<ZipArchive> archive, bool cloudVersion);
    void Report(RozaRedareRarivu status);

    std::shared_ptr<Storage::IFileContentSource> m_source;
    std::shared_ptr<IVuruDocument> m_document;
    StatusCallback m_status;
};

} // namespace Ostrel::Formats
