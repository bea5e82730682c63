#include "app/localization/DateTimeExtensions.h"

#include "app/localization/LocKeyExtensions.h"
#include "platform/base/Clock.h"

#include <langinfo.h>
#include <locale.h>
#include <ctime>

namespace Ostrel {

namespace {

std::tm LocalTime(std::chrono::system_clock::time_point t) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(t);
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

// A POSIX locale for formatting, falling back to "C" when the named one is not installed.
class FormatLocale {
public:
    explicit FormatLocale(const std::string& name) {
        m_locale = newlocale(LC_ALL_MASK, name.c_str(), nullptr);
        if (!m_locale) m_locale = newlocale(LC_ALL_MASK, "C", nullptr);
    }
    ~FormatLocale() { freelocale(m_locale); }
    FormatLocale(const FormatLocale&) = delete;
    FormatLocale& operator=(const FormatLocale&) = delete;

    std::string Format(const char* pattern, const std::tm& value) const {
        char text[128];
        size_t length = strftime_l(text, sizeof text, pattern, &value, m_locale);
        return std::string(text, length);
    }
    std::string ShortDate(const std::tm& value) const { return Format(nl_langinfo_l(D_FMT, m_locale), value); }
    std::string MonthDay(const std::tm& value) const {
        std::string language = nl_langinfo_l(_NL_ADDRESS_LANG_AB, m_locale);
        bool monthFirst = language.empty() || language == "en";
        return Format(monthFirst ? "%B %-d" : "%-d %B", value);
    }
    std::string ShortTime(const std::tm& value) const {
        // Twelve-hour cultures write their own time pattern with an hour of the half day.
        std::string_view pattern = nl_langinfo_l(T_FMT, m_locale);
        bool twelveHour = pattern.find("%r") != pattern.npos || pattern.find("%I") != pattern.npos ||
                          pattern.find("%l") != pattern.npos;
        return Format(twelveHour ? "%-I:%M %p" : "%H:%M", value);
    }

private:
    locale_t m_locale;
};

} // namespace

std::string DateTimeExtensions::ToNiceString(std::chrono::system_clock::time_point value) {
    return ToNiceString(value, SystemClock::Instance());
}

std::string DateTimeExtensions::ToNiceString(std::chrono::system_clock::time_point value, const IClock& clock,
                                             const std::string& localeName) {
    auto now = clock.UtcNow();
    std::tm local = LocalTime(value);
    std::tm today = LocalTime(now);
    FormatLocale locale(localeName);

    if (local.tm_year != today.tm_year || local.tm_yday != today.tm_yday)
        return local.tm_year == today.tm_year ? locale.MonthDay(local) : locale.ShortDate(local);
    if (now - value < std::chrono::minutes(1)) return LocKeyExtensions::GetString(LocKey::DateTime_Now);
    return locale.ShortTime(local);
}

} // namespace Ostrel
