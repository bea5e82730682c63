#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SettingsTestSupport.h"
#include "settings/RecentDocumentsService.h"
#include "settings/Setting.h"

using namespace Ostrel;
using namespace Ostrel::Settings;
using Ostrel::Testing::SettingsFixture;

namespace {

DateTime At(int seconds) {
    return DateTime(638400000000000000 + seconds * DateTime::TicksPerSecond, DateTimeKind::Utc);
}

std::shared_ptr<const Cloud::DocumentInfo> Info(
    int id, int updated, bool removed = false,
    Cloud::OstrelApiEndpointType endpoint = Cloud::OstrelApiEndpointType::EU_Prod) {
    auto info = std::make_shared<Cloud::DocumentInfo>();
    info->Id = Guid::Parse("00000000-0000-0000-0000-0000000000" + std::string(id < 10 ? "0" : "") + std::to_string(id));
    info->Name = "Cloud " + std::to_string(id);
    info->UpdatedAt = At(updated);
    info->IsRemoved = removed;
    info->EndpointType = endpoint;
    return info;
}

class RecentDocumentsTests : public ::testing::Test {
protected:
    // A local file that exists, opened at the given second.
    std::shared_ptr<RecentLocalDocument> File(const std::string& name, int openedAt) {
        auto path = f.Temp / name;
        Testing::WriteAll(path, "x");
        return std::make_shared<RecentLocalDocument>(path.string(), At(openedAt));
    }
    std::vector<std::string> Listed() {
        std::vector<std::string> names;
        for (const auto& d : service.Documents()) names.push_back(d->Name());
        return names;
    }
    std::vector<std::string> StoredLocal() {
        std::vector<std::string> names;
        for (const auto& d : *f.Service->Get(Setting::RecentLocalDocuments)) names.push_back(d.Name());
        return names;
    }
    std::vector<std::string> StoredCloud() {
        std::vector<std::string> names;
        for (const auto& d : *f.Service->Get(Setting::RecentCloudDocuments)) names.push_back(d.Name());
        return names;
    }

    SettingsFixture f;
    RecentDocumentsService service{f.Service};
};

} // namespace

TEST_F(RecentDocumentsTests, ReAddingMovesAnEntryToTheTopWithoutASecondOne) {
    service.Add(File("a.vuru", 1));
    service.Add(File("b.vuru", 2));
    service.Add(File("a.vuru", 3));
    EXPECT_EQ(Listed(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(StoredLocal(), (std::vector<std::string>{"a", "b"}));
    service.Add(File("A.vuru", 4)); // another case is another file
    EXPECT_EQ(Listed(), (std::vector<std::string>{"A", "a", "b"}));
}

TEST_F(RecentDocumentsTests, SixtyFiveFilesKeepTheSixtyFourNewest) {
    for (int i = 0; i < 65; ++i) service.Add(File("doc" + std::to_string(i) + ".vuru", i));
    auto stored = StoredLocal();
    ASSERT_EQ(stored.size(), 64u);
    EXPECT_EQ(stored.front(), "doc64");
    EXPECT_EQ(stored.back(), "doc1");
    EXPECT_EQ(service.Documents().Count(), 65); // the list is not trimmed until the next refresh
    service.Refresh();
    EXPECT_EQ(service.Documents().Count(), 64);
}

TEST_F(RecentDocumentsTests, MissingFilesAreListedButNotStoredAndGoAtTheNextLocalChange) {
    auto gone = File("gone.vuru", 1);
    service.Add(gone);
    service.Add(std::make_shared<RecentLocalDocument>((f.Temp / "never.vuru").string(), At(2)));
    EXPECT_EQ(Listed(), (std::vector<std::string>{"never", "gone"}));
    EXPECT_EQ(StoredLocal(), (std::vector<std::string>{"gone"}));
    std::filesystem::remove(*gone->FilePath());
    service.Add(std::make_shared<RecentCloudDocument>(Info(1, 5)));
    EXPECT_EQ(StoredLocal(), (std::vector<std::string>{"gone"})); // a cloud change leaves the local list alone
    service.Add(File("new.vuru", 3));
    EXPECT_EQ(StoredLocal(), (std::vector<std::string>{"new"}));
}

TEST_F(RecentDocumentsTests, RemoveFindsTheSameDocumentByANewEntry) {
    service.Add(File("a.vuru", 1));
    service.Add(File("b.vuru", 2));
    service.Remove(RecentLocalDocument((f.Temp / "a.vuru").string(), At(99)));
    EXPECT_EQ(Listed(), (std::vector<std::string>{"b"}));
    EXPECT_EQ(StoredLocal(), (std::vector<std::string>{"b"}));
}

TEST_F(RecentDocumentsTests, CloudEntriesRemovedOnTheServerAreHiddenAndDroppedLater) {
    service.Add(std::make_shared<RecentCloudDocument>(Info(1, 10)));
    f.Service->Update(Setting::RecentCloudDocuments, [](const SharedArray<RecentCloudDocument>& stored) {
        auto next = *stored;
        next.push_back(RecentCloudDocument(Info(2, 20, true)));
        return std::make_shared<const std::vector<RecentCloudDocument>>(next);
    });
    service.Refresh();
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Cloud 1"}));
    service.Add(std::make_shared<RecentCloudDocument>(Info(3, 30)));
    EXPECT_EQ(StoredCloud(), (std::vector<std::string>{"Cloud 3", "Cloud 1"}));
}

TEST_F(RecentDocumentsTests, ServerListsMergeBehindStoredEntries) {
    RecentCloudDocument stored(Info(1, 10));
    stored.SetOpenedAt(At(500));
    service.Add(std::make_shared<RecentCloudDocument>(stored));
    service.AddCloudDocuments({RecentCloudDocument(Info(1, 11)), RecentCloudDocument(Info(2, 12))});
    auto entries = f.Service->Get(Setting::RecentCloudDocuments);
    ASSERT_EQ(entries->size(), 2u);
    EXPECT_EQ(entries->at(0).OpenedAt(), At(500)); // the stored entry wins
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Cloud 1", "Cloud 2"}));
}

TEST_F(RecentDocumentsTests, ResettingCloudEntries) {
    service.Add(File("local.vuru", 1));
    service.Add(std::make_shared<RecentCloudDocument>(Info(1, 10)));
    service.Add(std::make_shared<RecentCloudDocument>(Info(2, 20, false, Cloud::OstrelApiEndpointType::US_Prod)));
    service.ResetCloud(Cloud::OstrelApiEndpointType::EU_Prod);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Cloud 2", "local"}));
    service.ResetCloud();
    EXPECT_EQ(Listed(), (std::vector<std::string>{"local"}));
    EXPECT_TRUE(StoredCloud().empty());
}

TEST_F(RecentDocumentsTests, RefreshOrdersNewestFirstLocalBeforeCloudOnTies) {
    service.Add(std::make_shared<RecentCloudDocument>(Info(1, 10)));
    service.Add(File("tie.vuru", 10));
    f.Service->Update(Setting::RecentLocalDocuments, [&](const SharedArray<RecentLocalDocument>& stored) {
        auto next = *stored;
        next.push_back(RecentLocalDocument((f.Temp / "undated.vuru").string(), DateTime()));
        return std::make_shared<const std::vector<RecentLocalDocument>>(next);
    });
    service.Refresh();
    EXPECT_EQ(Listed(), (std::vector<std::string>{"tie", "Cloud 1", "undated"}));
}

TEST_F(RecentDocumentsTests, StoredFormsOfBothKinds) {
    auto info = std::make_shared<Cloud::DocumentInfo>(*Info(7, 10));
    info->Role = Cloud::InviteRole::Owner;
    info->EndpointType = Cloud::OstrelApiEndpointType::Dedicated;
    service.Add(std::make_shared<RecentCloudDocument>(info));
    service.Add(std::make_shared<RecentLocalDocument>((f.Temp / "none.vuru").string(), At(0)));
    f.Settle();
    EXPECT_EQ(
        f.FileText("RecentCloudDocuments"),
        R"([{"DocumentInfo":{"Id":"00000000-0000-0000-0000-000000000007","CreatedAt":"0001-01-01T00:00:00",)"
        R"("UpdatedAt":"2024-01-04T21:20:10Z","UpdatedBy":null,"Name":"Cloud 7","PreviewUrl":null,)"
        R"("IsRemoved":false,"IsOwner":false,"Privacy":0,"DefaultRole":0,"Role":200,"EndpointType":21,)"
        R"("TeamId":null,"TeamName":null,"SharedLibs":null,"Info":null},"OpenedAt":"2024-01-04T21:20:10Z","FilePath":null}])");
    EXPECT_EQ(f.FileText("RecentLocalDocuments"), "[]");

    // Older entries: no SharedLibs, no Role, no OpenedAt; an entry without document info spoils the list.
    Testing::WriteAll(
        f.Folder() / "RecentCloudDocuments",
        R"([{"DocumentInfo":{"Id":"00000000-0000-0000-0000-000000000009","UpdatedAt":"2024-01-01T00:00:00Z"}}])");
    Testing::WriteAll(f.Folder() / "RecentLocalDocuments", R"([{"FilePath":"/x/old.vuru"}])");
    f.Reopen();
    auto cloud = f.Service->Get(Setting::RecentCloudDocuments)->at(0);
    EXPECT_EQ(cloud.DocumentInfo()->SharedLibs, nullptr);
    EXPECT_EQ(cloud.DocumentInfo()->Role, Cloud::InviteRole::NoAccess);
    EXPECT_EQ(cloud.OpenedAt(), cloud.DocumentInfo()->UpdatedAt);
    EXPECT_EQ(f.Service->Get(Setting::RecentLocalDocuments)->at(0).OpenedAt(), DateTime());
    Testing::WriteAll(f.Folder() / "RecentCloudDocuments", R"([{"DocumentInfo":null}])");
    f.Reopen();
    EXPECT_TRUE(f.Service->Get(Setting::RecentCloudDocuments)->empty());
}
