// Fuzzes the opening of native packages: the zip directory, the choice of record, font and workspace entries
// (names taken only as plain file names under their folders), the parallel parse of the document, meta, page
// and library records, the in-memory image storage and the assembly of the result. Any input either opens or
// fails with an exception; nothing crashes. Seeds: fuzz/corpus/native_package, packages written by the save
// pipeline.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "../tests/formats/native/VuruTestDocument.h"
#include "formats/native/reading/DudeVeviza.h"
#include "render/imaging/CachedImage.h"
#include "render/imaging/IImageStorage.h"
#include "storage/content/IFileContentSource.h"
#include "storage/io/MemoryStream.h"

using namespace Ostrel;
using namespace Ostrel::Formats;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto bytes = std::make_shared<const std::vector<std::uint8_t>>(data, data + size);
    std::shared_ptr<Storage::Stream> stream = Storage::MemoryStream::ReadOnly(bytes);
    auto document = Testing::VuruTestDocument::Make();
    auto source = std::make_shared<Storage::VazDataSource>(bytes, "/fuzz/package.vuru");
    try {
        DudeVeviza loader(source, document);
        auto result = loader.LoadVuruAsync(stream).Get();
        // The images the document record names load in the background: let them end before the document goes.
        for (const auto& image : result.Images) image->Loaded().Wait(std::chrono::seconds(10));
        // Read them again through the package's storage.
        int asked = 0;
        for (const auto& image : result.Images) {
            if (++asked > 4) break;
            for (const auto& storage : document->imageCache->Storages()) {
                auto content = storage->GetStream(image->Key()).Get();
                if (!content) continue;
                std::vector<std::uint8_t> buffer(65536);
                for (int i = 0; i < 64 && content->Read(buffer) > 0; ++i) {
                }
            }
        }
    } catch (const std::exception&) {
    }
    return 0;
}
