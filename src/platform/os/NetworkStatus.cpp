#include "platform/os/NetworkStatus.h"

#include <fcntl.h>
#include <ifaddrs.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <atomic>
#include <mutex>
#include <thread>

namespace Ostrel {

struct NetworkStatus::Impl {
    std::mutex mutex;
    std::function<void()> handler;
    int socket = -1;
    int stopPipe[2] = {-1, -1};
    std::thread listener;

    void Listen() {
        char buffer[8192];
        for (;;) {
            pollfd fds[2] = {{socket, POLLIN, 0}, {stopPipe[0], POLLIN, 0}};
            if (poll(fds, 2, -1) < 0) continue;
            if (fds[1].revents) return;
            if (!(fds[0].revents & POLLIN)) continue;
            if (recv(socket, buffer, sizeof buffer, 0) <= 0) continue;
            std::function<void()> call;
            {
                std::lock_guard lock(mutex);
                call = handler;
            }
            if (call) call();
        }
    }
};

NetworkStatus::NetworkStatus() : m_impl(std::make_unique<Impl>()) {
    int fd = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (fd < 0) return; // no change notices; the availability flag still works
    sockaddr_nl address{};
    address.nl_family = AF_NETLINK;
    address.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV6_IFADDR;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) < 0 || pipe2(m_impl->stopPipe, O_CLOEXEC) < 0) {
        close(fd);
        return;
    }
    m_impl->socket = fd;
    m_impl->listener = std::thread([impl = m_impl.get()] { impl->Listen(); });
}

NetworkStatus::~NetworkStatus() {
    if (m_impl->listener.joinable()) {
        char stop = 1;
        [[maybe_unused]] auto written = write(m_impl->stopPipe[1], &stop, 1);
        m_impl->listener.join();
    }
    for (int fd : {m_impl->socket, m_impl->stopPipe[0], m_impl->stopPipe[1]})
        if (fd >= 0) close(fd);
}

bool NetworkStatus::IsNetworkAvailable() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool available = false;
    for (ifaddrs* entry = list; entry && !available; entry = entry->ifa_next) {
        if (!entry->ifa_addr || (entry->ifa_flags & IFF_LOOPBACK)) continue;
        bool up = (entry->ifa_flags & IFF_UP) && (entry->ifa_flags & IFF_RUNNING);
        int family = entry->ifa_addr->sa_family;
        available = up && (family == AF_INET || family == AF_INET6);
    }
    freeifaddrs(list);
    return available;
}

void NetworkStatus::SetChangedHandler(std::function<void()> handler) {
    std::lock_guard lock(m_impl->mutex);
    m_impl->handler = std::move(handler);
}

} // namespace Ostrel
