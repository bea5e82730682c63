#include "storage/DateTime.h"

#include <charconv>
#include <cstdio>
#include <ctime>

#include "platform/base/Exceptions.h"

namespace Ostrel {

namespace {

using namespace std::chrono;

constexpr std::int64_t s_ticksPerDay = 864'000'000'000;

// Days from 0001-01-01 to the civil date.
std::int64_t DaysFromCivil(int y, unsigned m, unsigned d) {
    auto days = sys_days(year_month_day(year(y), month(m), day(d))).time_since_epoch().count();
    return static_cast<std::int64_t>(days) + DateTime::UnixEpochTicks / s_ticksPerDay;
}

// The offset of the machine's time zone, in seconds, at a UTC instant given in Unix seconds.
long OffsetAtUtc(std::int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    return local.tm_gmtoff;
}

// The offset in force at a local wall-clock time given as Unix-like seconds.
long OffsetAtLocal(std::int64_t wallSeconds) {
    long guess = OffsetAtUtc(wallSeconds);
    return OffsetAtUtc(wallSeconds - guess);
}

std::int64_t ToUnixSeconds(std::int64_t ticks) {
    return (ticks - DateTime::UnixEpochTicks) / DateTime::TicksPerSecond -
           ((ticks - DateTime::UnixEpochTicks) % DateTime::TicksPerSecond < 0 ? 1 : 0);
}

bool Digits(std::string_view s, std::size_t at, std::size_t count, int& value) {
    if (at + count > s.size()) return false;
    for (std::size_t i = at; i < at + count; ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    std::from_chars(s.data() + at, s.data() + at + count, value);
    return true;
}

} // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : m_ticks(ticks), m_kind(kind) {
    if (ticks < 0 || ticks > MaxTicks)
        throw ArgumentOutOfRangeException("ticks", "The ticks lie outside years 1 to 9999.");
}

DateTime DateTime::FromTimePoint(system_clock::time_point time) {
    auto ticks = duration_cast<duration<std::int64_t, std::ratio<1, TicksPerSecond>>>(time.time_since_epoch()).count();
    return DateTime(ticks + UnixEpochTicks, DateTimeKind::Utc);
}

DateTime DateTime::UtcNow() { return FromTimePoint(system_clock::now()); }

DateTime DateTime::Today() {
    DateTime local = UtcNow().ToLocalTime();
    return DateTime(local.m_ticks - local.m_ticks % s_ticksPerDay, DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    if (m_kind == DateTimeKind::Utc) return *this;
    std::int64_t wall = ToUnixSeconds(m_ticks);
    std::int64_t ticks = m_ticks - static_cast<std::int64_t>(OffsetAtLocal(wall)) * TicksPerSecond;
    if (ticks < 0) ticks = 0;
    if (ticks > MaxTicks) ticks = MaxTicks;
    return DateTime(ticks, DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (m_kind == DateTimeKind::Local) return *this;
    std::int64_t ticks = m_ticks + static_cast<std::int64_t>(OffsetAtUtc(ToUnixSeconds(m_ticks))) * TicksPerSecond;
    if (ticks < 0) ticks = 0;
    if (ticks > MaxTicks) ticks = MaxTicks;
    return DateTime(ticks, DateTimeKind::Local);
}

system_clock::time_point DateTime::ToTimePoint() const {
    std::int64_t ticks = ToUniversalTime().m_ticks - UnixEpochTicks;
    return system_clock::time_point(
        duration_cast<system_clock::duration>(duration<std::int64_t, std::ratio<1, TicksPerSecond>>(ticks)));
}

std::string DateTime::ToIsoString() const {
    std::int64_t dayCount = m_ticks / s_ticksPerDay;
    std::int64_t inDay = m_ticks % s_ticksPerDay;
    year_month_day ymd{sys_days(days(dayCount - UnixEpochTicks / s_ticksPerDay))};
    std::int64_t seconds = inDay / TicksPerSecond;
    std::int64_t fraction = inDay % TicksPerSecond;
    char text[48];
    int n = std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02lld:%02lld:%02lld", static_cast<int>(ymd.year()),
                          static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                          static_cast<long long>(seconds / 3600), static_cast<long long>(seconds / 60 % 60),
                          static_cast<long long>(seconds % 60));
    std::string out(text, static_cast<std::size_t>(n));
    if (fraction != 0) {
        char digits[24];
        std::snprintf(digits, sizeof digits, "%07lld", static_cast<long long>(fraction));
        std::string_view f(digits, 7);
        while (f.back() == '0') f.remove_suffix(1);
        out += '.';
        out += f;
    }
    if (m_kind == DateTimeKind::Utc) {
        out += 'Z';
    } else if (m_kind == DateTimeKind::Local) {
        long offset = OffsetAtLocal(ToUnixSeconds(m_ticks));
        char sign = offset < 0 ? '-' : '+';
        long abs = offset < 0 ? -offset : offset;
        std::snprintf(text, sizeof text, "%c%02ld:%02ld", sign, abs / 3600, abs / 60 % 60);
        out += text;
    }
    return out;
}

std::optional<DateTime> DateTime::TryParseIso(std::string_view s) {
    int y, mo, d;
    if (!Digits(s, 0, 4, y) || s.size() < 10 || s[4] != '-' || !Digits(s, 5, 2, mo) || s[7] != '-' ||
        !Digits(s, 8, 2, d))
        return std::nullopt;
    year_month_day ymd{year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d))};
    if (y < 1 || !ymd.ok()) return std::nullopt;
    std::int64_t ticks = DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) * s_ticksPerDay;
    std::size_t i = 10;
    if (i == s.size()) return DateTime(ticks, DateTimeKind::Unspecified);
    int h, mi, sec = 0;
    if (s[i] != 'T' || !Digits(s, i + 1, 2, h) || i + 3 >= s.size() || s[i + 3] != ':' || !Digits(s, i + 4, 2, mi))
        return std::nullopt;
    i += 6;
    if (i < s.size() && s[i] == ':') {
        if (!Digits(s, i + 1, 2, sec)) return std::nullopt;
        i += 3;
    }
    if (h > 23 || mi > 59 || sec > 59) return std::nullopt;
    ticks += ((h * 60LL + mi) * 60 + sec) * TicksPerSecond;
    if (i < s.size() && s[i] == '.') {
        std::size_t start = ++i;
        std::int64_t fraction = 0;
        int used = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            if (used < 7) fraction = fraction * 10 + (s[i] - '0'), ++used;
            ++i;
        }
        if (i == start) return std::nullopt;
        while (used++ < 7) fraction *= 10;
        ticks += fraction;
    }
    if (i == s.size()) return DateTime(ticks, DateTimeKind::Unspecified);
    if (s[i] == 'Z' && i + 1 == s.size()) return DateTime(ticks, DateTimeKind::Utc);
    int oh, om;
    if ((s[i] != '+' && s[i] != '-') || !Digits(s, i + 1, 2, oh) || i + 3 >= s.size() || s[i + 3] != ':' ||
        !Digits(s, i + 4, 2, om) || i + 6 != s.size() || oh > 14 || om > 59)
        return std::nullopt;
    std::int64_t offset = (oh * 60LL + om) * 60 * TicksPerSecond * (s[i] == '-' ? -1 : 1);
    std::int64_t utc = ticks - offset;
    if (utc < 0 || utc > MaxTicks) return std::nullopt;
    return DateTime(utc, DateTimeKind::Utc).ToLocalTime();
}

} // namespace Ostrel
