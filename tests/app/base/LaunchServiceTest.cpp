#include "app/base/LaunchService.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <fstream>

#include "platform/os/ProcessRunner.h"
#include "support/TempDir.h"

using namespace Ostrel;

namespace {

class RecordingRunner final : public IProcessRunner {
public:
    std::vector<std::vector<std::string>> started;
    std::vector<std::vector<std::string>> ran;
    std::optional<int> runResult = 1;

    bool Start(const std::vector<std::string>& argv) override {
        started.push_back(argv);
        return true;
    }
    std::optional<int> Run(const std::vector<std::string>& argv, std::chrono::milliseconds) override {
        ran.push_back(argv);
        return runResult;
    }
};

struct Launch : ::testing::Test {
    std::shared_ptr<RecordingRunner> runner = std::make_shared<RecordingRunner>();
    LaunchService service{runner};
    Testing::TempDir dir;

    std::string MakeFile(const std::string& name, bool executable = false) {
        auto path = (dir / name).string();
        std::ofstream(path) << "x";
        if (executable) chmod(path.c_str(), 0755);
        return path;
    }
};

using Argv = std::vector<std::string>;

} // namespace

TEST(LaunchServiceEscape, EncodesOnceAndKeepsReservedCharacters) {
    const std::pair<const char*, const char*> cases[] = {
        {"https://example.test/a b", "https://example.test/a%20b"},
        {"https://example.test/a%20b", "https://example.test/a%20b"},
        {"https://example.test/100%", "https://example.test/100%25"},
        {"https://example.test/%zz", "https://example.test/%25zz"},
        {"https://example.test/p?q=1&r=[x]#frag", "https://example.test/p?q=1&r=[x]#frag"},
        {"https://example.test/\xC3\xA9", "https://example.test/%C3%A9"},
        {"https://example.test/\"<>", "https://example.test/%22%3C%3E"},
    };
    for (auto [input, expected] : cases) EXPECT_EQ(LaunchService::EscapeUrl(input), expected) << input;
}

TEST_F(Launch, OpensAllowedAddressesWithAnArgumentVector) {
    service.OpenUrlAsync("").Get();
    service.OpenUrlAsync("https://example.test/a b").Get();
    service.OpenUrlAsync("mailto:someone@example.test").Get();
    service.OpenUrlAsync("tarnex-ostrel://document/abc").Get();
    service.OpenUrlAsync("HTTP://example.test/a b").Get(); // only lower-case "http" addresses are escaped
    EXPECT_EQ(runner->started, (std::vector<Argv>{
                                   {"xdg-open", "https://example.test/a%20b"},
                                   {"xdg-open", "mailto:someone@example.test"},
                                   {"xdg-open", "tarnex-ostrel://document/abc"},
                                   {"xdg-open", "HTTP://example.test/a b"},
                               }));
}

TEST_F(Launch, RefusesOtherSchemes) {
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.test", "no-scheme", "-x"})
        service.OpenUrlAsync(url).Get();
    EXPECT_TRUE(runner->started.empty());
}

TEST_F(Launch, FoldersAndFilesMustExist) {
    service.OpenFolderAsync((dir / "missing").string()).Get();
    service.OpenFolderAndSelectFileAsync((dir / "missing.vuru").string()).Get();
    service.OpenFileAsync((dir / "missing.pdf").string()).Get();
    service.OpenFolderAsync("").Get();
    EXPECT_TRUE(runner->started.empty());
    EXPECT_TRUE(runner->ran.empty());

    service.OpenFolderAsync(dir.Path().string()).Get();
    EXPECT_EQ(runner->started, (std::vector<Argv>{{"xdg-open", dir.Path().string()}}));
}

TEST_F(Launch, ShowsAFileInItsFolderOrFallsBackToTheFolder) {
    auto file = MakeFile("my doc.vuru");
    runner->runResult = 0;
    service.OpenFolderAndSelectFileAsync(file).Get();
    ASSERT_EQ(runner->ran.size(), 1u);
    EXPECT_EQ(runner->ran[0].front(), "gdbus");
    EXPECT_EQ(runner->ran[0][runner->ran[0].size() - 2], "['file://" + dir.Path().string() + "/my%20doc.vuru']");
    EXPECT_TRUE(runner->started.empty());

    runner->runResult = std::nullopt; // no file manager service
    service.OpenFolderAndSelectFileAsync(file).Get();
    EXPECT_EQ(runner->started, (std::vector<Argv>{{"xdg-open", dir.Path().string()}}));
}

TEST_F(Launch, StartsProgramsWithTheirArgumentsAndOpensOtherFiles) {
    auto program = MakeFile("installer", true);
    auto document = MakeFile("notes.pdf");
    service.OpenFileAsync(program, "--quiet \"C:\\Program Files\" x", true).Get();
    service.OpenFileAsync(document).Get();
    EXPECT_EQ(runner->started, (std::vector<Argv>{
                                   {program, "--quiet", "C:\\Program Files", "x"},
                                   {"xdg-open", document},
                               }));
}

TEST(ProcessRunner, RunsWithoutAShellAndReportsExitCodes) {
    ProcessRunner runner;
    EXPECT_EQ(runner.Run({"sh", "-c", "exit 3"}, std::chrono::seconds(10)), 3);
    EXPECT_EQ(runner.Run({"true", "; exit 5"}, std::chrono::seconds(10)), 0) << "arguments are never shell syntax";
    EXPECT_EQ(runner.Run({"/nonexistent/program"}, std::chrono::seconds(10)), std::nullopt);
    EXPECT_FALSE(runner.Start({}));
}
