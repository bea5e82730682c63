#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ostrel {

// Keeps one running instance per user. The first process takes a lock file and listens on a
// Unix-domain socket in a private folder of the user's runtime folder; a later process connects,
// writes its arguments as one line holding a JSON array of strings and waits, for a bounded time,
// until the first one has taken them.
//
// A socket left behind by a crashed first instance is harmless: the lock dies with its process,
// and the next first instance replaces the socket. Only peers running under this user are served.
class SingleInstance {
public:
    enum class Outcome {
        // This process is the first instance and now listens for the others.
        First,
        // A running instance took this process's arguments; this process should end.
        Forwarded,
    };

    // Called on the listener thread, once per forwarded argument list. It must not block for long
    // (post the work elsewhere); an exception it throws is dropped so that listening goes on.
    using ArgumentsHandler = std::function<void(std::vector<std::string> arguments)>;

    struct Options {
        // Private folder holding the lock and the socket; empty means AppFolders::RuntimeDir()/"ostrel".
        std::filesystem::path Folder;
        // How long a later process waits for the first one to accept and take its arguments, and how
        // long the first one waits for a connected peer to send its line.
        std::chrono::milliseconds Timeout{5000};
    };

    static constexpr const char* LockFileName = "OstrelMutex";
    static constexpr const char* SocketFileName = "OstrelSingleInstancePipe";

    SingleInstance();
    explicit SingleInstance(Options options);
    // Stops listening and removes the socket.
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Becomes the first instance or forwards `arguments` to the running one. Call once.
    // Throws IOException when the folder is not private to this user or a socket call fails,
    // TimeoutException when an instance holds the lock but does not take the arguments in time.
    Outcome Check(const std::vector<std::string>& arguments, ArgumentsHandler onArguments);

    bool IsListening() const;
    const std::filesystem::path& Folder() const;
    std::filesystem::path SocketPath() const;

    // True when the process at the other end of the connected Unix socket runs as `uid`.
    static bool PeerHasUid(int socketFd, unsigned uid);

    // One line: the JSON array of the arguments and "\n".
    static std::string EncodeArguments(const std::vector<std::string>& arguments);
    // The arguments of one line (with or without its "\n"); empty when it is not a JSON array of strings.
    static std::optional<std::vector<std::string>> DecodeArguments(std::string_view line);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace Ostrel
