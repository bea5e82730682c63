#include "app/base/NetworkService.h"

#include <curl/curl.h>
#include <cstdlib>

#include "app/logging/Logger.h"
#include "platform/base/Clock.h"
#include "platform/base/Exceptions.h"
#include "platform/base/WorkerPool.h"
#include "platform/os/NetworkStatus.h"

namespace Ostrel {

namespace {

size_t DiscardBody(char*, size_t size, size_t count, void*) { return size * count; }

// Any HTTP response, whatever its status, means the address was reached.
bool Probe(const std::string& address, std::chrono::milliseconds timeout) {
    static std::once_flag globalInit;
    std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    CURL* curl = curl_easy_init();
    if (!curl) return false;
    curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &DiscardBody);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    CURLcode result = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    return result == CURLE_OK && status > 0;
}

std::string CultureFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return {};
}

} // namespace

std::shared_ptr<NetworkService> NetworkService::Create(std::shared_ptr<INetworkStatus> status, IClock* clock,
                                                       NetworkServiceOptions options) {
    std::shared_ptr<NetworkService> service(new NetworkService(std::move(status), clock, std::move(options)));
    std::weak_ptr<NetworkService> weak = service;
    service->m_status->SetChangedHandler([weak] {
        if (auto self = weak.lock()) self->UpdateAsync();
    });
    RunAsync(WorkerPool::Shared(), [service]() { return service->UpdateAsync(); });
    return service;
}

NetworkService::NetworkService(std::shared_ptr<INetworkStatus> status, IClock* clock, NetworkServiceOptions options)
    : m_status(status ? std::move(status) : std::make_shared<NetworkStatus>()),
      m_clock(clock ? clock : &SystemClock::Instance()),
      m_options(std::move(options)) {
    if (m_options.CultureName.empty()) m_options.CultureName = CultureFromEnvironment();
    try {
        m_available = m_status->IsNetworkAvailable();
    } catch (...) {
        m_available = false;
    }
}

NetworkService::~NetworkService() { m_status->SetChangedHandler(nullptr); }

void NetworkService::SetProbeAddressProvider(std::function<std::optional<std::string>()> provider) {
    std::lock_guard lock(m_mutex);
    m_probeAddressProvider = std::move(provider);
}

void NetworkService::Stop() { m_stop.Cancel(); }

std::string NetworkService::DefaultAddressFor(const std::string& cultureName) const {
    if (cultureName.starts_with("fa")) return m_options.PersianProbeAddress;
    if (cultureName.starts_with("zh")) return m_options.ChineseProbeAddress;
    return m_options.DefaultProbeAddress;
}

Task<bool> NetworkService::CheckInternetConnection(std::optional<std::string> address) {
    std::function<std::optional<std::string>()> provider;
    {
        std::lock_guard lock(m_mutex);
        provider = m_probeAddressProvider;
    }
    std::optional<std::string> provided = provider ? provider() : std::nullopt;
    if (!address && !provided) {
        bool network = false;
        try {
            network = m_status->IsNetworkAvailable();
        } catch (...) {
        }
        if (!network) co_return false; // nothing to wait a time-out for
    }
    std::string target = address ? *address : provided ? *provided : DefaultAddressFor(m_options.CultureName);
    auto timeout = m_options.RequestTimeout;
    // Named, not a temporary inside co_await: g++ 12 destroys such temporaries twice.
    Task<bool> probe = RunAsync(WorkerPool::Shared(), [target, timeout] { return Probe(target, timeout); });
    co_return co_await probe;
}

Task<> NetworkService::WaitForInitialize() { return m_initialized.Task(); }

Task<> NetworkService::WaitForInternetConnection() {
    co_await WaitForInitialize();
    if (m_available) co_return;
    std::shared_ptr<TaskCompletionSource<>> reconnection;
    {
        std::lock_guard lock(m_mutex);
        reconnection = m_reconnection;
    }
    if (reconnection) co_await reconnection->Task();
}

void NetworkService::CompleteInitialization() { m_initialized.TrySetResult(); }

Task<> NetworkService::UpdateAsync() {
    auto self = shared_from_this();
    if (m_checking.exchange(true)) co_return; // one probe at a time
    bool outcome = false;
    try {
        outcome = co_await CheckInternetConnection();
    } catch (...) {
        outcome = false;
    }
    m_checking = false;

    if (outcome == m_available) {
        bool startedOffline = !m_initialized.Task().IsCompleted() && !outcome;
        CompleteInitialization();
        // A process that starts offline keeps probing until it is online.
        if (startedOffline) co_await WaitForConnection();
        co_return;
    }
    m_available = outcome;
    m_changed.InvokeGlobal(outcome);
    CompleteInitialization();
    if (!outcome) co_await WaitForConnection();
}

Task<> NetworkService::WaitForConnection() {
    auto self = shared_from_this();
    auto reconnection = std::make_shared<TaskCompletionSource<>>();
    {
        std::lock_guard lock(m_mutex);
        if (m_reconnection) co_return; // the loop already runs
        m_reconnection = reconnection;
    }
    CompleteInitialization();

    auto stop = m_stop.Token();
    try {
        while (!m_available) {
            co_await m_clock->Delay(m_options.RetryInterval, stop);
            m_checking = true;
            bool outcome = false;
            try {
                outcome = co_await CheckInternetConnection();
            } catch (...) {
            }
            m_available = outcome;
            m_checking = false;
        }
    } catch (const OperationCanceledException&) {
        std::lock_guard lock(m_mutex);
        m_reconnection.reset();
        reconnection->TrySetCanceled();
        co_return;
    }
    {
        std::lock_guard lock(m_mutex);
        m_reconnection.reset();
    }
    reconnection->TrySetResult();
    Logger::Log("Internet connection is back", LogStatus::Info, "Network    ", 3);
    m_changed.InvokeGlobal(true);
}

} // namespace Ostrel
