// The undo history files of a document: the exact bytes of "undo.json" and "undoIndex.json" as operations are
// pushed, undone, trimmed and saved, and the restore of a document from them.
#include <gtest/gtest.h>

#include "UndoHistoryTestSupport.h"
#include "VuruTestSupport.h"
#include "formats/native/history/VuruUndoIndex.h"
#include "formats/native/states/OperationRecords.h"

namespace Ostrel::Formats {
namespace {

using Ostrel::Testing::Written;
using Testing::FileText;
using Testing::HistoryDocument;
using Testing::TemporaryFolder;

std::string HistoryObjectOf(const UndoBase::UndoOperation& operation) {
    return Written([&](VuruWriter& w) { WriteUndoOperation(w, operation); });
}

std::string HistoryShortId(const Guid& id) {
    auto quoted = Written([&](VuruWriter& w) { w.WriteId(EncodedName::Empty, id); });
    return quoted.substr(1, quoted.size() - 2);
}

class UndoHistoryTest : public ::testing::Test {
protected:
    TemporaryFolder folder;

    std::unique_ptr<HistoryDocument> Open() {
        auto document = std::make_unique<HistoryDocument>(folder.path);
        document->history->Load();
        return document;
    }
    std::string UndoFile(HistoryDocument& d) { return FileText(d.Folder() / "undo.json"); }
    std::string IndexFile(HistoryDocument& d) {
        d.history->FlushIndex();
        return FileText(d.Folder() / "undoIndex.json");
    }
    // The objects of the stack's operations, framed as "undo.json" holds them.
    std::string Framed(HistoryDocument& d, std::initializer_list<int> stackIndexes) {
        std::string text = "[";
        for (int i : stackIndexes) {
            if (text.size() > 1) text += ",\n";
            text += HistoryObjectOf(*d.Undo().Stack().Operations()[static_cast<std::size_t>(i)]);
        }
        return text + "]";
    }
};

TEST_F(UndoHistoryTest, PushesAppendObjectsAndTheIndexPointsAtThem) {
    auto d = Open();
    d->Move(10);
    EXPECT_EQ(UndoFile(*d), Framed(*d, {0}));
    EXPECT_EQ(d->history->Index().Items.at(0).Start, 1);
    d->Move(20);
    d->Move(30);
    EXPECT_EQ(UndoFile(*d), Framed(*d, {0, 1, 2}));
    auto items = d->history->Index().Items;
    ASSERT_EQ(items.size(), 3u);
    for (std::size_t i = 1; i < items.size(); ++i)
        EXPECT_EQ(items[i].Start, items[i - 1].Start + items[i - 1].Length + 2);
    auto file = UndoFile(*d);
    for (std::size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(file.substr(static_cast<std::size_t>(items[i].Start), static_cast<std::size_t>(items[i].Length)),
                  HistoryObjectOf(*d->Undo().Stack().Operations()[i]));

    auto item = [&](int i) {
        const auto& it = items[static_cast<std::size_t>(i)];
        return "[127," + std::to_string(it.Start) + "," + std::to_string(it.Length) + "]";
    };
    EXPECT_EQ(IndexFile(*d), R"({"pos":2,"save":0,"id":")" + HistoryShortId(Testing::kHistoryDocumentId) +
                                 R"(","values":[)" + item(0) + "," + item(1) + "," + item(2) + "]}");

    // Undo only moves the position.
    d->Undo().Undo();
    EXPECT_EQ(UndoFile(*d), Framed(*d, {0, 1, 2}));
    EXPECT_EQ(IndexFile(*d).rfind(R"({"pos":1,"save":0,)", 0), 0u);

    d->history->SetTargetPath("/home/u/a \"b\".vuru");
    EXPECT_NE(IndexFile(*d).find(R"("target":"/home/u/a \"b\".vuru","values")"), std::string::npos);
}

TEST_F(UndoHistoryTest, APushAfterUndosCutsTheUndoneTail) {
    auto d = Open();
    d->Move(10);
    d->Move(20);
    d->Move(30);
    d->Undo().Undo();
    d->Undo().Undo();
    d->Move(40);
    EXPECT_EQ(UndoFile(*d), Framed(*d, {0, 1}));
    auto index = d->history->Index();
    ASSERT_EQ(index.Items.size(), 2u);
    EXPECT_EQ(index.CurrentPosition, 1);
    EXPECT_TRUE(index.SaveRollback.empty());
    EXPECT_EQ(IndexFile(*d).find("back"), std::string::npos);
}

TEST_F(UndoHistoryTest, APushBelowTheSavePointKeepsTheSavedOperationsForTheRollback) {
    auto d = Open();
    d->Move(10);
    d->Move(20);
    d->Move(30);
    d->Save();
    auto before = d->history->Index().Items;
    auto oldFile = UndoFile(*d);
    d->Undo().Undo();
    d->Undo().Undo();
    d->Move(40);
    auto index = d->history->Index();
    ASSERT_EQ(index.SaveRollback.size(), 2u);
    EXPECT_EQ(index.SaveRollback[0], before[2]);
    EXPECT_EQ(index.SaveRollback[1], before[1]);
    // Nothing cut: the new object follows the old ones.
    auto file = UndoFile(*d);
    EXPECT_EQ(file.substr(0, oldFile.size() - 1), oldFile.substr(0, oldFile.size() - 1));
    EXPECT_EQ(file.substr(oldFile.size() - 1), ",\n" + HistoryObjectOf(*d->Undo().Stack().Operations()[1]) + "]");
    auto item = [](const UndoIndexItem& it) {
        return "[127," + std::to_string(it.Start) + "," + std::to_string(it.Length) + "]";
    };
    EXPECT_NE(IndexFile(*d).find(R"("pos":1,"save":2,)"), std::string::npos);
    EXPECT_NE(IndexFile(*d).find(R"("back":[)" + item(before[2]) + "," + item(before[1]) + "]}"), std::string::npos);

    d->Save();
    EXPECT_EQ(IndexFile(*d).find("back"), std::string::npos);
}

// A branch below the save, an undo and another push: the cut keeps the operations the rollback reads, so a
// reopen after a crash brings back the last state.
TEST_F(UndoHistoryTest, TrimmingNeverCutsWhatTheSaveRollbackReads) {
    {
        auto d = Open();
        d->Move(10);
        d->Move(20);
        d->Move(30);
        d->Save();
        d->Undo().Undo();
        d->Undo().Undo();
        d->Move(40);
        d->Undo().Undo();
        d->Move(50);
        EXPECT_EQ(d->history->Index().SaveRollback.size(), 2u);
        d->history->FlushIndex();
        // The process ends without closing anything.
        d->history.release();
    }
    auto reopened = Open();
    EXPECT_EQ(reopened->X(), 50);
    EXPECT_EQ(reopened->Count(), 2);
    EXPECT_EQ(reopened->Position(), 1);
    reopened->Undo().Undo();
    EXPECT_EQ(reopened->X(), 10);
}

// Every operation undone below the branch point is rolled back too, also with a save rollback.
TEST_F(UndoHistoryTest, RestoreRollsBackPastTheBranchPoint) {
    {
        auto d = Open();
        d->Move(10);
        d->Move(20);
        d->Move(30);
        d->Save();
        d->Undo().Undo();
        d->Undo().Undo();
        d->Move(40);
        d->Undo().Undo();
        d->Undo().Undo();
        EXPECT_EQ(d->X(), 0);
        d->history->FlushIndex();
    }
    auto reopened = Open();
    EXPECT_EQ(reopened->X(), 0);
    EXPECT_EQ(reopened->Count(), 2);
    EXPECT_EQ(reopened->Position(), -1);
    reopened->Undo().Redo();
    reopened->Undo().Redo();
    EXPECT_EQ(reopened->X(), 40);
}

TEST_F(UndoHistoryTest, RestoreAtTheSaveAndAroundIt) {
    struct Case {
        std::string Name;
        int Moves;
        int SaveAfter; // moves before the save; -1: never saved
        int Undos;
        float X;
    } cases[] = {
        {"no save", 5, -1, 0, 50},
        {"saved at the end", 5, 5, 0, 50},
        {"undone below the save", 5, 5, 2, 30},
        {"moved on after the save", 5, 3, 0, 50},
        {"undone below the save without a branch", 5, 3, 3, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TemporaryFolder own;
        {
            HistoryDocument d(own.path);
            d.history->Load();
            for (int i = 1; i <= c.Moves; ++i) {
                d.Move(10.0f * static_cast<float>(i));
                if (i == c.SaveAfter) d.Save();
            }
            for (int i = 0; i < c.Undos; ++i) d.Undo().Undo();
            d.history->FlushIndex();
        }
        HistoryDocument reopened(own.path);
        reopened.history->Load();
        EXPECT_EQ(reopened.X(), c.X);
        EXPECT_EQ(reopened.Count(), c.Moves);
        EXPECT_EQ(reopened.Position(), c.Moves - 1 - c.Undos);
    }
}

// 31 operations: the oldest ones come back as placeholders of their type and are read from the file when
// undo comes near them; 25 undos land on the state after the sixth move.
TEST_F(UndoHistoryTest, ALongHistoryRestoresPlaceholdersAndUndoesThroughThem) {
    {
        auto d = Open();
        for (int i = 1; i <= 31; ++i) d->Move(10.0f * static_cast<float>(i));
        d->history->FlushIndex();
    }
    auto reopened = Open();
    EXPECT_EQ(reopened->X(), 310);
    ASSERT_EQ(reopened->Count(), 31);
    const auto& operations = reopened->Undo().Stack().Operations();
    for (int i = 0; i < 31; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(operations[static_cast<std::size_t>(i)]->Type, UndoBase::OperationType::TransformLayers);
        EXPECT_EQ(operations[static_cast<std::size_t>(i)]->Final.empty(), i <= 20);
    }
    for (int i = 0; i < 25; ++i) reopened->Undo().Undo();
    EXPECT_EQ(reopened->Position(), 5);
    EXPECT_EQ(reopened->X(), 60);
    reopened->Undo().Redo();
    EXPECT_EQ(reopened->X(), 70);
}

TEST_F(UndoHistoryTest, AnUnreadableOperationKeepsItsPlaceOnTheStack) {
    {
        auto d = Open();
        d->Move(10);
        d->Move(20);
        d->Move(30);
        d->history->FlushIndex();
        auto items = d->history->Index().Items;
        d->history.reset();
        // The middle object's state kind is damaged on disk.
        auto path = d->Folder() / "undo.json";
        auto text = FileText(path);
        auto at = text.find("RenderMatrix", static_cast<std::size_t>(items[1].Start));
        text.replace(at, 12, "RenderMatrik");
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }
    auto reopened = std::make_unique<HistoryDocument>(folder.path);
    auto report = reopened->history->Load();
    EXPECT_EQ(report.FailedOperations, 1);
    EXPECT_EQ(reopened->Count(), 3);
    EXPECT_EQ(reopened->Position(), 2);
    EXPECT_EQ(reopened->X(), 30);
    reopened->Undo().Undo();
    EXPECT_EQ(reopened->X(), 20);
}

// An operation that cannot be written leaves no partial bytes: the file stays a complete array and the item
// names no bytes, so the stack and the index stay aligned.
TEST_F(UndoHistoryTest, AFailedAppendLeavesNoPartialBytes) {
    struct NotStored : UndoBase::StateRecord<NotStored> {
        bool operator==(const NotStored&) const = default;
    };
    auto d = Open();
    d->Move(10);
    auto good = UndoFile(*d);
    auto op = std::make_shared<UndoBase::UndoOperation>(UndoBase::OperationType::TransformLayers);
    op->Final.push_back(std::make_shared<const NotStored>());
    d->Undo().Push(op);
    EXPECT_EQ(UndoFile(*d), good);
    auto index = d->history->Index();
    ASSERT_EQ(index.Items.size(), 2u);
    EXPECT_FALSE(index.Items[1].HasBytes());
    d->Move(30);
    EXPECT_EQ(UndoFile(*d), Framed(*d, {0, 2}));
    d->history->FlushIndex();
    d.reset();

    auto reopened = std::make_unique<HistoryDocument>(folder.path);
    auto report = reopened->history->Load();
    EXPECT_EQ(report.FailedOperations, 1);
    EXPECT_EQ(reopened->Count(), 3);
    EXPECT_EQ(reopened->X(), 30);
}

TEST_F(UndoHistoryTest, DeleteRemovesTheFilesAndRecordsNothingMore) {
    auto d = Open();
    d->Move(10);
    d->history->FlushIndex();
    EXPECT_TRUE(std::filesystem::exists(d->Folder() / "undoIndex.json"));
    d->history->Delete();
    d->Move(20);
    EXPECT_FALSE(std::filesystem::exists(d->Folder() / "undo.json"));
    EXPECT_FALSE(std::filesystem::exists(d->Folder() / "undoIndex.json"));
    EXPECT_FALSE(std::filesystem::exists(d->Folder()));
}

TEST_F(UndoHistoryTest, NoIndexIsWrittenForTheInitialOperationAlone) {
    auto d = Open();
    auto op = std::make_shared<UndoBase::UndoOperation>(UndoBase::OperationType::Initialize);
    d->Undo().Push(op);
    d->history->FlushIndex();
    EXPECT_FALSE(std::filesystem::exists(d->Folder() / "undoIndex.json"));
    d->Move(10);
    EXPECT_NE(IndexFile(*d).find(R"("pos":1)"), std::string::npos);
}

UndoIndex HistoryIndexText(std::string_view json) {
    Storage::MemoryStream stream(std::vector<std::uint8_t>(json.begin(), json.end()));
    return VuruUndoIndexReader(stream).ReadIndex();
}

TEST(UndoIndexTest, ReadsWhatItWritesAndRefusesBadItems) {
    UndoIndex index = UndoIndex::GetDefaultIndex();
    index.CurrentPosition = 1;
    index.SavePosition = 3;
    index.DocumentId = Testing::kHistoryDocumentId;
    index.TargetFilePath = "/tmp/x.vuru";
    index.Items = {{UndoBase::OperationType::TransformLayers, 1, 40},
                   {UndoBase::OperationType::ExecuteBoolOperation, 43, 12}};
    index.SaveRollback = {{UndoBase::OperationType::ExecuteBoolOperation, 57, 9}};
    EXPECT_EQ(HistoryIndexText(VuruUndoIndexWriter::ToJson(index)), index);

    auto read = HistoryIndexText(R"({"x":{"y":[1,2]},"pos":0,"values":[[2,1,5]],"z":[[1]]})");
    EXPECT_EQ(read.Items.size(), 1u);
    EXPECT_FALSE(read.TargetFilePath);

    for (const char* bad : {R"({"values":[[2,1]]})", R"({"values":[[2,1,5,6]]})", R"({"values":[[70000,1,5]]})",
                            R"({"values":[[2,-1,5]]})", R"({"values":[[2,"1",5]]})", R"({"pos":5,"values":[[2,1,5]]})",
                            R"({"pos":-2})", R"({"pos":)"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(HistoryIndexText(bad), std::exception);
    }
}

TEST_F(UndoHistoryTest, ABrokenIndexRestoresNothing) {
    {
        auto d = Open();
        d->Move(10);
        d->history->FlushIndex();
        std::ofstream(d->Folder() / "undoIndex.json", std::ios::trunc) << R"({"pos":0,"values":[[127,1,)";
    }
    auto reopened = Open();
    EXPECT_EQ(reopened->Count(), 0);
    EXPECT_EQ(reopened->X(), 0);
}

} // namespace
} // namespace Ostrel::Formats
