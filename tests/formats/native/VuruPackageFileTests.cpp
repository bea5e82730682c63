#include <atomic>
#include <filesystem>

#include <gtest/gtest.h>

#include "../zip/ZipTestSupport.h"
#include "formats/native/writing/VuruPackageFile.h"
#include "formats/native/writing/VuruZipExtensions.h"
#include "formats/zip/ZipArchive.h"
#include "formats/zip/ZipArchiveEntry.h"
#include "imaging/ImagingTestSupport.h"
#include "platform/base/Exceptions.h"
#include "storage/io/MemoryStream.h"
#include "support/TempDir.h"

using namespace Ostrel;
using namespace Ostrel::Formats;
using namespace Ostrel::Testing;
namespace fs = std::filesystem;

namespace {

void Put(ZipArchive& archive, const std::string& name, const std::string& content) {
    auto stream = archive.CreateEntry(name)->Open();
    stream->Write(std::span(reinterpret_cast<const std::uint8_t*>(content.data()), content.size()));
    stream->Dispose();
}

void WriteValidPackage(ZipArchive& archive, const CancellationToken&) {
    Put(archive, "pages/p.json", "{}");
    Put(archive, "document.json", "{}");
    Put(archive, "meta.json", "{}");
}

// The files of the folder (the temporary files of a save must be gone).
std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(folder)) names.push_back(item.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(VuruZipExtensionsTests, IsVuruZipValidChecksEntriesAndNames) {
    struct Case {
        const char* what;
        std::vector<ZipEntrySpec> entries;
        bool valid;
    };
    const std::vector<Case> cases = {
        {"complete", {{"pages/a.json", "{}"}, {"document.json", "{}"}, {"meta.json", "{}"}}, true},
        {"names are substrings", {{"mypages.txt", "x"}, {"old/document.json.bak", "x"}, {"xmeta.jsonx", "x"}}, true},
        {"no entries", {}, false},
        {"an empty entry",
         {{"pages/a.json", "{}"}, {"document.json", "{}"}, {"meta.json", "{}"}, {"fonts/f.ttf", ""}},
         false},
        {"no page", {{"document.json", "{}"}, {"meta.json", "{}"}}, false},
        {"letter case counts", {{"pages/a.json", "{}"}, {"document.json", "{}"}, {"Meta.json", "{}"}}, false},
    };
    TempDir temp;
    for (const auto& c : cases) {
        auto path = temp / "p.vuru";
        auto bytes = MakeZip(c.entries);
        WriteAll(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        EXPECT_EQ(VuruZipExtensions::IsVuruZipValid(path), c.valid) << c.what;
    }
    WriteAll(temp / "text.vuru", "not a zip archive");
    EXPECT_FALSE(VuruZipExtensions::IsVuruZipValid(temp / "text.vuru"));
    EXPECT_FALSE(VuruZipExtensions::IsVuruZipValid(temp / "missing.vuru"));
}

TEST(VuruZipExtensionsTests, IsZipArchiveReadsTheSignatureFromTheStart) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        bool zip;
    };
    const std::vector<Case> cases = {{{0x50, 0x4B, 3, 4, 9}, true}, {{0x50, 0x4B, 5, 6}, true},
                                     {{0x50, 0x4B, 7, 8}, true},    {{0x50, 0x4B}, false},
                                     {{0x50, 0x4B, 3, 5}, false},   {{}, false}};
    for (const auto& c : cases) {
        Storage::MemoryStream stream(c.bytes);
        if (!c.bytes.empty()) stream.SetPosition(std::int64_t(c.bytes.size()) / 2); // rewinds first
        EXPECT_EQ(VuruZipExtensions::IsZipArchive(stream), c.zip);
        EXPECT_EQ(stream.Position(), c.zip ? 4 : 0);
    }
}

TEST(VuruPackageFileTests, AnAcceptedPackageReplacesTheFileAndKeepsItsPermissions) {
    TempDir temp;
    auto path = temp / "doc.vuru";
    WriteAll(path, "the former content");
    fs::permissions(path,
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    VuruPackageFile::SaveAsync(path, 3, WriteValidPackage).Get();
    EXPECT_TRUE(VuruZipExtensions::IsVuruZipValid(path));
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(FilesIn(temp.Path()), std::vector<std::string>{"doc.vuru"});
}

TEST(VuruPackageFileTests, ARejectedPackageIsWrittenThreeTimesAndTheGoodFileStays) {
    TempDir temp;
    auto path = temp / "doc.vuru";
    WriteAll(path, "the good file");
    ImageLogCapture log("Save       ");
    int attempts = 0;
    auto save = VuruPackageFile::SaveAsync(path, 3, [&](ZipArchive& archive, const CancellationToken&) {
        ++attempts;
        Put(archive, "document.json", "{}"); // no page, no meta: never accepted
    });
    try {
        save.Get();
        FAIL() << "the save succeeded";
    } catch (const IOException& e) {
        EXPECT_STREQ(e.what(), "Archive save to the drive is failed. Check drive");
    }
    EXPECT_EQ(attempts, 3);
    EXPECT_EQ(log.Messages(),
              (std::vector<std::string>{"Serialization FAILED. Attempt: 1", "Serialization FAILED. Attempt: 2",
                                        "Serialization FAILED. Attempt: 3"}));
    EXPECT_EQ(ReadAll(path), "the good file");
    EXPECT_EQ(FilesIn(temp.Path()), std::vector<std::string>{"doc.vuru"});
}

TEST(VuruPackageFileTests, ALaterAttemptThatPassesIsKept) {
    TempDir temp;
    auto path = temp / "doc.vuru";
    int attempts = 0;
    VuruPackageFile::SaveAsync(path, 5, [&](ZipArchive& archive, const CancellationToken& token) {
        if (++attempts < 4)
            Put(archive, "meta.json", "{}");
        else
            WriteValidPackage(archive, token);
    }).Get();
    EXPECT_EQ(attempts, 4);
    EXPECT_TRUE(VuruZipExtensions::IsVuruZipValid(path));
}

TEST(VuruPackageFileTests, AnErrorEndsTheSaveAtOnceWithoutTouchingTheFile) {
    TempDir temp;
    auto path = temp / "doc.vuru";
    WriteAll(path, "the good file");
    int attempts = 0;
    auto save = VuruPackageFile::SaveAsync(path, 3, [&](ZipArchive& archive, const CancellationToken&) {
        ++attempts;
        Put(archive, "pages/p.json", "{}");
        auto open = archive.CreateEntry("document.json")->Open(); // left open: the archive cannot finish
        throw InvalidOperationException("the record writer failed");
    });
    EXPECT_THROW(save.Get(), InvalidOperationException);
    EXPECT_EQ(attempts, 1);
    EXPECT_EQ(ReadAll(path), "the good file");
    EXPECT_EQ(FilesIn(temp.Path()), std::vector<std::string>{"doc.vuru"});
    // A folder that cannot hold the file: the file system's error, at once.
    EXPECT_ANY_THROW(VuruPackageFile::SaveAsync(temp / "missing" / "doc.vuru", 3, WriteValidPackage).Get());
}

TEST(VuruPackageFileTests, ACancelledSaveCompletesWithoutReplacingTheFile) {
    TempDir temp;
    auto path = temp / "doc.vuru";
    WriteAll(path, "the good file");
    CancellationTokenSource before;
    before.Cancel();
    int attempts = 0;
    VuruPackageFile::SaveAsync(
        path, 3, [&](ZipArchive&, const CancellationToken&) { ++attempts; }, before.Token())
        .Get();
    EXPECT_EQ(attempts, 0);

    CancellationTokenSource during;
    VuruPackageFile::SaveAsync(
        path, 3,
        [&](ZipArchive& archive, const CancellationToken& token) {
            ++attempts;
            WriteValidPackage(archive, token); // even a complete package is not put in place once cancelled
            during.Cancel();
        },
        during.Token())
        .Get();
    EXPECT_EQ(attempts, 1);
    EXPECT_EQ(ReadAll(path), "the good file");
    EXPECT_EQ(FilesIn(temp.Path()), std::vector<std::string>{"doc.vuru"});
}
