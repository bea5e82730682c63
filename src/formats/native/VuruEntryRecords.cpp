#include "formats/native/VuruEntryRecords.h"

#include "formats/native/IVuruDocument.h"
#include "formats/native/reading/VuruReader.h"
#include "formats/native/records/DocumentRecords.h"
#include "formats/native/records/LibraryRecords.h"
#include "formats/native/writing/VuruDocumentSerializationService.h"
#include "formats/native/writing/VuruWriter.h"
#include "model/DocumentLayer.h"

namespace Ostrel::Formats {

namespace {

// A reader of the document's records, linked to its variables and images.
struct DocumentReader {
    VuruReader reader;
    DocumentReader(Storage::Stream& stream, IVuruDocument& document) : reader(stream, document.Root()) {
        reader.SetVariables(document.Variables());
        reader.SetImageCache(document.ImageCache());
    }
};

// A writer of one entry that collects the images its records link.
struct EntryWriter {
    VuruWriter writer;
    EntryWriter(Storage::Stream& stream, VuruEntryRecords::UsedImages* used) : writer(stream) {
        writer.SetUsedImages(used);
        writer.SetForceWebp(VuruDocumentSerializationService::ForceWebp);
    }
};

} // namespace

VuruDocumentData VuruEntryRecords::ReadDocument(Storage::Stream& stream, IVuruDocument& document) {
    DocumentReader r(stream, document);
    return Formats::ReadDocument(r.reader, document);
}

VuruDocumentMetadata VuruEntryRecords::ReadMeta(Storage::Stream& stream) {
    VuruReader reader(stream);
    return Formats::ReadMeta(reader);
}

std::shared_ptr<Vaz::PageLayer> VuruEntryRecords::ReadPage(Storage::Stream& stream, IVuruDocument& document) {
    DocumentReader r(stream, document);
    return Formats::ReadPage(r.reader, document);
}

std::shared_ptr<VuruDocumentLibData> VuruEntryRecords::ReadLibrary(Storage::Stream& stream, IVuruDocument& document) {
    DocumentReader r(stream, document);
    return Formats::ReadLibrary(r.reader, document);
}

std::vector<std::shared_ptr<VuruDocumentLibData>> VuruEntryRecords::ReadShared(Storage::Stream& stream,
                                                                               IVuruDocument& document) {
    DocumentReader r(stream, document);
    return Formats::ReadShared(r.reader, document);
}

void VuruEntryRecords::WritePage(Storage::Stream& stream, Vaz::PageLayer& page, UsedImages& usedImages) {
    EntryWriter w(stream, &usedImages);
    Formats::WritePage(w.writer, page);
    w.writer.Dispose();
}

void VuruEntryRecords::WriteDocument(Storage::Stream& stream, const VuruDocumentData& data, Vaz::DocumentLayer& root,
                                     UsedImages& usedImages) {
    EntryWriter w(stream, &usedImages);
    Formats::WriteDocument(w.writer, data, root);
    w.writer.Dispose();
}

void VuruEntryRecords::WriteSharedLibrary(Storage::Stream& stream, const VuruDocumentLibData& library,
                                          UsedImages& usedImages) {
    EntryWriter w(stream, &usedImages);
    Formats::WriteSharedLibrary(w.writer, library);
    w.writer.Dispose();
}

void VuruEntryRecords::WriteMeta(Storage::Stream& stream) {
    EntryWriter w(stream, nullptr);
    Formats::WriteMeta(w.writer);
    w.writer.Dispose();
}

} // namespace Ostrel::Formats
