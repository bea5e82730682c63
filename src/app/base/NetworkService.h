#pragma once
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>

#include "app/base/INetworkService.h"
#include "platform/base/Cancellation.h"

namespace Ostrel {

class IClock;
class INetworkStatus;

struct NetworkServiceOptions {
    // Probe addresses by the user-interface culture; configuration, not constants of the protocol.
    std::string DefaultProbeAddress = "http://connectivitycheck.gstatic.com/generate_204";
    std::string PersianProbeAddress = "https://www.aparat.com/";
    std::string ChineseProbeAddress = "https://www.baidu.com/";
    std::chrono::milliseconds RequestTimeout{2000};
    std::chrono::milliseconds RetryInterval{2000};
    // The installed user-interface culture name ("fa-IR", "zh-CN", ...); empty: read from LANG.
    std::string CultureName;
};

// Knows whether the internet is reachable: the system's network notices start a probe, a lost
// connection is probed again every retry interval until it returns. Made through Create, as its
// background work keeps it alive until that work ends.
class NetworkService final : public INetworkService, public std::enable_shared_from_this<NetworkService> {
public:
    static std::shared_ptr<NetworkService> Create(std::shared_ptr<INetworkStatus> status = nullptr,
                                                  IClock* clock = nullptr, NetworkServiceOptions options = {});
    ~NetworkService() override;

    Task<bool> CheckInternetConnection(std::optional<std::string> address = std::nullopt) override;
    Task<> WaitForInitialize() override;
    Task<> WaitForInternetConnection() override;
    Task<> WaitForConnection() override;

    bool IsInternetAvailable() const override { return m_available.load(); }
    OstrelEvent<bool>& InternetAvailabilityChanged() override { return m_changed; }

    // Returns the address to probe, or nothing for the default; set once at start-up.
    void SetProbeAddressProvider(std::function<std::optional<std::string>()> provider);

    // Ends the reconnection loop (for shutting down and for tests); later calls do nothing.
    void Stop();

    // The default probe address for a culture name.
    std::string DefaultAddressFor(const std::string& cultureName) const;

private:
    NetworkService(std::shared_ptr<INetworkStatus> status, IClock* clock, NetworkServiceOptions options);
    Task<> UpdateAsync();
    void CompleteInitialization();

    std::shared_ptr<INetworkStatus> m_status;
    IClock* m_clock;
    NetworkServiceOptions m_options;
    OstrelEvent<bool> m_changed;
    std::atomic<bool> m_available{false};
    std::atomic<bool> m_checking{false};
    std::mutex m_mutex;
    TaskCompletionSource<> m_initialized;
    std::shared_ptr<TaskCompletionSource<>> m_reconnection;
    std::function<std::optional<std::string>()> m_probeAddressProvider;
    CancellationTokenSource m_stop;
};

} // namespace Ostrel
