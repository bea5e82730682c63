#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace Ostrel::Testing {

// A tiny HTTP/1.1 server on 127.0.0.1 and a free port: answers every request with the set status
// and an empty body, closing the connection, and counts the requests.
class LocalHttpServer {
public:
    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int Port() const { return m_port; }
    std::string Url(const std::string& path = "/") const;

    void SetStatus(int status) { m_status = status; }
    int RequestCount() const;
    // True when at least `count` requests have arrived within the time-out.
    bool WaitForRequests(int count, std::chrono::milliseconds timeout) const;

private:
    void Serve();

    int m_listener = -1;
    int m_port = 0;
    std::atomic<int> m_status{200};
    std::atomic<bool> m_stopping{false};
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_arrived;
    int m_requests = 0;
    std::thread m_thread;
};

} // namespace Ostrel::Testing
