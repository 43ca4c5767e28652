#pragma once
// The moment an HTTP response's "Date" header names, in any of the three forms HTTP
// allows: "Sun, 06 Nov 1994 08:49:37 GMT", the old "Sunday, 06-Nov-94 08:49:37 GMT" and
// the C library's "Sun Nov  6 08:49:37 1994". All three are GMT.
#include <cstdint>
#include <ctime>
#include <optional>
#include <string_view>

class HttpDate {
public:
    // Seconds since 1970-01-01 00:00:00 GMT, or nullopt when text is not an HTTP date.
    // Names are case-sensitive and the spacing is fixed, as HTTP writes them; blanks around
    // the text are ignored. A two-digit year is the one ending in those digits that lies
    // within 50 years of `now` (more than 50 years ahead counts as the century before).
    static std::optional<int64_t> Parse(std::string_view text, std::time_t now);
    static std::optional<int64_t> Parse(std::string_view text) {
        return Parse(text, std::time(nullptr));
    }

    // The day of the year, 1 to 366, of that moment in the device's local time zone.
    static std::optional<int> LocalDayOfYear(int64_t secondsSince1970);
};
