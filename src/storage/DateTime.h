#pragma once
#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Ostrel {

// Whether a date and time is in UTC, in the machine's local time zone, or in no stated zone.
enum class DateTimeKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

// A date and time as stored files and peers count it: 100-nanosecond ticks since midnight, 1 January of year 1,
// with its kind. Comparisons look at the ticks only, whatever the kinds.
class DateTime {
public:
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    // The last tick of year 9999.
    static constexpr std::int64_t MaxTicks = 3155378975999999999;
    static constexpr std::int64_t UnixEpochTicks = 621355968000000000;

    constexpr DateTime() = default;
    // ArgumentOutOfRangeException for ticks outside 0..MaxTicks.
    DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime MinValue() { return {}; }
    static DateTime UtcNow();
    static DateTime FromTimePoint(std::chrono::system_clock::time_point time);
    // Midnight of the local calendar day of the current time, local kind.
    static DateTime Today();

    std::int64_t Ticks() const { return m_ticks; }
    DateTimeKind Kind() const { return m_kind; }
    // A local or unspecified time converted from the machine's time zone; UTC as it is.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;
    // As a point on the system clock (through ToUniversalTime).
    std::chrono::system_clock::time_point ToTimePoint() const;

    // ISO 8601: "yyyy-MM-ddTHH:mm:ss", then up to seven digits of fraction without trailing zeros, then "Z"
    // for UTC or the local offset ("+02:00") for a local time.
    std::string ToIsoString() const;
    // Reads that form (also a bare date, and any offset, which gives a local time); none for anything else.
    static std::optional<DateTime> TryParseIso(std::string_view text);

    friend bool operator==(const DateTime& a, const DateTime& b) { return a.m_ticks == b.m_ticks; }
    friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) { return a.m_ticks <=> b.m_ticks; }

private:
    std::int64_t m_ticks = 0;
    DateTimeKind m_kind = DateTimeKind::Unspecified;
};

} // namespace Ostrel
