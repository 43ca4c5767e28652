#include "levels/LoadSelectLvlUI.h"

#include <gtest/gtest.h>

#include "tests/levels/ModeTestWorld.h"

using namespace level_test;

namespace {

TEST(LoadSelectLvlUI, ScrollsTheHighestOpenedLevelToTheLeftEdgeFromLevelTwo) {
    struct Case {
        int opened;  // the profile's lvl
        float left;  // the list's left offset after it shows
    };
    // Elements 100 wide; the list starts with its left edge at -20.
    const Case cases[] = {{0, -20}, {1, -20}, {2, -165}, {5, -465}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opened);
        CaseWorld<ModeTestWorld> t;
        t.profile->lvl = c.opened;
        auto canvas = t.world.Create("List");
        auto content = t.world.Create("Content", canvas)->AddComponent<engine::RectTransform>();
        content->sizeDelta = {2000, 100};
        content->SetOffsetMin({-20, 7});
        const engine::Vector2 top = content->offsetMax();
        auto element = t.world.Create("Element", content->sceneObject())
                           ->AddComponent<engine::RectTransform>();
        element->sizeDelta = {100, 80};

        auto scroll = t.world.Create("Scroll");
        scroll->SetActive(false);
        auto ui = scroll->AddComponent<LoadSelectLvlUI>();
        ui->content = content;
        ui->contentElement = element;
        scroll->SetActive(true);

        EXPECT_FLOAT_EQ(content->offsetMin().x, c.left);
        EXPECT_FLOAT_EQ(content->offsetMin().y, 7);
        EXPECT_EQ(content->offsetMax(), top);
    }
}

}  // namespace
