// A document's history survives its process being killed: a child process (this test program, started again
// on the child test below) edits a document and reports every step once its history holds it; the test kills
// it with SIGKILL and reopens the document from its saved file and its history.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <random>
#include <thread>

#include "UndoHistoryTestSupport.h"

extern char** environ;

namespace Ostrel::Formats {
namespace {

using Testing::HistoryDocument;
using Testing::TemporaryFolder;

constexpr int kReportFd = 3;

// The document after each step of a script: m moves the rectangle to 10 times the number of moves so far, u
// undoes, r redoes, s saves.
struct ExpectedState {
    float X;
    int Position;
    int Count;
    bool operator==(const ExpectedState&) const = default;
};

std::vector<ExpectedState> Simulate(const std::string& script) {
    // The initial operation is the stack's first entry and cannot be undone.
    std::vector<float> stack{0};
    int position = 0, moves = 0;
    std::vector<ExpectedState> states{{0, 0, 1}};
    for (char step : script) {
        if (step == 'm') {
            stack.resize(static_cast<std::size_t>(position + 1));
            stack.push_back(10.0f * static_cast<float>(++moves));
            ++position;
        } else if (step == 'u' && position >= 1) {
            --position;
        } else if (step == 'r' && position + 1 < static_cast<int>(stack.size())) {
            ++position;
        }
        states.push_back({stack[static_cast<std::size_t>(position)], position, static_cast<int>(stack.size())});
    }
    return states;
}

// The child's side: runs the script and reports "<step>\n" on the report pipe after each step has reached the
// history files, then "done\n", and waits to be killed.
TEST(UndoHistoryCrashChild, DISABLED_Run) {
    const char* folder = std::getenv("OSTREL_HISTORY_CHILD_DIR");
    const char* script = std::getenv("OSTREL_HISTORY_CHILD_SCRIPT");
    if (!folder || !script) GTEST_SKIP() << "started by the crash tests only";
    HistoryDocument d{std::filesystem::path(folder)};
    d.Open();
    int moves = 0;
    auto report = [](const std::string& line) {
        auto text = line + "\n";
        if (::write(kReportFd, text.data(), text.size()) < 0) std::_Exit(3);
    };
    report("loaded");
    for (std::size_t i = 0; script[i]; ++i) {
        switch (script[i]) {
            case 'm': d.Move(10.0f * static_cast<float>(++moves)); break;
            case 'u':
                if (d.Undo().CanUndo()) d.Undo().Undo();
                break;
            case 'r':
                if (d.Undo().CanRedo()) d.Undo().Redo();
                break;
            case 's': d.Save(); break;
        }
        d.history->FlushIndex();
        report(std::to_string(i + 1));
    }
    report("done");
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
}

// Starts the child on script in folder; its report pipe is returned.
struct Child {
    pid_t Pid = -1;
    FILE* Reports = nullptr;

    Child(const std::filesystem::path& folder, const std::string& script) {
        int pipeFds[2];
        if (::pipe(pipeFds) != 0) throw std::runtime_error("pipe");
        // Both ends above the report descriptor and closed in the child, which gets the write end as kReportFd.
        int fds[2] = {::fcntl(pipeFds[0], F_DUPFD_CLOEXEC, 10), ::fcntl(pipeFds[1], F_DUPFD_CLOEXEC, 10)};
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], kReportFd);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) env.emplace_back(*e);
        env.push_back("OSTREL_HISTORY_CHILD_DIR=" + folder.string());
        env.push_back("OSTREL_HISTORY_CHILD_SCRIPT=" + script);
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        std::string filter = "--gtest_filter=UndoHistoryCrashChild.DISABLED_Run";
        std::string disabled = "--gtest_also_run_disabled_tests";
        char* argv[] = {self.data(), filter.data(), disabled.data(), nullptr};
        int rc = posix_spawn(&Pid, self.c_str(), &actions, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        if (rc != 0) {
            ::close(fds[0]);
            throw std::runtime_error("posix_spawn");
        }
        Reports = ::fdopen(fds[0], "r");
    }
    // The next report line, or "" when the child ended.
    std::string Next() {
        char line[64];
        if (!std::fgets(line, sizeof line, Reports)) return {};
        std::string text(line);
        if (!text.empty() && text.back() == '\n') text.pop_back();
        return text;
    }
    void Kill() {
        if (Pid <= 0) return;
        ::kill(Pid, SIGKILL);
        int status = 0;
        ::waitpid(Pid, &status, 0);
        std::fclose(Reports);
    }
};

ExpectedState Reopen(const std::filesystem::path& folder) {
    HistoryDocument reopened(folder);
    reopened.Open();
    return {reopened.X(), reopened.Position(), reopened.Count()};
}

TEST(UndoHistoryCrashTest, AKilledProcessComesBackWithEveryAcknowledgedEdit) {
    struct Case {
        std::string Name;
        std::string Script;
    } cases[] = {
        {"five moves", "mmmmm"},
        {"a save among the moves", "mmmsmm"},
        {"undos after the save", "mmmmmsuu"},
        {"undos, then a branch below the save", "mmmsuumm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TemporaryFolder folder;
        Child child(folder.path, c.Script);
        std::string line;
        while (!(line = child.Next()).empty() && line != "done") {
        }
        child.Kill();
        ASSERT_EQ(line, "done");
        auto expected = Simulate(c.Script).back();
        EXPECT_EQ(Reopen(folder.path), expected);
    }
    // Five moves: the layer at its last position with five undo entries after the initial operation.
    EXPECT_EQ(Simulate("mmmmm").back(), (ExpectedState{50, 5, 6}));
}

// Run by hand (--gtest_also_run_disabled_tests): kills the child at a random moment of a long random script,
// 500 times, and checks that every reopen shows the last acknowledged state or the one being made.
TEST(UndoHistoryCrashLoop, DISABLED_FiveHundredRandomKills) {
    std::mt19937 random(20261218);
    int lastAcknowledged = 0, inFlight = 0, trimmedRedo = 0;
    for (int run = 0; run < 500; ++run) {
        std::string script;
        for (int i = 0; i < 60; ++i) {
            auto roll = random() % 10;
            script += roll < 6 ? 'm' : roll < 8 ? 'u' : roll < 9 ? 'r' : 's';
        }
        auto states = Simulate(script);
        TemporaryFolder folder;
        Child child(folder.path, script);
        ASSERT_EQ(child.Next(), "loaded");
        auto deadline = std::chrono::steady_clock::now() + std::chrono::microseconds(random() % 400000);
        std::size_t acknowledged = 0;
        std::thread killer([&] {
            std::this_thread::sleep_until(deadline);
            ::kill(child.Pid, SIGKILL);
        });
        for (std::string line; !(line = child.Next()).empty() && line != "done";) acknowledged = std::stoul(line);
        killer.join();
        child.Kill();
        auto reopened = Reopen(folder.path);
        bool last = reopened == states[acknowledged];
        bool next = acknowledged + 1 < states.size() && reopened == states[acknowledged + 1];
        // A push after undos first drops the undone operations from the history: killed then, the document is
        // at the acknowledged step without its redo entries.
        auto trimmed = states[acknowledged];
        trimmed.Count = trimmed.Position + 1;
        bool cut = acknowledged < script.size() && script[acknowledged] == 'm' && reopened == trimmed;
        ASSERT_TRUE(last || next || cut) << "run " << run << " script " << script << " acknowledged " << acknowledged
                                         << " reopened x " << reopened.X << " pos " << reopened.Position << " count "
                                         << reopened.Count;
        (last ? lastAcknowledged : next ? inFlight : trimmedRedo)++;
    }
    std::printf(
        "500 kills: %d reopened at the last acknowledged step, %d at the step in flight, %d at the last "
        "acknowledged step without its redo entries\n",
        lastAcknowledged, inFlight, trimmedRedo);
}

} // namespace
} // namespace Ostrel::Formats
