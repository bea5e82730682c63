#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "KillHelpers.h"
#include "StorageTestSupport.h"
#include "storage/io/FileStream.h"
#include "storage/json/JsonContracts.h"
#include "storage/stores/ObjectFiles.h"
#include "support/TempDir.h"

using namespace Ostrel;
using namespace Ostrel::Storage;

namespace {

ino_t Inode(const std::filesystem::path& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Forks a child that rewrites the file in a loop, waits until it has replaced the file once (it is in its write
// loop), lets it run for a random moment more and kills it (SIGKILL).
void KillAWriterMidway(const std::string& mode, const std::filesystem::path& path, const std::filesystem::path& file,
                       std::mt19937& random) {
    ino_t before = Inode(file);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(Testing::RunKillHelper(mode.c_str(), path.c_str()));
    for (int i = 0; i < 5000 && Inode(file) == before; ++i) std::this_thread::sleep_for(std::chrono::microseconds(200));
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 6000)(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself";
}

// The value of the settings file: one that some round wrote whole.
long SettingsRound(const std::filesystem::path& file) {
    std::string text = Testing::ReadAll(file);
    auto value = JsonContracts::String().Deserialize(text);
    long n = std::stol(*value);
    EXPECT_EQ(*value, Testing::KillTestValue(n));
    return n;
}

// The round of the index file: every entry of one round.
long IndexRound(const std::filesystem::path& file) {
    auto index = StorageJsonContext::BlobIndexInfo().Deserialize(Testing::ReadAll(file));
    auto items = index.Items();
    EXPECT_EQ(items.size(), 500u);
    long n = items.begin()->second.Start;
    for (const auto& [key, item] : items) EXPECT_EQ(item.Start, n) << key;
    return n;
}

} // namespace

TEST(CrashSafetyTests, ASettingsFileKilledMidWriteReadsAsTheOldOrTheNewValue) {
    Testing::TempDir temp;
    Testing::WriteFile(temp / "KillTestValue", "\"" + Testing::KillTestValue(0) + "\"");
    std::mt19937 random(20240101);
    long progressed = 0;
    for (int run = 0; run < 200; ++run) {
        long before = SettingsRound(temp / "KillTestValue");
        KillAWriterMidway("settings", temp.Path(), temp / "KillTestValue", random);
        long after = SettingsRound(temp / "KillTestValue");
        progressed += after != before;
        if (::testing::Test::HasFailure()) FAIL() << "run " << run;
    }
    EXPECT_GT(progressed, 0);
    // What the killed writers left behind goes once it is old enough not to be another writer's.
    FileSystem::RemoveLeftTemporariesIn(temp.Path(), std::chrono::seconds(0));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.Path()), {}), 1);
}

TEST(CrashSafetyTests, AnIndexKilledMidRewriteReadsAsTheOldOrTheNewIndex) {
    Testing::TempDir temp;
    auto path = temp / "icons.index";
    {
        JsonObjectFileBlobIndex index(path);
        for (int i = 0; i < 500; ++i) index.Value.Set("key" + std::to_string(i), {0, i, DateTime()});
        index.Save();
    }
    std::mt19937 random(20240102);
    long progressed = 0;
    for (int run = 0; run < 200; ++run) {
        long before = IndexRound(path);
        KillAWriterMidway("index", path, path, random);
        long after = IndexRound(path);
        progressed += after != before;
        if (::testing::Test::HasFailure()) FAIL() << "run " << run;
    }
    EXPECT_GT(progressed, 0);
    { JsonObjectFileBlobIndex reopened(path); } // holding the index, it removes what killed writers left
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.Path()), {}), 1);
}
