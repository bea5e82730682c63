#pragma once
#include <functional>
#include <memory>

namespace Ostrel {

// What the operating system says about the network: whether some network is up, and a callback on
// every change of links and addresses.
class INetworkStatus {
public:
    virtual ~INetworkStatus() = default;

    // True when an interface other than loopback is up and running with an address. Thread-safe.
    virtual bool IsNetworkAvailable() = 0;

    // The callback runs on a platform thread for every change notice; set it once, before changes matter.
    virtual void SetChangedHandler(std::function<void()> handler) = 0;
};

// Reads interfaces with getifaddrs and listens to the kernel's routing socket for changes.
class NetworkStatus final : public INetworkStatus {
public:
    NetworkStatus();
    ~NetworkStatus() override;

    bool IsNetworkAvailable() override;
    void SetChangedHandler(std::function<void()> handler) override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace Ostrel
