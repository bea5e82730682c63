#include <sys/stat.h>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "StorageTestSupport.h"
#include "app/base/Core.h"
#include "platform/base/Clock.h"
#include "storage/io/DebugTrace.h"
#include "storage/json/JsonContracts.h"
#include "storage/settings/BaseSetting.h"
#include "storage/settings/LocalSettingsStorage.h"
#include "storage/settings/SecretProtector.h"
#include "storage/settings/SettingsService.h"
#include "support/TempDir.h"

using namespace Ostrel;
using namespace Ostrel::Storage;
using namespace std::chrono_literals;
using Ostrel::Testing::ReadAll;
using Ostrel::Testing::WriteFile;

namespace {

const Setting<bool> s_testFlag("TestFlag", false, true, JsonContracts::Boolean());
const Setting<std::int32_t> s_testCounter("TestCounter", false, 7, JsonContracts::Int32());
const Setting<std::int32_t> s_testRoaming("TestRoaming", true, 0, JsonContracts::Int32());
const Setting<std::optional<std::string>> s_testSecret("TestSecret", false, std::string(), JsonContracts::String(),
                                                       true);

// Collects the debug trace while alive.
struct TraceCapture {
    TraceCapture() {
        DebugTrace::SetSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    ~TraceCapture() { DebugTrace::SetSink(nullptr); }
    std::vector<std::string> lines;
};

class LocalSettingsStorageTests : public ::testing::Test {
protected:
    std::unique_ptr<LocalSettingsStorage> MakeStorage() {
        return std::make_unique<LocalSettingsStorage>(m_temp / "Settings", m_clock, m_writer, m_protector);
    }
    std::filesystem::path File(const std::string& key) { return m_temp / "Settings" / key; }
    // Moves the virtual clock and runs the writes that fell due; how many ran.
    int Advance(std::chrono::milliseconds by) {
        m_clock.Advance(by);
        return m_writer.RunAll();
    }

    Testing::TempDir m_temp;
    ManualClock m_clock;
    Testing::ManualExecutor m_writer;
    std::shared_ptr<ISecretProtector> m_protector =
        std::make_shared<KeyFileSecretProtector>(m_temp / "keys" / "secret.key");
};

} // namespace

TEST_F(LocalSettingsStorageTests, AKeyWithoutAFileReadsItsDefaultQuietly) {
    auto storage = MakeStorage();
    int events = 0;
    auto sub = storage->OnSettingChanged().Subscribe([&](ISettingsStorage&, const std::string&) { ++events; });
    EXPECT_EQ(storage->Get(s_testCounter), 7);
    EXPECT_EQ(events, 0);
}

TEST_F(LocalSettingsStorageTests, AFileIsReadOnceAndRaisesOneChange) {
    std::filesystem::create_directories(m_temp / "Settings");
    WriteFile(File("TestCounter"), "42");
    auto storage = MakeStorage();
    std::vector<std::string> keys;
    auto sub =
        storage->OnSettingChanged().Subscribe([&](ISettingsStorage&, const std::string& k) { keys.push_back(k); });
    EXPECT_EQ(storage->Get(s_testCounter), 42);
    std::filesystem::remove(File("TestCounter"));
    EXPECT_EQ(storage->Get(s_testCounter), 42); // from the cache
    EXPECT_EQ(keys, std::vector<std::string>{"TestCounter"});
}

TEST_F(LocalSettingsStorageTests, TwoSetsInABurstGiveOneWriteOfTheLastValue) {
    auto storage = MakeStorage();
    storage->Set(s_testCounter, 1);
    EXPECT_EQ(storage->Get(s_testCounter), 1); // before any write
    EXPECT_EQ(Advance(100ms), 0);
    storage->Set(s_testCounter, 2);
    EXPECT_EQ(Advance(499ms), 0);
    EXPECT_FALSE(std::filesystem::exists(File("TestCounter")));
    EXPECT_EQ(Advance(1ms), 1);
    EXPECT_EQ(ReadAll(File("TestCounter")), "2");
    EXPECT_EQ(Advance(1000ms), 0);
}

TEST_F(LocalSettingsStorageTests, SettingTheSameValueStillRaisesAndWrites) {
    auto storage = MakeStorage();
    int events = 0;
    auto sub = storage->OnSettingChanged().Subscribe([&](ISettingsStorage&, const std::string&) { ++events; });
    storage->Set(s_testFlag, true);
    Advance(500ms);
    std::filesystem::remove(File("TestFlag"));
    storage->Set(s_testFlag, true);
    Advance(500ms);
    EXPECT_EQ(events, 2);
    EXPECT_EQ(ReadAll(File("TestFlag")), "true");
}

TEST_F(LocalSettingsStorageTests, BadContentReadsAsTheDefaultAndStaysUntilTheNextSet) {
    TraceCapture trace;
    std::filesystem::create_directories(m_temp / "Settings");
    const char* bad[] = {"{not json", "\"text\"", "99999999999", "", "1 2"};
    for (const char* content : bad) {
        WriteFile(File("TestCounter"), content);
        auto storage = MakeStorage();
        EXPECT_EQ(storage->Get(s_testCounter), 7) << content;
        Advance(1000ms);
        EXPECT_EQ(ReadAll(File("TestCounter")), content);
    }
    EXPECT_EQ(trace.lines.size(), std::size(bad));
    EXPECT_EQ(trace.lines.front(), "Setting load failed:TestCounter");
}

TEST_F(LocalSettingsStorageTests, ARecordFileHoldingNullReadsAsNull) {
    std::filesystem::create_directories(m_temp / "Settings");
    WriteFile(File("Privacy"), "null");
    auto storage = MakeStorage();
    EXPECT_EQ(storage->Get(BaseSetting::Privacy), nullptr);
    EXPECT_EQ(storage->Get(BaseSetting::Privacy), nullptr);
}

TEST_F(LocalSettingsStorageTests, SaveSerializedReplacesOrRemovesTheFileOfDeclaredKeysOnly) {
    auto storage = MakeStorage();
    EXPECT_EQ(storage->Get(s_testCounter), 7);
    storage->SaveSerialized("TestCounter", std::string("11"));
    EXPECT_EQ(storage->Get(s_testCounter), 11);
    storage->SaveSerialized("TestCounter", std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(File("TestCounter")));
    EXPECT_EQ(storage->Get(s_testCounter), 7);

    // Keys from a download that were never declared do not become files, wherever they point.
    for (const char* key : {"../../escaped", "/tmp/abs", "Unknown", "Test\nCounter", ""})
        storage->SaveSerialized(key, std::string("1"));
    EXPECT_FALSE(std::filesystem::exists(m_temp / "escaped"));
    EXPECT_FALSE(std::filesystem::exists(File("Unknown")));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_temp / "Settings"), {}), 0);
}

TEST_F(LocalSettingsStorageTests, TheFolderAndFilesArePrivateToTheUser) {
    auto storage = MakeStorage();
    storage->Set(s_testFlag, false);
    Advance(500ms);
    struct stat folder {};
    struct stat file {};
    ASSERT_EQ(::stat((m_temp / "Settings").c_str(), &folder), 0);
    ASSERT_EQ(::stat(File("TestFlag").c_str(), &file), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    EXPECT_EQ(file.st_mode & 0777, 0600u);
}

TEST_F(LocalSettingsStorageTests, PendingWritesAreFlushedWhenTheStoreEnds) {
    {
        auto storage = MakeStorage();
        storage->Set(s_testCounter, 5);
        storage->Set(s_testFlag, false);
    } // the program exits within the delay
    EXPECT_EQ(ReadAll(File("TestCounter")), "5");
    EXPECT_EQ(ReadAll(File("TestFlag")), "false");
    EXPECT_EQ(Advance(1000ms), 0); // the outdated timers write nothing
}

TEST_F(LocalSettingsStorageTests, SecretsAreEncryptedAtRest) {
    {
        auto storage = MakeStorage();
        storage->Set(s_testSecret, std::optional<std::string>("figd_token-123"));
    }
    std::string stored = ReadAll(File("TestSecret"));
    EXPECT_EQ(stored.find("figd_token-123"), std::string::npos);
    EXPECT_TRUE(ISecretProtector::IsProtectedForm(stored)) << stored;
    EXPECT_EQ(MakeStorage()->Get(s_testSecret), "figd_token-123");

    // Altered content does not decrypt: the key reads as its default.
    std::string altered = stored;
    altered[altered.size() - 5] = altered[altered.size() - 5] == 'A' ? 'B' : 'A';
    WriteFile(File("TestSecret"), altered);
    EXPECT_EQ(MakeStorage()->Get(s_testSecret), "");
}

TEST_F(LocalSettingsStorageTests, APlainSecretLeftByAnOlderVersionIsReadThenRewrittenProtected) {
    std::filesystem::create_directories(m_temp / "Settings");
    WriteFile(File("TestSecret"), "\"old-plain-token\"");
    auto storage = MakeStorage();
    EXPECT_EQ(storage->Get(s_testSecret), "old-plain-token");
    Advance(500ms);
    std::string stored = ReadAll(File("TestSecret"));
    EXPECT_TRUE(ISecretProtector::IsProtectedForm(stored)) << stored;
    EXPECT_EQ(MakeStorage()->Get(s_testSecret), "old-plain-token");
}

namespace {

// A roaming store that only records what reaches it.
class RecordingRoamingStorage final : public IRoamingSettingsStorage {
public:
    std::any GetAny(const SettingBase& setting) override {
        Gets.push_back(setting.Name());
        return setting.DefaultAny();
    }
    void SetAny(const SettingBase& setting, std::any) override {
        Sets.push_back(setting.Name());
        m_changed.Raise(*this, setting.Name());
    }
    Event<ISettingsStorage&, const std::string&>& OnSettingChanged() override { return m_changed; }

    std::vector<std::string> Gets;
    std::vector<std::string> Sets;

private:
    Event<ISettingsStorage&, const std::string&> m_changed;
};

} // namespace

TEST_F(LocalSettingsStorageTests, TheServiceRoutesByTheRoamingFlagAndRaisesOneEventPerChange) {
    std::shared_ptr<LocalSettingsStorage> local = MakeStorage();
    auto roaming = std::make_shared<RecordingRoamingStorage>();
    SettingsService service(local, roaming);
    std::vector<std::string> changed;
    service.SettingChanged().Subscribe([&](const std::string& key) { changed.push_back(key); });

    service.Set(s_testRoaming, 3);
    service.Get(s_testRoaming);
    service.Set(s_testCounter, 9);
    service.Update(s_testCounter, [](std::int32_t v) { return v + 1; });
    EXPECT_EQ(service.Get(s_testCounter), 10);
    EXPECT_EQ(roaming->Sets, std::vector<std::string>{"TestRoaming"});
    EXPECT_EQ(roaming->Gets, std::vector<std::string>{"TestRoaming"});
    EXPECT_EQ(changed, (std::vector<std::string>{"TestRoaming", "TestCounter", "TestCounter"}));
    Advance(500ms);
    EXPECT_FALSE(std::filesystem::exists(File("TestRoaming")));
}

TEST_F(LocalSettingsStorageTests, TheDeviceIdIsMadeOnceAndKept) {
    std::filesystem::create_directories(m_temp / "Settings");
    struct Case {
        std::optional<std::string> file;
        bool kept;
    };
    const Case cases[] = {
        {std::nullopt, false},
        {"\"0f8fad5b-d9cb-469f-a165-70867728950e\"", true},
        {"\"00000000-0000-0000-0000-000000000000\"", false},
        {"garbage", false},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(File("DeviceId"));
        if (c.file) WriteFile(File("DeviceId"), *c.file);
        std::shared_ptr<LocalSettingsStorage> local = MakeStorage();
        SettingsService service(local, nullptr);
        service.ApplyDeviceId();
        Guid id = Core::DeviceId();
        EXPECT_FALSE(id.IsEmpty());
        if (c.kept) {
            EXPECT_EQ(id.ToString(), "0f8fad5b-d9cb-469f-a165-70867728950e");
        }
        Advance(500ms);
        EXPECT_EQ(ReadAll(File("DeviceId")), "\"" + id.ToString() + "\"");
    }
}

TEST(PrivacySettingsTests, StoredFormAndMissingMembers) {
    const auto& json = PrivacySettings::Json();
    EXPECT_EQ(json.Serialize(std::make_shared<const PrivacySettings>()),
              R"({"GoogleFonts":true,"Icons":true,"Photos":true,"Illustrations":true,"Upscaler":true,)"
              R"("BackgroundRemove":true,"GeneratedAvatars":true,"FigmaImport":true,"ExportToCloud":true,)"
              R"("AllowConnectionsToRegionalServers":true})");
    EXPECT_EQ(*json.Deserialize(R"({"Icons":false})"), PrivacySettings().WithIcons(false));
    EXPECT_EQ(*json.Deserialize(R"({"icons":false,"Future":1})"), PrivacySettings());
    EXPECT_EQ(*json.Deserialize("{}"), PrivacySettings());
    EXPECT_ANY_THROW(json.Deserialize(R"({"Icons":0})"));
    PrivacySettings a(true, false), b(true, false);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.Hash(), b.Hash());
    EXPECT_EQ(a.ToString().substr(0, 51), "PrivacySettings { GoogleFonts = True, Icons = False");
}
