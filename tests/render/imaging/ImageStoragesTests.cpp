#include <filesystem>

#include <gtest/gtest.h>

#include "ImagingTestSupport.h"
#include "platform/base/Exceptions.h"
#include "storage/io/FileStream.h"

using namespace Ostrel;
using namespace Ostrel::Rendering;
using namespace Ostrel::Testing;

namespace {

void WriteStorageFile(const std::filesystem::path& path, std::size_t size, char fill = 'x') {
    WriteAll(path, std::string(size, fill));
}

} // namespace

TEST(ImageStoragesTests, LocalCacheCountsFilesOfHundredBytesOrLessAsAbsent) {
    ImageFolders folders;
    auto& local = *folders.Local;
    WriteStorageFile(folders.LocalFolder() / "100.png", 100);
    WriteStorageFile(folders.LocalFolder() / "101.png", 101);
    EXPECT_FALSE(local.ContainsFile("100.png").Get());
    EXPECT_TRUE(local.ContainsFile("101.png").Get());
    EXPECT_FALSE(local.ContainsFile("missing.png").Get());

    // Moving onto an absent target replaces it; onto a present one, the moved file is deleted instead.
    WriteStorageFile(folders.LocalFolder() / "a.png", 150, 'a');
    local.Move("a.png", "100.png");
    EXPECT_EQ(ReadAll(folders.LocalFolder() / "100.png"), std::string(150, 'a'));
    WriteStorageFile(folders.LocalFolder() / "b.png", 150, 'b');
    local.Move("b.png", "101.png");
    EXPECT_FALSE(std::filesystem::exists(folders.LocalFolder() / "b.png"));
    EXPECT_EQ(ReadAll(folders.LocalFolder() / "101.png"), std::string(101, 'x'));
}

TEST(ImageStoragesTests, LocalCachePushKeepsTheCallersStreamAndReturnsTheFileAtItsStart) {
    ImageFolders folders;
    auto source = StreamOf(Bytes(500, 3));
    auto file = folders.Local->PushWithoutDispose(*source, "pushed.png").Get();
    EXPECT_TRUE(source->CanRead());
    EXPECT_EQ(file->Position(), 0);
    EXPECT_EQ(ReadBytes(*file), Bytes(500, 3));
    EXPECT_TRUE(folders.Local->ContainsFile("pushed.png").Get());
    auto read = folders.Local->GetStream("pushed.png").Get();
    EXPECT_EQ(ReadBytes(*read), Bytes(500, 3));
}

TEST(ImageStoragesTests, LocalCacheRefusesNamesThatAreNoPlainFileName) {
    ImageFolders folders;
    // A file outside the folder that a hostile name would reach.
    WriteStorageFile(folders.LocalFolder().parent_path() / "outside.png", 500);
    for (std::string name : std::vector<std::string>{"../outside.png", "sub/x.png", "sub\\x.png", "..", ".", "",
                                                     "a..b.png", std::string("x\0y.png", 7), "x\n.png", "x\r.png"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(folders.Local->ContainsFile(name).Get());
        EXPECT_THROW(folders.Local->GetStream(name).Get(), ArgumentException);
        auto source = StreamOf(Bytes(200, 1));
        EXPECT_THROW(folders.Local->PushWithoutDispose(*source, name).Get(), ArgumentException);
    }
    EXPECT_EQ(ReadAll(folders.LocalFolder().parent_path() / "outside.png").size(), 500u);
}

TEST(ImageStoragesTests, BuiltInStorageAnswersItsOwnNamesOnly) {
    ImageFolders folders;
    WriteStorageFile(folders.InternalFolder() / std::string(InternalImagesStorage::PlaceholderFileName), 120, 'p');
    WriteStorageFile(folders.InternalFolder() / "88f02b6772be16df3dce5d8d2f227bc83f457532.png", 130, 'm');
    auto& builtIn = *folders.Internal;
    struct Case {
        std::string name;
        bool contained;
        char fill;
    } cases[] = {
        {std::string(InternalImagesStorage::PlaceholderFileName), true, 'p'},
        {"853732577995EC08625706620B0235B0184B90E8.webp", true, 'm'}, // a built-in name in upper case, any extension
        {"853732577995ec08625706620b0235b0184b90e8", true, 'm'},
        // PDF images belong to their document: the built-in storage does not claim them.
        {"0123456789abcdef0123456789abcdef01234567.PDF", false, 0},
        {"drawing.pdf", false, 0},
        {".pdf", false, 0},
        {"drawing.pdfx", false, 0},
        {"", false, 0},
        {"other.png", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(builtIn.ContainsFile(c.name).Get(), c.contained);
        auto stream = builtIn.GetStream(c.name).Get();
        ASSERT_EQ(stream != nullptr, c.contained);
        if (stream) {
            EXPECT_EQ(ReadBytes(*stream), Bytes(c.fill == 'p' ? 120 : 130, std::uint8_t(c.fill)));
        }
    }
    // A mapped file missing from the folder is the file system's error.
    EXPECT_THROW(builtIn.GetStream("bf3d954d069a92776da0c33ad11d474d6af78460.png").Get(), IOException);
}
