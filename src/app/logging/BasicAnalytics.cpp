#include "app/logging/BasicAnalytics.h"

#include <chrono>
#include <cstdlib>
#include <random>

#include "app/logging/Logger.h"
#include "platform/json/JsonWriter.h"

namespace Ostrel {

namespace {

std::string Quoted(std::string_view text) { return JsonWriter::Quote(text); }

// name:"value" with both sides escaped as JSON strings.
std::string Member(std::string_view name, std::string_view value) { return Quoted(name) + ":" + Quoted(value); }

std::string SystemLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        std::string culture(value);
        culture = culture.substr(0, culture.find_first_of(".@"));
        for (char& c : culture)
            if (c == '_') c = '-';
        if (culture == "C" || culture == "POSIX") return "en-US";
        return culture;
    }
    return "en-US";
}

std::string MakeSessionId() {
    std::random_device source;
    std::mt19937 generator(source());
    std::uniform_int_distribution<int> digit(0, 8);
    std::string id;
    for (int i = 0; i < 10; ++i) id += static_cast<char>('0' + digit(generator));
    return id;
}

} // namespace

std::string_view ToString(AppVariantType variant) {
    switch (variant) {
        case AppVariantType::Development: return "Development";
        case AppVariantType::Beta: return "Beta";
        case AppVariantType::Standalone: return "Standalone";
        case AppVariantType::MsStore: return "MsStore";
        case AppVariantType::MacAppStore: return "MacAppStore";
        case AppVariantType::Snapcraft: return "Snapcraft";
        case AppVariantType::WasmPlayer: return "WasmPlayer";
    }
    return "Standalone";
}

BasicAnalytics::BasicAnalytics(std::string siteBaseAddress, std::string clientId, AppVariantType appVariant,
                               std::string appVersion, std::string osName, bool debugMode, UserDataCallback userData,
                               IClock* clock, std::string appLanguage)
    : m_siteBaseAddress(std::move(siteBaseAddress)),
      m_clientId(std::move(clientId)),
      m_appVariant(appVariant),
      m_appVersion(std::move(appVersion)),
      m_osName(std::move(osName)),
      m_appLanguage(appLanguage.empty() ? SystemLanguage() : std::move(appLanguage)),
      m_debugMode(debugMode),
      m_userData(std::move(userData)),
      m_clock(clock ? clock : &SystemClock::Instance()),
      m_start(m_clock->UtcNow()),
      m_sessionId(MakeSessionId()) {}

std::string BasicAnalytics::EscapeDescription(std::string_view text) {
    std::string quoted = JsonWriter::Quote(text, true);
    std::string content = quoted.substr(1, quoted.size() - 2);
    std::string result;
    result.reserve(content.size());
    for (char c : content) {
        switch (c) {
            case '<': result += "\\u003C"; break;
            case '>': result += "\\u003E"; break;
            case '&': result += "\\u0026"; break;
            case '\'': result += "\\u0027"; break;
            case '+': result += "\\u002B"; break;
            case '`': result += "\\u0060"; break;
            default: result += c;
        }
    }
    return result;
}

std::string BasicAnalytics::Build(std::string_view eventName, std::string_view parameters) {
    PublicEventData data;
    if (m_userData) m_userData(data);

    auto elapsed = std::chrono::duration<double, std::milli>(m_clock->UtcNow() - m_start).count();

    std::string json = "{" + Member("client_id", m_clientId);
    if (data.UserId) json += "," + Member("user_id", *data.UserId);
    json += ",\"user_properties\":{";
    json += "\"app_version\":{" + Member("value", m_appVersion) + "},";
    json += "\"app_variant\":{" + Member("value", ToString(m_appVariant)) + "},";
    json += "\"app_lang\":{" + Member("value", m_appLanguage) + "},";
    json += "\"os_name\":{" + Member("value", m_osName) + "}}";
    json += ",\"events\":[{" + Member("name", eventName) + ",\"params\":{";
    json += Member("session_id", m_sessionId);
    json += ",\"engagement_time_msec\":" + JsonWriter::NumberText(elapsed);
    if (m_debugMode) json += ",\"debug_mode\":true";
    if (!parameters.empty()) {
        json += ',';
        json += parameters;
    }
    json += "}}]}";
    return json;
}

void BasicAnalytics::Send(const std::string& json) { m_sendRequested.Raise(json); }

std::string BasicAnalytics::PageParameters(std::string_view title, std::string_view location) const {
    return Member("page_title", title) + "," + Member("page_location", m_siteBaseAddress + std::string(location));
}

void BasicAnalytics::Launch(std::string_view title, std::string_view location) {
    Send(Build("launch", PageParameters(title, location)));
}

void BasicAnalytics::PageView(std::string_view title, std::string_view location) {
    Send(Build("page_view", PageParameters(title, location)));
}

void BasicAnalytics::OpenURL(std::string_view url) { Send(Build("open_url", Member("page_location", url))); }

void BasicAnalytics::Exception(const std::exception& exception, bool fatal) {
    std::string description = EscapeDescription(Logger::FormatExceptionMessage(exception));
    std::string parameters = "\"description\":\"" + description + "\",\"fatal\":" + (fatal ? "true" : "false");
    Send(Build("exception", parameters));
}

void BasicAnalytics::Login(std::string_view method) { Send(Build("login", Member("method", method))); }

void BasicAnalytics::SignUp(std::string_view method) { Send(Build("sign_up", Member("method", method))); }

void BasicAnalytics::TutorialBegin() { Send(Build("tutorial_begin", {})); }

void BasicAnalytics::FirstVisit() { Send(Build("first_visit", {})); }

void BasicAnalytics::Custom(std::string_view name) { Send(Build(name, {})); }

} // namespace Ostrel
