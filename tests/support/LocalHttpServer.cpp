#include "support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <stdexcept>

namespace Ostrel::Testing {

LocalHttpServer::LocalHttpServer() {
    m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (m_listener < 0 || bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) < 0 ||
        listen(m_listener, 16) < 0)
        throw std::runtime_error("could not start the local HTTP server");
    socklen_t length = sizeof address;
    getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { Serve(); });
}

LocalHttpServer::~LocalHttpServer() {
    m_stopping = true;
    shutdown(m_listener, SHUT_RDWR);
    m_thread.join();
    close(m_listener);
}

std::string LocalHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

int LocalHttpServer::RequestCount() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

std::vector<std::string> LocalHttpServer::Targets() const {
    std::lock_guard lock(m_mutex);
    return m_targets;
}

void LocalHttpServer::SetRoute(const std::string& path, Route route) {
    std::lock_guard lock(m_mutex);
    m_routes[path] = std::move(route);
}

void LocalHttpServer::FailNext(int count, int status) {
    std::lock_guard lock(m_mutex);
    m_failuresLeft = count;
    m_failureStatus = status;
}

LocalHttpServer::Route LocalHttpServer::Answer(const std::string& target) {
    std::lock_guard lock(m_mutex);
    ++m_requests;
    m_targets.push_back(target);
    if (m_failuresLeft > 0) {
        --m_failuresLeft;
        return Route{m_failureStatus, {}, {}};
    }
    auto path = target.substr(0, target.find('?'));
    if (auto it = m_routes.find(path); it != m_routes.end()) return it->second;
    return Route{m_status.load(), {}, {}};
}

bool LocalHttpServer::WaitForRequests(int count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(m_mutex);
    return m_arrived.wait_for(lock, timeout, [&] { return m_requests >= count; });
}

void LocalHttpServer::Serve() {
    std::vector<std::thread> connections;
    while (!m_stopping) {
        pollfd fd{m_listener, POLLIN, 0};
        if (poll(&fd, 1, 100) <= 0) continue;
        int client = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        // Each connection on its own thread, so that a slow answer does not hold up the next request.
        connections.emplace_back([this, client] { ServeConnection(client); });
    }
    for (auto& connection : connections) connection.join();
}

void LocalHttpServer::ServeConnection(int client) {
    std::string request;
    char buffer[2048];
    while (request.find("\r\n\r\n") == std::string::npos) {
        pollfd in{client, POLLIN, 0};
        if (poll(&in, 1, 2000) <= 0) break;
        ssize_t n = recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<size_t>(n));
    }
    // "GET /path?query HTTP/1.1": the target is the second word.
    auto first = request.find(' ');
    auto second = first == std::string::npos ? std::string::npos : request.find(' ', first + 1);
    std::string target = second == std::string::npos ? "" : request.substr(first + 1, second - first - 1);
    Route route = Answer(target);
    m_arrived.notify_all();
    for (auto waited = std::chrono::milliseconds(0); waited < route.Delay && !m_stopping;
         waited += std::chrono::milliseconds(10))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (route.Status != 0 && !m_stopping) {
        std::string response = "HTTP/1.1 " + std::to_string(route.Status) +
                               " Status\r\nContent-Length: " + std::to_string(route.Body.size()) +
                               "\r\nConnection: close\r\n\r\n" + route.Body;
        std::size_t sent = 0;
        while (sent < response.size()) {
            auto n = send(client, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += static_cast<std::size_t>(n);
        }
    }
    close(client);
}

} // namespace Ostrel::Testing
