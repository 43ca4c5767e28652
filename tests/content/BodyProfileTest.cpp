// Numbers that make no car are refused rather than turned into a broken body.
#include "content/cars/BodyProfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using content::BodyProfile;
using content::CarDesign;

// Each case starts from a fresh default design and changes only the numbers it names, so a throw
// comes from that change. Some need two numbers at once, as the roof case does with height 0.7 and
// waist 0.5.
TEST(BodyProfile, RefusesNumbersThatMakeNoCar) {
    struct Case {
        const char* what;
        std::function<void(CarDesign&)> change;
    };
    const Case cases[] = {
        {"front wheels beyond the nose", [](CarDesign& s) { s.frontOverhang = 0.3f; }},
        {"rear wheels beyond the tail", [](CarDesign& s) { s.rearOverhang = 0.2f; }},
        {"a cabin longer than the car",
         [](CarDesign& s) { s.bonnetLength = 2.5f, s.bootLength = 1.8f; }},
        {"wheels wider than the body", [](CarDesign& s) { s.wheelWidth = 0.7f; }},
        {"four axles", [](CarDesign& s) { s.axles = 4; }},
        {"a bonnet shorter than its rounded nose", [](CarDesign& s) { s.bonnetLength = 0.1f; }},
        {"axles on top of each other", [](CarDesign& s) { s.axles = 3, s.rearAxleSpacing = 0.3f; }},
        {"a roof below the wheel tops",
         [](CarDesign& s) { s.height = 0.7f, s.waistHeight = 0.5f; }},
    };
    // The unchanged design has to build first; if it threw too, the cases below would pass without
    // proving anything.
    EXPECT_NO_THROW(BodyProfile{CarDesign{}});
    for (const Case& c : cases) {
        CarDesign design;
        c.change(design);
        EXPECT_THROW(BodyProfile{design}, std::invalid_argument) << c.what;
    }
}

TEST(BodyProfile, StationsRunRearToFrontWithTheSideGlassAndBonnetEdgesOnThem) {
    const BodyProfile p{CarDesign{}};
    const auto& st = p.stations();
    // An assertion rather than an expectation, because front() and back() on an empty list are
    // undefined.
    ASSERT_GT(st.size(), 100u);
    EXPECT_EQ(st.front(), p.rear());
    EXPECT_EQ(st.back(), p.front());
    // The 1e-4 margin rules out duplicate and nearly equal stations as well as a wrong order.
    for (size_t i = 1; i < st.size(); ++i)
        ASSERT_GT(st[i], st[i - 1] + 1e-4f) << i;
    // The search compares floats exactly, so an edge one rounding step away from a station fails.
    for (float edge : {p.sideGlass().from, p.sideGlass().to, p.bonnet().from, p.bonnet().to})
        EXPECT_NE(std::find(st.begin(), st.end(), edge), st.end()) << edge;
}
