// The per-user key in the desktop's secret service: a private session bus with a keyring daemon on it, in a
// temporary home. Every start of the program is a child process of its own, as the bus connection and the
// keyring's state belong to a process.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "storage/settings/DesktopSecretVault.h"
#include "storage/settings/SecretProtector.h"
#include "support/TempDir.h"

using namespace Ostrel;
using namespace Ostrel::Storage;
namespace fs = std::filesystem;

namespace {

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    for (std::size_t at = 0; at <= dirs.size();) {
        std::size_t end = dirs.find(':', at);
        if (end == std::string::npos) end = dirs.size();
        if (::access((dirs.substr(at, end - at) + "/" + program).c_str(), X_OK) == 0) return true;
        at = end + 1;
    }
    return false;
}

// Starts program with exactly env; stdin from the returned pipe end when asked (else /dev/null), stdout to the
// returned read end when asked, stderr to log.
struct Spawned {
    pid_t Pid = -1;
    int Stdin = -1;
    int Stdout = -1;
};

Spawned Spawn(std::vector<std::string> args, const std::vector<std::string>& env, const fs::path& log,
              bool withStdin = false, bool withStdout = false) {
    int in[2] = {-1, -1};
    int out[2] = {-1, -1};
    if (withStdin && ::pipe2(in, O_CLOEXEC) != 0) return {};
    if (withStdout && ::pipe2(out, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (withStdin)
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    else
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (withStdout)
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    else
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envCopy = env;
    std::vector<char*> envp;
    for (auto& e : envCopy) envp.push_back(e.data());
    envp.push_back(nullptr);
    Spawned spawned;
    if (posix_spawnp(&spawned.Pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) spawned.Pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    if (withStdin) {
        ::close(in[0]);
        spawned.Stdin = in[1];
    }
    if (withStdout) {
        ::close(out[1]);
        spawned.Stdout = out[0];
    }
    return spawned;
}

void Stop(pid_t& pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    int status = 0;
    for (int i = 0; i < 100 && ::waitpid(pid, &status, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (::waitpid(pid, &status, WNOHANG) == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
    pid = -1;
}

int Wait(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Reads fd to its end, or until the deadline; false on the deadline.
bool ReadToEnd(int fd, std::string& text, std::chrono::seconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    char buffer[4096];
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return true;
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

// A session bus of our own, without service activation (so nothing starts behind the test's back), and the
// keyring daemon on it, its keyrings in home. Unlocked with the password, or left locked without one.
class PrivateKeyring {
public:
    static constexpr const char* Password = "keyring-test-password";

    static std::optional<std::string> MissingProgram() {
        for (const char* program : {"dbus-daemon", "dbus-send", "gnome-keyring-daemon"})
            if (!OnPath(program)) return program;
        return std::nullopt;
    }

    explicit PrivateKeyring(fs::path home) : m_home(std::move(home)) {
        fs::create_directories(m_home / "run");
        fs::create_directories(m_home / "data");
        ::chmod((m_home / "run").c_str(), 0700);
        m_address = "unix:path=" + (m_home / "run" / "bus").string();
        Testing::WriteAll(m_home / "bus.conf",
                          "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                          " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                          "<busconfig><type>session</type><listen>" +
                              m_address +
                              "</listen><auth>EXTERNAL</auth>"
                              "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                              "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n");
        Spawned bus =
            Spawn({"dbus-daemon", "--nofork", "--config-file=" + (m_home / "bus.conf").string(), "--print-address=1"},
                  Env(false), m_home / "bus.log", false, true);
        m_bus = bus.Pid;
        std::string line;
        char c = 0;
        while (bus.Stdout >= 0 && ::read(bus.Stdout, &c, 1) == 1 && c != '\n') line += c;
        if (bus.Stdout >= 0) ::close(bus.Stdout);
        if (line.empty()) Stop(m_bus);
    }

    ~PrivateKeyring() {
        StopKeyring();
        Stop(m_bus);
    }

    bool BusRunning() const { return m_bus > 0; }
    const std::string& Address() const { return m_address; }

    // Starts the keyring daemon, unlocked or not; true once it serves on the bus.
    bool StartKeyring(bool unlocked) {
        StopKeyring();
        std::vector<std::string> args = {"gnome-keyring-daemon", "--foreground", "--components=secrets"};
        if (unlocked) args.emplace_back("--unlock");
        Spawned keyring = Spawn(args, Env(true), m_home / "keyring.log", true);
        m_keyring = keyring.Pid;
        if (keyring.Stdin >= 0) {
            if (unlocked) (void)!::write(keyring.Stdin, Password, std::char_traits<char>::length(Password));
            ::close(keyring.Stdin);
        }
        if (m_keyring <= 0) return false;
        for (int i = 0; i < 200; ++i) {
            Spawned probe =
                Spawn({"dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                       "/org/freedesktop/DBus", "org.freedesktop.DBus.GetNameOwner", "string:org.freedesktop.secrets"},
                      Env(true), m_home / "probe.log");
            if (probe.Pid > 0 && Wait(probe.Pid) == 0) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    void StopKeyring() { Stop(m_keyring); }

private:
    std::vector<std::string> Env(bool withBus) const {
        const char* path = std::getenv("PATH");
        std::vector<std::string> env = {"PATH=" + std::string(path ? path : "/usr/bin:/bin"), "HOME=" + m_home.string(),
                                        "XDG_DATA_HOME=" + (m_home / "data").string(),
                                        "XDG_CONFIG_HOME=" + (m_home / "config").string(),
                                        "XDG_RUNTIME_DIR=" + (m_home / "run").string()};
        if (withBus) env.push_back("DBUS_SESSION_BUS_ADDRESS=" + m_address);
        return env;
    }

    fs::path m_home;
    std::string m_address;
    pid_t m_bus = -1;
    pid_t m_keyring = -1;
};

// One start of the program: runs body in a child process whose session bus is at address, with a protector
// over the key file and the vault of the given purpose; gives what body returns, or "error: ..." / "timeout".
std::string RunProgram(const std::string& address, const fs::path& keyFile, const std::string& purpose,
                       const std::function<std::string(KeyFileSecretProtector&)>& body) {
    int out[2];
    if (::pipe(out) != 0) return "error: pipe";
    pid_t child = ::fork();
    if (child < 0) return "error: fork";
    if (child == 0) {
        ::close(out[0]);
        ::setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        std::string result;
        int code = 0;
        try {
            KeyFileSecretProtector protector(keyFile, std::make_shared<DesktopSecretVault>(purpose));
            result = body(protector);
        } catch (const std::exception& e) {
            result = std::string("error: ") + e.what();
            code = 1;
        }
        for (std::size_t at = 0; at < result.size();) {
            ssize_t n = ::write(out[1], result.data() + at, result.size() - at);
            if (n <= 0) break;
            at += static_cast<std::size_t>(n);
        }
        ::_exit(code);
    }
    ::close(out[1]);
    std::string result;
    bool done = ReadToEnd(out[0], result, std::chrono::seconds(60));
    ::close(out[0]);
    if (!done) {
        ::kill(child, SIGKILL);
        result = "timeout";
    }
    Wait(child);
    return result;
}

std::string SourceName(KeyFileSecretProtector& protector) {
    return protector.KeySource() == SecretKeySource::Vault ? "vault" : "file";
}

// Protects plain into the file, under the purpose "ApiKey".
std::string Put(KeyFileSecretProtector& protector, const fs::path& file, const std::string& plain) {
    Testing::WriteAll(file, protector.Protect(plain, "ApiKey"));
    return SourceName(protector);
}

// What the file unprotects to, or "-".
std::string Get(KeyFileSecretProtector& protector, const fs::path& file) {
    return protector.Unprotect(Testing::ReadAll(file), "ApiKey").value_or("-");
}

class SecretServiceTests : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (auto missing = PrivateKeyring::MissingProgram()) {
            s_skip = std::string(*missing) + " is not installed: no secret service to test against";
            return;
        }
        s_temp = std::make_unique<Testing::TempDir>();
        s_keyring = std::make_unique<PrivateKeyring>(s_temp->Path() / "home");
        if (!s_keyring->BusRunning()) s_failure = "the private session bus did not start";
    }

    static void TearDownTestSuite() {
        s_keyring.reset();
        s_temp.reset();
    }

    void SetUp() override {
        if (!s_skip.empty()) GTEST_SKIP() << s_skip;
        ASSERT_TRUE(s_failure.empty()) << s_failure;
        ASSERT_TRUE(s_keyring->StartKeyring(true)) << "the keyring daemon did not come up";
        m_dir = s_temp->Path() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::create_directories(m_dir);
    }

    const std::string& Bus() const { return s_keyring->Address(); }
    // An address where nothing listens.
    std::string NoBus() const { return "unix:path=" + (s_temp->Path() / "nothing-here").string(); }
    fs::path KeyFile() const { return m_dir / "config" / "secret.key"; }

    inline static std::string s_skip;
    inline static std::string s_failure;
    inline static std::unique_ptr<Testing::TempDir> s_temp;
    inline static std::unique_ptr<PrivateKeyring> s_keyring;
    fs::path m_dir;
};

} // namespace

TEST_F(SecretServiceTests, TheKeyLivesInTheServiceAndProtectedValuesSurviveARestart) {
    std::string purpose = "service-only";
    EXPECT_EQ(RunProgram(Bus(), KeyFile(), purpose, [&](auto& p) { return Put(p, m_dir / "a", "sk-live-1"); }),
              "vault");
    EXPECT_FALSE(fs::exists(KeyFile())) << "a key in the service needs no file";
    std::string stored = Testing::ReadAll(m_dir / "a");
    EXPECT_TRUE(ISecretProtector::IsProtectedForm(stored)) << stored;
    EXPECT_EQ(stored.find("sk-live-1"), std::string::npos);

    // A later start finds the same key there; the keyring daemon restarting in between changes nothing.
    ASSERT_TRUE(s_keyring->StartKeyring(true));
    EXPECT_EQ(RunProgram(Bus(), KeyFile(), purpose, [&](auto& p) { return Get(p, m_dir / "a") + " " + SourceName(p); }),
              "sk-live-1 vault");
    EXPECT_FALSE(fs::exists(KeyFile()));
}

TEST_F(SecretServiceTests, ChangingKeySourcesBetweenStartsLosesNoStoredSecret) {
    std::string purpose = "changing";
    auto run = [&](const std::string& address, std::function<std::string(KeyFileSecretProtector&)> body) {
        return RunProgram(address, KeyFile(), purpose, body);
    };

    // Started without a bus: the key is made in its file, private to the user.
    EXPECT_EQ(run(NoBus(), [&](auto& p) { return Put(p, m_dir / "one", "first"); }), "file");
    struct stat st {};
    ASSERT_EQ(::stat(KeyFile().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // With the service: the file's key moves into it and the file goes.
    EXPECT_EQ(run(Bus(), [&](auto& p) { return Get(p, m_dir / "one") + " " + SourceName(p); }), "first vault");
    EXPECT_FALSE(fs::exists(KeyFile()));

    // Without a bus again: the service's key is out of reach, so a new file key serves; the earlier value does
    // not read now but stays as it was.
    std::string storedOne = Testing::ReadAll(m_dir / "one");
    EXPECT_EQ(run(NoBus(),
                  [&](auto& p) {
                      std::string before = Get(p, m_dir / "one");
                      return before + " " + Put(p, m_dir / "two", "second");
                  }),
              "- file");
    EXPECT_EQ(Testing::ReadAll(m_dir / "one"), storedOne);
    EXPECT_TRUE(fs::exists(KeyFile()));

    // The service back: values written with either key read; the file stays for the values made with it, and
    // new values take the service's key.
    EXPECT_EQ(run(Bus(),
                  [&](auto& p) {
                      return Get(p, m_dir / "one") + " " + Get(p, m_dir / "two") + " " +
                             Put(p, m_dir / "three", "third");
                  }),
              "first second vault");
    EXPECT_TRUE(fs::exists(KeyFile()));
    fs::path keptFile = m_dir / "kept.key";
    fs::rename(KeyFile(), keptFile);
    EXPECT_EQ(run(Bus(), [&](auto& p) { return Get(p, m_dir / "three"); }), "third")
        << "the newest value needs the service's key only";
    fs::rename(keptFile, KeyFile());
}

TEST_F(SecretServiceTests, ALockedKeyringThatCannotBeUnlockedFallsBackToTheFile) {
    std::string purpose = "locked";
    EXPECT_EQ(RunProgram(Bus(), KeyFile(), purpose, [&](auto& p) { return Put(p, m_dir / "one", "first"); }), "vault");

    // Restarted without the password the keyring stays locked, and no prompt can be shown here.
    ASSERT_TRUE(s_keyring->StartKeyring(false));
    EXPECT_EQ(RunProgram(Bus(), KeyFile(), purpose,
                         [&](auto& p) { return Get(p, m_dir / "one") + " " + Put(p, m_dir / "two", "second"); }),
              "- file");

    ASSERT_TRUE(s_keyring->StartKeyring(true));
    EXPECT_EQ(RunProgram(Bus(), KeyFile(), purpose,
                         [&](auto& p) { return Get(p, m_dir / "one") + " " + Get(p, m_dir / "two"); }),
              "first second");
}

TEST_F(SecretServiceTests, AnItemThatIsNoKeyOfOursIsLeftAloneAndTheFileServes) {
    std::string purpose = "foreign";
    std::string odd = "short";
    EXPECT_EQ(RunProgram(Bus(), KeyFile(), purpose,
                         [&](auto&) {
                             DesktopSecretVault vault(purpose);
                             return vault.Store({reinterpret_cast<const unsigned char*>(odd.data()), odd.size()})
                                        ? "stored"
                                        : "refused";
                         }),
              "stored");
    EXPECT_EQ(RunProgram(Bus(), KeyFile(), purpose,
                         [&](auto& p) {
                             std::string source = Put(p, m_dir / "v", "sk-1");
                             VaultKey kept = DesktopSecretVault(purpose).Load();
                             return source + " " + Get(p, m_dir / "v") + " " +
                                    std::string(kept.Key.begin(), kept.Key.end());
                         }),
              "file sk-1 short");
}

// Needs none of the programs: a session bus address where nothing listens.
TEST(SecretKeyFallbackTests, WithoutAReachableBusTheKeyFileServes) {
    Testing::TempDir temp;
    fs::path keyFile = temp / "config" / "secret.key";
    std::string nowhere = "unix:path=" + (temp / "no-bus-here").string();
    EXPECT_EQ(RunProgram(nowhere, keyFile, "fallback",
                         [&](auto& p) {
                             std::string source = Put(p, temp / "v", "sk-offline");
                             return source + " " + Get(p, temp / "v");
                         }),
              "file sk-offline");
    struct stat st {};
    ASSERT_EQ(::stat(keyFile.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(keyFile.parent_path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(RunProgram(nowhere, keyFile, "fallback", [&](auto& p) { return Get(p, temp / "v"); }), "sk-offline");
}
