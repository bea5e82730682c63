// The undo operation and cloud change objects around their state lists.
#include <gtest/gtest.h>

#include "VuruTestSupport.h"
#include "formats/native/states/OperationRecords.h"
#include "undo/LayerStates.h"
#include "undo/PostActionStates.h"
#include "undo/StyleStates.h"

namespace Ostrel::Formats {
namespace {

using Ostrel::Testing::Written;
using UndoBase::OperationType;
using UndoBase::UndoOperation;

template <class T, class Read>
T ReadRecordText(std::string_view json, Read read) {
    Storage::MemoryStream stream(std::vector<std::uint8_t>(json.begin(), json.end()));
    VuruReader reader(stream);
    return read(reader);
}

UndoOperation ReadOperationText(std::string_view json) {
    return ReadRecordText<UndoOperation>(json, [](VuruReader& r) { return ReadUndoOperation(r); });
}
CloudChange ReadChangeText(std::string_view json) {
    return ReadRecordText<CloudChange>(json, [](VuruReader& r) { return ReadCloudChange(r); });
}

const Guid kPage = Guid::Parse("0a1b2c3d-0000-4000-8000-00000000abcd");

TEST(OperationRecordsTest, UndoOperationForms) {
    UndoOperation empty(static_cast<OperationType>(12));
    EXPECT_EQ(Written([&](VuruWriter& w) { WriteUndoOperation(w, empty); }), R"({"op":12,"start":[],"final":[]})");

    UndoOperation full(static_cast<OperationType>(30));
    full.Start = {std::make_shared<const Undo::OpacityState>(kPage, 0.5f)};
    full.Final = {std::make_shared<const Undo::OpacityState>(kPage, 1.0f),
                  std::make_shared<const Undo::EnterEditState>()};
    full.View = UndoBase::OperationViewState{kPage, gfx::SKRect{10, 20, 110, 70}};
    full.ComponentEditor = std::make_shared<const std::vector<UndoBase::ComponentEditorState>>();
    auto json = Written([&](VuruWriter& w) { WriteUndoOperation(w, full); });
    auto page = Written([&](VuruWriter& w) { w.WriteId(EncodedName::Empty, kPage); });
    EXPECT_NE(json.find(R"("view":[)" + page + R"(,10,20,100,50],"componentEditor":[]})"), std::string::npos) << json;

    auto read = ReadOperationText(json);
    EXPECT_EQ(read.Type, full.Type);
    EXPECT_EQ(read.Start.size(), 1u);
    EXPECT_EQ(read.Final.size(), 2u);
    ASSERT_TRUE(read.View);
    EXPECT_EQ(*read.View, *full.View);
    ASSERT_NE(read.ComponentEditor, nullptr);
    EXPECT_TRUE(read.ComponentEditor->empty());
    EXPECT_EQ(Written([&](VuruWriter& w) { WriteUndoOperation(w, read); }), json);
}

TEST(OperationRecordsTest, UndoOperationReadingRules) {
    // The low 16 bits of "op"; unknown properties skipped whole; a second list appends.
    auto read = ReadOperationText(
        R"({"x":{"a":[1,[2,{"b":3}]]},"op":65642,"final":[{"_t":"EnterEdit"}],"final":[{"_t":"EnterEdit"}],)"
        R"("componentEditor":[{"topParentInstance":"","y":[1]},{"instanceTargetIds":[]}]})");
    EXPECT_EQ(static_cast<int>(read.Type), 106);
    EXPECT_EQ(read.Final.size(), 2u);
    EXPECT_TRUE(read.Start.empty());
    ASSERT_EQ(read.ComponentEditor->size(), 2u);
    EXPECT_TRUE((*read.ComponentEditor)[1].TopParentInstance.IsEmpty());

    EXPECT_THROW(ReadOperationText(R"({"op":"7"})"), std::exception);
    EXPECT_THROW(ReadOperationText(R"({"op":4294967296})"), std::exception);
    EXPECT_THROW(ReadOperationText(R"({"op":1,"view":["",1,2,3]})"), FormatException);
    EXPECT_THROW(ReadOperationText(R"({"op":1,"view":["",1,2,3,4,5]})"), FormatException);
}

TEST(OperationRecordsTest, CloudChangeForms) {
    CloudChange change;
    change.OperationType = static_cast<OperationType>(5);
    EXPECT_EQ(Written([&](VuruWriter& w) { WriteCloudChange(w, change); }), R"({"op":5,"state":[]})");
    EXPECT_FALSE(ReadChangeText(R"({"op":5,"state":[]})").ComponentEditorState);

    change.States = {std::make_shared<const Undo::EnterEditState>()};
    change.ComponentEditorState = ComponentPosition{kPage, gfx::SKPoint{3, 4.5f}};
    auto json = Written([&](VuruWriter& w) { WriteCloudChange(w, change); });
    auto read = ReadChangeText(json);
    EXPECT_EQ(read.States.size(), 1u);
    EXPECT_EQ(read.ComponentEditorState, change.ComponentEditorState);

    read = ReadChangeText(R"({"op":5,"componentEditor":{"id":"","z":{"q":[]}},"state":[{"_t":"EnterEdit"}]})");
    ASSERT_TRUE(read.ComponentEditorState);
    EXPECT_EQ(read.ComponentEditorState->Position, (gfx::SKPoint{0, 0}));
    EXPECT_EQ(read.States.size(), 1u);
}

} // namespace
} // namespace Ostrel::Formats
