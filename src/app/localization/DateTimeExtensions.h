#pragma once
#include <chrono>
#include <string>

namespace Ostrel {

class IClock;

// Friendly texts of points in time for lists.
class DateTimeExtensions {
public:
    // On an earlier or later local day: month and day ("June 5") in the current year, else the
    // short date ("06/05/25"). Today: the DateTime_Now text when less than a minute ago (or in
    // the future), else the short time ("9:05 AM"). Formats follow the operating system's
    // user-interface locale; the text comes from LocKeyExtensions' service.
    static std::string ToNiceString(std::chrono::system_clock::time_point value);
    // The same against clock's time and the named system locale ("" for the user's own, "C").
    static std::string ToNiceString(std::chrono::system_clock::time_point value, const IClock& clock,
                                    const std::string& localeName = "");
};

} // namespace Ostrel
