#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "StorageTestSupport.h"
#include "platform/os/AppFolders.h"
#include "storage/CryptographyService.h"
#include "storage/DateTime.h"
#include "storage/PathsHelper.h"
#include "storage/content/IFileContentSource.h"
#include "storage/io/FileStream.h"
#include "storage/io/IOErrorException.h"
#include "storage/io/MemoryStream.h"
#include "storage/io/SubReadStream.h"
#include "support/TempDir.h"

using namespace Ostrel;
using namespace Ostrel::Storage;
using Ostrel::Testing::Bytes;
using Ostrel::Testing::ReadAll;
using Ostrel::Testing::WriteFile;

namespace {

std::string Text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// Points the per-user data root at a temporary folder for the test's length.
class RedirectedAppData {
public:
    RedirectedAppData() {
        AppFolders::RedirectAppData(m_temp.Path());
        PathsHelper::RealizeAppPaths({"-randomAppData"}); // forgets folders resolved by earlier tests
    }
    ~RedirectedAppData() { AppFolders::RedirectAppData({}); }
    const std::filesystem::path& Root() const { return m_temp.Path(); }

private:
    Testing::TempDir m_temp;
};

} // namespace

TEST(PathsHelperTests, RandomAppDataGivesEachRunAFreshRootAndOnlyTheExactSwitchCounts) {
    RedirectedAppData data;
    auto before = PathsHelper::SystemAppDataPath();
    for (const char* other : {"-randomappdata", "randomAppData", "--randomAppData"}) {
        PathsHelper::RealizeAppPaths({"doc.vuru", other});
        EXPECT_EQ(PathsHelper::SystemAppDataPath(), before) << other;
    }
    PathsHelper::RealizeAppPaths({"doc.vuru", "-randomAppData"});
    auto first = PathsHelper::SettingsDirectoryPath();
    PathsHelper::RealizeAppPaths({"-randomAppData"});
    auto second = PathsHelper::SettingsDirectoryPath();
    EXPECT_NE(first, second);
    EXPECT_EQ(first.parent_path().parent_path().parent_path().parent_path(), before / "RandomAppData");
    EXPECT_EQ(first.filename(), "Settings");
    EXPECT_TRUE(std::filesystem::is_directory(second));
}

TEST(PathsHelperTests, FoldersAreCreatedParentFirstAndNotAgainWithinARun) {
    RedirectedAppData data;
    auto previews = PathsHelper::FontsPreviewsDirectoryPath();
    EXPECT_EQ(previews, PathsHelper::OstrelAppDataFolderPath() / "Fonts" / "Previews");
    EXPECT_TRUE(std::filesystem::is_directory(previews));
    auto cache = PathsHelper::CacheDirectoryPath();
    std::filesystem::remove_all(cache);
    EXPECT_EQ(PathsHelper::CacheDirectoryPath(), cache);
    EXPECT_FALSE(std::filesystem::exists(cache));
}

TEST(PathsHelperTests, FileHelpers) {
    Testing::TempDir temp;
    WriteFile(temp / "100", std::string(100, 'x'));
    WriteFile(temp / "101", std::string(101, 'x'));
    EXPECT_FALSE(PathsHelper::FileExistsAndNotEmpty(temp / "100"));
    EXPECT_TRUE(PathsHelper::FileExistsAndNotEmpty(temp / "101"));
    EXPECT_FALSE(PathsHelper::FileExistsAndNotEmpty(temp / "missing"));
    EXPECT_TRUE(VazFileSource((temp / "101").string()).ExistsAndNotEmpty());
    EXPECT_FALSE(VazFileSource((temp / "100").string()).ExistsAndNotEmpty());

    EXPECT_EQ(PathsHelper::FixFileName("a:b*c?d/e\\f|g\"h<i>j\tk"), "abcdefghijk");
    EXPECT_EQ(PathsHelper::FixFileName(":*?"), "");

    std::filesystem::create_directories(temp / "empty" / "sub");
    WriteFile(temp / "empty" / "Thumbs.db", "x");
    WriteFile(temp / "empty" / "sub" / ".hidden", "x");
    PathsHelper::TryDeleteEmptyDirectory(temp / "empty");
    EXPECT_FALSE(std::filesystem::exists(temp / "empty"));
    std::filesystem::create_directories(temp / "kept");
    WriteFile(temp / "kept" / "thumbs.db", "x");
    PathsHelper::TryDeleteEmptyDirectory(temp / "kept");
    EXPECT_TRUE(std::filesystem::exists(temp / "kept"));
    PathsHelper::TryDeleteDirectory(temp / "nothing-here");
    PathsHelper::TryDeleteFile(temp / "nothing-here");
}

TEST(CryptographyServiceTests, PublishedDigestsOfKnownInputs) {
    CryptographyService crypto;
    struct Case {
        std::string input, sha1, md5;
    };
    const Case cases[] = {
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d", "kAFQmDzST7DWlj99KOF/cg=="},
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709", "1B2M2Y8AsgTpgAmY7PhCfg=="},
        {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f", "dwfWrk4CfHDuoqk1wilvIQ=="},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(crypto.GetSha1(Bytes(c.input)), c.sha1);
        MemoryStream a(Bytes(c.input)), b(Bytes(c.input));
        EXPECT_EQ(crypto.GetSha1(a), c.sha1);
        EXPECT_EQ(a.Position(), a.Length());
        EXPECT_EQ(crypto.GetMd5AsBase64(b), c.md5);
    }
    MemoryStream closed(Bytes("abc"));
    closed.Dispose();
    EXPECT_THROW(crypto.GetSha1(closed), ArgumentException);
}

TEST(SubReadStreamTests, AWindowReadsOnlyItsBytesWhateverElseMovesTheStream) {
    std::vector<std::uint8_t> data(1000);
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i % 251);
    auto underlying = std::make_shared<MemoryStream>(data);
    SubReadStream window(underlying, 100, 10, false);
    std::vector<std::uint8_t> buffer(64);
    std::size_t n = window.Read(std::span(buffer).first(4));
    underlying->SetPosition(900); // someone else moves the stream between two reads
    n += window.Read(std::span(buffer).subspan(4));
    EXPECT_EQ(n, 10u);
    EXPECT_EQ(std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + 10),
              std::vector<std::uint8_t>(data.begin() + 100, data.begin() + 110));
    EXPECT_EQ(window.Read(buffer), 0u);
    EXPECT_EQ(window.Length(), 10);
    EXPECT_EQ(window.Position(), 10);
    window.SetPosition(0);
    EXPECT_EQ(window.Read(std::span(buffer).first(1)), 1u);
    EXPECT_EQ(buffer[0], data[100]);
    EXPECT_THROW(window.Seek(0, SeekOrigin::Begin), NotSupportedException);
    EXPECT_THROW(window.Write(std::string_view("x")), NotSupportedException);
    window.Dispose();
    EXPECT_THROW(window.Read(buffer), ObjectDisposedException);
    EXPECT_TRUE(underlying->CanRead()); // not owned
}

TEST(ContentSourceTests, FilesDataAndFolders) {
    Testing::TempDir temp;
    VazFolder folder(temp.Path());
    WriteFile(temp / "a.png", "1");
    WriteFile(temp / "a_1.png", "1");
    EXPECT_EQ(folder.GetFilePath("a", "png", false), temp / "a_2.png");
    EXPECT_EQ(folder.GetFilePath("a", "png", true), temp / "a.png");
    EXPECT_EQ(folder.GetFileSource("b", ".png", false)->Path(), folder.GetFileSource("b", "png", false)->Path());

    VazFileSource file((temp / "doc.bin").string());
    EXPECT_THROW(file.GetContentStream(), IOErrorException);
    MemoryStream content(Bytes("hello"));
    file.Save(content).Get();
    EXPECT_EQ(Text(file.GetContentStream()->ReadToEnd()), "hello");

    auto data = std::make_shared<const std::vector<std::uint8_t>>(Bytes("bytes"));
    VazDataSource memory(data, "in/memory.png");
    auto stream = memory.GetContentStream();
    EXPECT_FALSE(stream->CanWrite());
    EXPECT_EQ(Text(stream->ReadToEnd()), "bytes");
    MemoryStream other(Bytes("new"));
    EXPECT_THROW(memory.Save(other).Get(), NotSupportedException);
    EXPECT_EQ(Text(*data), "bytes");
}

TEST(FileStreamTests, OneExclusiveWriterAtATimeAndReplacementKeepsTheLock) {
    Testing::TempDir temp;
    auto path = temp / "held";
    FileStream writer(path, FileMode::OpenOrCreate, FileAccess::ReadWrite, true);
    writer.Write(std::string_view("old"));
    try {
        FileStream second(path, FileMode::OpenOrCreate, FileAccess::ReadWrite, true);
        FAIL() << "a second writer opened the file";
    } catch (const IOErrorException& e) {
        EXPECT_TRUE(IOExceptionExtensions::IsAccessDenied(e));
    }
    FileStream reader(path, FileMode::Open, FileAccess::Read);
    EXPECT_EQ(Text(reader.ReadAll()), "old");

    writer.ReplaceContent(Bytes("new content"));
    EXPECT_EQ(ReadAll(path), "new content");
    EXPECT_EQ(Text(writer.ReadAll()), "new content");
    EXPECT_THROW(FileStream(path, FileMode::OpenOrCreate, FileAccess::ReadWrite, true), IOErrorException);
    writer.Dispose();
    EXPECT_NO_THROW(FileStream(path, FileMode::OpenOrCreate, FileAccess::ReadWrite, true));
}

TEST(DateTimeTests, IsoTextOfEachKind) {
    DateTime utc(DateTime::UnixEpochTicks + 1704164645LL * DateTime::TicksPerSecond + 1234500, DateTimeKind::Utc);
    EXPECT_EQ(utc.ToIsoString(), "2024-01-02T03:04:05.12345Z");
    EXPECT_EQ(DateTime(utc.Ticks() - 1234500, DateTimeKind::Unspecified).ToIsoString(), "2024-01-02T03:04:05");
    EXPECT_EQ(DateTime().ToIsoString(), "0001-01-01T00:00:00");
    EXPECT_EQ(DateTime(DateTime::MaxTicks, DateTimeKind::Utc).ToIsoString(), "9999-12-31T23:59:59.9999999Z");
    for (const DateTime& value : {utc, DateTime(), utc.ToLocalTime()}) {
        auto back = DateTime::TryParseIso(value.ToIsoString());
        ASSERT_TRUE(back) << value.ToIsoString();
        EXPECT_EQ(*back, value);
        EXPECT_EQ(back->Kind(), value.Kind());
    }
    EXPECT_EQ(DateTime::TryParseIso("2024-01-02T05:04:05+02:00")->ToUniversalTime().Ticks(), utc.Ticks() - 1234500);
    for (const char* bad : {"", "2024-13-01", "2024-01-02T25:00:00", "2024-01-02T03:04:05Zjunk", "yesterday"})
        EXPECT_FALSE(DateTime::TryParseIso(bad)) << bad;
}
