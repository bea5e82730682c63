#include <gtest/gtest.h>

#include "../zip/ZipTestSupport.h"
#include "formats/native/reading/DudeVeviza.h"
#include "formats/native/reading/VuruMemoryImageStorage.h"
#include "formats/zip/ZipArchive.h"
#include "formats/zip/ZipArchiveEntry.h"
#include "imaging/ImagingTestSupport.h"
#include "platform/base/Exceptions.h"
#include "storage/io/MemoryStream.h"

using namespace Ostrel;
using namespace Ostrel::Formats;
using namespace Ostrel::Testing;

namespace {

std::vector<std::string> Names(const std::vector<std::shared_ptr<ZipArchiveEntry>>& entries) {
    std::vector<std::string> names;
    for (const auto& entry : entries) names.push_back(entry->FullName());
    return names;
}

} // namespace

TEST(VuruPackageEntriesTests, RecordEntriesAreTakenOncePerFileNameLargestFirst) {
    auto archive = ReadZip(MakeZip({{"pages/a.json", "{}"},
                                    {"pages/b.json", std::string(50, ' ')},
                                    {"pages/old/a.json", std::string(20, ' ')}, // same file name, larger: wins
                                    {"pages/c.json", std::string(50, ' ')},     // a tie keeps archive order
                                    {"Pages/d.json", "{}"},                     // case-sensitive folder
                                    {"pages/e.JSON", "{}"},                     // and extension
                                    {"shared/l.json", "{}"}}));
    EXPECT_EQ(Names(DudeVeviza::SelectRecordEntries(*archive, "pages/")),
              (std::vector<std::string>{"pages/b.json", "pages/c.json", "pages/old/a.json"}));
    EXPECT_EQ(Names(DudeVeviza::SelectRecordEntries(*archive, "shared/")), std::vector<std::string>{"shared/l.json"});
}

TEST(VuruPackageEntriesTests, FontAndWorkspaceEntriesMustBeOneFileNameUnderTheirFolder) {
    auto archive = ReadZip(MakeZip({{"fonts/a.ttf", "font"},
                                    {"FONTS/b.ttf", "font"},     // the folder in any case
                                    {"fonts/sub/c.ttf", "font"}, // a folder below
                                    {"fonts/d\\e.ttf", "font"},  // another separator
                                    {"fonts/", "x"},             // no file name
                                    {"fonts/big.ttf", std::string(100, 'x')},
                                    {"workspace/w.txt", "text"}}));
    ImageLogCapture log("Document   ");
    EXPECT_EQ(Names(DudeVeviza::SelectFolderEntries(*archive, "fonts/", 64)),
              (std::vector<std::string>{"fonts/a.ttf", "FONTS/b.ttf"}));
    auto messages = log.Messages();
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(messages[0], "Skipped the package entry \"fonts/sub/c.ttf\": not a file name directly under fonts/");
    EXPECT_EQ(messages[3], "Skipped the package entry \"fonts/big.ttf\": it declares 100 bytes, more than 64");
    EXPECT_EQ(Names(DudeVeviza::SelectFolderEntries(*archive, "workspace/", 64)),
              std::vector<std::string>{"workspace/w.txt"});
}

TEST(VuruPackageEntriesTests, AMemoryPackageOffersItsImagesAfterItsStreamIsClosed) {
    auto bytes = MakeZip({{"document.json", "{}"},
                          {"images/abc.png", "stored picture", CompressionLevel::NoCompression},
                          {"images/abcd.png", std::string(3000, 'd')}});
    auto stream = std::shared_ptr<Storage::MemoryStream>(Storage::MemoryStream::Fixed(bytes, false, true));
    VuruMemoryImageStorage* storage = nullptr;
    std::shared_ptr<VuruMemoryImageStorage> kept;
    {
        ZipArchive archive(stream, ZipArchiveMode::Read, true);
        kept = std::make_shared<VuruMemoryImageStorage>(archive, "/memory/doc.vuru");
        storage = kept.get();
    }
    stream->Dispose();
    stream.reset();
    EXPECT_EQ(storage->SourcePath(), "/memory/doc.vuru");
    EXPECT_TRUE(storage->ContainsFile("abc.webp").Get());
    EXPECT_FALSE(storage->ContainsFile("ab.png").Get());
    auto image = storage->GetStream("images/abc.png").Get();
    ASSERT_TRUE(image);
    EXPECT_EQ(ReadStream(*image), "stored picture");
    auto deflated = storage->GetStream("abcd.png").Get();
    ASSERT_TRUE(deflated);
    EXPECT_EQ(ReadStream(*deflated), std::string(3000, 'd'));
    EXPECT_EQ(storage->GetStream("missing.png").Get(), nullptr);
}
