#include "app/localization/DateTimeExtensions.h"
#include "app/localization/LocKeyExtensions.h"
#include "app/localization/LocalizationFixture.h"
#include "app/localization/LocalizationService.h"
#include "platform/base/Clock.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <ctime>

using namespace Ostrel;
using namespace std::chrono;

namespace {

system_clock::time_point Local(int year, int month, int day, int hour, int minute) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_isdst = -1;
    return system_clock::from_time_t(std::mktime(&t));
}

} // namespace

TEST(DateTimeExtensionsTest, NiceStringDependsOnHowLongAgo) {
    Testing::TempDir dir;
    Testing::WriteLocalizationFile(dir / "Localization.json", [](const std::string& culture, int key) {
        return key == static_cast<int>(LocKey::DateTime_Now) ? Testing::Quote(culture + " now") : "\"\"";
    });
    LocKeyExtensions::SetService(std::make_shared<LocalizationService>(dir / "Localization.json"));

    const auto now = Local(2026, 6, 15, 12, 0);
    ManualClock clock(ManualClock::TimePoint(hours(24)), now);
    struct Case {
        system_clock::time_point value;
        const char* expected;
    };
    for (auto [value, expected] : std::vector<Case>{
             {now - seconds(30), "en-US now"},
             {now + minutes(5), "en-US now"}, // the future counts as now
             {now - hours(2), "10:00"},       // short time, 24-hour in the C locale
             {Local(2026, 6, 14, 23, 59), "June 14"},
             {Local(2026, 1, 5, 8, 0), "January 5"},
             {Local(2025, 12, 31, 8, 0), "12/31/25"}, // another year: short date
         }) {
        EXPECT_EQ(DateTimeExtensions::ToNiceString(value, clock, "C"), expected);
    }
    LocKeyExtensions::SetService(nullptr);
}
