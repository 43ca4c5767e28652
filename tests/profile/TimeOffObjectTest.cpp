/*
 * Checks that the listed objects are switched off when the device's local date stands in the
 * component's date list, and stay on otherwise. Both tests build a fresh world, give the component
 * its objects and dates before the first frame, run that frame and read the active state.
 */
#include "profile/TimeOffObject.h"

#include <gtest/gtest.h>

#include <ctime>

#include "platform/testing/TestWorld.h"
#include "tests/profile/ScopedTimeZone.h"

namespace {

// Uses the time zone in force at the call, so one instant can give two dates. The text takes 10
// characters and a terminator, which fits the 16.
std::string LocalDate(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &tm);
    return text;
}

TEST(TimeOffObject, SwitchesItsObjectsOffOnAListedDateOnly) {
    const std::time_t now = std::time(nullptr);
    const std::string today = LocalDate(now);
    struct Case {
        const char* name;
        std::vector<std::string> dates;
        bool off;
    };
    // Dates match as whole text: a year without its century, or a trailing space, is not today.
    const Case cases[] = {
        {"today among others", {LocalDate(now - 86400), today, "2000-01-01"}, true},
        {"yesterday and tomorrow", {LocalDate(now - 86400), LocalDate(now + 86400)}, false},
        {"today written otherwise", {today.substr(2), today + " "}, false},
        {"no dates", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::TestWorld world;
        auto a = world.Create("Garland");
        auto b = world.Create("Snow");
        auto off = world.Create("Decorations")->AddComponent<TimeOffObject>();
        off->OffObj = {a, b};
        off->dates = c.dates;
        world.Frame();
        EXPECT_EQ(a->activeSelf(), !c.off);
        EXPECT_EQ(b->activeSelf(), !c.off);
    }
}

TEST(TimeOffObject, TheDateIsTheDevicesLocalDate) {
    // Zones 26 hours apart never share a date.
    const std::time_t now = std::time(nullptr);
    std::string far;
    {
        // POSIX zone strings count westwards, so this is UTC-12 and the later one UTC+14. At 11:00
        // UTC on the 10th they have the 9th and the 11th.
        ScopedTimeZone zone("<-12>+12");
        far = LocalDate(now);
    }
    ScopedTimeZone zone("<+14>-14");
    for (const std::string& date : {far, LocalDate(now)}) {
        SCOPED_TRACE(date);
        engine::TestWorld world;
        auto a = world.Create("Garland");
        auto off = world.Create("Decorations")->AddComponent<TimeOffObject>();
        off->OffObj = {a};
        off->dates = {date};
        world.Frame();
        EXPECT_EQ(a->activeSelf(), date == far);
    }
}

}  // namespace
