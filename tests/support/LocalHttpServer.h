#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Ostrel::Testing {

// A tiny HTTP/1.1 server on 127.0.0.1 and a free port, serving each connection on a thread of its own and
// closing it after one answer.
// By default it answers every request with the set status and an empty body; routes give a path (without
// its query) its own status, body and delay before the answer, and FailNext makes the next requests fail
// before any route is looked at. It counts the requests and keeps their targets.
class LocalHttpServer {
public:
    struct Route {
        int Status = 200;
        std::string Body;
        // Waited before answering (a slow server); the server's shutdown cuts it short.
        std::chrono::milliseconds Delay{0};
    };

    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int Port() const { return m_port; }
    std::string Url(const std::string& path = "/") const;

    void SetStatus(int status) { m_status = status; }
    void SetRoute(const std::string& path, Route route);
    // The next `count` requests get `status` with an empty body (0: the connection is closed unanswered).
    void FailNext(int count, int status);

    int RequestCount() const;
    // The request targets (path and query) in arrival order.
    std::vector<std::string> Targets() const;
    // True when at least `count` requests have arrived within the time-out.
    bool WaitForRequests(int count, std::chrono::milliseconds timeout) const;

private:
    void Serve();
    void ServeConnection(int client);
    Route Answer(const std::string& target);

    int m_listener = -1;
    int m_port = 0;
    std::atomic<int> m_status{200};
    std::atomic<bool> m_stopping{false};
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_arrived;
    int m_requests = 0;
    std::vector<std::string> m_targets;
    std::map<std::string, Route> m_routes;
    int m_failuresLeft = 0;
    int m_failureStatus = 0;
    std::thread m_thread;
};

} // namespace Ostrel::Testing
