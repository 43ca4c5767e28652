#include "profile/HttpDate.h"

#include <gtest/gtest.h>

#include "tests/profile/ScopedTimeZone.h"

namespace {

constexpr int64_t kNov1994 = 784111777;       // Sun, 06 Nov 1994 08:49:37 GMT
constexpr std::time_t kMid2025 = 1750000000;  // June 2025

TEST(HttpDate, ReadsAllThreeForms) {
    struct Case {
        const char* text;
        int64_t seconds;
    };
    const Case cases[] = {
        {"Sun, 06 Nov 1994 08:49:37 GMT", kNov1994},
        {"Sunday, 06-Nov-94 08:49:37 GMT", kNov1994},
        {"Sun Nov  6 08:49:37 1994", kNov1994},
        {"Sun Nov 06 08:49:37 1994", kNov1994},
        {"Wed Nov 16 08:49:37 1994", kNov1994 + 10 * 86400},
        {" \tSun, 06 Nov 1994 08:49:37 GMT\t ", kNov1994},
        {"Thu, 29 Feb 2024 12:00:00 GMT", 1709208000},
        {"Thursday, 29-Feb-24 12:00:00 GMT", 1709208000},
        {"Thu, 01 Jan 1970 00:00:00 GMT", 0},
        {"Sat, 31 Dec 2016 23:59:60 GMT", 1483228800},  // a leap second
        // Day names are not checked against the date.
        {"Mon, 06 Nov 1994 08:49:37 GMT", kNov1994},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto seconds = HttpDate::Parse(c.text, kMid2025);
        ASSERT_TRUE(seconds.has_value());
        EXPECT_EQ(*seconds, c.seconds);
    }
}

TEST(HttpDate, RefusesWhatIsNotAnHttpDate) {
    const char* cases[] = {
        "",
        "yesterday",
        "sun, 06 nov 1994 08:49:37 gmt",     // names are case-sensitive
        "Sun, 6 Nov 1994 08:49:37 GMT",      // two-digit day
        "Sun, 06 Nov 94 08:49:37 GMT",       // four-digit year
        "Sun, 06 Nov 1994 08:49:37 UTC",     // only GMT
        "Sun, 06 Nov 1994 08:49:37",         // no zone
        "Sun, 06 Nov 1994 08:49 GMT",        // no seconds
        "Sun, 06 Nov 1994 08:49:37 GMT x",   // trailing text
        "Sun,  06 Nov 1994 08:49:37 GMT",    // spacing is fixed
        "Sun, 06 Nev 1994 08:49:37 GMT",     // no such month
        "Sun, 31 Nov 1994 08:49:37 GMT",     // no such day
        "Wed, 29 Feb 2023 08:49:37 GMT",     // not a leap year
        "Sun, 00 Nov 1994 08:49:37 GMT",     //
        "Sun, 06 Nov 1994 24:00:00 GMT",     // no such hour
        "Sun, 06 Nov 1994 08:60:00 GMT",     // no such minute
        "Sun, 06 Nov 1994 08:49:61 GMT",     // no such second
        "Sun, 06-Nov-94 08:49:37 GMT",       // short day name in the old form
        "Sunday, 06-Nov-1994 08:49:37 GMT",  // two-digit year in the old form
        "Sun Nov 6 08:49:37 1994",           // a one-digit day takes two spaces
        "Sun Nov  6 08:49:37 94",            //
        "Sun Nov  6 08:49:37 1994 GMT",      //
        "Sun, 06 Nov 1994 08:49:37 GMT\r\nX: 1",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(HttpDate::Parse(text, kMid2025).has_value());
    }
}

TEST(HttpDate, TwoDigitYearsLieWithinFiftyYearsOfNow) {
    struct Case {
        const char* year;
        std::time_t now;
        int expected;
    };
    const Case cases[] = {
        {"94", kMid2025, 1994}, {"30", kMid2025, 2030}, {"75", kMid2025, 2075},
        {"76", kMid2025, 1976}, {"00", kMid2025, 2000}, {"10", 3800000000, 2110},  // in 2090
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        auto seconds =
            HttpDate::Parse(std::string("Friday, 01-Jan-") + c.year + " 00:00:00 GMT", c.now);
        ASSERT_TRUE(seconds.has_value());
        const std::time_t t = *seconds;
        std::tm tm{};
        gmtime_r(&t, &tm);
        EXPECT_EQ(tm.tm_year + 1900, c.expected);
    }
}

TEST(HttpDate, DayOfTheYearIsTheDevicesLocalDay) {
    struct Case {
        const char* zone;
        const char* date;
        int day;
    };
    const Case cases[] = {
        {"UTC", "Wed, 29 May 2024 23:30:00 GMT", 150},
        {"JST-9", "Wed, 29 May 2024 23:30:00 GMT", 151},  // already the next day
        {"EST5", "Wed, 29 May 2024 02:00:00 GMT", 149},   // still the day before
        {"UTC", "Tue, 31 Dec 2024 23:00:00 GMT", 366},    // a leap year's last day
        {"JST-9", "Tue, 31 Dec 2024 23:00:00 GMT", 1},
        {"EST5", "Mon, 01 Jan 2024 03:00:00 GMT", 365},
        {"UTC", "Mon, 01 Jan 2024 00:00:00 GMT", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.date);
        ScopedTimeZone zone(c.zone);
        auto seconds = HttpDate::Parse(c.date, kMid2025);
        ASSERT_TRUE(seconds.has_value());
        EXPECT_EQ(HttpDate::LocalDayOfYear(*seconds), c.day);
    }
}

}  // namespace
