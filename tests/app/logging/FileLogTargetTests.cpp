#include "app/logging/FileLogTarget.h"
#include "platform/base/Clock.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace Ostrel;
using namespace std::chrono;
namespace fs = std::filesystem;

namespace {

// 2024-01-01 00:00:00 UTC, the manual clock's default start.
const system_clock::time_point Start = system_clock::time_point(seconds(1704067200));

LogItem Item(std::string message) {
    return LogItem{"Render     ", std::move(message), LogStatus::Done, Start + milliseconds(42)};
}

void Touch(const fs::path& path, system_clock::time_point written) {
    std::ofstream(path) << "x";
    fs::last_write_time(path, fs::file_time_type::clock::from_sys(written));
}

std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(FileLogTargetTest, FileIsNamedAfterTheUtcStartAndCreatedByTheFirstLine) {
    Testing::TempDir dir;
    auto clock = std::make_shared<ManualClock>();
    clock->Advance(hours(13) + minutes(5) + seconds(9) + milliseconds(900));
    FileLogTarget target(dir.Path(), 10, 10, 3, clock);
    target.CleanUpTask().Wait();

    EXPECT_EQ(target.FilePath(), dir / "2024.01.01_13.05.09.log");
    EXPECT_FALSE(fs::exists(target.FilePath()));

    target.Log(Item("first"), 2);
    target.Log(Item("too detailed"), 4);
    target.Log(Item("last"), 3);
    EXPECT_EQ(Ostrel::Testing::ReadAll(target.FilePath()),
              "00:00:00.042 Done Render      first\r\n00:00:00.042 Done Render      last\r\n");
}

TEST(FileLogTargetTest, TwoRunsInTheSameSecondShareOneFile) {
    Testing::TempDir dir;
    auto clock = std::make_shared<ManualClock>();
    {
        FileLogTarget first(dir.Path(), 10, 10, 3, clock);
        first.Log(Item("run 1"), 2);
        first.CleanUpTask().Wait();
    }
    clock->Advance(milliseconds(400));
    FileLogTarget second(dir.Path(), 10, 10, 3, clock);
    second.Log(Item("run 2"), 2);
    second.CleanUpTask().Wait();

    EXPECT_EQ(Ostrel::Testing::ReadAll(second.FilePath()),
              "00:00:00.042 Done Render      run 1\r\n00:00:00.042 Done Render      run 2\r\n");
}

TEST(FileLogTargetTest, BlockedNameFallsBackToAGuidPrefixedFile) {
    Testing::TempDir dir;
    auto clock = std::make_shared<ManualClock>();
    fs::create_directory(dir / "2024.01.01_00.00.00.log"); // the name is taken by a folder
    FileLogTarget target(dir.Path(), 10, 10, 3, clock);
    target.CleanUpTask().Wait();
    target.Log(Item("kept"), 2);

    std::vector<fs::path> written;
    for (const auto& entry : fs::directory_iterator(dir.Path())) {
        if (entry.is_regular_file()) written.push_back(entry.path());
    }
    ASSERT_EQ(written.size(), 1u);
    auto name = written[0].filename().string();
    EXPECT_EQ(name.size(), 36 + std::string("2024.01.01_00.00.00.log").size());
    EXPECT_TRUE(name.ends_with("2024.01.01_00.00.00.log"));
    EXPECT_EQ(Ostrel::Testing::ReadAll(written[0]), "00:00:00.042 Done Render      kept\r\n");

    // Copying follows the file actually written.
    target.CopyCurrentLogToFile(dir / "copy.txt.bak");
    EXPECT_EQ(Ostrel::Testing::ReadAll(dir / "copy.txt.bak"), "00:00:00.042 Done Render      kept\r\n");
}

TEST(FileLogTargetTest, UnwritableFolderDropsLinesQuietly) {
    Testing::TempDir dir;
    FileLogTarget target(dir / "missing", 10, 10, 3, std::make_shared<ManualClock>());
    target.CleanUpTask().Wait();
    target.Log(Item("dropped"), 2);
    target.Log(Item("dropped"), 2);
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

TEST(FileLogTargetTest, CleanUpDeletesOldFilesOnlyWhileMaxFilesRemain) {
    struct Case {
        const char* name;
        int oldFiles;   // older than MaxAgeDays, "old-NN.log", NN = 0 the oldest
        int youngFiles; // "young-NN.txt", a day old
        std::vector<std::string> deleted;
    };
    const std::vector<Case> cases{
        {"nine old files all stay", 9, 0, {}},
        {"ten old files lose the oldest", 10, 0, {"old-00.log"}},
        {"fourteen lose the five oldest",
         14,
         0,
         {"old-00.log", "old-01.log", "old-02.log", "old-03.log", "old-04.log"}},
        {"young files count but stay", 3, 9, {"old-00.log", "old-01.log", "old-02.log"}},
        {"young files keep the count up", 2, 12, {"old-00.log", "old-01.log"}},
        {"too few with young ones", 1, 8, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Testing::TempDir dir;
        auto clock = std::make_shared<ManualClock>();
        const auto now = clock->UtcNow();
        std::vector<std::string> all;
        for (int i = 0; i < c.oldFiles; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "old-%02d.log", i);
            Touch(dir / name, now - days(40) + hours(i)); // 40 days - i hours: all older than 10 days
            all.push_back(name);
        }
        for (int i = 0; i < c.youngFiles; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "young-%02d.txt", i);
            Touch(dir / name, now - days(1) + minutes(i));
            all.push_back(name);
        }
        // Neither counted nor deleted, however old.
        Touch(dir / "ancient.dat", now - days(400));
        Touch(dir / "ancient.log.gz", now - days(400));
        fs::create_directory(dir / "sub.log");
        all.insert(all.end(), {"ancient.dat", "ancient.log.gz", "sub.log"});

        FileLogTarget target(dir.Path(), 10, 10, 3, clock);
        target.CleanUpTask().Wait();

        std::vector<std::string> expected;
        for (const auto& name : all) {
            if (std::find(c.deleted.begin(), c.deleted.end(), name) == c.deleted.end()) expected.push_back(name);
        }
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Names(dir.Path()), expected);
    }
}

TEST(FileLogTargetTest, AgeIsComparedAsFractionalDays) {
    Testing::TempDir dir;
    auto clock = std::make_shared<ManualClock>();
    const auto now = clock->UtcNow();
    for (int i = 0; i < 9; ++i) Touch(dir / ("young-" + std::to_string(i) + ".log"), now - hours(1));
    Touch(dir / "just-over.log", now - days(10) - minutes(1));
    Touch(dir / "just-under.log", now - days(10) + minutes(1));

    FileLogTarget target(dir.Path(), 10, 10, 3, clock);
    target.CleanUpTask().Wait();
    EXPECT_FALSE(fs::exists(dir / "just-over.log"));
    EXPECT_TRUE(fs::exists(dir / "just-under.log"));
}
