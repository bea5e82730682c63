#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <vector>

#include "formats/native/VuruDocumentData.h"
#include "platform/base/Cancellation.h"
#include "platform/base/Task.h"
#include "storage/io/Stream.h"

namespace Ostrel::Storage {
class HistoryPoint;
}

namespace Ostrel::Formats {

class IVuruDocument;
class ZipArchive;

// Writes documents as native packages.
class IVuruDocumentSerializationService {
public:
    virtual ~IVuruDocumentSerializationService() = default;

    // Writes the local package to path (created or replaced), completing once a package that the check
    // accepts is in place; newId gives the written record a new random id (save as).
    virtual Task<> Serialize(std::filesystem::path path, std::shared_ptr<IVuruDocument> document, bool newId,
                             CancellationToken cancellation = {}) = 0;
    // Writes the package of a cloud version (its history point first; no images, fonts, workspace texts or
    // preview), then the document preview beside the other previews.
    virtual Task<> SerializeCloudVersion(std::filesystem::path path, Storage::HistoryPoint historyPoint,
                                         std::shared_ptr<IVuruDocument> document,
                                         CancellationToken cancellation = {}) = 0;
    // Writes "<short id>.webp" of one page into the document previews folder. Never fails: errors are logged.
    virtual Task<> SavePreview(std::shared_ptr<IVuruDocument> document) = 0;
};

// The package writer. Entries, in order: "pages/<id>.json" per page, "document.json", "shared/<library
// id>.json" per used library, "images/<file>" per image the records link (stored), the embedded fonts, the
// kept workspace texts (UTF-8 with its preamble), "meta.json" and "preview.webp" (stored). JSON records,
// fonts and texts are deflated at the default level. Each attempt goes through VuruPackageFile: a temporary
// file, checked, then moved over the target; three attempts for a local package, five for a cloud version.
// Log lines go under "Save       ".
class VuruDocumentSerializationService final : public IVuruDocumentSerializationService {
public:
    // Process-wide switches of the developer panel, read afresh by every write.
    static std::atomic<bool> IncludePreview;                 // on: the local package gets "preview.webp"
    static std::atomic<bool> ForceWebp;                      // images not in WebP are stored as WebP
    static std::atomic<bool> LooseQualityOnConversionToWebp; // WebP re-encodings at 90 instead of 100

    static constexpr int LocalAttempts = 3;
    static constexpr int CloudVersionAttempts = 5;

    Task<> Serialize(std::filesystem::path path, std::shared_ptr<IVuruDocument> document, bool newId,
                     CancellationToken cancellation = {}) override;
    Task<> SerializeCloudVersion(std::filesystem::path path, Storage::HistoryPoint historyPoint,
                                 std::shared_ptr<IVuruDocument> document, CancellationToken cancellation = {}) override;
    Task<> SavePreview(std::shared_ptr<IVuruDocument> document) override;

    // The document data of a write, filled from the live document.
    static Task<VuruDocumentData> SceneToDocument(std::shared_ptr<IVuruDocument> document, bool newId);
    // The preview of the selected (else the first) page as WebP; none without pages, for an empty page or
    // when encoding fails.
    static Task<std::unique_ptr<Storage::Stream>> GetPreviewSnapshotStream(std::shared_ptr<IVuruDocument> document);

    // One attempt of each package, into an archive being created (on a worker thread).
    static void SerializeInternal(ZipArchive& archive, const std::shared_ptr<IVuruDocument>& document, bool newId,
                                  const CancellationToken& cancellation);
    static void SerializeCloudVersionInternal(ZipArchive& archive, const Storage::HistoryPoint& historyPoint,
                                              const std::shared_ptr<IVuruDocument>& document,
                                              const CancellationToken& cancellation);
};

} // namespace Ostrel::Formats
