#include <random>
#include <thread>

#include <gtest/gtest.h>
#include <zlib.h>

#include "ZipTestSupport.h"
#include "formats/zip/InvalidDataException.h"
#include "formats/zip/ZipArchiveEntry.h"
#include "formats/zip/ZipEntryToken.h"
#include "storage/io/FileStream.h"
#include "support/TempDir.h"

using namespace Ostrel;
using namespace Ostrel::Formats;
using namespace Ostrel::Testing;

namespace {

std::string Repeated(std::string_view text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

void WriteZipFile(const std::filesystem::path& path, const ZipBytes& bytes) {
    WriteAll(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// A stream that hands everything to a memory stream but cannot seek, as a pipe.
class ForwardOnlyStream final : public Storage::Stream {
public:
    Storage::MemoryStream Inner;
    bool CanRead() const override { return false; }
    bool CanWrite() const override { return true; }
    bool CanSeek() const override { return false; }
    using Stream::Write;
    void Write(std::span<const std::uint8_t> data) override { Inner.Write(data); }
};

} // namespace

TEST(ZipArchiveTests, WritesEntriesAsGivenAndReadsThemBack) {
    const std::string page = "{\"layers\":[" + Repeated("{\"_t\":\"rect\",\"w\":100},", 200) + "]}";
    const std::vector<ZipEntrySpec> specs = {
        {"pages/AAAAAAAAAAAAAAAAAAAAAA.json", page, CompressionLevel::Optimal},
        {"document.json", "{\"id\":1}", CompressionLevel::Fastest},
        {"images/0123456789abcdef0123456789abcdef01234567.png", "\x89PNG not really", CompressionLevel::NoCompression},
        {"fonts/Ünïcødé Sans.ttf", Repeated("glyphs", 50), CompressionLevel::SmallestSize},
        {"meta.json", "", CompressionLevel::Optimal},
    };
    auto bytes = MakeZip(specs);
    auto archive = ReadZip(bytes);
    ASSERT_EQ(archive->Entries().size(), specs.size());
    for (std::size_t i = 0; i < specs.size(); ++i) {
        auto& entry = *archive->Entries()[i];
        SCOPED_TRACE(specs[i].name);
        EXPECT_EQ(entry.FullName(), specs[i].name);
        EXPECT_EQ(entry.CompressionMethod(), specs[i].level == CompressionLevel::NoCompression
                                                 ? ZipArchiveEntry::Stored
                                                 : ZipArchiveEntry::Deflated);
        EXPECT_EQ(entry.Length(), std::int64_t(specs[i].content.size()));
        EXPECT_EQ(ReadEntry(entry), specs[i].content);
    }
    EXPECT_LT(archive->Entries()[0]->CompressedLength(), std::int64_t(page.size()) / 10);
    EXPECT_EQ(archive->GetEntry("meta.json"), archive->Entries()[4]);
    EXPECT_EQ(archive->Entries()[3]->Name(), "Ünïcødé Sans.ttf");

    // Another reader agrees on names, methods, sizes and CRCs.
    TempDir temp;
    WriteZipFile(temp / "a.zip", bytes);
    EXPECT_EQ(PythonZipListing((temp / "a.zip").string()),
              "pages/AAAAAAAAAAAAAAAAAAAAAA.json 8 " + std::to_string(page.size()) +
                  "\ndocument.json 8 8\nimages/0123456789abcdef0123456789abcdef01234567.png 0 15\n"
                  "fonts/Ünïcødé Sans.ttf 8 300\nmeta.json 8 0\nok\n");
}

TEST(ZipArchiveTests, AStreamThatCannotSeekGetsDataDescriptors) {
    auto out = std::make_shared<ForwardOnlyStream>();
    {
        ZipArchive archive(out, ZipArchiveMode::Create, true);
        for (auto [name, level] :
             {std::pair{"a.json", CompressionLevel::Optimal}, {"b.bin", CompressionLevel::NoCompression}}) {
            auto stream = archive.CreateEntry(name, level)->Open();
            stream->Write(Repeated(name, 100));
        }
        archive.CreateEntry("never-opened.txt"); // written empty
        archive.Dispose();
    }
    auto bytes = out->Inner.ToArray();
    auto archive = ReadZip(bytes);
    ASSERT_EQ(archive->Entries().size(), 3u);
    EXPECT_EQ(ReadEntry(*archive->Entries()[0]), Repeated("a.json", 100));
    EXPECT_EQ(ReadEntry(*archive->Entries()[1]), Repeated("b.bin", 100));
    EXPECT_EQ(ReadEntry(*archive->Entries()[2]), "");
    TempDir temp;
    WriteZipFile(temp / "d.zip", bytes);
    EXPECT_TRUE(PythonZipListing((temp / "d.zip").string()).ends_with("ok\n"));
}

TEST(ZipArchiveTests, WritingKeepsToOneEntryAtATimeAndToCreateMode) {
    auto stream = std::make_shared<Storage::MemoryStream>();
    ZipArchive archive(stream, ZipArchiveMode::Create, true);
    auto first = archive.CreateEntry("a");
    auto writer = first->Open();
    EXPECT_THROW(archive.CreateEntry("b")->Open(), IOException);
    EXPECT_THROW(first->Open(), IOException);
    writer->Dispose();
    EXPECT_THROW(first->Open(), IOException);
    EXPECT_THROW(archive.CreateEntry(""), ArgumentException);
    archive.Dispose();
    auto read = ReadZip(stream->ToArray());
    EXPECT_THROW(read->CreateEntry("c"), NotSupportedException);
}

TEST(ZipArchiveTests, HostileArchivesAreRefused) {
    struct Case {
        const char* what;
        std::vector<ZipEntrySpec> entries;
        std::function<void(ZipBytes&, const ZipLayout&)> patch;
        ZipReadLimits limits;
    } cases[] = {
        {"a name climbing out", {{"../evil.sh", "x"}}, nullptr, {}},
        {"a name climbing out halfway", {{"images/../../evil.sh", "x"}}, nullptr, {}},
        {"a backslash climb", {{"images\\..\\..\\evil.sh", "x"}}, nullptr, {}},
        {"an absolute name", {{"/etc/passwd", "x"}}, nullptr, {}},
        {"a drive name", {{"C:/Windows/evil.dll", "x"}}, nullptr, {}},
        {"a name with NUL", {{std::string("a\0b", 3), "x"}}, nullptr, {}},
        {"a name that is no text",
         {{"a\xff\xfe", "x"}},
         [](ZipBytes& b, const ZipLayout& l) { PutU16(b, l.centralHeaders[0] + 8, 0x800); },
         {}},
        {"too many entries", {{"a", "1"}, {"b", "2"}, {"c", "3"}}, nullptr, ZipReadLimits{2}},
        {"a declared size beyond the entry limit", {{"big", "x"}}, nullptr, ZipReadLimits{100, 1 << 20, 0}},
        {"a declared size no deflate data can reach",
         {{"bomb", Repeated("a", 1000)}},
         [](ZipBytes& b, const ZipLayout& l) { PutU32(b, l.centralHeaders[0] + 24, 0x7FFFFFF0); },
         {}},
        {"data outside the archive",
         {{"a", "hello"}},
         [](ZipBytes& b, const ZipLayout& l) { PutU32(b, l.centralHeaders[0] + 42, 0x10000); },
         {}},
        {"a stored entry with two sizes",
         {{"s", "hello", CompressionLevel::NoCompression}},
         [](ZipBytes& b, const ZipLayout& l) { PutU32(b, l.centralHeaders[0] + 24, 6); },
         {}},
        {"a directory outside the archive",
         {{"a", "hello"}},
         [](ZipBytes& b, const ZipLayout& l) { PutU32(b, l.end + 16, 0x100000); },
         {}},
        {"more entries declared than present",
         {{"a", "hello"}},
         [](ZipBytes& b, const ZipLayout& l) {
             PutU16(b, l.end + 8, 2);
             PutU16(b, l.end + 10, 2);
         },
         {}},
        {"a split archive", {{"a", "hello"}}, [](ZipBytes& b, const ZipLayout& l) { PutU16(b, l.end + 4, 1); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto bytes = MakeZip(c.entries);
        if (c.patch) c.patch(bytes, LayoutOf(bytes));
        EXPECT_THROW(ReadZip(bytes, c.limits), InvalidDataException);
    }
    EXPECT_THROW(ReadZip({}), InvalidDataException);
    std::string text = "this is a text file and no zip archive at all, though it is long enough to be one";
    EXPECT_THROW(ReadZip(ZipBytes(text.begin(), text.end())), InvalidDataException);
    auto truncated = MakeZip({{"a", Repeated("data", 100)}});
    truncated.resize(truncated.size() - 30);
    EXPECT_THROW(ReadZip(truncated), InvalidDataException);
}

TEST(ZipArchiveTests, EntryDataMustBeWhatTheDirectoryDeclares) {
    struct Case {
        const char* what;
        CompressionLevel level;
        std::function<void(ZipBytes&, const ZipLayout&)> patch;
    } cases[] = {
        {"another CRC", CompressionLevel::Optimal,
         [](ZipBytes& b, const ZipLayout& l) { PutU32(b, l.centralHeaders[0] + 16, 0x12345678); }},
        {"a stored CRC", CompressionLevel::NoCompression,
         [](ZipBytes& b, const ZipLayout& l) { PutU32(b, l.centralHeaders[0] + 16, 0x12345678); }},
        {"more data than declared", CompressionLevel::Optimal,
         [](ZipBytes& b, const ZipLayout& l) { PutU32(b, l.centralHeaders[0] + 24, 100); }},
        {"less data than declared", CompressionLevel::Optimal,
         [](ZipBytes& b, const ZipLayout& l) { PutU32(b, l.centralHeaders[0] + 24, 5000); }},
        {"damaged deflate data", CompressionLevel::Optimal,
         [](ZipBytes& b, const ZipLayout&) {
             for (std::size_t i = 40; i < 60; ++i) b[i] ^= 0x5A;
         }},
        {"no local header", CompressionLevel::Optimal, [](ZipBytes& b, const ZipLayout&) { b[0] = 'X'; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto bytes = MakeZip({{"entry.txt", Repeated("0123456789", 200), c.level}});
        c.patch(bytes, LayoutOf(bytes));
        auto archive = ReadZip(bytes);
        EXPECT_THROW(ReadEntry(*archive->Entries()[0]), InvalidDataException);
    }
}

TEST(ZipArchiveTests, EntriesReadOnTheirOwnStreamsAtTheSameTime) {
    std::vector<ZipEntrySpec> specs;
    for (int i = 0; i < 8; ++i)
        specs.push_back({"pages/" + std::to_string(i) + ".json", Repeated(std::to_string(i), 20000)});
    auto bytes = MakeZip(specs);
    TempDir temp;
    WriteZipFile(temp / "p.vuru", bytes);
    auto fromFile =
        std::make_shared<Storage::FileStream>(temp / "p.vuru", Storage::FileMode::Open, Storage::FileAccess::Read);
    std::vector<std::unique_ptr<ZipArchive>> archives;
    archives.push_back(ReadZip(bytes));
    archives.push_back(std::make_unique<ZipArchive>(fromFile, ZipArchiveMode::Read));
    for (auto& archive : archives) {
        // Opened one after another, read in parallel.
        std::vector<std::unique_ptr<Storage::Stream>> streams;
        for (auto& entry : archive->Entries()) streams.push_back(entry->OpenWithStreamCopy());
        std::vector<std::string> contents(streams.size());
        std::vector<std::thread> readers;
        for (std::size_t i = 0; i < streams.size(); ++i)
            readers.emplace_back([&, i] { contents[i] = ReadStream(*streams[i]); });
        for (auto& reader : readers) reader.join();
        for (std::size_t i = 0; i < specs.size(); ++i) EXPECT_EQ(contents[i], specs[i].content);
    }
}

TEST(ZipArchiveTests, StreamCopiesAndTokensNeedTheirKindOfArchive) {
    auto bytes = MakeZip({{"images/a.png", "picture bytes"}});
    struct OtherStream final : Storage::Stream {
        ZipBytes bytes;
        std::size_t position = 0;
        bool CanRead() const override { return true; }
        bool CanWrite() const override { return false; }
        bool CanSeek() const override { return true; }
        std::int64_t Length() const override { return std::int64_t(bytes.size()); }
        std::int64_t Position() const override { return std::int64_t(position); }
        void SetPosition(std::int64_t p) override { position = std::size_t(p); }
        std::size_t Read(std::span<std::uint8_t> out) override {
            std::size_t n = std::min(out.size(), bytes.size() - std::min(position, bytes.size()));
            std::copy_n(bytes.begin() + std::ptrdiff_t(position), n, out.begin());
            position += n;
            return n;
        }
    };
    auto other = std::make_shared<OtherStream>();
    other->bytes = bytes;
    ZipArchive otherArchive(other, ZipArchiveMode::Read);
    auto expectNotSupported = [](auto call, const char* message) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const NotSupportedException& e) {
            EXPECT_STREQ(e.what(), message);
        }
    };
    expectNotSupported([&] { otherArchive.Entries()[0]->OpenWithStreamCopy(); },
                       "Only FileStream and MemoryStream is supported");
    expectNotSupported([&] { otherArchive.Entries()[0]->CreateToken(); }, "Only FileStream is supported");

    auto memory = ReadZip(bytes);
    EXPECT_EQ(ReadStream(*memory->Entries()[0]->OpenWithStreamCopy()), "picture bytes");
    expectNotSupported([&] { memory->Entries()[0]->CreateToken(); }, "Only FileStream is supported");

    auto creating = std::make_shared<Storage::MemoryStream>();
    ZipArchive writer(creating, ZipArchiveMode::Create, true);
    auto entry = writer.CreateEntry("x");
    expectNotSupported([&] { entry->OpenWithStreamCopy(); }, "Only read mode is supported");
    expectNotSupported([&] { entry->CreateToken(); }, "Only read mode is supported");
}

TEST(ZipArchiveTests, Deflate64DataIsRead) {
    // Plain deflate data without 258-byte matches is also deflate64 data.
    std::mt19937 random(7);
    std::string text;
    for (int i = 0; i < 20000; ++i) text += "abcdefghij"[random() % 10] + std::string(i % 7 == 0 ? " " : "");
    auto bytes = MakeZip({{"a.txt", text}});
    auto layout = LayoutOf(bytes);
    PutU16(bytes, layout.centralHeaders[0] + 10, ZipArchiveEntry::Deflate64);
    EXPECT_EQ(ReadEntry(*ReadZip(bytes)->Entries()[0]), text);

    // A fixed-code block of deflate64's own: "ab", then a copy of 300 bytes at distance 2 through length code
    // 285 (16 extra bits: 300 - 3), then the end code.
    std::vector<std::uint8_t> data;
    std::uint32_t bitBuffer = 0;
    int bitCount = 0;
    auto put = [&](std::uint32_t value, int count) { // least significant bit first
        for (int i = 0; i < count; ++i) {
            bitBuffer |= ((value >> i) & 1u) << bitCount;
            if (++bitCount == 8) {
                data.push_back(static_cast<std::uint8_t>(bitBuffer));
                bitBuffer = 0;
                bitCount = 0;
            }
        }
    };
    auto code = [&](std::uint32_t value, int length) { // Huffman codes go most significant bit first
        for (int i = length - 1; i >= 0; --i) put((value >> i) & 1u, 1);
    };
    put(1, 1);           // last block
    put(1, 2);           // fixed codes
    code(0x30 + 'a', 8); // literals 0..143: 8 bits from 0x30
    code(0x30 + 'b', 8);
    code(0xC0 + (285 - 280), 8); // lengths 280..287: 8 bits from 0xC0
    put(300 - 3, 16);
    code(1, 5); // distance code 1: distance 2
    code(0, 7); // end of block: 256 is the 7-bit code 0
    if (bitCount) data.push_back(static_cast<std::uint8_t>(bitBuffer));
    std::string expected = "ab";
    for (int i = 0; i < 300; ++i) expected += expected[i];
    auto shell = MakeZip({{"b.txt", std::string(data.size(), 'x'), CompressionLevel::NoCompression}});
    auto shellLayout = LayoutOf(shell);
    std::copy(data.begin(), data.end(), shell.begin() + 30 + 5);
    PutU16(shell, shellLayout.centralHeaders[0] + 10, ZipArchiveEntry::Deflate64);
    PutU32(shell, shellLayout.centralHeaders[0] + 16,
           static_cast<std::uint32_t>(
               crc32(0, reinterpret_cast<const Bytef*>(expected.data()), static_cast<uInt>(expected.size()))));
    PutU32(shell, shellLayout.centralHeaders[0] + 24, static_cast<std::uint32_t>(expected.size()));
    EXPECT_EQ(ReadEntry(*ReadZip(shell)->Entries()[0]), expected);
}
