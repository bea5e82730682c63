#include "platform/os/SingleInstance.h"

#include "platform/base/Exceptions.h"
#include "platform/json/JsonWriter.h"
#include "platform/os/AppFolders.h"

#include <rapidjson/document.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>

namespace Ostrel {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// A peer's line is a list of paths and links; anything far longer is not one.
constexpr std::size_t kMaxLineBytes = 1 << 20;

class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd() { Reset(); }
    Fd(Fd&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Fd& operator=(Fd&& other) noexcept {
        if (this != &other) {
            Reset();
            m_fd = std::exchange(other.m_fd, -1);
        }
        return *this;
    }
    int Get() const { return m_fd; }
    explicit operator bool() const { return m_fd >= 0; }
    void Reset() {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd = -1;
};

[[noreturn]] void ThrowErrno(const std::string& what) { throw IOException(what + ": " + std::strerror(errno)); }

int RemainingMs(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Creates `folder` (mode 0700) when missing and makes sure nobody but this user can reach into it:
// another user able to write there could plant a socket of their own for us to talk to.
void EnsurePrivateFolder(const fs::path& folder) {
    std::error_code ec;
    if (!folder.parent_path().empty() && !fs::exists(folder.parent_path(), ec))
        fs::create_directories(folder.parent_path(), ec);
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        ThrowErrno("Cannot create the instance folder " + folder.string());
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0) ThrowErrno("Cannot inspect the instance folder " + folder.string());
    if (!S_ISDIR(st.st_mode)) throw IOException("The instance folder " + folder.string() + " is not a folder");
    if (st.st_uid != ::geteuid())
        throw IOException("The instance folder " + folder.string() + " belongs to another user");
    if ((st.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0)
        ThrowErrno("Cannot make the instance folder " + folder.string() + " private");
}

sockaddr_un SocketAddress(const fs::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string& text = path.native();
    if (text.size() >= sizeof(address.sun_path)) throw IOException("The instance socket path is too long: " + text);
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return address;
}

// Waits for `events` on `fd` until the deadline, or until `stopFd` (when given) becomes readable.
// Returns false on time-out or stop.
bool WaitFor(int fd, short events, Clock::time_point deadline, int stopFd = -1) {
    for (;;) {
        pollfd fds[2] = {{fd, events, 0}, {stopFd, POLLIN, 0}};
        int n = ::poll(fds, stopFd >= 0 ? 2 : 1, RemainingMs(deadline));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        if (stopFd >= 0 && (fds[1].revents & POLLIN)) return false;
        return true;
    }
}

// Reads up to the first "\n" (the bytes before it), bounded in size and time.
std::optional<std::string> ReadLine(int fd, Clock::time_point deadline, int stopFd) {
    std::string line;
    char buffer[4096];
    for (;;) {
        if (!WaitFor(fd, POLLIN, deadline, stopFd)) return std::nullopt;
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) return std::nullopt;
        std::string_view chunk(buffer, static_cast<std::size_t>(n));
        if (auto end = chunk.find('\n'); end != std::string_view::npos) {
            line.append(chunk.substr(0, end));
            return line;
        }
        line.append(chunk);
        if (line.size() > kMaxLineBytes) return std::nullopt;
    }
}

} // namespace

struct SingleInstance::Impl {
    Options options;
    bool checked = false;
    Fd lock;
    Fd listener;
    Fd stop;
    std::thread thread;
    ArgumentsHandler handler;

    fs::path SocketPath() const { return options.Folder / SocketFileName; }

    void Listen(ArgumentsHandler onArguments) {
        handler = std::move(onArguments);
        fs::path path = SocketPath();
        sockaddr_un address = SocketAddress(path);
        // We hold the lock, so whatever lies at the socket path was left by a process that is gone.
        ::unlink(path.c_str());
        listener = Fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
        if (!listener) ThrowErrno("Cannot create the instance socket");
        if (::bind(listener.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            ThrowErrno("Cannot bind the instance socket " + path.string());
        if (::listen(listener.Get(), 16) != 0) ThrowErrno("Cannot listen on the instance socket " + path.string());
        stop = Fd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
        if (!stop) ThrowErrno("Cannot create the instance stop signal");
        thread = std::thread([this] { Serve(); });
    }

    void Serve() {
        for (;;) {
            pollfd fds[2] = {{listener.Get(), POLLIN, 0}, {stop.Get(), POLLIN, 0}};
            int n = ::poll(fds, 2, -1);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 || (fds[1].revents & POLLIN)) return;
            Fd peer(::accept4(listener.Get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
            if (!peer) continue;
            if (!PeerHasUid(peer.Get(), ::geteuid())) continue;
            auto line = ReadLine(peer.Get(), Clock::now() + options.Timeout, stop.Get());
            if (!line) continue;
            auto arguments = DecodeArguments(*line);
            if (!arguments) continue;
            try {
                handler(std::move(*arguments));
            } catch (...) {
                // Listening must go on for the next instance.
            }
            // Closing the connection tells the peer that its arguments were taken.
        }
    }

    void Forward(const std::vector<std::string>& arguments) {
        auto deadline = Clock::now() + options.Timeout;
        sockaddr_un address = SocketAddress(SocketPath());
        Fd connection;
        // The first instance may hold the lock but not listen yet: retry until the deadline.
        for (;;) {
            connection = Fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
            if (!connection) ThrowErrno("Cannot create a socket");
            if (::connect(connection.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) break;
            if (errno != ENOENT && errno != ECONNREFUSED && errno != EAGAIN && errno != EINTR)
                ThrowErrno("Cannot connect to the running instance");
            if (RemainingMs(deadline) == 0) throw TimeoutException("The running instance does not accept connections");
            std::this_thread::sleep_for(std::chrono::milliseconds(std::min(20, RemainingMs(deadline))));
        }
        if (!PeerHasUid(connection.Get(), ::geteuid()))
            throw IOException("The instance socket belongs to another user");

        std::string line = EncodeArguments(arguments);
        std::size_t sent = 0;
        while (sent < line.size()) {
            if (!WaitFor(connection.Get(), POLLOUT, deadline))
                throw TimeoutException("The running instance does not take the arguments");
            ssize_t n = ::send(connection.Get(), line.data() + sent, line.size() - sent, MSG_NOSIGNAL);
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            if (n < 0) ThrowErrno("Cannot send the arguments to the running instance");
            sent += static_cast<std::size_t>(n);
        }
        ::shutdown(connection.Get(), SHUT_WR);
        // The first instance closes the connection once it has handed the arguments on.
        char buffer[64];
        for (;;) {
            if (!WaitFor(connection.Get(), POLLIN, deadline))
                throw TimeoutException("The running instance does not take the arguments");
            ssize_t n = ::recv(connection.Get(), buffer, sizeof buffer, 0);
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            if (n <= 0) return;
        }
    }

    void StopListening() {
        if (thread.joinable()) {
            std::uint64_t one = 1;
            [[maybe_unused]] auto written = ::write(stop.Get(), &one, sizeof one);
            thread.join();
        }
        if (listener) {
            listener.Reset();
            ::unlink(SocketPath().c_str());
        }
        lock.Reset();
    }
};

SingleInstance::SingleInstance() : SingleInstance(Options{}) {}

SingleInstance::SingleInstance(Options options) : m_impl(std::make_unique<Impl>()) {
    if (options.Folder.empty()) options.Folder = AppFolders::RuntimeDir() / "ostrel";
    m_impl->options = std::move(options);
}

SingleInstance::~SingleInstance() { m_impl->StopListening(); }

SingleInstance::Outcome SingleInstance::Check(const std::vector<std::string>& arguments, ArgumentsHandler onArguments) {
    if (m_impl->checked) throw InvalidOperationException("The single-instance check runs once");
    m_impl->checked = true;

    EnsurePrivateFolder(m_impl->options.Folder);
    fs::path lockPath = m_impl->options.Folder / LockFileName;
    m_impl->lock = Fd(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!m_impl->lock) ThrowErrno("Cannot open the instance lock " + lockPath.string());
    if (::flock(m_impl->lock.Get(), LOCK_EX | LOCK_NB) == 0) {
        try {
            m_impl->Listen(std::move(onArguments));
        } catch (...) {
            m_impl->StopListening();
            throw;
        }
        return Outcome::First;
    }
    if (errno != EWOULDBLOCK) ThrowErrno("Cannot lock " + lockPath.string());
    m_impl->lock.Reset();
    m_impl->Forward(arguments);
    return Outcome::Forwarded;
}

bool SingleInstance::IsListening() const { return m_impl->thread.joinable(); }

const fs::path& SingleInstance::Folder() const { return m_impl->options.Folder; }

fs::path SingleInstance::SocketPath() const { return m_impl->SocketPath(); }

bool SingleInstance::PeerHasUid(int socketFd, unsigned uid) {
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (::getsockopt(socketFd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 || size != sizeof credentials)
        return false;
    return credentials.uid == uid;
}

std::string SingleInstance::EncodeArguments(const std::vector<std::string>& arguments) {
    JsonWriter writer;
    writer.StartArray();
    for (const auto& argument : arguments) writer.String(argument);
    writer.EndArray();
    return writer.TakeString() + "\n";
}

std::optional<std::vector<std::string>> SingleInstance::DecodeArguments(std::string_view line) {
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    rapidjson::Document doc;
    // Iterative: a peer's deeply nested line costs heap, never the stack. Arguments are UTF-8, as the
    // sender writes them.
    doc.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(line.data(), line.size());
    if (doc.HasParseError() || !doc.IsArray()) return std::nullopt;
    std::vector<std::string> arguments;
    arguments.reserve(doc.Size());
    for (const auto& item : doc.GetArray()) {
        if (!item.IsString()) return std::nullopt;
        std::string argument(item.GetString(), item.GetStringLength());
        // The parser lets a lone low surrogate escape (\udc00) through as bytes that are not UTF-8.
        if (!JsonWriter::IsWellFormedUtf8(argument)) return std::nullopt;
        arguments.push_back(std::move(argument));
    }
    return arguments;
}

} // namespace Ostrel
