#include "levels/LvlUI.h"

#include <gtest/gtest.h>

#include "tests/levels/ModeTestWorld.h"

using namespace level_test;

namespace {

TEST(LvlUI, HidesTheLockOfEveryOpenedLevelAndCountsThem) {
    struct Case {
        int opened;  // the profile's lvl
        int hidden;  // locks hidden
        const char* text;
    };
    const Case cases[] = {
        {0, 1, "0/5"},
        {2, 3, "2/5"},
        {4, 5, "4/5"},
        // The bus run raises the same count past the strip's levels.
        {5, 5, "5/5"},
        {9, 5, "5/5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opened);
        CaseWorld<ModeTestWorld> t;
        t.profile->lvl = c.opened;
        auto strip = t.world.Create("Strip")->AddComponent<LvlUI>();
        for (int k = 0; k < 5; ++k)
            strip->galkil.push_back(
                t.world.Create("Lock " + std::to_string(k))->AddComponent<engine::Image>());
        strip->complete = t.world.Create("Complete")->AddComponent<engine::Text>();
        t.world.Frame();

        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(strip->galkil[k]->sceneObject().activeSelf(), k >= c.hidden) << k;
        EXPECT_EQ(strip->complete->text, c.text);
        EXPECT_TRUE(t.world.log().errors().empty());
    }
}

}  // namespace
