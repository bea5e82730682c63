#pragma once

#include <memory>
#include <vector>

#include "formats/native/VuruDocumentData.h"
#include "storage/io/Stream.h"

namespace Ostrel::Vaz {
class DocumentLayer;
}

namespace Ostrel::Formats {

class IVuruDocument;

// The root records of the package entries, each read from or written into one entry stream with a record
// reader or writer of its own. Readers throw on a record of the wrong form (the loader lets that fail the
// load); writers write into the stream and leave it open.
class VuruEntryRecords {
public:
    VuruEntryRecords() = delete;

    // "document.json"; DocumentIsSketchNotVuruFormatException for a record of the other format.
    static VuruDocumentData ReadDocument(Storage::Stream& stream, IVuruDocument& document);
    // "meta.json".
    static VuruDocumentMetadata ReadMeta(Storage::Stream& stream);
    // One "pages/" entry: a new page of the document.
    static std::shared_ptr<Vaz::PageLayer> ReadPage(Storage::Stream& stream, IVuruDocument& document);
    // One "shared/" entry.
    static std::shared_ptr<VuruDocumentLibData> ReadLibrary(Storage::Stream& stream, IVuruDocument& document);
    // The older "shared.json": one library data per library met, in order of first item.
    static std::vector<std::shared_ptr<VuruDocumentLibData>> ReadShared(Storage::Stream& stream,
                                                                        IVuruDocument& document);

    // The writers; every image a record links is appended to usedImages (each image once).
    using UsedImages = std::vector<std::shared_ptr<Rendering::CachedImage>>;
    static void WritePage(Storage::Stream& stream, Vaz::PageLayer& page, UsedImages& usedImages);
    static void WriteDocument(Storage::Stream& stream, const VuruDocumentData& data, Vaz::DocumentLayer& root,
                              UsedImages& usedImages);
    static void WriteSharedLibrary(Storage::Stream& stream, const VuruDocumentLibData& library, UsedImages& usedImages);
    static void WriteMeta(Storage::Stream& stream);
};

} // namespace Ostrel::Formats
