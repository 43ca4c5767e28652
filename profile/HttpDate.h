#pragma once
// The moment an HTTP response's "Date" header names. The three forms HTTP writes are read
// ("Sun, 06 Nov 1994 08:49:37 GMT", the old "Sunday, 06-Nov-94 08:49:37 GMT" and the C
// library's "Sun Nov  6 08:49:37 1994"), and as leniently as a date-time reader takes
// them: names in any letter case, short or whole; the day name left out; one- or two-digit
// days and hours; two- or four-digit years; seconds left out; any run of blanks; UTC, UT,
// Z or an offset such as +0200 or -05:00 in place of GMT, or no zone at all (GMT).
#include <cstdint>
#include <ctime>
#include <optional>
#include <string_view>

class HttpDate {
public:
    // Seconds since 1970-01-01 00:00:00 GMT, or nullopt when text is not a date of those
    // forms or names a day or time that does not exist. A two-digit year is the one ending
    // in those digits that lies within 50 years of `now` (more than 50 years ahead counts
    // as the century before).
    static std::optional<int64_t> Parse(std::string_view text, std::time_t now);
    static std::optional<int64_t> Parse(std::string_view text) {
        return Parse(text, std::time(nullptr));
    }

    // The day of the year, 1 to 366, of that moment in the device's local time zone.
    static std::optional<int> LocalDayOfYear(int64_t secondsSince1970);
};
