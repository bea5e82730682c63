#include <gtest/gtest.h>

#include "platform/os/SingleInstance.h"

#include "platform/base/Exceptions.h"
#include "support/TempDir.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <mutex>

using Ostrel::SingleInstance;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Collects what the first instance receives on its listener thread.
struct Received {
    std::mutex mutex;
    std::vector<std::vector<std::string>> lists;

    SingleInstance::ArgumentsHandler Handler() {
        return [this](std::vector<std::string> arguments) {
            std::lock_guard lock(mutex);
            lists.push_back(std::move(arguments));
        };
    }
    std::vector<std::vector<std::string>> Lists() {
        std::lock_guard lock(mutex);
        return lists;
    }
};

int BindUnixSocket(const fs::path& path) {
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    return fd;
}

} // namespace

TEST(SingleInstanceTest, ArgumentsRoundTripThroughOneJsonLine) {
    std::vector<std::string> arguments = {"/usr/bin/ostrel", "-randomAppData", "My \"Docs\"\\a b.vuru", "line\nbreak",
                                          "caf\xC3\xA9"};
    std::string line = SingleInstance::EncodeArguments(arguments);
    EXPECT_EQ(line.find('\n'), line.size() - 1);
    EXPECT_EQ(SingleInstance::DecodeArguments(line), arguments);
    EXPECT_EQ(SingleInstance::EncodeArguments({}), "[]\n");

    for (const char* bad : {"", "{}", "[1]", "[\"a\"", "\"a\"", "[\"a\",null]", "[\"caf\xE9\"]", "[\"\\udc00\"]"})
        EXPECT_FALSE(SingleInstance::DecodeArguments(bad)) << bad;
    // Nesting deep enough to exhaust a recursive parser's stack is refused like any other bad line.
    EXPECT_FALSE(SingleInstance::DecodeArguments(std::string(200000, '[') + std::string(200000, ']')));
}

TEST(SingleInstanceTest, SecondInstanceForwardsItsArgumentsToTheFirst) {
    Ostrel::Testing::TempDir runtime;
    Received received;
    SingleInstance first({.Folder = runtime / "ostrel"});
    ASSERT_EQ(first.Check({"ostrel"}, received.Handler()), SingleInstance::Outcome::First);
    EXPECT_TRUE(first.IsListening());

    struct stat st {};
    ASSERT_EQ(::stat((runtime / "ostrel").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    for (auto arguments : {std::vector<std::string>{"ostrel", "a.vuru"}, std::vector<std::string>{"ostrel", "b c"}}) {
        SingleInstance second({.Folder = runtime / "ostrel"});
        // Forwarded means the first instance has already handed the list to its handler.
        EXPECT_EQ(second.Check(arguments, [](auto) { FAIL() << "a second instance does not listen"; }),
                  SingleInstance::Outcome::Forwarded);
        EXPECT_FALSE(second.IsListening());
    }
    auto lists = received.Lists();
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[0], (std::vector<std::string>{"ostrel", "a.vuru"}));
    EXPECT_EQ(lists[1], (std::vector<std::string>{"ostrel", "b c"}));
}

TEST(SingleInstanceTest, WhenTheFirstEndsTheNextProcessBecomesFirst) {
    Ostrel::Testing::TempDir runtime;
    {
        SingleInstance first({.Folder = runtime.Path()});
        ASSERT_EQ(first.Check({}, [](auto) {}), SingleInstance::Outcome::First);
    }
    EXPECT_FALSE(fs::exists(runtime / SingleInstance::SocketFileName));
    SingleInstance next({.Folder = runtime.Path()});
    EXPECT_EQ(next.Check({}, [](auto) {}), SingleInstance::Outcome::First);
}

TEST(SingleInstanceTest, StaleSocketOfACrashedInstanceIsReplaced) {
    Ostrel::Testing::TempDir runtime;
    // A crashed first instance leaves its socket file behind, with nobody listening and no lock held.
    ::close(BindUnixSocket(runtime / SingleInstance::SocketFileName));
    ASSERT_TRUE(fs::exists(runtime / SingleInstance::SocketFileName));

    Received received;
    SingleInstance first({.Folder = runtime.Path(), .Timeout = 2s});
    ASSERT_EQ(first.Check({}, received.Handler()), SingleInstance::Outcome::First);
    SingleInstance second({.Folder = runtime.Path()});
    EXPECT_EQ(second.Check({"x"}, [](auto) {}), SingleInstance::Outcome::Forwarded);
    EXPECT_EQ(received.Lists().size(), 1u);
}

TEST(SingleInstanceTest, WaitIsBoundedWhenTheFirstInstanceDoesNotAnswer) {
    Ostrel::Testing::TempDir runtime;
    // A hung first instance: it holds the lock and its socket accepts connections into the
    // backlog, but nothing ever reads them.
    int lock = ::open((runtime / SingleInstance::LockFileName).c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    int hung = BindUnixSocket(runtime / SingleInstance::SocketFileName);
    ASSERT_EQ(::listen(hung, 4), 0);

    SingleInstance second({.Folder = runtime.Path(), .Timeout = 200ms});
    EXPECT_THROW(second.Check({"ostrel"}, [](auto) {}), Ostrel::TimeoutException);

    // A lock holder that never listens at all is bounded the same way.
    ::close(hung);
    fs::remove(runtime / SingleInstance::SocketFileName);
    SingleInstance third({.Folder = runtime.Path(), .Timeout = 200ms});
    EXPECT_THROW(third.Check({"ostrel"}, [](auto) {}), Ostrel::TimeoutException);
    ::close(lock);
}

TEST(SingleInstanceTest, PeerCheckComparesTheConnectedProcessUid) {
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    EXPECT_TRUE(SingleInstance::PeerHasUid(pair[0], ::geteuid()));
    EXPECT_FALSE(SingleInstance::PeerHasUid(pair[0], ::geteuid() + 1));
    ::close(pair[0]);
    ::close(pair[1]);
    // Not a socket at all.
    EXPECT_FALSE(SingleInstance::PeerHasUid(-1, ::geteuid()));
}

TEST(SingleInstanceTest, FolderOpenToOthersIsMadePrivateAndANonFolderIsRefused) {
    Ostrel::Testing::TempDir runtime;
    fs::create_directory(runtime / "open");
    ::chmod((runtime / "open").c_str(), 0777);
    SingleInstance open({.Folder = runtime / "open"});
    ASSERT_EQ(open.Check({}, [](auto) {}), SingleInstance::Outcome::First);
    struct stat st {};
    ASSERT_EQ(::stat((runtime / "open").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // A symbolic link planted where the folder should be is not followed.
    fs::create_directory_symlink(runtime / "open", runtime / "link");
    SingleInstance linked({.Folder = runtime / "link"});
    EXPECT_THROW(linked.Check({}, [](auto) {}), Ostrel::IOException);

    SingleInstance twice({.Folder = runtime / "twice"});
    twice.Check({}, [](auto) {});
    EXPECT_THROW(twice.Check({}, [](auto) {}), Ostrel::InvalidOperationException);
}

TEST(SingleInstanceTest, MalformedOrSilentPeersDoNotStopTheListener) {
    Ostrel::Testing::TempDir runtime;
    Received received;
    SingleInstance first({.Folder = runtime.Path(), .Timeout = 2s});
    ASSERT_EQ(first.Check({}, received.Handler()), SingleInstance::Outcome::First);

    auto send = [&](const std::string& text) {
        int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, first.SocketPath().c_str(), sizeof address.sun_path - 1);
        ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ASSERT_EQ(::send(fd, text.data(), text.size(), MSG_NOSIGNAL), static_cast<ssize_t>(text.size()));
        ::shutdown(fd, SHUT_WR);
        char c;
        // The listener closes the connection when it is done with it.
        EXPECT_EQ(::recv(fd, &c, 1, 0), 0);
        ::close(fd);
    };
    send("not json\n");
    send("{\"a\":1}\n");
    send("[\"no newline\"]"); // ends without its line break: the peer hung up, nothing is taken
    SingleInstance good({.Folder = runtime.Path()});
    EXPECT_EQ(good.Check({"ok"}, [](auto) {}), SingleInstance::Outcome::Forwarded);
    auto lists = received.Lists();
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0], std::vector<std::string>{"ok"});
}
