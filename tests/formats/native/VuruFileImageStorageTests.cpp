#include <chrono>
#include <filesystem>

#include <gtest/gtest.h>

#include "../zip/ZipTestSupport.h"
#include "formats/native/reading/VuruFileImageStorage.h"
#include "formats/zip/InvalidDataException.h"
#include "formats/zip/ZipArchiveEntry.h"
#include "formats/zip/ZipEntryToken.h"
#include "imaging/ImagingTestSupport.h"
#include "render/imaging/CachedImage.h"
#include "render/imaging/ImageCacheService.h"
#include "storage/io/FileStream.h"
#include "support/TempDir.h"

using namespace Ostrel;
using namespace Ostrel::Formats;
using namespace Ostrel::Testing;
using namespace std::chrono_literals;

namespace {

const std::string s_pngHash = "0123456789abcdef0123456789abcdef01234567";

void WritePackage(const std::filesystem::path& path, const std::vector<ZipEntrySpec>& entries) {
    auto bytes = MakeZip(entries);
    WriteAll(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

struct OpenPackage {
    std::shared_ptr<Storage::FileStream> file;
    std::unique_ptr<ZipArchive> archive;
    explicit OpenPackage(const std::filesystem::path& path)
        : file(std::make_shared<Storage::FileStream>(path, Storage::FileMode::Open, Storage::FileAccess::Read)),
          archive(std::make_unique<ZipArchive>(file, ZipArchiveMode::Read)) {}
};

std::string Content(std::unique_ptr<Storage::Stream> stream) { return stream ? ReadStream(*stream) : "<none>"; }

} // namespace

TEST(ZipEntryTokenTests, TokensReopenEntriesUntilTheFileChanges) {
    TempDir temp;
    auto path = temp / "doc.vuru";
    WritePackage(path, {{"document.json", "{}"},
                        {"images/a.png", "stored picture bytes", CompressionLevel::NoCompression},
                        {"images/b.png", std::string(3000, 'b')}});
    OpenPackage package(path);
    auto stored = package.archive->Entries()[1]->CreateToken();
    auto deflated = package.archive->Entries()[2]->CreateToken();
    EXPECT_EQ(stored.ArchivePath, path.string());
    EXPECT_EQ(stored.ToString(), "images/a.png");
    EXPECT_EQ(stored.CompressionMethod, ZipArchiveEntry::Stored);
    const auto length = static_cast<std::int64_t>(std::filesystem::file_size(path));

    auto raw = stored.TryOpen(length); // a stored entry opens as its window: its length is the stored size
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->Length(), stored.CompressedLength);
    EXPECT_EQ(Content(std::move(raw)), "stored picture bytes");
    auto inflated = deflated.TryOpen(length);
    EXPECT_EQ(inflated->Length(), 3000);
    EXPECT_EQ(Content(std::move(inflated)), std::string(3000, 'b'));

    EXPECT_EQ(stored.TryOpen(length + 1), nullptr); // another length: the file changed
    ZipEntryToken moved = stored;
    moved.LocalHeaderOffset += 3; // no local header there
    EXPECT_EQ(moved.TryOpen(length), nullptr);
    ZipEntryToken pastTheEnd = deflated;
    pastTheEnd.CompressedLength = length;
    EXPECT_THROW(pastTheEnd.TryOpen(length), InvalidDataException);
    std::filesystem::remove(path);
    EXPECT_THROW(stored.TryOpen(length), IOException);
}

TEST(VuruFileImageStorageTests, FindsImagesByNameWithoutExtension) {
    TempDir temp;
    auto path = temp / "doc.vuru";
    WritePackage(path, {{"pages/p.json", "{}"},
                        {"images/" + s_pngHash + ".png", "first picture", CompressionLevel::NoCompression},
                        {"Images/second.webp", "second picture"},
                        {"fonts/images-of-fonts.ttf", "font"}});
    OpenPackage package(path);
    Formats::VuruFileImageStorage storage(*package.archive, path.string());
    EXPECT_EQ(storage.Type(), Rendering::ImageSourceType::OstrelFile);
    EXPECT_EQ(storage.SourcePath(), path.string());
    ASSERT_EQ(storage.Tokens().size(), 2u); // "images/" in any case, in archive order
    EXPECT_EQ(storage.Tokens()[1].FullName, "Images/second.webp");

    EXPECT_TRUE(storage.ContainsFile(s_pngHash + ".webp").Get()); // only the name without extension counts
    EXPECT_EQ(Content(storage.GetStream(s_pngHash + ".webp").Get()), "first picture");
    EXPECT_EQ(Content(storage.GetStream("folder/second.png").Get()), "second picture");
    EXPECT_FALSE(storage.ContainsFile("third.png").Get());
    EXPECT_EQ(storage.GetStream("third.png").Get(), nullptr);
    // Whole names only: a part of a name, or an empty name, matches nothing.
    EXPECT_FALSE(storage.ContainsFile(s_pngHash.substr(4, 10) + ".png").Get());
    EXPECT_FALSE(storage.ContainsFile("images").Get());
    EXPECT_EQ(storage.GetStream(".png").Get(), nullptr);
    EXPECT_FALSE(storage.ContainsFile("").Get());
}

TEST(VuruFileImageStorageTests, AnotherEntryAtTheTokensPlaceIsNoMatch) {
    TempDir temp;
    auto path = temp / "doc.vuru";
    WritePackage(path, {{"images/a.png", "picture A"}, {"images/b.png", "picture B"}});
    OpenPackage package(path);
    auto token = package.archive->Entries()[0]->CreateToken();
    const auto length = static_cast<std::int64_t>(std::filesystem::file_size(path));
    // Rewritten to the same length with another entry of a same-length name where "images/a.png" was.
    WritePackage(path, {{"images/b.png", "picture B"}, {"images/a.png", "picture A"}});
    ASSERT_EQ(static_cast<std::int64_t>(std::filesystem::file_size(path)), length);
    EXPECT_EQ(token.TryOpen(length), nullptr);
}

TEST(VuruFileImageStorageTests, ARewrittenPackageIsReadAgainOnce) {
    TempDir temp;
    auto path = temp / "doc.vuru";
    WritePackage(path, {{"images/a.png", "old picture"}});
    OpenPackage package(path);
    Formats::VuruFileImageStorage storage(*package.archive, path.string());

    // Saved again with another length.
    WritePackage(path, {{"document.json", "{\"saved\":2}"}, {"images/a.png", "new picture, longer"}});
    EXPECT_EQ(Content(storage.GetStream("a.png").Get()), "new picture, longer");
    EXPECT_EQ(storage.RecordedLength(), std::int64_t(std::filesystem::file_size(path)));

    // Saved again with the same length, the entries moved: the local header check notices.
    WritePackage(path, {{"images/a.png", "new picture, longer"}, {"document.json", "{\"saved\":3}"}});
    ASSERT_EQ(std::int64_t(std::filesystem::file_size(path)), storage.RecordedLength());
    EXPECT_EQ(Content(storage.GetStream("a.png").Get()), "new picture, longer");
    EXPECT_EQ(storage.Tokens()[0].LocalHeaderOffset, 0);

    // Deleted: no stream, but the tokens still answer.
    std::filesystem::remove(path);
    EXPECT_EQ(storage.GetStream("a.png").Get(), nullptr);
    EXPECT_TRUE(storage.ContainsFile("a.png").Get());
}

TEST(VuruFileImageStorageTests, AFileThatIsNoLongerAPackageLeavesNoTokens) {
    TempDir temp;
    auto path = temp / "doc.vuru";
    WritePackage(path, {{"images/a.png", "picture"}});
    OpenPackage package(path);
    Formats::VuruFileImageStorage storage(*package.archive, path.string());
    WriteAll(path, "not a zip archive any more");
    ImageLogCapture log("Document   ");
    EXPECT_EQ(storage.GetStream("a.png").Get(), nullptr);
    EXPECT_TRUE(storage.Tokens().empty());
    EXPECT_FALSE(storage.ContainsFile("a.png").Get());
    EXPECT_FALSE(log.Messages().empty());
}

TEST(VuruFileImageStorageTests, TheImageCacheLoadsPackageImagesWhenAsked) {
    ImageFolders folders;
    TempDir temp;
    auto path = temp / "doc.vuru";
    auto png = MakePng(10, 6);
    const std::string hash = Sha1Of(png);
    WritePackage(path,
                 {{"document.json", "{}"},
                  {"images/" + hash + ".png", std::string(png.begin(), png.end()), CompressionLevel::NoCompression}});
    OpenPackage package(path);
    Rendering::ImageCacheService cache(
        Rendering::ImageCacheService::Options{nullptr, nullptr, folders.Internal, folders.Local});
    cache.AddStorage(std::make_shared<Formats::VuruFileImageStorage>(*package.archive, path.string()));
    package.archive->Dispose(); // the storage needs only the file

    auto image = cache.GetOrAddToFlush("images/" + hash + ".png", Rendering::ImageSourceType::OstrelFile);
    ASSERT_TRUE(image->Loaded().Wait(5s));
    ASSERT_TRUE(image->IsLoaded());
    EXPECT_EQ(image->Size(), (gfx::SKSizeI{10, 6}));
    EXPECT_EQ(image->SourceType(), Rendering::ImageSourceType::OstrelFile);
    EXPECT_EQ(image->SourcePath(), path.string());
}
