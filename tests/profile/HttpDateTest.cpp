#include "profile/HttpDate.h"

#include <gtest/gtest.h>

#include "tests/profile/ScopedTimeZone.h"

namespace {

constexpr int64_t kNov1994 = 784111777;       // Sun, 06 Nov 1994 08:49:37 GMT
constexpr std::time_t kMid2025 = 1750000000;  // June 2025

TEST(HttpDate, ReadsTheHttpFormsAsLenientlyAsADateTimeReader) {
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
        // Any letter case, short or whole names, or no day name.
        {"sun, 06 nov 1994 08:49:37 gmt", kNov1994},
        {"SUNDAY, 06-NOV-94 08:49:37 GMT", kNov1994},
        {"Sunday, 06 November 1994 08:49:37 GMT", kNov1994},
        {"06 Nov 1994 08:49:37 GMT", kNov1994},
        {"Nov 6 08:49:37 1994", kNov1994},
        // One-digit days and hours, two- or four-digit years in either form, no seconds.
        {"Sun, 6 Nov 1994 08:49:37 GMT", kNov1994},
        {"Sun Nov 6 08:49:37 1994", kNov1994},
        {"Sun, 06 Nov 94 08:49:37 GMT", kNov1994},
        {"Sunday, 06-Nov-1994 08:49:37 GMT", kNov1994},
        {"Sun, 06 Nov 1994 8:49:37 GMT", kNov1994},
        {"Sun, 06 Nov 1994 08:49 GMT", kNov1994 - 37},
        // Any run of blanks.
        {"Sun,  06  Nov   1994 \t08:49:37   GMT", kNov1994},
        {"Sun , 06 - Nov - 1994 08:49:37 GMT", kNov1994},
        // Other names of GMT, offsets from it, or no zone.
        {"Sun, 06 Nov 1994 08:49:37 UTC", kNov1994},
        {"Sun, 06 Nov 1994 08:49:37 ut", kNov1994},
        {"Sun, 06 Nov 1994 08:49:37Z", kNov1994},
        {"Sun, 06 Nov 1994 08:49:37", kNov1994},
        {"Sun Nov  6 08:49:37 1994 GMT", kNov1994},
        {"Sun, 06 Nov 1994 10:49:37 +0200", kNov1994},
        {"Sun, 06 Nov 1994 03:19:37 -05:30", kNov1994},
        {"Sun, 06 Nov 1994 09:49:37 +01", kNov1994},
        {"Sat, 05 Nov 1994 23:49:37 -0900", kNov1994},  // the day before, where it was sent
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto seconds = HttpDate::Parse(c.text, kMid2025);
        ASSERT_TRUE(seconds.has_value());
        EXPECT_EQ(*seconds, c.seconds);
    }
}

TEST(HttpDate, RefusesWhatIsNotADate) {
    const char* cases[] = {
        "",
        "yesterday",
        "Sun, 06 Nov 1994",                       // no time
        "08:49:37 GMT",                           // no date
        "Sun, 06 Nov 1994 08:49:37 GMT x",        // trailing text
        "Sun, 06 Nov 1994 08:49:37 GMT GMT",      //
        "Sun, 06 Nov 1994 08:49:37 GMT\r\nX: 1",  //
        "Sunny, 06 Nov 1994 08:49:37 GMT",        // no such day name
        "Sun06 Nov 1994 08:49:37 GMT",            // nothing after the day name
        "Sun, 06Nov1994 08:49:37 GMT",            // nothing between day, month and year
        "Sun, 06 Nev 1994 08:49:37 GMT",          // no such month
        "Sun, 06 Novem 1994 08:49:37 GMT",        //
        "Sun, 31 Nov 1994 08:49:37 GMT",          // no such day
        "Wed, 29 Feb 2023 08:49:37 GMT",          // not a leap year
        "Sun, 00 Nov 1994 08:49:37 GMT",          //
        "Sun, 006 Nov 1994 08:49:37 GMT",         //
        "Sun, 06 Nov 199 08:49:37 GMT",           // a three-digit year
        "Sun, 06 Nov 19945 08:49:37 GMT",         //
        "Sun, 06 Nov 0000 08:49:37 GMT",          // no year 0
        "Sun, 06 Nov 1994 24:00:00 GMT",          // no such hour
        "Sun, 06 Nov 1994 08:60:00 GMT",          // no such minute
        "Sun, 06 Nov 1994 08:49:61 GMT",          // no such second
        "Sun, 06 Nov 1994 08:4:37 GMT",           //
        "Sun, 06 Nov 1994 08:49:3 GMT",           //
        "Sun, 06 Nov 1994 08:49:37 EST",          // a zone by another name
        "Sun, 06 Nov 1994 08:49:37 +2400",        // no such offset
        "Sun, 06 Nov 1994 08:49:37 +0260",        //
        "Sun, 06 Nov 1994 08:49:37 +2",           //
        "Sun, 06 Nov 1994 08:49:37 +02000",       //
        "Sun, 06 Nov 1994 08:49:37 -",            //
        "Sun Nov  6 08:49:37",                    // no year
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
        {"UTC", "Mon, 01 Jan 2024 01:00:00 +0200", 365},  // sent on the 1st, the 31st here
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
