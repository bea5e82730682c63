#include <string>

#include <gtest/gtest.h>

#include "ProtoWire.h"
#include "StorageTestSupport.h"
#include "storage/io/IOErrorException.h"
#include "storage/json/JsonContracts.h"
#include "storage/stores/LegacyIndexRecords.h"
#include "storage/stores/ObjectFiles.h"
#include "storage/stores/StackDataFile.h"
#include "support/TempDir.h"

using namespace Ostrel;
using namespace Ostrel::Storage;
using Ostrel::Testing::Bytes;
using Ostrel::Testing::ProtoWire;
using Ostrel::Testing::ReadAll;
using Ostrel::Testing::WriteFile;

namespace {

using Span = std::pair<std::int64_t, std::int64_t>;

std::string Text(Stream& s) {
    auto bytes = s.ReadToEnd();
    return {bytes.begin(), bytes.end()};
}

MemoryStream Source(std::string_view text) { return MemoryStream(Bytes(text)); }

const Guid s_userA = Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e");
const Guid s_userB = Guid::Parse("7c9e6679-7425-40de-944b-e07fc1f90ae7");

ProtoWire LegacyItem(const std::string& userField, std::int64_t createdAt, int start, int length) {
    ProtoWire point;
    point.Message(1, ProtoWire().Bytes(1, ProtoWire::GuidField(s_userA)).Varint(2, 3));
    ProtoWire item;
    item.Message(1, point)
        .Bytes(2, userField)
        .Varint(3, static_cast<std::uint64_t>(start))
        .Varint(4, static_cast<std::uint64_t>(length));
    if (createdAt) item.Varint(5, static_cast<std::uint64_t>(createdAt));
    return item;
}

} // namespace

TEST(StackDataFileTests, AppendsAfterWhatIsThereAndReadsRecordsBack) {
    Testing::TempDir temp;
    auto path = temp / "changes.data";
    {
        StackDataFile data(path);
        auto first = Source("hello");
        EXPECT_EQ(data.Write(first), Span(0, 5));
        EXPECT_THROW(StackDataFile second(path), IOErrorException); // one writer
    }
    StackDataFile data(path);
    auto more = Source("world!");
    EXPECT_EQ(data.Write(more), Span(5, 11));
    auto empty = Source("");
    EXPECT_EQ(data.Write(empty), Span(11, 11));

    auto reader = data.OpenRead();
    struct Case {
        std::int64_t start;
        std::int32_t length;
        std::string expected;
    };
    for (const Case& c : {Case{0, 5, "hello"}, Case{5, 6, "world!"}, Case{3, 0, ""}, Case{11, 4, ""}, Case{50, 4, ""},
                          Case{8, 10, "ld!"}})
        EXPECT_EQ(Text(*StackDataFile::ReadStream(*reader, c.start, c.length)), c.expected) << c.start;

    data.Clear();
    auto again = Source("x");
    EXPECT_EQ(data.Write(again).first, 0);
    data.Dispose();
    auto late = Source("y");
    EXPECT_THROW(data.Write(late), ObjectDisposedException);
}

TEST(ObjectFileTests, AJsonObjectFileIsHeldAndReplacedWhole) {
    Testing::TempDir temp;
    auto path = temp / "cloud";
    {
        JsonObjectFile<std::int32_t> file(path, JsonContracts::Int32());
        EXPECT_TRUE(std::filesystem::exists(path));
        EXPECT_FALSE(file.Value);
        EXPECT_THROW(JsonObjectFile<std::int32_t>(path, JsonContracts::Int32()), IOErrorException);
        file.Value = 12345;
        file.Save().Get();
    }
    {
        JsonObjectFile<std::int32_t> file(path, JsonContracts::Int32());
        EXPECT_EQ(file.Value, 12345);
        file.Value = 7;
        file.Save().Get();
        EXPECT_EQ(ReadAll(path), "7"); // shorter than before, nothing stale after it
    }
    WriteFile(path, "{damaged");
    JsonObjectFile<std::int32_t> damaged(path, JsonContracts::Int32());
    EXPECT_FALSE(damaged.Value);
    EXPECT_EQ(ReadAll(path), "{damaged");
    damaged.Dispose();
    EXPECT_THROW(damaged.Save().Get(), ObjectDisposedException);
}

TEST(ObjectFileTests, BlobIndexNamesAreReadInAnyCaseButKeysKeepTheirCase) {
    Testing::TempDir temp;
    auto path = temp / "icons.index";
    WriteFile(path, R"({"items":{"Key":{"start":10,"LENGTH":5,"createdAt":"2024-01-02T03:04:05Z","x":1},)"
                    R"("key":{"Start":1,"Length":2}},"other":[]})");
    JsonObjectFileBlobIndex index(path);
    ASSERT_EQ(index.Value.Count(), 2u);
    EXPECT_EQ(index.Value.Find("Key")->Start, 10);
    EXPECT_EQ(index.Value.Find("Key")->Length, 5);
    EXPECT_EQ(index.Value.Find("Key")->CreatedAt.ToIsoString(), "2024-01-02T03:04:05Z");
    EXPECT_EQ(index.Value.Find("key")->Start, 1);
    index.Save();
    EXPECT_EQ(ReadAll(path), R"({"Items":{"Key":{"Start":10,"Length":5,"CreatedAt":"2024-01-02T03:04:05Z"},)"
                             R"("key":{"Start":1,"Length":2,"CreatedAt":"0001-01-01T00:00:00"}}})");
}

TEST(ObjectFileTests, ChangeIndexItemsReadWithTheirDefaults) {
    Testing::TempDir temp;
    auto path = temp / "changes.index";
    WriteFile(path, R"({"Items":[{"HistoryPoint":null,"UserId":"0f8fad5b-d9cb-469f-a165-70867728950e","Start":4},)"
                    R"({"HistoryPoint":{"UserPoints":{"7c9e6679-7425-40de-944b-e07fc1f90ae7":3}},"Format":1}]})");
    ProtoObjectFileChangeIndex index(path);
    ASSERT_EQ(index.Value.Items.size(), 2u);
    EXPECT_FALSE(index.Value.Items[0].HistoryPoint);
    EXPECT_EQ(index.Value.Items[0].UserId, s_userA);
    EXPECT_EQ(index.Value.Items[0].Format, ChangeIndexFormat::Sketch);
    EXPECT_EQ(index.Value.Items[1].HistoryPoint->UserPoints().at(s_userB), 3);
    EXPECT_EQ(index.Value.Items[1].Format, ChangeIndexFormat::Vuru);
}

TEST(ObjectFileTests, AChangeIndexInTheOlderBinaryFormLoadsAndIsJsonAfterTheNextSave) {
    Testing::TempDir temp;
    auto path = temp / "changes.index";
    ProtoWire message;
    message.Varint(1, 9).Bytes(2, ProtoWire::GuidField(s_userB));
    message.Message(3, LegacyItem(ProtoWire::GuidField(s_userB), 638400000000000000, 0, 10));
    message.Message(3, LegacyItem(ProtoWire::GuidField(s_userA, 0), 0, 10, 4));
    WriteFile(path, message.Str());
    DateTime before = DateTime::UtcNow();
    ProtoObjectFileChangeIndex index(path);
    ASSERT_EQ(index.Value.Items.size(), 2u);
    const auto& first = index.Value.Items[0];
    EXPECT_EQ(first.UserId, s_userB);
    EXPECT_EQ(first.HistoryPoint->UserPoints().at(s_userA), 3);
    EXPECT_EQ(first.CreatedAt.Ticks(), 638400000000000000);
    EXPECT_EQ(first.Length, 10);
    EXPECT_EQ(first.Format, ChangeIndexFormat::Sketch);
    EXPECT_GE(index.Value.Items[1].CreatedAt, before); // no time recorded: the time of loading
    EXPECT_EQ(index.Value.Items[1].Start, 10);
    index.Save();
    EXPECT_TRUE(ReadAll(path).starts_with(R"({"Items":[{"HistoryPoint":{"UserPoints":{)"));
}

TEST(LegacyIndexRecordsTests, FaultsFailTheWholeConversion) {
    DateTime now = DateTime::UtcNow();
    EXPECT_TRUE(LegacyIndexRecords::ParseChangeIndex(Bytes(ProtoWire().Varint(1, 3).Str()), now).Items.empty());
    auto parse = [&](const ProtoWire& item) {
        return LegacyIndexRecords::ParseChangeIndex(Bytes(ProtoWire().Message(3, item).Str()), now);
    };
    auto guid16 = ProtoWire::GuidField(s_userA).substr(1);
    EXPECT_THROW(parse(LegacyItem(guid16, 0, 0, 0)), FormatException);                         // no leading byte
    EXPECT_THROW(parse(ProtoWire().Bytes(2, ProtoWire::GuidField(s_userA))), FormatException); // no point
    ProtoWire twice;
    ProtoWire pair = ProtoWire().Bytes(1, ProtoWire::GuidField(s_userA)).Varint(2, 1);
    twice.Message(1, ProtoWire().Message(1, pair).Message(1, pair)).Bytes(2, ProtoWire::GuidField(s_userA));
    EXPECT_THROW(parse(twice), FormatException);
    EXPECT_THROW(parse(LegacyItem(ProtoWire::GuidField(s_userA), 3155378976000000000, 0, 0)), FormatException);
    EXPECT_THROW(LegacyIndexRecords::ParseChangeIndex(Bytes("\xff\xff\xff"), now), FormatException);

    ProtoWire undo;
    undo.Varint(2, 5).Varint(3, 4).Bytes(4, ProtoWire::GuidField(s_userA)).Bytes(6, "C:/doc.vuru");
    undo.Message(7, ProtoWire().Varint(1, 12).Varint(2, 100).Varint(3, 20));
    undo.Message(8, ProtoWire().Varint(1, 13));
    auto index = LegacyIndexRecords::ParseUndoIndex(Bytes(undo.Str()));
    EXPECT_EQ(index.CurrentPosition, 5);
    EXPECT_EQ(index.SavePosition, 4);
    EXPECT_EQ(index.DocumentId, s_userA);
    EXPECT_EQ(index.TargetFilePath, "C:/doc.vuru");
    ASSERT_EQ(index.Items.size(), 1u);
    EXPECT_EQ(index.Items[0].Type, 12);
    EXPECT_EQ(index.Items[0].Start, 100);
    EXPECT_EQ(index.SaveRollback.at(0).Type, 13);
}
