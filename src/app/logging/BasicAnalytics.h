#pragma once
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Clock.h"
#include "platform/base/Event.h"

namespace Ostrel {

// The build's distribution channel, reported with every usage event.
enum class AppVariantType { Development, Beta, Standalone, MsStore, MacAppStore, Snapcraft, WasmPlayer };

std::string_view ToString(AppVariantType variant);

// What the user-data callback fills in before every event.
struct PublicEventData {
    std::optional<std::string> UserId; // nothing while signed out
};

// The usage-event client: builds one event record as JSON (a measurement-protocol batch of one event)
// and hands the text to whoever subscribed to SendRequested. Calls may come from any thread; the
// instance holds no lock and its session values never change.
class BasicAnalytics {
public:
    using UserDataCallback = std::function<void(PublicEventData&)>;

    BasicAnalytics(std::string siteBaseAddress, std::string clientId, AppVariantType appVariant, std::string appVersion,
                   std::string osName, bool debugMode, UserDataCallback userData, IClock* clock = nullptr,
                   std::string appLanguage = {});

    void Launch(std::string_view title, std::string_view location);
    void PageView(std::string_view title, std::string_view location);
    void OpenURL(std::string_view url);
    void Exception(const std::exception& exception, bool fatal);
    void Login(std::string_view method);
    void SignUp(std::string_view method);
    void TutorialBegin();
    void FirstVisit();
    void Custom(std::string_view name);

    // The record of one event; `parameters` is the already written members of its params, or empty.
    std::string Build(std::string_view eventName, std::string_view parameters);
    // Raises SendRequested with the text; nothing happens when nobody listens.
    void Send(const std::string& json);

    // Handlers receive the JSON text of each event.
    Event<const std::string&>& SendRequested() { return m_sendRequested; }

    const std::string& SessionId() const { return m_sessionId; }

    // The text of an exception as the content of a JSON string: quotes, backslashes, control characters,
    // characters outside ASCII and the HTML-sensitive characters all escaped.
    static std::string EscapeDescription(std::string_view text);

private:
    std::string PageParameters(std::string_view title, std::string_view location) const;

    std::string m_siteBaseAddress;
    std::string m_clientId;
    AppVariantType m_appVariant;
    std::string m_appVersion;
    std::string m_osName;
    std::string m_appLanguage;
    bool m_debugMode;
    UserDataCallback m_userData;
    IClock* m_clock;
    IClock::UtcTimePoint m_start;
    std::string m_sessionId;
    Event<const std::string&> m_sendRequested;
};

} // namespace Ostrel
