// Numbers that make no car are refused rather than turned into a broken body.
#include "content/cars/BodyProfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using content::BodyProfile;
using content::CarSpec;

TEST(BodyProfile, RefusesNumbersThatMakeNoCar) {
    struct Case {
        const char* what;
        std::function<void(CarSpec&)> change;
    };
    const Case cases[] = {
        {"front wheels beyond the nose", [](CarSpec& s) { s.frontOverhang = 0.3f; }},
        {"rear wheels beyond the tail", [](CarSpec& s) { s.rearOverhang = 0.2f; }},
        {"a cabin longer than the car",
         [](CarSpec& s) { s.bonnetLength = 2.5f, s.bootLength = 1.8f; }},
        {"wheels wider than the body", [](CarSpec& s) { s.wheelWidth = 0.7f; }},
        {"four axles", [](CarSpec& s) { s.axles = 4; }},
        {"a bonnet shorter than its rounded nose", [](CarSpec& s) { s.bonnetLength = 0.1f; }},
        {"axles on top of each other", [](CarSpec& s) { s.axles = 3, s.rearAxleSpacing = 0.3f; }},
        {"a roof below the wheel tops", [](CarSpec& s) { s.height = 0.7f, s.waistHeight = 0.5f; }},
    };
    EXPECT_NO_THROW(BodyProfile{CarSpec{}});
    for (const Case& c : cases) {
        CarSpec spec;
        c.change(spec);
        EXPECT_THROW(BodyProfile{spec}, std::invalid_argument) << c.what;
    }
}

TEST(BodyProfile, StationsRunRearToFrontWithTheSideGlassAndBonnetEdgesOnThem) {
    const BodyProfile p{CarSpec{}};
    const auto& st = p.stations();
    ASSERT_GT(st.size(), 100u);
    EXPECT_EQ(st.front(), p.rear());
    EXPECT_EQ(st.back(), p.front());
    for (size_t i = 1; i < st.size(); ++i)
        ASSERT_GT(st[i], st[i - 1] + 1e-4f) << i;
    for (float edge : {p.sideGlass().from, p.sideGlass().to, p.bonnet().from, p.bonnet().to})
        EXPECT_NE(std::find(st.begin(), st.end(), edge), st.end()) << edge;
}
