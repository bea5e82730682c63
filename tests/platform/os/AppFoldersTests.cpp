#include <gtest/gtest.h>

#include "platform/os/AppFolders.h"

#include "support/TempDir.h"

#include <unistd.h>
#include <map>

using Ostrel::AppFolders;
namespace fs = std::filesystem;

namespace {

AppFolders::Environment FakeEnvironment(std::map<std::string, std::string> values) {
    return [values = std::move(values)](const std::string& name) -> std::optional<std::string> {
        auto it = values.find(name);
        if (it == values.end()) return std::nullopt;
        return it->second;
    };
}

} // namespace

TEST(AppFoldersTest, XdgVariablesWinWhenAbsolute) {
    auto env = FakeEnvironment({{"HOME", "/home/ann"},
                                {"XDG_DATA_HOME", "/d"},
                                {"XDG_CONFIG_HOME", "/c"},
                                {"XDG_CACHE_HOME", "/k"},
                                {"XDG_RUNTIME_DIR", "/run/user/7"}});
    EXPECT_EQ(AppFolders::DataHome(env), "/d");
    EXPECT_EQ(AppFolders::ConfigHome(env), "/c");
    EXPECT_EQ(AppFolders::CacheHome(env), "/k");
    EXPECT_EQ(AppFolders::RuntimeDir(env), "/run/user/7");
}

TEST(AppFoldersTest, UnsetEmptyOrRelativeVariablesFallBackBelowHome) {
    for (const char* value : {"", "relative/share"}) {
        auto env = FakeEnvironment({{"HOME", "/home/ann"},
                                    {"XDG_DATA_HOME", value},
                                    {"XDG_CONFIG_HOME", value},
                                    {"XDG_RUNTIME_DIR", value},
                                    {"TMPDIR", "/scratch"}});
        EXPECT_EQ(AppFolders::DataHome(env), "/home/ann/.local/share");
        EXPECT_EQ(AppFolders::ConfigHome(env), "/home/ann/.config");
        EXPECT_EQ(AppFolders::CacheHome(env), "/home/ann/.cache");
        EXPECT_EQ(AppFolders::RuntimeDir(env), fs::path("/scratch") / ("ostrel-runtime-" + std::to_string(getuid())));
    }
    // Without HOME the account's home folder is used: never a relative path.
    EXPECT_TRUE(AppFolders::DataHome(FakeEnvironment({})).is_absolute());
}

TEST(AppFoldersTest, RedirectMovesEveryRootAndCanBeUndone) {
    Ostrel::Testing::TempDir dir;
    AppFolders::RedirectAppData(dir.Path());
    EXPECT_EQ(AppFolders::AppDataRoot(), dir.Path());
    EXPECT_EQ(AppFolders::ConfigRoot(), dir / "config");
    EXPECT_EQ(AppFolders::CacheRoot(), dir / "cache");
    AppFolders::RedirectAppData({});
    EXPECT_FALSE(AppFolders::RedirectedAppData());
    EXPECT_EQ(AppFolders::AppDataRoot(), AppFolders::DataHome());
    EXPECT_EQ(AppFolders::ConfigRoot(), AppFolders::ConfigHome());
}

TEST(AppFoldersTest, ResourcesComeFromTheVariableElseBesideTheProgramElseTheSourceTree) {
    EXPECT_EQ(AppFolders::ResourcePath("fonts/Inter.ttf", FakeEnvironment({{"OSTREL_RESOURCES", "/opt/res"}})),
              "/opt/res/fonts/Inter.ttf");

    auto exe = AppFolders::ExecutablePath();
    ASSERT_FALSE(exe.empty());
    std::error_code ec;
    if (!fs::is_directory(exe.parent_path() / "resources", ec)) {
        auto root = AppFolders::ResourcesRoot(FakeEnvironment({}));
        EXPECT_EQ(root.filename(), "resources");
        EXPECT_TRUE(root.is_absolute());
    }
}
